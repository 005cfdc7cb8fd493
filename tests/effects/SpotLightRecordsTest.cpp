// The spot-light records, the perspective payload and serial, and the surface light and shader layers:
// what they write and read, copy, rescale and count.
#include <gtest/gtest.h>

#include <string>

#include "SpotLightTestSupport.h"
#include "core/StreamTestSupport.h"
#include "effects/shadowplay/ShadowPlaySerial.h"
#include "effects/surfacelight/LightMaskParameters.h"
#include "effects/surfacelight/VoEffectShader.h"
#include "effects/surfacelight/VoEffectSurfaceLight.h"
#include "render/transform/VoPerspectiveTransformData.h"
#include "support/ActionSpy.h"

namespace {

using spot_test::AddVector;
using spot_test::FlatPicture;
using spot_test::Px;
using spot_test::RoundTrip;
using spot_test::StreamedText;

// Copies the matrix's fixed array into a vector so that two mappings compare by value, element by
// element, and a failed check prints the numbers.
std::vector<double> MatrixOf(const VoPerspectivePoints& p) {
    return std::vector<double>(std::begin(p.GetMatrix().m), std::end(p.GetMatrix().m));
}

TEST(SpotLightRecords, NewRecordWritesOnlyThePerspective) {
    // The untouched record still writes its Perspective, while the six members searched for stay
    // out because each is still at its default.
    VoSurfaceLightVectorData light;
    const std::string text = StreamedText(light);
    EXPECT_NE(text.find("Perspective"), std::string::npos) << text;
    for (const char* key : {"LightStyle", "Color", "Opacity", "Radius", "Softness", "TextureStrength"})
        EXPECT_EQ(text.find(key), std::string::npos) << key << " in " << text;

    // The shader's record writes the same member lines under its own class name.
    VoShaderVectorData shade;
    // Both records get the same value away from the default of 10, so the compared texts hold a
    // Radius entry. Equal texts mean no class name is in them, which is why the name is checked
    // separately on the object read back.
    light.Radius.Set(25.0f);
    shade.Radius.Set(25.0f);
    EXPECT_EQ(StreamedText(light), StreamedText(shade));
    auto back = RoundTrip<VoShaderVectorData>(shade, true);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->ClassName(), "VoShaderVectorData");
}

TEST(SpotLightRecords, ReadingOnlyTheRadiusKeepsEveryOtherDefault) {
    VoSurfaceLightVectorData source;
    // Radius is the one plain value changed, so the other members have to come from the defaults
    // of the object being read into. A default that changed would silently change the meaning of
    // every record that leaves the member out.
    source.Radius.Set(25.0f);
    for (bool text : {true, false}) {
        auto read = RoundTrip<VoSurfaceLightVectorData>(source, text);
        ASSERT_TRUE(read) << text;
        EXPECT_EQ(read->Radius.Get(), 25.0f);
        EXPECT_EQ(read->LightStyle.Get(), 702u);
        EXPECT_FLOAT_EQ(read->Opacity.Get(), 0.6f);
        EXPECT_FLOAT_EQ(read->Softness.Get(), 3.0f);
        EXPECT_FLOAT_EQ(read->TextureStrength.Get(), 50.0f);
        EXPECT_EQ(read->Color.Get().a, 65535);
        EXPECT_TRUE(read->Perspective.Get() == VoPerspectivePoints());
    }
}

TEST(SpotLightRecords, ClonesShareTheTextureAndOwnTheirValues) {
    VoSurfaceLightVectorData source;
    // The picture is shared on Clone: source and copy must hold the same image pointer, so a
    // change to its pixels would show in both. Perspective and Color are values that each record
    // owns.
    source.TextureImage = FlatPicture(4, 4, Px(1, 2, 3));
    source.Perspective.Get().SetTopLeft(VoDPoint2d(0.25, 0));
    VoSmartPtr<VoAuxiliaryData> copy;
    source.Clone(copy);
    auto* c = dynamic_cast<VoSurfaceLightVectorData*>(copy.Get());
    ASSERT_TRUE(c);
    EXPECT_EQ(c->TextureImage.Get(), source.TextureImage.Get());
    EXPECT_EQ(c->Perspective.Get().GetTopLeft().x, 0.25);
    // Writes to the copy alone; the source's red must still read 65535, not 1.
    c->Color = PxRgba64(1, 2, 3, 4);
    EXPECT_EQ(source.Color.Get().r, 65535);

    // A record of the other class copies nothing.
    VoShaderVectorData other;
    // The two classes write the same members, so only a check of the class can keep this 99 out of
    // the source, whose Radius stays at its default of 10.
    other.Radius.Set(99.0f);
    source.CopyFrom(other);
    EXPECT_EQ(source.Radius.Get(), 10.0f);
}

TEST(PerspectivePayload, CarriesTheMappingButAssignmentsKeepTheReceiversOwn) {
    VoPerspectivePoints points;
    points.SetTopLeft(VoDPoint2d(0.25, 0));
    // The matrix is worked out here from the corners and the size 100 x 50. Building the payload
    // from the points takes corners and matrix together.
    points.ComputeMapping(100, 50);
    VoPerspectiveTransformData payload(points);
    EXPECT_EQ(MatrixOf(payload.GetPoints()), MatrixOf(points));

    // ComputeMapping is not called on these points. SetPoints takes their corners but leaves the
    // payload's matrix as it was, so the matrix still belongs to the earlier corners until a
    // mapping is computed again.
    VoPerspectivePoints other;
    other.SetBottomRight(VoDPoint2d(2, 2));
    payload.SetPoints(other);
    EXPECT_EQ(payload.GetPoints().GetBottomRight().x, 2.0);
    EXPECT_EQ(MatrixOf(payload.GetPoints()), MatrixOf(points));

    // The same rule through the member's Assign: the corner becomes 3, but the mapping computed
    // for 10 x 10 stays behind in b. Code that assigns a perspective can't take the receiver's
    // matrix to fit its new corners.
    VoSurfaceLightVectorData a, b;
    b.Perspective.Get().SetBottomRight(VoDPoint2d(3, 3));
    b.Perspective.Get().ComputeMapping(10, 10);
    a.Perspective.Assign(b.Perspective);
    EXPECT_EQ(a.Perspective.Get().GetBottomRight().x, 3.0);
    EXPECT_NE(MatrixOf(a.Perspective.Get()), MatrixOf(b.Perspective.Get()));
}

TEST(ShadowPlaySerial, CountsFromZero) {
    // The function takes no argument and keeps its count between calls, so this test has to be the
    // first in its process to draw a serial.
    EXPECT_EQ(NextShadowPlaySerial(), 0);
    EXPECT_EQ(NextShadowPlaySerial(), 1);
    EXPECT_EQ(NextShadowPlaySerial(), 2);
}

// Starts the modules once, before the first test of the suite. The HasRun check skips this when
// another suite in the same program has already started them.
struct SpotLightLayers : ::testing::Test {
    static void SetUpTestSuite() {
        if (!ModuleInit::HasRun()) ModuleInit::RunAll();
    }
};

TEST_F(SpotLightLayers, ThreeVectorsRoundTripAndTheFirstBecomesTheCurrentSettings) {
    for (bool text : {true, false}) {
        VoSmartPtr<VoEffectSurfaceLight> effect(new VoEffectSurfaceLight());
        for (int i = 0; i < 3; ++i) {
            // AddVector clones the current settings, so setting them before each call gives every
            // vector its own record: radii 20, 21 and 22, with a texture path on the first only.
            effect->Settings().Radius.Set(20.0f + i);
            effect->Settings().LCTexturePath.Set(i == 0 ? ".\\SurfaceLight\\Bars.png" : "");
            AddVector(*effect, VoDPoint2d(10 * i, 20), VoDPoint2d(100, 20 + i), 30 + i);
        }
        // Leaves the current settings at a radius no vector has. The 20 expected after reading can
        // then only come from the first vector's record.
        effect->Settings().Radius.Set(5.0f);
        ActionSpy spy;
        // The spy is in place before the reading, which has to announce the first vector's texture
        // by its bare name: no folder and no extension.
        spy.Watch(light_mask::kTextureName);
        auto read = RoundTrip<VoEffectSurfaceLight>(*effect, text);
        ASSERT_TRUE(read);
        ASSERT_EQ(read->LightVectors.Get().size(), 3u);
        EXPECT_EQ(read->LightVectors.Get()[2].GetSegment().width, 32.0);
        EXPECT_EQ(read->LightVectors.Get()[1].GetSegment().start.x, 10.0);
        ASSERT_TRUE(read->RecordOf(2));
        EXPECT_EQ(read->RecordOf(2)->Radius.Get(), 22.0f);
        EXPECT_EQ(read->Settings().Radius.Get(), 20.0f);
        EXPECT_EQ(spy.Texts(light_mask::kTextureName), std::vector<std::string>{"Bars"});
    }
}

TEST_F(SpotLightLayers, ShaderWritesItsComposeTypeOnlyAwayFromItsDefault) {
    VoSmartPtr<VoEffectShader> shader(new VoEffectShader());
    EXPECT_EQ(shader->ComposeType.Get(), 502u);
    EXPECT_EQ(StreamedText(*shader).find("ComposeType"), std::string::npos);
    // Any value other than 502 makes the member appear in the text. The surface light below is
    // checked only as newly made, where its own compose type is unwritten too.
    shader->ComposeType.Set(506);
    EXPECT_NE(StreamedText(*shader).find("ComposeType"), std::string::npos);
    VoSmartPtr<VoEffectSurfaceLight> light(new VoEffectSurfaceLight());
    EXPECT_EQ(StreamedText(*light).find("ComposeType"), std::string::npos);
    VoID kind;
    EXPECT_EQ(light->GetKindCode(kind), FourCC("Esrf"));
    EXPECT_EQ(shader->GetKindCode(kind), FourCC("Sbrs"));
}

TEST_F(SpotLightLayers, RenderStepsCountTheColumnsOfEveryVector) {
    VoSmartPtr<VoEffectSurfaceLight> effect(new VoEffectSurfaceLight());
    VoRenderRequest r;
    r.image = FlatPicture(600, 10, Px(0, 0, 0));
    // The qualified call bypasses the override and gives the plain layer's count, so the figures
    // below are the effect's own share. Without vectors that share is 4.
    const int32_t base = effect->VoLayer::CountRenderSteps(r);
    EXPECT_EQ(effect->CountRenderSteps(r), base + 4);
    AddVector(*effect, VoDPoint2d(0, 0), VoDPoint2d(10, 0), 5);
    // 2 + 4 + 600 / 15 x 3.
    EXPECT_EQ(effect->CountRenderSteps(r), base + 126);
}

TEST_F(SpotLightLayers, RescaleDoublesEndsAndOnlyTheSideStylesWidth) {
    VoSmartPtr<VoEffectSurfaceLight> effect(new VoEffectSurfaceLight());
    AddVector(*effect, VoDPoint2d(100, 50), VoDPoint2d(200, 60), 40);
    // Reaches only the vector added next. The first already holds its own copy of the settings
    // with the default style, 702.
    effect->Settings().LightStyle.Set(701);
    AddVector(*effect, VoDPoint2d(10, 20), VoDPoint2d(30, 40), 40);
    effect->EnsureProtectMask(10, 10);
    // Doubles both axes: the first end goes from (200, 60) to (400, 120). Width follows only for
    // style 702, from 40 to 80; the vector of style 701 keeps 40. The protect mask made just
    // before is dropped, not scaled.
    effect->ApplyResolutionChange(VoDPoint2d(1280, 960));
    const auto& list = effect->LightVectors.Get();
    EXPECT_EQ(list[0].GetSegment().end.x, 400.0);
    EXPECT_EQ(list[0].GetSegment().end.y, 120.0);
    EXPECT_EQ(list[0].GetSegment().width, 80.0);
    EXPECT_EQ(list[1].GetSegment().start.y, 40.0);
    EXPECT_EQ(list[1].GetSegment().width, 40.0);
    EXPECT_EQ(effect->GetProtectMask(), nullptr);
}

TEST_F(SpotLightLayers, ClonesShareTheMasksAndOwnTheirVectors) {
    VoSmartPtr<VoEffectSurfaceLight> effect(new VoEffectSurfaceLight());
    AddVector(*effect, VoDPoint2d(0, 0), VoDPoint2d(10, 0), 5);
    // A size of zero still gives a mask one pixel wide, so later code has an image to work with.
    effect->EnsureProtectMask(0, 0);
    effect->EnsureLightenProtectMask(0, 0);
    ASSERT_TRUE(effect->GetLightenProtectMask());
    EXPECT_EQ(effect->GetLightenProtectMask()->GetWidth(), 1);
    VoSmartPtr<VoLayer> copy(effect->Clone());
    auto* c = dynamic_cast<VoEffectSurfaceLight*>(copy.Get());
    ASSERT_TRUE(c);
    EXPECT_EQ(c->GetProtectMask(), effect->GetProtectMask());
    ASSERT_TRUE(c->RecordOf(0));
    EXPECT_NE(c->RecordOf(0), effect->RecordOf(0));
    // Rescaling the copy makes it let go of the shared mask; the original's reference must survive
    // that.
    c->ApplyResolutionChange(VoDPoint2d(1280, 960));
    EXPECT_TRUE(effect->GetProtectMask());

    // Masks grow, never shrink.
    effect->EnsureProtectMask(640, 480);
    effect->EnsureProtectMask(320, 200);
    EXPECT_EQ(effect->GetProtectMask()->GetWidth(), 640);
}

}  // namespace
