// Shadow play: its shadow record, the layer's streaming, copies, counts and rescaling, its panel and
// placement-tool pairs, and renders of shadows through placed frames in a real document.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "EffectTestSupport.h"
#include "PanelTypes.h"
#include "PlacementEffectTestSupport.h"
#include "SpotLightTestSupport.h"
#include "core/StreamTestSupport.h"
#include "core/progress/RenderProgress.h"
#include "core/progress/VoAbort.h"
#include "document/loading/VoImageLoading.h"
#include "effects/shadowplay/VoEffectShadowPlay.h"
#include "effects/surfacelight/VoSurfaceLightPersData.h"
#include "render/placements/VoPlacementActionData.h"
#include "render/transform/QuadBoundingRect.h"
#include "support/ActionSpy.h"
#include "support/ParallelThreads.h"

namespace {

// The placement effects' fixtures and the spot lights' picture helpers.
using namespace placement_test;
using namespace spot_test;

using ShadowDocument = SpotDocument<VoEffectShadowPlay>;

// ---- records

TEST(ShadowPlayRecords, DefaultsAndWhatANewRecordWrites) {
    VoShadowPlayPersData record;
    EXPECT_EQ(record.Color.Get(), PxRgba64(65535, 65535, 65535, 26214));  // white at 40 %
    EXPECT_FLOAT_EQ(record.BlurAmount.Get(), 2.0f);
    EXPECT_FLOAT_EQ(record.Opacity.Get(), 0.4f);
    EXPECT_FLOAT_EQ(record.Softness.Get(), 3.0f);
    EXPECT_FLOAT_EQ(record.EndSoftness.Get(), 10.0f);
    EXPECT_FLOAT_EQ(record.FadeAngle.Get(), 0.75f);
    const std::string text = StreamedText(record);
    EXPECT_NE(text.find("Perspective"), std::string::npos) << text;
    for (const char* key : {"Color", "Opacity", "Softness", "EndSoftness", "FadeAngle", "Invert",
                            "BlurAmount", "LCTexturePath", "LastTexture"})
        EXPECT_EQ(text.find(std::string("\"") + key + "\""), std::string::npos) << key << " in " << text;
    // A file without the colour reads it back white.
    auto read = RoundTrip<VoShadowPlayPersData>(record, true);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Color.Get(), PxRgba64(65535, 65535, 65535, 26214));
}

TEST(ShadowPlayRecords, EveryMemberRoundTripsAndClonesOwnTheirValues) {
    VoShadowPlayPersData source;
    const RecordValues values{".\\SurfaceLight\\Bars.png", "Blinds", 5.0f};
    SetRecord(source, values);
    source.EndSoftness.Set(7.5f);
    source.FadeAngle.Set(0.25f);
    source.Perspective.Get().SetBottomRight(VoDPoint2d(0.5, 0.75));
    for (bool text : {true, false}) {
        auto read = RoundTrip<VoShadowPlayPersData>(source, text);
        ASSERT_TRUE(read) << text;
        ExpectRecord(*read, values);
        EXPECT_FLOAT_EQ(read->EndSoftness.Get(), 7.5f);
        EXPECT_FLOAT_EQ(read->FadeAngle.Get(), 0.25f);
        EXPECT_DOUBLE_EQ(read->Perspective.Get().GetBottomRight().y, 0.75);
    }
    source.TextureImage = White(2, 2);
    VoSmartPtr<VoAuxiliaryData> copy;
    source.Clone(copy);
    auto* clone = dynamic_cast<VoShadowPlayPersData*>(copy.Get());
    ASSERT_NE(clone, nullptr);
    EXPECT_FLOAT_EQ(clone->EndSoftness.Get(), 7.5f);
    ExpectCopySharesTheTextureAndOwnsItsValues(source, *clone);
    EXPECT_FLOAT_EQ(source.Opacity.Get(), 0.75f);

    // A record of another class copies nothing.
    VoSurfaceLightPersData other;
    other.Opacity.Set(0.9f);
    clone->CopyFrom(other);
    EXPECT_FLOAT_EQ(clone->Opacity.Get(), 0.1f);
}

// ---- the layer

TEST(ShadowPlayLayer, WritesReadsCopiesCountsAndRescales) {
    if (!ModuleInit::HasRun()) ModuleInit::RunAll();
    VoSmartPtr<VoEffectShadowPlay> effect(new VoEffectShadowPlay());
    ExpectNewLayer(*effect, FourCC("SPLa"), 502u);
    EXPECT_EQ(effect->DarkenType.Get(), 1119u);

    // 2 placements, a picture 640 wide: 2 + base + 4 + 640 / 20 x 2 x 2.
    VoRenderRequest request;
    request.image = VoImagePtr(new VoTypedImageRgbaBytes(640, 10));
    const int32_t base = effect->VoLayer::CountRenderSteps(request);
    effect->Settings().Softness.Set(5.0f);
    effect->Settings().LCTexturePath.Set(".\\SurfaceLight\\Leaves.png");
    AddPlacement(*effect, VoDPoint2d(100, 50), 40, 20);
    effect->Settings().Softness.Set(8.0f);
    AddPlacement(*effect, VoDPoint2d(10, 10), 4, 2);
    EXPECT_EQ(effect->CountRenderSteps(request), base + 134);
    effect->Init.Set(true);
    VoStreamableBrushStroke stroke;
    stroke.SetPoints({VoPoint(64, 48)});
    effect->ProtectStrokes.Get().push_back(stroke);
    effect->LightenProtectStrokes.Get().push_back(stroke);

    // Reading loads the current record from the first placement and names its texture to the panel.
    for (bool asText : {true, false}) {
        ActionSpy spy;
        spy.Watch(light_mask::kTextureName);
        auto read = RoundTrip<VoEffectShadowPlay>(*effect, asText);
        EXPECT_EQ(spy.Texts(light_mask::kTextureName), std::vector<std::string>{"Leaves"});
        ASSERT_TRUE(read);
        ASSERT_EQ(read->Placements.Get().size(), 2u);
        EXPECT_TRUE(read->Init.Get());
        EXPECT_FLOAT_EQ(read->Settings().Softness.Get(), 5.0f);
        ASSERT_NE(read->RecordOf(1), nullptr);
        EXPECT_FLOAT_EQ(read->RecordOf(1)->Softness.Get(), 8.0f);
        EXPECT_DOUBLE_EQ(read->Placements.Get()[0].transform.Center.x, 100.0);
        EXPECT_EQ(read->ProtectStrokes.Get().size(), 1u);
    }
    EXPECT_NE(StreamedText(*effect).find("Init"), std::string::npos);

    // Clones own their records and share the textures.
    effect->RecordOf(0)->TextureImage = White(2, 2);
    VoSmartPtr<VoLayer> copy(effect->Clone());
    auto* twin = dynamic_cast<VoEffectShadowPlay*>(copy.Get());
    ASSERT_NE(twin, nullptr);
    ASSERT_NE(twin->RecordOf(0), nullptr);
    EXPECT_EQ(twin->RecordOf(0)->TextureImage.Get(), effect->RecordOf(0)->TextureImage.Get());
    twin->RecordOf(0)->Opacity.Set(0.9f);
    EXPECT_FLOAT_EQ(effect->RecordOf(0)->Opacity.Get(), 0.4f);
    EXPECT_FLOAT_EQ(twin->Settings().Softness.Get(), 8.0f);

    // Rescaling doubles the frames and the strokes, keeps the records and drops the masks, also when
    // the scaling mode says otherwise.
    effect->EnsureLightenProtectMask(4, 4);
    effect->SetScalingMode(kScaleFitCentred);
    ExpectRescaleDoublesTheFirstFrame(*effect);
    EXPECT_DOUBLE_EQ(effect->Placements.Get()[0].transform.Center.y, 100.0);
    EXPECT_DOUBLE_EQ(effect->ProtectStrokes.Get()[0].Points.Get()[0].x, 128.0);
    EXPECT_DOUBLE_EQ(effect->LightenProtectStrokes.Get()[0].Points.Get()[0].y, 96.0);
    EXPECT_FLOAT_EQ(effect->RecordOf(0)->Softness.Get(), 5.0f);
    EXPECT_EQ(effect->GetLightenProtectMask(), nullptr);

    // The default segment after a render of 640 x 480.
    effect->SetLastRender(VoPoint(640, 480), 480.0);
    const VoTDistanceSegment segment = effect->MakeDefaultSegment(100.0);
    EXPECT_DOUBLE_EQ(segment.start.x, 350.0);
    EXPECT_DOUBLE_EQ(segment.start.y, 240.0);
    EXPECT_DOUBLE_EQ(segment.end.x, 290.0);
    EXPECT_NEAR(segment.end.y, 240.0, 0.011);  // a level segment's end is nudged by 0.01
    EXPECT_DOUBLE_EQ(segment.width, 150.0);
}

// ---- panel

struct ShadowPanel : Panel<VoEffectShadowPlay> {
    template <class Named>
    void SendFloat(const Named& named, float v) {
        VoSmartPtr<VoActionData> value(new VoFloatActionData(v));
        Send(named, value.Get());
    }
};

TEST_F(ShadowPanel, FortyDirectThreeRecordedAndSeventeenLightingLinksNoneAfterDisconnect) {
    EXPECT_EQ(VoEffectShadowPlay::DirectLinks().Rows().size(), 40u);
    EXPECT_EQ(VoEffectShadowPlay::RecordedLinks().Rows().size(), 3u);
    ASSERT_EQ(AllPairs().size(), 60u);
    EXPECT_EQ(VoEffectShadowPlay::DirectLinks().Rows()[3].id, shadow_play::kEndSoftness.id);
    ExpectEveryPairOnceAndNoneAfterDisconnect();
}

TEST_F(ShadowPanel, RecordValuesGoToTheCurrentAndTheSelectedRecord) {
    // Without placements the fade angle changes the current record only, and marks the layer dirty.
    effect->SetDirty(false, false);
    SendFloat(shadow_play::kFadeAngle, 0.25f);
    EXPECT_FLOAT_EQ(effect->Settings().FadeAngle.Get(), 0.25f);
    EXPECT_TRUE(effect->IsDirty());

    AddPlacement(*effect, VoDPoint2d(10, 10), 20, 20);
    AddPlacement(*effect, VoDPoint2d(30, 10), 20, 20);
    effect->Placements.Get().SelectOnly(1);
    SendFloat(shadow_play::kOpacity, 40.0f);
    SendFloat(shadow_play::kEndSoftness, 6.0f);
    SendFloat(shadow_play::kFadeAngle, 0.5f);
    EXPECT_FLOAT_EQ(effect->Settings().Opacity.Get(), 0.4f);
    EXPECT_FLOAT_EQ(effect->RecordOf(1)->EndSoftness.Get(), 6.0f);
    EXPECT_FLOAT_EQ(effect->RecordOf(1)->FadeAngle.Get(), 0.5f);
    EXPECT_FLOAT_EQ(effect->RecordOf(0)->EndSoftness.Get(), 10.0f);
    auto answer = Answer(shadow_play::kOpacity);
    ASSERT_TRUE(dynamic_cast<VoFloatActionData*>(answer.Get()));
    EXPECT_FLOAT_EQ(static_cast<VoFloatActionData*>(answer.Get())->GetValue(), 40.0f);
    answer = Answer(shadow_play::kEndSoftness);
    ASSERT_TRUE(dynamic_cast<VoFloatActionData*>(answer.Get()));
    EXPECT_FLOAT_EQ(static_cast<VoFloatActionData*>(answer.Get())->GetValue(), 6.0f);
    EXPECT_TRUE(spy.AskedForRender());
}

TEST_F(ShadowPanel, ToolSelectionOutsideTheListSelectsTheFirstWithoutARender) {
    for (float softness : {1.0f, 2.0f, 3.0f}) {
        effect->Settings().Softness.Set(softness);
        AddPlacement(*effect, VoDPoint2d(softness * 10, 5), 10 * softness, 10);
    }
    ExpectASelectionOutsideTheListSelectsTheFirst();
    EXPECT_FLOAT_EQ(effect->Settings().Softness.Get(), 1.0f);

    // An edit takes the selected placement as template; an add then adds one of its size at the point, with a
    // copy of the current record.
    effect->Settings().Opacity.Set(0.7f);
    VoSmartPtr<VoActionData> moved(new VoPlacementActionData(1, true));
    Send(placement_msg::kEdited, moved.Get());
    VoSmartPtr<VoActionData> point(new VoPointActionData(VoPoint(70, 80)));
    Send(placement_msg::kAdd, point.Get());
    ASSERT_EQ(effect->Placements.Get().size(), 4u);
    const VoSimpleTransform& added = effect->Placements.Get()[3].transform;
    EXPECT_DOUBLE_EQ(added.Center.x, 70.0);
    EXPECT_DOUBLE_EQ(added.Center.y, 80.0);
    EXPECT_DOUBLE_EQ(added.Scale.x, 10.0);
    ASSERT_NE(effect->RecordOf(3), nullptr);
    EXPECT_FLOAT_EQ(effect->RecordOf(3)->Opacity.Get(), 0.7f);
    EXPECT_NE(effect->RecordOf(3), &effect->Settings());
}

// ---- render

// A picture of grey 200 with the resource folder holding the door picture, as installed.
struct ShadowRender : DoorResources {
    // An effect over 200 x 100 grey 200 with one sharp placement of a white texture at (100, 50), 60 x 40.
    VoEffectShadowPlay* Sharp(int32_t compose, float opacity = 1.0f) {
        auto* effect = new VoEffectShadowPlay();
        doc = std::make_unique<ShadowDocument>(FlatPicture(200, 100, Px(200, 200, 200)), effect);
        effect->Init.Set(true);
        effect->ComposeType.Set(static_cast<VoID>(compose));
        VoShadowPlayPersData& s = effect->Settings();
        s.Opacity.Set(opacity);
        s.Softness.Set(0.0f);
        s.EndSoftness.Set(0.0f);
        s.TextureImage = White(8, 8);
        AddPlacement(*effect, VoDPoint2d(100, 50), 60, 40);
        return effect;
    }
    std::unique_ptr<ShadowDocument> doc;
};

TEST_F(ShadowRender, FirstRenderPlacesTheDoorOnce) {
    ShadowDocument d(FlatPicture(640, 480, Px(128, 128, 128)), new VoEffectShadowPlay());
    d.Render();
    VoEffectShadowPlay& e = *d.effect;
    ExpectTheDoorFrame(e, VoDPoint2d(319.5, 239.5), 408.0);  // 0.85 x 480, below 639 and 479
    ASSERT_FALSE(e.Placements.Get().empty());
    EXPECT_NEAR(e.Placements.Get()[0].transform.Scale.y, 408.0, 1e-4);
    e.Placements.Get().clear();
    d.Render();
    EXPECT_TRUE(e.Placements.Get().empty());
}

TEST_F(ShadowRender, OverBlackensTheQuadAtFullOpacityAndHalvesAtHalf) {
    Sharp(501);
    const VoImage& dark = doc->Render();
    EXPECT_EQ(RgbaAt(dark, 100, 50).r, 0);
    EXPECT_EQ(RgbaAt(dark, 75, 35).r, 0);
    EXPECT_EQ(RgbaAt(dark, 20, 50).r, 200);
    EXPECT_EQ(RgbaAt(dark, 100, 90).r, 200);
    // trunc(255 x 0.5) = 127: 200 x (1 - 127 / 255) = 100.4.
    doc->effect->RecordOf(0)->Opacity.Set(0.5f);
    EXPECT_NEAR(RgbaAt(doc->Render(), 100, 50).r, 100, 1);
}

TEST_F(ShadowRender, ComposeTypesThatCastNothingAndTheDarkening) {
    struct Case {
        int32_t compose;
        VoID darkenType;
        uint8_t inside, outside;  // red at the quad's centre and far from it
    };
    // 506: black of alpha trunc(0.5 x 255) = 127 over 200 gives 200 x 128 / 255 = 100.4.
    const Case cases[] = {
        {505, 1119, 200, 200},
        {507, 1119, 200, 200},
        {506, 1119, 100, 100},
        {506, 1120, 200, 200},  // inside a selection there is none
    };
    for (const Case& c : cases) {
        VoEffectShadowPlay* effect = Sharp(c.compose);
        effect->DarkenType.Set(c.darkenType);
        const VoImage& out = doc->Render();
        EXPECT_NEAR(RgbaAt(out, 100, 50).r, c.inside, 1) << c.compose << " " << c.darkenType;
        EXPECT_NEAR(RgbaAt(out, 10, 10).r, c.outside, 1) << c.compose << " " << c.darkenType;
    }

    // The lighten-protect strokes keep the darkening off.
    VoEffectShadowPlay* effect = Sharp(506);
    VoStreamableBrushStroke stroke;
    stroke.Diameter.Set(20.0f);
    stroke.Softness.Set(0.0f);
    stroke.Level.Set(100.0f);
    stroke.Type.Set(FourCC("Dept"));
    stroke.SetPoints({VoPoint(30, 30)});
    effect->LightenProtectStrokes.Get().push_back(stroke);
    const VoImage& out = doc->Render();
    EXPECT_EQ(RgbaAt(out, 30, 30).r, 200);
    EXPECT_NEAR(RgbaAt(out, 170, 80).r, 100, 1);
}

// The effect rendered on its own over the picture, with a selection (the document's mask layers give
// one in a real document).
const VoImage& RenderWithSelection(VoEffectShadowPlay& effect, const VoSmartPtr<VoImage>& picture,
                                   VoImage* selection) {
    VoRenderRequest r;
    r.image = VoSmartPtr<VoImage>(picture->Clone(true));
    r.maskImage = selection;
    r.areaToRender = r.documentBounds = VoRect(0, 0, picture->GetWidth() - 1, picture->GetHeight() - 1);
    r.documentSize = VoPoint(picture->GetWidth(), picture->GetHeight());
    r.resolution = 480.0;
    effect.SetDirty(true, true);
    effect.RenderImage(r);
    return *effect.GetRenderedImage();
}

TEST_F(ShadowRender, ShadowsFallOutsideOrInsideTheSelection) {
    // The left half selected, fading over x = 96..103.
    VoSmartPtr<VoImage> selection(new VoTypedImageAlphaByte(200, 100));
    for (int32_t y = 0; y < 100; ++y)
        for (int32_t x = 0; x < 200; ++x) {
            PxAlphaByte v(static_cast<uint8_t>(std::clamp(255 - (x - 96) * 32, 0, 255)));
            selection->SetPixelByte(&v, x, y);
        }
    const VoSmartPtr<VoImage> picture = FlatPicture(200, 100, Px(200, 200, 200));
    struct Case {
        VoID darkenType;
        uint8_t left, edge, right;  // at x = 80, 99 and 120
    };
    // At x = 99 the selection is 255 - 96 = 159: outside it 96 of 255 remain, 200 x (1 - 96 / 255) = 124.7.
    const Case cases[] = {{1119, 200, 125, 0}, {1120, 0, 75, 200}};
    for (const Case& c : cases) {
        VoEffectShadowPlay* effect = Sharp(501);
        effect->DarkenType.Set(c.darkenType);
        const VoImage& out = RenderWithSelection(*effect, picture, selection.Get());
        EXPECT_EQ(RgbaAt(out, 80, 50).r, c.left) << c.darkenType;
        EXPECT_NEAR(RgbaAt(out, 99, 50).r, c.edge, 1) << c.darkenType;
        EXPECT_EQ(RgbaAt(out, 120, 50).r, c.right) << c.darkenType;
    }

    // The first placement is centred on the selection's bounds, the size of their smaller side.
    VoSmartPtr<VoImage> box(new VoTypedImageAlphaByte(200, 100));
    box->Clear();
    for (int32_t y = 20; y <= 60; ++y)
        for (int32_t x = 10; x <= 70; ++x) {
            PxAlphaByte v(255);
            box->SetPixelByte(&v, x, y);
        }
    VoSmartPtr<VoEffectShadowPlay> fresh(new VoEffectShadowPlay());
    RenderWithSelection(*fresh, picture, box.Get());
    ASSERT_EQ(fresh->Placements.Get().size(), 1u);
    EXPECT_DOUBLE_EQ(fresh->Placements.Get()[0].transform.Center.x, 40.0);
    EXPECT_DOUBLE_EQ(fresh->Placements.Get()[0].transform.Center.y, 40.0);
    EXPECT_NEAR(fresh->Placements.Get()[0].transform.Scale.x, 40.0, 1e-4);
    EXPECT_TRUE(fresh->Init.Get());
}

// A step of the compose type takes the kept shadow and gives the bytes of a fresh render of that type; a
// selection changed in place in the same mask makes the shadow anew.
TEST_F(ShadowRender, AComposeStepKeepsTheShadowAndAChangedSelectionRemakesIt) {
    const VoSmartPtr<VoImage> picture = FlatPicture(200, 100, Px(200, 200, 200));
    VoSmartPtr<VoImage> selection(new VoTypedImageAlphaByte(200, 100));
    auto select = [&](int32_t fromX) {
        for (int32_t y = 0; y < 100; ++y)
            for (int32_t x = 0; x < 200; ++x) {
                PxAlphaByte v(x >= fromX ? 255 : 0);
                selection->SetPixelByte(&v, x, y);
            }
    };
    auto make = [&](int32_t compose) {
        VoEffectShadowPlay* e = Sharp(compose);
        e->RecordOf(0)->Softness.Set(2.0f);
        e->RecordOf(0)->EndSoftness.Set(6.0f);
        return e;
    };
    auto render = [&](VoEffectShadowPlay& e) {
        return BytesOf(RenderWithSelection(e, picture, selection.Get()));
    };
    select(200);
    const std::vector<uint8_t> contrast = render(*make(502)), over = render(*make(501));
    select(100);
    const std::vector<uint8_t> halfOver = render(*make(501));
    ASSERT_NE(contrast, over);
    ASSERT_NE(over, halfOver);
    select(200);
    VoEffectShadowPlay* effect = make(502);
    EXPECT_EQ(render(*effect), contrast);
    effect->ComposeType.Set(501);
    EXPECT_EQ(render(*effect), over);
    select(100);
    EXPECT_EQ(render(*effect), halfOver);
}

TEST_F(ShadowRender, MaskSoftnessSoftensTheSelectionEdgeRatherThanShrinkingTheShadow) {
    // The left half selected, sharp at x = 100; the shadow falls outside it (the right half).
    VoSmartPtr<VoImage> selection(new VoTypedImageAlphaByte(200, 100));
    for (int32_t y = 0; y < 100; ++y)
        for (int32_t x = 0; x < 200; ++x) {
            PxAlphaByte v(x < 100 ? 255 : 0);
            selection->SetPixelByte(&v, x, y);
        }
    const VoSmartPtr<VoImage> picture = FlatPicture(200, 100, Px(200, 200, 200));
    VoEffectShadowPlay* effect = Sharp(501);
    effect->DarkenType.Set(1119);
    // Quad over the whole picture, so only the selection decides where the shadow falls.
    effect->Placements.Get()[0].transform.Scale = VoDPoint2d(400, 400);
    // r = 16 x 0.5 = 8: the shaded side reaches up to R = trunc(sqrt(8^2 + 8^2)) = 11 pixels into the
    // selection; 4 pixels in it holds 255 x (1 - (4 / 11)^2) = 221 before its blur of radius 2, leaving
    // about 200 x (1 - 221 / 255) = 27 of the picture. Shrinking instead would leave x = 96 at 200.
    effect->MaskSoftness.Set(16.0f);
    const VoImage& out = RenderWithSelection(*effect, picture, selection.Get());
    EXPECT_EQ(RgbaAt(out, 80, 50).r, 200);  // farther in than the reach
    EXPECT_LT(RgbaAt(out, 96, 50).r, 120);  // softly shaded just inside the edge
    EXPECT_LE(RgbaAt(out, 104, 50).r, 2);   // fully shaded just outside it
    EXPECT_LE(RgbaAt(out, 150, 50).r, 2);
}

TEST_F(ShadowRender, InvertedWhiteCastsNothingAndRendersRepeat) {
    VoEffectShadowPlay* effect = Sharp(501);
    effect->RecordOf(0)->Invert.Set(true);
    const std::vector<uint8_t> once = BytesOf(doc->Render());
    EXPECT_EQ(once, BytesOf(doc->Render()));
    EXPECT_EQ(RgbaAt(doc->Render(), 100, 50).r, 200);
    EXPECT_EQ(ByteAt(*effect->RecordOf(0)->TextureImage, 0, 0), 255);
}

TEST_F(ShadowRender, NarrowTopCornersWidenTheShadowsTopRow) {
    VoEffectShadowPlay* effect = Sharp(501);
    VoPerspectivePoints& corners = effect->RecordOf(0)->Perspective.Get();
    corners.SetTopLeft(VoDPoint2d(0.25, 0));
    corners.SetTopRight(VoDPoint2d(0.75, 0));
    VoSimpleTransform frame = effect->Placements.Get()[0].transform;
    VoRect r;
    QuadBoundingRect(r, nullptr, frame);
    const int32_t rw = r.right - r.left;
    const VoImage& out = doc->Render();
    auto darkInRow = [&](int32_t y) {
        int32_t n = 0;
        for (int32_t x = 0; x < 200; ++x)
            n += RgbaAt(out, x, y).r < 100;
        return n;
    };
    EXPECT_NEAR(darkInRow(r.top), 2 * rw, 2);
    EXPECT_NEAR(darkInRow(r.bottom - 1), rw, 2);
    EXPECT_EQ(RgbaAt(out, r.left - rw / 2 + 2, r.top).r, 0);
    EXPECT_EQ(RgbaAt(out, r.right + rw / 2 - 2, r.top).r, 0);
}

TEST_F(ShadowRender, TheShadowIsSoftestWhereTheFadeAnglePoints) {
    struct Case {
        float fade, softness, endSoftness;
        bool alongX;  // compare the +x with the -x edge (else +y with -y)
    };
    const Case cases[] = {
        {0.0f, 1.0f, 10.0f, true},   {0.5f, 1.0f, 10.0f, true},    // softest on -x
        {0.25f, 1.0f, 10.0f, false}, {0.75f, 1.0f, 10.0f, false},  // softest upwards
        {0.0f, 3.0f, 0.0f, true},  // the three blurs soften E's side even without an end softness
    };
    for (const Case& c : cases) {
        VoEffectShadowPlay* effect = Sharp(501);
        effect->RecordOf(0)->Softness.Set(c.softness);
        effect->RecordOf(0)->EndSoftness.Set(c.endSoftness);
        effect->RecordOf(0)->FadeAngle.Set(c.fade);
        const VoImage& out = doc->Render();
        // Pixels in between black and the picture across each edge of the 60 x 40 quad.
        auto ramp = [&](bool x, bool plus) {
            int32_t n = 0;
            for (int32_t d = 0; d < 30; ++d) {
                const int32_t px = x ? (plus ? 130 - 15 + d : 70 + 15 - d) : 100;
                const int32_t py = x ? 50 : (plus ? 70 - 15 + d : 30 + 15 - d);
                const uint8_t v = RgbaAt(out, px, py).r;
                n += v > 5 && v < 195;
            }
            return n;
        };
        const int32_t plus = ramp(c.alongX, true), minus = ramp(c.alongX, false);
        const bool plusSofter = c.fade == 0.0f || c.fade == 0.25f;
        if (plusSofter)
            EXPECT_GT(plus, minus + 2) << c.fade << " " << c.softness;
        else
            EXPECT_GT(minus, plus + 2) << c.fade << " " << c.softness;
    }
}

TEST_F(ShadowRender, SameBytesAtEveryThreadCount) {
    VoEffectShadowPlay* effect = Sharp(502, 0.8f);
    effect->RecordOf(0)->Softness.Set(2.0f);
    effect->RecordOf(0)->EndSoftness.Set(9.0f);
    effect->RecordOf(0)->FadeAngle.Set(0.1f);
    effect->RecordOf(0)->Perspective.Get().SetTopLeft(VoDPoint2d(0.2, 0.1));
    effect->Placements.Get()[0].transform.Rotation = 0.4;
    AddPlacement(*effect, VoDPoint2d(40, 30), 900, 500);
    ExpectReferenceRenderAtEveryThreadCount("shadow play", 0x6504da340b8e85f3ull, 200,
                                            [&] { return BytesOf(doc->Render()); });
}

// The work masks an effect keeps from render to render leave nothing behind: after a shadow elsewhere,
// tilted or not, and after a render cancelled half-way, a render gives the bytes a fresh effect does.
TEST_F(ShadowRender, KeptWorkMasksLeaveNothingOfTheRenderBefore) {
    auto place = [](VoEffectShadowPlay& e, VoDPoint2d centre, bool tilted) {
        VoShadowPlayPersData& r = *e.RecordOf(0);
        r.Softness.Set(2.0f);
        r.EndSoftness.Set(6.0f);
        r.Perspective.Get().SetTopLeft(tilted ? VoDPoint2d(0.3, 0.1) : VoDPoint2d(0, 0));
        e.Placements.Get()[0].transform.Center = centre;
    };
    const VoDPoint2d left(55, 40), right(150, 65);
    std::vector<uint8_t> fresh[2];
    for (int i = 0; i < 2; ++i) {
        place(*Sharp(502), i ? right : left, i == 0);
        fresh[i] = BytesOf(doc->Render());
    }
    ASSERT_NE(fresh[0], fresh[1]);
    VoEffectShadowPlay* effect = Sharp(502);
    place(*effect, left, true);
    EXPECT_EQ(BytesOf(doc->Render()), fresh[0]);
    place(*effect, right, false);
    EXPECT_EQ(BytesOf(doc->Render()), fresh[1]);
    place(*effect, left, true);
    ExpectAbortAfterEachCount(*doc, {40, 150});
    EXPECT_EQ(BytesOf(doc->Render()), fresh[0]);
    place(*effect, right, false);
    ExpectAbortAfterEachCount(*doc, {40, 150});
    EXPECT_EQ(BytesOf(doc->Render()), fresh[1]);
}

TEST_F(ShadowRender, CancelRaisesAbortAndTheNextRenderWorks) {
    ShadowDocument d(FlatPicture(120, 80, Px(100, 100, 100)), new VoEffectShadowPlay());
    ExpectAbortAfterEachCount(d, {0, 3, 60, 200});
    d.Render();
    EXPECT_EQ(d.effect->Placements.Get().size(), 1u);
}

// The default render over the effects' test picture, and a tilted one, for a person to look at.
TEST_F(ShadowRender, DefaultOverTheTestPictureForViewing) {
    VoSmartPtr<VoImage> picture = ScriptTestPicture();
    if (!picture) GTEST_SKIP() << "no test picture";
    VoEffectShadowPlay* effect = new VoEffectShadowPlay();
    ShadowDocument d(picture, effect);
    SaveForViewing(d.Render(), "shadow_play_default");
    effect->Placements.Get()[0].transform.Rotation = 0.3;
    effect->RecordOf(0)->Perspective.Get().SetTopLeft(VoDPoint2d(0.25, 0));
    effect->RecordOf(0)->Perspective.Get().SetTopRight(VoDPoint2d(0.75, 0));
    effect->RecordOf(0)->Opacity.Set(0.8f);
    effect->ComposeType.Set(501);
    SaveForViewing(d.Render(), "shadow_play_tilted");
    EXPECT_EQ(effect->Placements.Get().size(), 1u);
}

}  // namespace
