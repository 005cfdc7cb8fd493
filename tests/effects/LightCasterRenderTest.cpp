// The light caster rendered in a document: beams straight across with Spread 0, fade segments, the
// single-colour ramp and cancelling.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "core/progress/RenderProgress.h"
#include "effects/EffectDocument.h"
#include "effects/EffectTestSupport.h"
#include "effects/lightcaster/VoEffectLightCaster.h"
#include "effects/shared/SmokeMask.h"
#include "os/Memory.h"
#include "render/raster/VoChannelBuffer.h"
#include "support/ParallelThreads.h"
#include "support/ProgressSpy.h"

namespace {

using effect_test::BytesOf;
using effect_test::EffectDocument;
using effect_test::EffectSettings;
using effect_test::FlatPicture;
using effect_test::RgbaAt;

// A 16 x 1 beam texture of one level.
VoSmartPtr<VoImage> UniformTexture(uint16_t level) {
    VoSmartPtr<VoImage> texture(new VoTypedImage<PxAlphaByte>(16, 1));
    texture->Fill(PxRgba64(level, level, level, level));
    return texture;
}

// The vector added to the caster with a copy of the panel's record, casting with the texture; its record.
VoLightCastVectorData& AddLightVector(VoEffectLightCaster& caster, const VoTDistanceSegment& segment,
                                      const VoSmartPtr<VoImage>& texture) {
    VoSmartPtr<VoAuxiliaryData> data;
    caster.panelVector.Clone(data);
    caster.LightVectors.Get().push_back(VoSegmentTriPlace(segment, data.Get(), FourCC("segm")));
    auto& record = *dynamic_cast<VoLightCastVectorData*>(caster.LightVectors.Get().back().GetAuxData());
    record.texture = texture;
    return record;
}

// A black 64 x 170 picture with one horizontal vector at y = 4 whose beams run straight down (Spread 0)
// for 150 pixels at full weight (Fade 100, a uniform texture doubled to 255), softened by 3 pixels only.
struct StraightBeams : EffectSettings {
    void SetUp() override {
        EffectSettings::SetUp();
        caster = new VoEffectLightCaster();
        doc = std::make_unique<EffectDocument<VoEffectLightCaster>>(
            FlatPicture(64, 170, PxRgbaBytes(0, 0, 0, 255)), caster);
        texture = VoSmartPtr<VoImage>(new VoTypedImage<PxAlphaByte>(16, 1));
        texture->Fill(PxRgba64(32896, 32896, 32896, 32896));
        // Origins from x = 7.5 to 56.5, centred on x = 32: cells 7 to 56, mirrored by x -> 63 - x.
        VoTDistanceSegment segment(VoDPoint2d(7.5, 4), VoDPoint2d(56.5, 4));
        segment.width = 150;
        VoSmartPtr<VoAuxiliaryData> data;
        caster->panelVector.Clone(data);
        caster->LightVectors.Get().push_back(VoSegmentTriPlace(segment, data.Get(), FourCC("segm")));
        Data().Spread.Set(0.0f);
        Data().Fade.Set(100.0f);
        Data().Softness.Set(0.0f);
        Data().texture = texture;
    }
    // Green, red and blue ramp stops.
    void ThreeStops() {
        VoColorPosList& stops = Data().Colors.Get();
        ASSERT_EQ(stops.size(), 3u);
        stops[0].Color.Set(PxRgba64(0, 65535, 0, 65535));
        stops[1].Color.Set(PxRgba64(65535, 0, 0, 65535));
        stops[2].Color.Set(PxRgba64(0, 0, 65535, 65535));
    }
    VoLightCastVectorData& Data() {
        return *dynamic_cast<VoLightCastVectorData*>(caster->LightVectors.Get()[0].GetAuxData());
    }
    // The vector moved to run from start to end, casting for distance pixels.
    void MoveVector(VoDPoint2d start, VoDPoint2d end, float distance) {
        VoTDistanceSegment& segment = caster->LightVectors.Get()[0].GetSegment();
        segment.start = start;
        segment.end = end;
        segment.Update();
        Data().Distance.Set(distance);
    }
    void AddFade(double y, float fade) {
        VoSmartPtr<VoAuxiliaryData> data(new VoLightCastVectorFadeData());
        static_cast<VoLightCastVectorFadeData*>(data.Get())->Fade.Set(fade);
        caster->FadeList.Get().push_back(
            VoSegmentPlace(VoDSegment(VoDPoint2d(-10, y), VoDPoint2d(74, y)), data.Get(), FourCC("segm")));
    }

    VoEffectLightCaster* caster = nullptr;
    std::unique_ptr<EffectDocument<VoEffectLightCaster>> doc;
    VoSmartPtr<VoImage> texture;
};

TEST_F(StraightBeams, SpreadZeroIsMirrorSymmetricAboutThePerpendicularBisector) {
    const VoImage& out = doc->Render();
    EXPECT_EQ(RgbaAt(out, 32, 60).r, 255);  // inside the band, far from its edges: full light
    EXPECT_EQ(RgbaAt(out, 0, 60).r, 0);     // beyond the band and the 3-pixel softening
    for (int32_t y = 0; y < out.GetHeight(); ++y)
        for (int32_t x = 0; x < 32; ++x)
            ASSERT_EQ(RgbaAt(out, x, y), RgbaAt(out, 63 - x, y)) << x << ", " << y;
}

TEST_F(StraightBeams, TwoFadeFiftyCrossingsLeaveAQuarter) {
    AddFade(50.5, 50.0f);
    AddFade(100.5, 50.0f);
    const VoImage& out = doc->Render();
    // 255 before the first segment; 255 x 0.5 truncated to 127 after it; 127 x 0.5 to 63 after both.
    EXPECT_EQ(RgbaAt(out, 32, 30).r, 255);
    EXPECT_EQ(RgbaAt(out, 32, 75).r, 127);
    EXPECT_EQ(RgbaAt(out, 32, 130).r, 63);
    EXPECT_EQ(RgbaAt(out, 32, 165).r, 0);  // past Distance and the softening
}

TEST_F(StraightBeams, SingleColourMixUsesOnlyRampEntryZero) {
    ThreeStops();
    Data().ColorMixType.Set(VoLightCastVectorData::kSingleColour);
    const VoImage& single = doc->Render();
    for (int32_t y : {10, 60, 140}) {
        const PxRgbaBytes p = RgbaAt(single, 32, y);
        EXPECT_EQ(p.r, 0) << y;
        EXPECT_EQ(p.g, 255) << y;
        EXPECT_EQ(p.b, 0) << y;
    }
    // Along the beam the other stops show: red half way down.
    Data().ColorMixType.Set(VoLightCastVectorData::kMixAlongBeam);
    const VoImage& along = doc->Render();
    EXPECT_GT(RgbaAt(along, 32, 79).r, 200);
    EXPECT_LT(RgbaAt(along, 32, 79).g, 50);
}

// A vector drawn upwards at x = 4 throws its beams to the right along the rows; a distance far past the
// picture (and past the steps a float counts) ends at the picture's edge.
TEST_F(StraightBeams, BeamsAlongTheRowsOfAHugeDistanceEndAtThePictureEdge) {
    MoveVector(VoDPoint2d(4, 56.5), VoDPoint2d(4, 7.5), 1.0e9f);
    const VoImage& out = doc->Render();
    EXPECT_EQ(RgbaAt(out, 40, 30).r, 255);
    EXPECT_EQ(RgbaAt(out, 63, 30).r, 255);  // the last column, as lit as the rest
    EXPECT_EQ(RgbaAt(out, 40, 100).r, 0);   // below the band and its softening
}

// A vector a million pixels long: its float steps stop moving on some 524288 pixels along (where a step
// of 0.02 is less than half a float's spacing), and the fan ends there; the picture's part of it is lit.
TEST_F(StraightBeams, AVectorTooLongForItsFloatStepsEnds) {
    MoveVector(VoDPoint2d(7.5, 4), VoDPoint2d(1.0e6, 4), 150.0f);
    const VoImage& out = doc->Render();
    EXPECT_EQ(RgbaAt(out, 32, 60).r, 255);
    EXPECT_EQ(RgbaAt(out, 63, 60).r, 255);
    EXPECT_EQ(RgbaAt(out, 2, 60).r, 0);    // left of the first beam and its softening
    EXPECT_EQ(RgbaAt(out, 32, 165).r, 0);  // past Distance and the softening
}

TEST_F(StraightBeams, CancellingRaisesAbortAndReleasesTheWorkImages) {
    const std::vector<uint8_t> whole = BytesOf(doc->Render());
    int64_t checks = 0;
    {
        ProgressSpy count;
        doc->Render();
        checks = count.checks;
    }
    ASSERT_GT(checks, 100);
    SetRenderAbortEnabled(true);
    for (int64_t at : {int64_t{1}, int64_t{5}, checks / 2, checks - 1}) {
        ProgressSpy spy(at);
        EXPECT_THROW(doc->Render(), VoAbort) << at;
        EXPECT_EQ(spy.checks, at);
        // The texture is held by its record alone again: the render's mask of it and its copies are gone.
        EXPECT_EQ(texture->GetRefCount(), 2u) << at;  // this fixture and the record
    }
    EXPECT_EQ(BytesOf(doc->Render()), whole);
}

TEST_F(StraightBeams, ACloneRendersTheSameUntilItsVectorChanges) {
    Data().Spread.Set(30.0f);
    AddFade(60.5, 40.0f);
    const std::vector<uint8_t> original = BytesOf(doc->Render());
    VoEffectLightCaster* copy = static_cast<VoEffectLightCaster*>(caster->Clone());
    EffectDocument<VoEffectLightCaster> copied(FlatPicture(64, 170, PxRgbaBytes(0, 0, 0, 255)), copy);
    EXPECT_EQ(BytesOf(copied.Render()), original);
    dynamic_cast<VoLightCastVectorData*>(copy->LightVectors.Get()[0].GetAuxData())->Spread.Set(80.0f);
    EXPECT_NE(BytesOf(copied.Render()), original);
    EXPECT_EQ(BytesOf(doc->Render()), original);
}

// Smoke at full strength (density 50, seed 5) leaves the light the smoke's own byte: over black, a pixel
// in full light shows the noise byte at its place in the picture, 255 x the power fractal's 1.6 f^3, the
// contrast fractal, or the streaks in the frame of the whole 64 x 170 picture. The beams light only a
// part of the picture away from its top-left corner, and there the light is thinned as by a mask of the
// whole picture's smoke.
TEST_F(StraightBeams, SmokeThinsTheLightByTheSmokeAtEachPixelsPlaceInThePicture) {
    // Beams from x = 30.5 to 56.5 down from y = 40 for 100 pixels: full light in x 34..53, y 44..135.
    MoveVector(VoDPoint2d(30.5, 40), VoDPoint2d(56.5, 40), 100.0f);
    const std::vector<uint8_t> plain = BytesOf(doc->Render());
    auto redAt = [](const std::vector<uint8_t>& bytes, int32_t x, int32_t y) {
        return bytes[(static_cast<size_t>(y) * 64 + static_cast<size_t>(x)) * 4];
    };
    struct Case {
        VoID style;
        VoSmokeKind kind;
        int32_t x, y;
        uint8_t r;
    } cases[] = {
        {VoLightCastVectorData::kPowerSmoke, VoSmokeKind::kPower, 36, 50, 52},
        {VoLightCastVectorData::kPowerSmoke, VoSmokeKind::kPower, 45, 60, 36},
        {VoLightCastVectorData::kPowerSmoke, VoSmokeKind::kPower, 52, 130, 94},
        {VoLightCastVectorData::kPowerSmoke, VoSmokeKind::kPower, 40, 100, 99},
        {VoLightCastVectorData::kPowerSmoke, VoSmokeKind::kPower, 48, 80, 60},
        {VoLightCastVectorData::kContrastSmoke, VoSmokeKind::kContrast, 36, 50, 75},
        {VoLightCastVectorData::kContrastSmoke, VoSmokeKind::kContrast, 45, 60, 33},
        {VoLightCastVectorData::kContrastSmoke, VoSmokeKind::kContrast, 52, 130, 137},
        {VoLightCastVectorData::kContrastSmoke, VoSmokeKind::kContrast, 40, 100, 144},
        {VoLightCastVectorData::kStreakSmoke, VoSmokeKind::kStreak, 36, 50, 70},
        {VoLightCastVectorData::kStreakSmoke, VoSmokeKind::kStreak, 45, 60, 79},
        {VoLightCastVectorData::kStreakSmoke, VoSmokeKind::kStreak, 52, 130, 26},
        {VoLightCastVectorData::kStreakSmoke, VoSmokeKind::kStreak, 40, 100, 37},
        {VoLightCastVectorData::kStreakSmoke, VoSmokeKind::kStreak, 48, 80, 105},
    };
    Data().SmokeStrength.Set(100.0f);
    Data().SmokeDensity.Set(50.0f);
    Data().SmokeVariation.Set(5.0f);
    VoID rendered = 0;
    std::vector<uint8_t> smoky;
    for (const Case& c : cases) {
        ASSERT_EQ(redAt(plain, c.x, c.y), 255) << c.x << ", " << c.y;  // full light without smoke
        if (c.style != rendered) {
            Data().SmokeStyle.Set(c.style);
            smoky = BytesOf(doc->Render());
            rendered = c.style;
            // The whole picture's smoke mask, as painted before the light's part was known.
            VoTypedImage<PxAlphaByte> mask(64, 170);
            VoSmokeSettings settings;
            settings.kind = c.kind;
            settings.strength = 100.0f;
            settings.density = 50.0f;
            settings.variation = 5.0f;
            PaintSmokeMask(mask, VoRect(0, 0, 63, 169), 64, 170, settings, 1.0f, VoSmokePace::kRows);
            for (int32_t y = 0; y < 170; ++y)
                for (int32_t x = 0; x < 64; ++x)
                    ASSERT_EQ(redAt(smoky, x, y), redAt(plain, x, y) * mask.PixelAt(x, y).value / 255)
                        << c.style << " at " << x << ", " << y;
        }
        EXPECT_EQ(redAt(smoky, c.x, c.y), c.r) << c.style << " at " << c.x << ", " << c.y;
    }
}

// Spread, a fade segment and the three-stop ramp along the beam: the whole light caster render, pinned.
TEST_F(StraightBeams, SameBytesAtEveryThreadCount) {
    Data().Spread.Set(30.0f);
    Data().Softness.Set(20.0f);
    AddFade(90.5, 40.0f);
    ThreeStops();
    Data().ColorMixType.Set(VoLightCastVectorData::kMixAlongBeam);
    ExpectReferenceRenderAtEveryThreadCount("light caster", 0xdea3df1aa25fa892ull, 64,
                                            [&] { return BytesOf(doc->Render()); });
}

}  // namespace

namespace {

// A slanted vector's wide fan over a picture of several bands of rows, beams reaching past its edges
// both ways, a fade segment across them and the colours mixed across the fan: the samples each band takes
// are those of one pass over the beams, pinned.
struct SlantedFan : EffectSettings {};

TEST_F(SlantedFan, PinnedOverSeveralBandsOfRows) {
    auto* caster = new VoEffectLightCaster();
    EffectDocument<VoEffectLightCaster> doc(FlatPicture(320, 260, PxRgbaBytes(20, 30, 40, 255)), caster);
    VoTDistanceSegment segment(VoDPoint2d(30.25, 40.5), VoDPoint2d(250.75, 95.0));
    segment.width = 230;
    VoLightCastVectorData& vector = AddLightVector(*caster, segment, UniformTexture(40000));
    vector.Spread.Set(70.0f);
    vector.Fade.Set(40.0f);
    vector.Softness.Set(10.0f);
    vector.ColorMixType.Set(VoLightCastVectorData::kMixAcrossFan);
    VoSmartPtr<VoAuxiliaryData> fade(new VoLightCastVectorFadeData());
    static_cast<VoLightCastVectorFadeData*>(fade.Get())->Fade.Set(55.0f);
    caster->FadeList.Get().push_back(VoSegmentPlace(
        VoDSegment(VoDPoint2d(-5, 170.5), VoDPoint2d(330, 120.25)), fade.Get(), FourCC("segm")));
    ExpectReferenceRenderAtEveryThreadCount("slanted light caster fan", 0x9b216b2915b703f4ull, 320,
                                            [&] { return BytesOf(doc.Render()); });
}

}  // namespace

namespace {

// Beams over more than a megabyte of sums: blocks of that size that other work handed back are handed
// out again, and every render must still start its sums at 0.
struct LargeCells : EffectSettings {
    // Blocks of about the sums' size, full of bytes 0x3F and 0x40 by turns (floats of some 0.75 and 3),
    // handed back.
    static void HandBackDirtyBlocks() {
        std::vector<std::vector<uint8_t, VoUninitialisedAllocator<uint8_t>>> blocks(16);
        for (size_t i = 0; i < blocks.size(); ++i) {
            blocks[i].resize(1150000);
            std::memset(blocks[i].data(), static_cast<int>(0x3F + i % 2), blocks[i].size());
        }
    }
};

TEST_F(LargeCells, EveryRenderStartsItsSumsAtZero) {
    auto* caster = new VoEffectLightCaster();
    EffectDocument<VoEffectLightCaster> doc(FlatPicture(640, 480, PxRgbaBytes(0, 0, 0, 255)), caster);
    // Straight down from y = 10 for 460 pixels between x = 20.5 and 620.5, at full weight: some 606 x 466
    // cells of sums and counts.
    VoLightCastVectorData& vector =
        AddLightVector(*caster, VoTDistanceSegment(VoDPoint2d(20.5, 10), VoDPoint2d(620.5, 10)),
                       UniformTexture(32896));  // doubled to 255
    vector.Distance.Set(460.0f);
    vector.Spread.Set(0.0f);
    vector.Fade.Set(100.0f);
    vector.Softness.Set(0.0f);
    std::vector<uint8_t> first;
    for (int32_t render = 0; render < 3; ++render) {
        HandBackDirtyBlocks();
        const VoImage& out = doc.Render();
        EXPECT_EQ(RgbaAt(out, 320, 240).r, 255) << render;  // full light
        EXPECT_EQ(RgbaAt(out, 40, 460).r, 255) << render;
        EXPECT_EQ(RgbaAt(out, 320, 478).r, 0) << render;  // past the distance and the softening
        EXPECT_EQ(RgbaAt(out, 5, 240).r, 0) << render;    // beside the band
        if (render == 0)
            first = BytesOf(out);
        else
            EXPECT_EQ(BytesOf(out), first) << render;
    }
}

}  // namespace

namespace {

// A lone vector's first render leaves nothing of the stale bytes a block handed out again may hold: the
// layer is the picture outside the light and the light laid over the picture inside it.
struct FreshLayer : EffectSettings {};

TEST_F(FreshLayer, ALoneVectorWritesEveryPixelOfItsFirstLayer) {
    const int32_t w = 640, h = 480;  // a layer over a megabyte, which comes from the kept blocks
    const VoSmartPtr<VoImage> picture = effect_test::XorPicture(w, h);
    std::vector<uint8_t> renders[2];
    const uint8_t stale[2] = {0xA5, 0x5A};
    for (int32_t i = 0; i < 2; ++i) {
        effect_test::LeaveStaleBlock(w, h, stale[i]);
        auto* caster = new VoEffectLightCaster();
        EffectDocument<VoEffectLightCaster> doc(VoSmartPtr<VoImage>(picture->Clone(true)), caster);
        VoLightCastVectorData& vector =
            AddLightVector(*caster, VoTDistanceSegment(VoDPoint2d(200.5, 100), VoDPoint2d(440.5, 100)),
                           UniformTexture(32896));
        vector.Distance.Set(200.0f);
        const VoImage& out = doc.Render();
        renders[i] = BytesOf(out);
        // Above the vector and far below its reach the layer is the picture.
        for (auto [x, y] : {std::pair{5, 5}, {630, 20}, {320, 470}, {5, 300}, {635, 300}})
            EXPECT_EQ(RgbaAt(out, x, y), RgbaAt(*picture, x, y)) << x << "," << y;
        EXPECT_NE(RgbaAt(out, 320, 200), RgbaAt(*picture, 320, 200)) << "the light";
    }
    EXPECT_EQ(renders[0], renders[1]);
}

}  // namespace
