/*
 * Exercises the light caster effect from its stored form to its rendered pixels. The helpers build
 * a caster, add vectors whose records are cloned from panelVector, and turn the result into a
 * string or a byte vector, so that tests can compare two of those. The first group writes, reads,
 * clones and rescales casters; the second renders them over a small synthetic ramp, changing
 * sources, masks and opacity between renders. The last test is a tool for looking at the result:
 * it writes a picture to disk and runs only when an environment variable is set.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "HardDab.h"
#include "core/StreamTestSupport.h"
#include "document/layers/VoImageLayer.h"
#include "document/layers/VoLayerManager.h"
#include "document/loading/VoImageLoading.h"
#include "document/render/VoRenderRequest.h"
#include "effects/EffectDocument.h"
#include "effects/EffectTestSupport.h"
#include "effects/lightcaster/VoEffectLightCaster.h"
#include "image/core/VoTypedImage.h"

namespace {

using effect_test::BytesOf;
using effect_test::EffectDocument;
using effect_test::EffectSettings;
using effect_test::Internal;
using effect_test::RequestOver;
using effect_test::SetPath;
using effect_test::WritePng;

// Two casters count as equal in these tests when their texts match, so a member that writing
// leaves out takes no part in the comparison.
std::string TextOfCaster(VoSleekStreaming& o) {
    auto s = EmptyTextStream();
    o.WriteTo(*s);
    return Contents(*s);
}

// Counts substrings, not whole keys: the search resumes one character after each hit, so a word
// inside a longer name counts too, and overlapping hits count separately.
size_t Count(const std::string& text, const std::string& word) {
    size_t n = 0;
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1))
        ++n;
    return n;
}

VoSmartPtr<VoEffectLightCaster> NewCaster() {
    return VoSmartPtr<VoEffectLightCaster>(new VoEffectLightCaster());
}

// A light vector across the middle of a w x h picture, its record a copy of the panel settings.
void AddVector(VoEffectLightCaster& caster, double w, double h, double width = 150) {
    // For 640 x 480 this runs from right to left, from (512, 240) to (128, 240). The width goes to
    // the segment; a test that shortens the reach sets the record's Distance as well.
    VoTDistanceSegment segment(VoDPoint2d(w * 0.8, h * 0.5), VoDPoint2d(w * 0.2, h * 0.5));
    segment.width = width;
    VoSmartPtr<VoAuxiliaryData> data;
    caster.panelVector.Clone(data);
    caster.LightVectors.Get().push_back(VoSegmentTriPlace(segment, data.Get(), FourCC("segm")));
}

// Vector i must exist and carry a light vector record, because the cast is dereferenced at once.
// The reference leads into the caster's own record, so a value set through it shows in the next
// text or render.
VoLightCastVectorData& DataOf(VoEffectLightCaster& caster, size_t i) {
    return *dynamic_cast<VoLightCastVectorData*>(caster.LightVectors.Get()[i].GetAuxData());
}

// A picture of a horizontal grey ramp with opaque pixels.
VoSmartPtr<VoImage> Picture(int32_t w, int32_t h) {
    VoSmartPtr<VoImage> image(new VoTypedImage<PxRgbaBytes>(w, h));
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            // Integer arithmetic keeps this within a byte: for w = 64 the last column gives 40 +
            // 63 x 150 / 64 = 187, and the sum stays below 190 at any width.
            const uint8_t g = static_cast<uint8_t>(40 + x * 150 / w);
            const PxRgbaBytes p(g, static_cast<uint8_t>(g / 2), 90, 255);
            image->SetPixelRgbaBytes(&p, x, y);
        }
    return image;
}

VoRenderRequest Request(const VoSmartPtr<VoImage>& picture, double resolution) {
    return RequestOver(picture, resolution);
}

std::vector<uint8_t> Bytes(const VoImage& image) {
    return BytesOf(image);
}

// Returns a copy of the bytes, so an earlier result can still be compared after the caster renders
// again. The image itself stays with the caster, where several tests read single pixels from it.
std::vector<uint8_t> Render(VoEffectLightCaster& caster, const VoSmartPtr<VoImage>& picture,
                            double resolution = 480) {
    VoRenderRequest request = Request(picture, resolution);
    caster.RenderImage(request);
    return Bytes(*caster.GetRenderedImage());
}

using LightCaster = EffectSettings;

// ---- parameters

TEST_F(LightCaster, ANewCasterWritesOnlyItsLightsAndReadsBackTheSame) {
    // Members at their defaults are left out of the text. The light list is the exception: it is
    // written with its one light even when nothing was changed.
    auto caster = NewCaster();
    const std::string text = TextOfCaster(*caster);
    EXPECT_EQ(Count(text, "LightList"), 1u) << text;
    EXPECT_EQ(Count(text, "VoShadingLight"), 1u) << text;
    // The quotes around Image make it match the whole key; the bare word could also turn up inside
    // a longer name.
    for (const char* key : {"ComposeType", "DarkenType", "DarkenAmount", "MaskEdgeSoftness", "\"Image\"",
                            "LightVectors", "FadeList", "ProtectStrokes"})
        EXPECT_EQ(Count(text, key), 0u) << key << "\n" << text;
    auto back = NewCaster();
    back->ReadFrom(*TextStream(text));
    EXPECT_EQ(TextOfCaster(*back), text);
}

// Changed values are needed here: a default would be left out of the text and come back right even
// if reading it did nothing.
TEST_F(LightCaster, VectorsFadesAndSettingsRoundTripAndFillThePanel) {
    auto caster = NewCaster();
    caster->ComposeType.Set(503);
    caster->DarkenAmount.Set(12.5f);
    AddVector(*caster, 640, 480);
    DataOf(*caster, 0).Spread.Set(35.0f);
    DataOf(*caster, 0).Colors.Get()[1].Pos.Set(40.0f);
    VoSmartPtr<VoAuxiliaryData> fade(new VoLightCastVectorFadeData());
    static_cast<VoLightCastVectorFadeData*>(fade.Get())->Fade.Set(70.0f);
    caster->FadeList.Get().push_back(
        VoSegmentPlace(VoDSegment(VoDPoint2d(1, 2), VoDPoint2d(3, 4)), fade.Get(), FourCC("segm")));
    const std::string text = TextOfCaster(*caster);

    auto back = NewCaster();
    back->ReadFrom(*TextStream(text));
    EXPECT_EQ(back->ComposeType.Get(), 503u);
    EXPECT_EQ(back->DarkenAmount.Get(), 12.5f);
    ASSERT_EQ(back->LightVectors.Get().size(), 1u);
    EXPECT_EQ(DataOf(*back, 0).Spread.Get(), 35.0f);
    // No panel value was set on this caster. Reading the records of the vector and the fade also
    // carried their settings into the panel, so a vector cloned from it next starts with them.
    EXPECT_EQ(back->panelVector.Spread.Get(), 35.0f);
    EXPECT_EQ(back->panelFade.Fade.Get(), 70.0f);
    EXPECT_EQ(TextOfCaster(*back), text);
}

// The clone has records and lights of its own: setting its spread to 80 must leave the source at
// 20, and the same goes for the intensity of the first light.
TEST_F(LightCaster, ClonesAreIndependentAndRescalingFollowsTheWidth) {
    auto caster = NewCaster();
    AddVector(*caster, 640, 480);
    VoSmartPtr<VoEffectLightCaster> copy(static_cast<VoEffectLightCaster*>(caster->Clone()));
    DataOf(*copy, 0).Spread.Set(80.0f);
    copy->LightList.Get().front().LightIntensity.Set(3.0f);
    EXPECT_EQ(DataOf(*caster, 0).Spread.Get(), 20.0f);
    EXPECT_NE(caster->LightList.Get().front().LightIntensity.Get(), 3.0f);

    caster->ApplyResolutionChange(VoDPoint2d(1280, 960));
    // The new width of 1280 is twice 640, so the segment's width and the record's Distance both go
    // from 150 to 300. The panel's Distance has to move with them, or a vector added afterwards
    // would start with half the reach.
    EXPECT_EQ(caster->LightVectors.Get()[0].GetSegment().width, 300.0);
    EXPECT_EQ(DataOf(*caster, 0).Distance.Get(), 300.0f);
    EXPECT_EQ(caster->panelVector.Distance.Get(), 300.0f);
}

TEST_F(LightCaster, DefaultShapes) {
    auto caster = NewCaster();
    VoTDistanceSegment v;
    caster->MakeDefaultLightVector(v, 480);
    // With 480 the segment is centred on x = 100 and its half length is 0.3 x 480 = 144, which
    // gives 100 + 144 = 244 and 100 - 144 = -44.
    EXPECT_EQ(v.start, VoDPoint2d(244, 100));
    // The segment update nudges an end coordinate equal to the start's, so y moves by 0.01.
    EXPECT_EQ(v.end, VoDPoint2d(-44, 100 + VoSegmentGeometry::kNudge));
    EXPECT_EQ(v.width, 150.0);
    // With 0 the half length is 0 and both ends fall on (100, 100). The end is then nudged in x as
    // well as in y, so the two ends still differ.
    caster->MakeDefaultLightVector(v, 0);
    EXPECT_EQ(v.start, VoDPoint2d(100, 100));
    EXPECT_EQ(v.end, VoDPoint2d(100 + VoSegmentGeometry::kNudge, 100 + VoSegmentGeometry::kNudge));
    VoDSegment f;
    caster->MakeDefaultFadeSegment(f, 480);
    EXPECT_EQ(f.end, VoDPoint2d(-44, 100 + VoSegmentGeometry::kNudge));
}

// The first caster is given path strings only. The images are looked for when the second one reads
// the text, so the checks are made on that one.
TEST_F(LightCaster, TextureAndSourcePathsResolveBelowTheResourceFolder) {
    WriteResourcePng("t.png", 8, 2);
    auto caster = NewCaster();
    AddVector(*caster, 64, 48);
    DataOf(*caster, 0).LCTexturePath.Set(".\\t.png");
    caster->SourceType.Set(VoImageSourceType::kFile);
    caster->Image.Set(".\\..\\..\\t.png");
    const std::string text = TextOfCaster(*caster);
    auto back = NewCaster();
    back->ReadFrom(*TextStream(text));
    ASSERT_TRUE(DataOf(*back, 0).texture);
    EXPECT_EQ(DataOf(*back, 0).texture->GetWidth(), 8);
    // This compares pointers: the panel shares the record's texture and holds no second image of
    // it.
    EXPECT_EQ(back->panelVector.texture.Get(), DataOf(*back, 0).texture.Get());
    EXPECT_FALSE(back->sourceImage);                   // outside the folder: not found
    EXPECT_EQ(back->Image.Get(), ".\\..\\..\\t.png");  // the stored string is kept
}

// ---- render

TEST_F(LightCaster, RevealWithoutVectorsLaysHalfBlackButNotUnderLightenProtection) {
    // Nothing is revealed without vectors, so the picture is darkened to about half everywhere but
    // under the protecting dab at (10, 10).
    auto caster = NewCaster();
    caster->ComposeType.Set(506);
    caster->LightenProtectStrokes.Get().push_back(HardDab(6.0f, 1.0f, VoPoint(10, 10)));
    const auto picture = Picture(32, 24);
    Render(*caster, picture);
    PxRgbaBytes before, after, kept;
    // This point lies clear of the dab. The picture's red here is 40 + 25 x 150 / 32 = 157, so
    // about 157 x 128 / 255 = 78 is expected, and blue falls from 90 to about 45.
    picture->GetPixelRgbaBytes(&before, 25, 20);
    caster->GetRenderedImage()->GetPixelRgbaBytes(&after, 25, 20);
    // Black at alpha 127 over the picture: c x 128 / 255.
    EXPECT_NEAR(after.r, before.r * 128 / 255, 1);
    EXPECT_NEAR(after.b, 90 * 128 / 255, 1);
    // The centre of the dab must match exactly, without even the rounding error allowed above.
    caster->GetRenderedImage()->GetPixelRgbaBytes(&kept, 10, 10);
    PxRgbaBytes original;
    picture->GetPixelRgbaBytes(&original, 10, 10);
    EXPECT_EQ(kept, original);
}

// A chain of sources is followed, while a caster that is part of a cycle gets none. In the third
// case the cycle holds A alone, so B still takes A's output.
TEST_F(LightCaster, ASourceCycleReadFromAFileRendersWithoutASource) {
    // Places 0 to 2: a picture layer, casters A and B, each taking a layer's output as its source.
    struct Case {
        const char* what;
        int32_t a, b;         // the place each names
        bool aNone, bTakesA;  // A takes no source; B's source is A's output
    };
    const Case cases[] = {
        {"A on the picture, B on A", 0, 1, false, true},
        {"A and B on each other", 2, 1, true, false},
        {"A on itself, B on A", 1, 1, true, true},
    };
    for (const Case& c : cases) {
        VoLayerManager group;
        VoSmartPtr<VoImageLayer> below(new VoImageLayer());
        below->SetSourceImage(Picture(32, 24).Get());
        group.AppendSubLayer(below.Get());
        auto a = NewCaster(), b = NewCaster();
        // A is appended first and gets place 1, B gets place 2. In the second case A therefore
        // names a place that is still empty at that moment.
        for (auto [caster, place] : {std::pair{a.Get(), c.a}, {b.Get(), c.b}}) {
            AddVector(*caster, 32, 24);
            caster->SourceType.Set(VoImageSourceType::kLayer);
            caster->SourceLayer.Set(place);
            group.AppendSubLayer(caster);
        }
        const auto picture = Picture(32, 24);
        // Twice, so that a cycle would find the other's output of the first round.
        for (int round = 0; round < 2; ++round) {
            Render(*a, picture);
            Render(*b, picture);
        }
        // When aNone is false, nothing is claimed about A's source; the flag only marks the cases
        // where it must be missing.
        if (c.aNone) EXPECT_EQ(a->sourceImage.Get(), nullptr) << c.what;
        if (c.bTakesA)
            EXPECT_EQ(b->sourceImage.Get(), a->GetRenderedImage()) << c.what;
        else
            EXPECT_EQ(b->sourceImage.Get(), nullptr) << c.what;
        // The links are cleared before the group and the casters go out of scope, so A and B no
        // longer refer to each other when they are released.
        for (auto* caster : {a.Get(), b.Get()})
            caster->SourceLayer.SetLayer(nullptr);
    }
}

// A vector in the list is not enough to change the picture. With this darken type and no mask the
// result equals the input to the byte, whereas the default type in the next test does light it.
TEST_F(LightCaster, NoMaskWithTheMaskUnchangedLeavesThePicture) {
    auto caster = NewCaster();
    AddVector(*caster, 64, 48);
    caster->DarkenType.Set(VoEffectLightCaster::kMaskAsIs);
    const auto picture = Picture(64, 48);
    EXPECT_EQ(Render(*caster, picture), Bytes(*picture));
}

TEST_F(LightCaster, TheDefaultVectorLightsThePictureAndRendersTheSameTwice) {
    auto caster = NewCaster();
    AddVector(*caster, 64, 48, 20);
    // The reach is held both as the segment's width and as the record's Distance, so both are set
    // to 20 to agree.
    DataOf(*caster, 0).Distance.Set(20.0f);
    const auto picture = Picture(64, 48);
    const std::vector<uint8_t> first = Render(*caster, picture);
    EXPECT_NE(first, Bytes(*picture));
    // The second render starts with whatever the first left in the caster, so equal bytes show
    // that no state leaks from one into the next.
    EXPECT_EQ(Render(*caster, picture), first);
    // Far beyond Distance plus the softening radius (10.5) the picture is untouched.
    PxRgbaBytes far, original;
    caster->GetRenderedImage()->GetPixelRgbaBytes(&far, 2, 2);
    picture->GetPixelRgbaBytes(&original, 2, 2);
    EXPECT_EQ(far, original);

    // Without a source 507 is 501; opacity 0 gives the picture back.
    caster->ComposeType.Set(507);
    const std::vector<uint8_t> sourceLess = Render(*caster, picture);
    caster->ComposeType.Set(501);
    EXPECT_EQ(Render(*caster, picture), sourceLess);
    caster->SetOpacity(0.0f);
    EXPECT_EQ(Render(*caster, picture), Bytes(*picture));
}

TEST_F(LightCaster, StepsWithoutVectorsAreTheBaseAndThree) {
    auto caster = NewCaster();
    auto request = Request(Picture(30, 20), 480);
    EXPECT_EQ(caster->CountRenderSteps(request), 3);
    AddVector(*caster, 30, 20);  // 30 / 15 once, and once more for the glow
    EXPECT_EQ(caster->CountRenderSteps(request), 3 + 2 + 2);
}

// Writes the default render over the shared test picture for a person to look at, when
// ORVELLE_DUMP names a folder.
TEST(LightCasterLook, DefaultRenderOverTheTestPicture) {
    // Leaves before any setup, so an ordinary run neither calls Python for this test nor replaces
    // the primary globals.
    const char* dump = std::getenv("ORVELLE_DUMP");
    if (!dump) GTEST_SKIP() << "set ORVELLE_DUMP to write the picture";
    // There is no fixture here, so the test starts the modules and installs the globals itself,
    // and skips the start if an earlier test has already run it.
    if (!ModuleInit::HasRun()) ModuleInit::RunAll();
    auto* g = new VoGlobals();
    VoGlobals::SetPrimary(g);
    g->GetBaseFolder() = Internal(std::string(ORVELLE_SOURCE_ROOT) + "/resources");
    SetPath(*g, FourCC("ApFl"), ".\\Orvelle\\");
    const std::string input = std::string(dump) + "/test_picture_640.png";
    // The script has to finish with status 0 before the load below, which reads the file it
    // writes.
    ASSERT_EQ(std::system(("python3 " + std::string(ORVELLE_SOURCE_ROOT) +
                           "/scripts/make_test_picture.py 640 480 " + input)
                              .c_str()),
              0);
    VoSmartPtr<VoImage> picture;
    LoadImageFromPath(picture, Internal(input));
    ASSERT_TRUE(picture);
    auto caster = NewCaster();
    caster->lastDocumentSize = VoPoint(640, 480);
    // Uses the caster's own default shape, about (244, 100) to (-44, 100), instead of the one from
    // AddVector, so the picture shows a vector as a user first gets it.
    VoTDistanceSegment segment;
    caster->MakeDefaultLightVector(segment, 480);
    VoSmartPtr<VoAuxiliaryData> data;
    caster->panelVector.Clone(data);
    caster->LightVectors.Get().push_back(VoSegmentTriPlace(segment, data.Get(), FourCC("segm")));
    Render(*caster, picture, 480);
    EXPECT_TRUE(
        WritePng(caster->GetRenderedImage(), Internal(std::string(dump) + "/light_caster_default.png")));
    // Takes the globals out again, so that tests running later do not find them.
    VoGlobals::SetPrimary(nullptr);
}

}  // namespace
