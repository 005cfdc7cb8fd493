/*
 * Checks brush painting from single dabs through segments to whole paths, and then the mixing of
 * colour images by a level image. The fixture's brush has its tip built in the constructor, and
 * its dirty rectangle grows with the calls that receive it, so tests that need a fresh one pass
 * their own. Small cases compare chosen pixels with values worked out by hand. The larger ones run
 * the same input along two routes, such as plain against accessor images, one thread against
 * several, or bands against whole dabs, and demand identical bytes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <vector>

#include "RenderTestImages.h"
#include "core/parallel/VoParallel.h"
#include "render/blend/ApplyLevelColours.h"
#include "render/brush/BrushPainting.h"
#include "render/brush/VoBrush.h"
#include "render/brush/VoMultiBrush.h"
#include "support/ParallelThreads.h"

namespace {

// Channels have 16 bits, so 65535 is full; the fourth value is the coverage, which scales the
// dab's strength.
const PxRgba64 kWhite(65535, 65535, 65535, 65535);
const PxRgba64 kRed(65535, 0, 0, 65535);

// A 64 x 64 target and a hard 20-pixel disc brush (every tip pixel closer than 10 to the centre is 255).
class Painting : public ::testing::Test {
protected:
    // Building the tip here gives each test a brush ready to paint; a test that changes the brush
    // builds it again.
    Painting() : brush(20.0f, 0.0f, 1.0f, 0.25f, nullptr) { brush.BuildTip(); }

    static VoSmartPtr<VoImage> Alpha(uint8_t fill = 0) {
        VoSmartPtr<VoImage> image(new VoTypedImage<PxAlphaByte>(64, 64));
        FillBytes(*image, [fill](int32_t, int32_t) { return fill; });
        return image;
    }
    static VoSmartPtr<VoImage> Colour(PxRgbaBytes fill) {
        VoSmartPtr<VoImage> image(new VoTypedImage<PxRgbaBytes>(64, 64));
        FillRgba(*image, fill);
        return image;
    }
    void Dab(VoImage& target, VoFPoint2d at, const PxRgba64& colour, bool isLast, float strength = 1.0f,
             const VoImage* mask = nullptr) {
        PaintBrushDab(target, at, at, colour, brush, isLast, strength, dirty, 0.0f, 0.0f, mask, 0.0f);
    }

    VoBrush brush;
    VoRect dirty = VoRect::kEmpty;
};

int32_t CountAbove(const VoImage& image, uint8_t level) {
    int32_t n = 0;
    for (int32_t y = 0; y < image.GetHeight(); ++y)
        for (int32_t x = 0; x < image.GetWidth(); ++x)
            n += GetByte(image, x, y) > level ? 1 : 0;
    return n;
}

// Whether every pixel that differs from the fill lies inside the rectangle.
bool ChangesInside(const VoImage& image, uint8_t fill, const VoRect& r) {
    for (int32_t y = 0; y < image.GetHeight(); ++y)
        for (int32_t x = 0; x < image.GetWidth(); ++x)
            if (GetByte(image, x, y) != fill && !r.Contains(VoPoint(x, y))) return false;
    return true;
}

}  // namespace

TEST_F(Painting, DabStrengthOnAlphaTargets) {
    struct Case {
        uint8_t before;
        PxRgba64 colour;
        bool isLast;
        float strength;
        uint8_t after;
    };
    // Half strength on 100 gives 177.5, cut to 177. A colour with alpha 32768 must give 128 where
    // the halved strength gives 127, so the two ways of halving are not interchangeable. Erasing
    // scales what is there: half of 200 leaves 100.
    const Case cases[] = {
        {0, kWhite, true, 1.0f, 255},             // a one-point stroke: full strength
        {0, kWhite, false, 1.0f, 127},            // dense spacing: half, trunc(127.5)
        {100, kWhite, true, 0.5f, 177},           // 100 + 0.5 x 155
        {200, kBrushEraseColour, true, 1.0f, 0},  // erasing takes all coverage
        {200, kBrushEraseColour, false, 1.0f, 100},
        {100, kWhite, false, 50.0f, 255},  // a stroke's Level of 50 saturates, never wraps
        {200, kBrushEraseColour, true, 50.0f, 0},
        {0, PxRgba64(65535, 65535, 65535, 32768), true, 1.0f, 128},
    };
    for (const Case& c : cases) {
        VoSmartPtr<VoImage> target = Alpha(c.before);
        Dab(*target, VoFPoint2d(32, 32), c.colour, c.isLast, c.strength);
        EXPECT_EQ(GetByte(*target, 32, 32), c.after) << int(c.before) << " strength " << c.strength;
        // This pixel is exactly 10 above the centre, and the disc takes only distances below 10.
        EXPECT_EQ(GetByte(*target, 32, 22), c.before) << "outside the disc";
    }
}

TEST_F(Painting, DabPlacementAndDirtyRectangle) {
    VoSmartPtr<VoImage> target = Alpha();
    Dab(*target, VoFPoint2d(32, 32), kWhite, true);
    // Tip pixel (10, 10) lands on (32, 32); the disc spans 23..41 on the centre row.
    EXPECT_EQ(GetByte(*target, 23, 32), 255);
    // Columns 22 and 42 lie exactly 10 from the centre, so they stay empty at either side of the
    // 19 painted ones.
    EXPECT_EQ(GetByte(*target, 22, 32), 0);
    EXPECT_EQ(GetByte(*target, 41, 32), 255);
    EXPECT_EQ(GetByte(*target, 42, 32), 0);
    // The dirty rectangle is the box of the whole 20-pixel tip, not of the painted disc: 32 - 10 =
    // 22 up to 42, with right and bottom exclusive.
    EXPECT_EQ(dirty, VoRect(22, 22, 42, 42));
    // Half outside: clipped, the dirty part inside.
    VoRect corner = VoRect::kEmpty;
    VoSmartPtr<VoImage> other = Alpha();
    PaintBrushDab(*other, VoFPoint2d(2, 60), VoFPoint2d(2, 60), kWhite, brush, true, 1.0f, corner, 0, 0,
                  nullptr, 0);
    // Unclipped, the box would be -8..12 by 50..70; the target's edges cut it to 0..12 by 50..64.
    EXPECT_EQ(corner, VoRect(0, 50, 12, 64));
    EXPECT_EQ(GetByte(*other, 0, 60), 255);
    // Wholly outside: nothing at all.
    VoRect none = VoRect::kEmpty;
    PaintBrushDab(*other, VoFPoint2d(-40, 10), VoFPoint2d(-40, 10), kWhite, brush, true, 1.0f, none, 0, 0,
                  nullptr, 0);
    EXPECT_TRUE(none.IsEmpty());
}

// The erase colour is special only on alpha targets. Here it paints opaque black over white, and
// red over a transparent picture comes out pure, with no trace of the black stored there.
TEST_F(Painting, ColourTargetsCompositeEvenTheEraseColour) {
    VoSmartPtr<VoImage> target = Colour(Rgba(255, 255, 255, 255));
    Dab(*target, VoFPoint2d(32, 32), kBrushEraseColour, true);
    EXPECT_EQ(GetRgba(*target, 32, 32), Rgba(0, 0, 0, 255));
    VoSmartPtr<VoImage> clear = Colour(Rgba(0, 0, 0, 0));
    Dab(*clear, VoFPoint2d(32, 32), kRed, true);
    EXPECT_EQ(GetRgba(*clear, 32, 32), Rgba(255, 0, 0, 255));
    EXPECT_EQ(GetRgba(*clear, 32, 22), Rgba(0, 0, 0, 0));
}

TEST_F(Painting, MaskZeroSuppressesOnEveryTarget) {
    VoSmartPtr<VoImage> mask = Alpha();
    // The mask changes from 0 to 255 between columns 31 and 32. Both lie inside the disc, so only
    // the mask can make them differ.
    FillBytes(*mask, [](int32_t x, int32_t) { return static_cast<uint8_t>(x < 32 ? 0 : 255); });
    VoSmartPtr<VoImage> alpha = Alpha();
    Dab(*alpha, VoFPoint2d(32, 32), kWhite, true, 1.0f, mask.Get());
    EXPECT_EQ(GetByte(*alpha, 31, 32), 0);
    EXPECT_EQ(GetByte(*alpha, 32, 32), 255);
    VoSmartPtr<VoImage> colour = Colour(Rgba(0, 0, 0, 0));
    Dab(*colour, VoFPoint2d(32, 32), kRed, true, 1.0f, mask.Get());
    EXPECT_EQ(GetRgba(*colour, 31, 32), Rgba(0, 0, 0, 0));
    EXPECT_EQ(GetRgba(*colour, 32, 32), Rgba(255, 0, 0, 255));
}

// Plain one-byte images are painted in place; any other kind goes through its accessors. Both give the
// same bytes for every paint, strength and mask, also a mask smaller than the target.
TEST_F(Painting, PlainTargetsPaintAsThroughTheAccessors) {
    // The pattern depends on the seed and not on the image kind, so both routes start from equal
    // bytes; seed 7 for targets and 29 for masks keeps the two patterns apart.
    auto filled = [](bool plain, int32_t w, int32_t h, uint32_t seed) {
        VoSmartPtr<VoImage> m(plain ? new VoTypedImageAlphaByte(w, h) : new AccessorMask(w, h));
        FillBytes(*m,
                  [seed](int32_t x, int32_t y) { return static_cast<uint8_t>((x * 13 + y * seed) % 256); });
        return m;
    };
    struct Case {
        PxRgba64 colour;
        float strength;
        int32_t maskSize;  // 0: no mask
        bool plainMask;
    };
    const Case cases[] = {
        {kWhite, 1.0f, 0, true},
        {PxRgba64(0, 0, 0, 40000), 0.7f, 0, true},
        {kBrushEraseColour, 1.0f, 0, true},
        {kWhite, 1.0f, 64, true},
        {kWhite, 0.3f, 64, false},
        {kWhite, 1.0f, 40, true},
        {kBrushEraseColour, 2.0f, 64, true},
    };
    for (const Case& c : cases) {
        VoSmartPtr<VoImage> got[2];
        VoRect dirt[2] = {VoRect::kEmpty, VoRect::kEmpty};
        for (bool plain : {false, true}) {
            got[plain] = filled(plain, 64, 64, 7);
            VoSmartPtr<VoImage> mask = c.maskSize ? filled(c.plainMask, c.maskSize, c.maskSize, 29) : nullptr;
            // The dabs cover a whole position, a fractional one, and one that runs over the right
            // and top edges. The last lies wholly beyond a 40-pixel mask, which has columns 0 to
            // 39 only, so reading the mask at the target's coordinates without a limit would
            // overrun it.
            for (VoFPoint2d at : {VoFPoint2d(20, 20), VoFPoint2d(30.5f, 27.25f), VoFPoint2d(60, 3)})
                PaintBrushDab(*got[plain], at, at, c.colour, brush, false, c.strength, dirt[plain], 0, 0,
                              mask.Get(), 0);
        }
        int32_t wrong = 0;
        for (int32_t y = 0; y < 64; ++y)
            for (int32_t x = 0; x < 64; ++x)
                wrong += GetByte(*got[0], x, y) != GetByte(*got[1], x, y);
        EXPECT_EQ(wrong, 0) << "strength " << c.strength << " mask " << c.maskSize;
        EXPECT_EQ(dirt[0], dirt[1]);
    }
}

TEST_F(Painting, SegmentsSplitIntoPiecesOneStepLong) {
    struct Case {
        float length;
        int64_t steps;  // the segment's own, and one per piece
    };
    // Step 2.5: 40 gives 16 pieces; 3 is no more than 2.5 + 0.5, so it is one dab.
    for (const Case& c : {Case{40.0f, 17}, Case{3.0f, 1}, Case{3.1f, 3}}) {
        // A new spy for each length starts the count at zero. 40 / 2.5 gives 16 pieces plus the
        // segment's own step; 3.1 is just over the limit of 3.0 and splits into two, hence 3.
        ProgressSpy spy;
        VoSmartPtr<VoImage> target = Alpha();
        PaintBrushSegment(*target, VoFPoint2d(10, 32), VoFPoint2d(10 + c.length, 32), kWhite, brush, true,
                          1.0f, dirty, 0, 0, nullptr, 0);
        EXPECT_EQ(spy.steps, c.steps) << c.length;
        if (c.length == 3.0f) EXPECT_EQ(GetByte(*target, 13, 32), 255) << "one full dab at the end";
    }
}

TEST_F(Painting, SplitPiecesAreNeverAtFullStrength) {
    VoSmartPtr<VoImage> target = Alpha();
    // The last piece ends at 50; its dab alone covers 57 to 59, at half strength.
    PaintBrushSegment(*target, VoFPoint2d(10, 32), VoFPoint2d(50, 32), kWhite, brush, true, 1.0f, dirty, 0, 0,
                      nullptr, 0);
    // Pixel 59 is 9 from the end at 50 and so inside the disc; 60 is 10 away and outside. One
    // half-strength dab gives trunc(127.5).
    EXPECT_EQ(GetByte(*target, 59, 32), 127);
    EXPECT_EQ(GetByte(*target, 60, 32), 0);
    // Even where pieces overlap, each dab closes half of the remaining gap, cut down to a whole
    // number: 127, 191, 223, 239, 247, 251, 253, 254 and then 254 again. A 255 would mean that
    // some piece was laid at full strength.
    EXPECT_EQ(CountAbove(*target, 254), 0);
    EXPECT_TRUE(ChangesInside(*target, 0, dirty));
}

TEST_F(Painting, SpacingZeroPaintsOneDabAndStops) {
    // With spacing 0 the step length is 0, so splitting by it could never reach the end; the
    // segment must fall back to the single dab at its end point, at full strength.
    brush.SetSpacing(0.0f);
    brush.BuildTip();
    ProgressSpy spy;
    VoSmartPtr<VoImage> target = Alpha();
    PaintBrushSegment(*target, VoFPoint2d(10, 32), VoFPoint2d(50, 32), kWhite, brush, true, 1.0f, dirty, 0, 0,
                      nullptr, 0);
    EXPECT_EQ(spy.steps, 1);
    EXPECT_EQ(GetByte(*target, 50, 32), 255);
    // The distance between these ends, 6e38, is above the largest float, so it overflows to
    // infinity; the call only has to return.
    const float huge = 3.0e38f;
    PaintBrushSegment(*target, VoFPoint2d(-huge, 0), VoFPoint2d(huge, 0), kWhite, brush, true, 1.0f, dirty, 0,
                      0, nullptr, 0);
}

TEST_F(Painting, LevelsShrinkTheTip) {
    VoSmartPtr<VoImage> target = Alpha();
    // Level 10 paints at half size: a 10-pixel disc.
    PaintBrushDab(*target, VoFPoint2d(32, 32), VoFPoint2d(32, 32), kWhite, brush, true, 1.0f, dirty, 0, 10.0f,
                  nullptr, 0);
    EXPECT_EQ(GetByte(*target, 32, 32), 255);
    // Column 24 is 8 from the centre: inside the full-size disc of radius 10, outside the halved
    // one of radius 5.
    EXPECT_EQ(GetByte(*target, 24, 32), 0);
    EXPECT_EQ(dirty.right - dirty.left, 10);
}

TEST_F(Painting, WholePathDabsFromItsSecondThinnedPoint) {
    VoSmartPtr<VoImage> target = Alpha();
    ProgressSpy spy;
    PaintStrokeIntoMask(*target, VoDPoint2dList{}, kWhite, brush, 1.0f, dirty);
    // An empty path must neither report progress nor touch the dirty rectangle.
    EXPECT_EQ(spy.steps, 0);
    EXPECT_TRUE(dirty.IsEmpty());

    PaintStrokeIntoMask(*target, VoDPoint2dList{{20, 20}}, kWhite, brush, 1.0f, dirty);
    EXPECT_EQ(GetByte(*target, 20, 20), 255) << "one point is one full dab";

    // 30 parts of 44/30 thinned to 2.5 apart keep parts 1, 3, ..., 29 and 30: 15 dabs, the first at 14.4.
    VoSmartPtr<VoImage> line = Alpha();
    // The spy also watched the calls above, so its count is cleared.
    spy.steps = 0;
    VoRect lineDirty = VoRect::kEmpty;
    PaintStrokeIntoMask(*line, VoDPoint2dList{{10, 32}, {54, 32}}, kWhite, brush, 1.0f, lineDirty);
    EXPECT_EQ(spy.steps, 1 + 15);
    // The first thinned point is part 1, at 11.47; a dab there would cover column 4. The first
    // real dab, at 14.4, reaches down to column 5. The last is centred on 54, so column 63 is 9
    // away and still inside.
    EXPECT_EQ(GetByte(*line, 4, 32), 0) << "the path's first thinned point gets no dab";
    EXPECT_GT(GetByte(*line, 5, 32), 0);
    EXPECT_EQ(GetByte(*line, 63, 32), 255) << "the last dab is at full strength";
    EXPECT_TRUE(ChangesInside(*line, 0, lineDirty));
}

TEST_F(Painting, RampColoursByDistanceAndClampsToTheLastEntry) {
    // Red rises and blue falls with the index, so a painted pixel tells which entry was used;
    // times 257 widens a byte to 16 bits, with 255 becoming 65535. The last entry is green, to
    // make clamping to it visible.
    std::vector<PxRgba64> table(256);
    for (size_t i = 0; i < table.size(); ++i)
        table[i] = PxRgba64(static_cast<uint16_t>(i * 257), 0, static_cast<uint16_t>((255 - i) * 257), 65535);
    table.back() = PxRgba64(0, 65535, 0, 65535);
    // A square tip: a multi-tip brush of one uniform image.
    VoMultiBrush square;
    square.SetSoftness(0.5f);
    // With full coverage out to the corners, the tip shows the ramp where a disc would paint
    // nothing.
    VoSmartPtr<VoImage> full(new VoTypedImage<PxAlphaByte>(20, 20));
    FillBytes(*full, [](int32_t, int32_t) { return uint8_t(255); });
    square.SetTip(full.Get(), 0);
    square.BuildTip();
    VoSmartPtr<VoImage> target = Colour(Rgba(0, 0, 0, 0));
    PaintBrushSegmentRamp(*target, VoFPoint2d(32, 32), VoFPoint2d(32, 32), table, square, true, 1.0f, dirty,
                          0, 0, nullptr, 0);
    EXPECT_EQ(GetRgba(*target, 32, 32), Rgba(0, 0, 255, 255)) << "entry 0 at the centre";
    // 5 pixels out of a radius of 10: entry 128.
    EXPECT_EQ(GetRgba(*target, 37, 32), Rgba(128, 0, 127, 255));
    // The corner is 10 x sqrt 2, about 14.1, from the centre, so the ratio 1.41 points beyond the
    // table and the last entry is used.
    EXPECT_EQ(GetRgba(*target, 22, 22), Rgba(0, 255, 0, 255)) << "a corner beyond the table";

    // Alpha targets paint with the first entry, and erase with it.
    std::vector<PxRgba64> erase{kBrushEraseColour, kWhite};
    VoSmartPtr<VoImage> alpha = Alpha(200);
    PaintBrushSegmentRamp(*alpha, VoFPoint2d(32, 32), VoFPoint2d(32, 32), erase, brush, true, 1.0f, dirty, 0,
                          0, nullptr, 0);
    EXPECT_EQ(GetByte(*alpha, 32, 32), 0);
    PaintBrushSegmentRamp(*alpha, VoFPoint2d(32, 32), VoFPoint2d(32, 32), {}, brush, true, 1.0f, dirty, 0, 0,
                          nullptr, 0);
}

// Dabs made ahead and laid band by band (in any order of the bands) into a part of the picture give the
// bytes and dirty rectangle of painting them one after another on the whole picture, also where they
// reach past its edges.
TEST_F(Painting, DabsMadeAheadLaidInBandsIntoAPartArePaintedDabs) {
    VoBrush soft(17.0f, 0.6f, 1.0f, 0.25f, nullptr);
    soft.BuildTip();
    const std::vector<PxRgba64> ramp = {kRed, PxRgba64(0, 65535, 0, 40000), kWhite};
    struct Case {
        VoFPoint2d at;
        bool table, last;
        float strength;
    } cases[] = {{{30.3f, 31.7f}, false, true, 1.0f},
                 {{-3.5f, 10.25f}, true, false, 0.8f},
                 {{60.9f, -2.1f}, false, false, 0.5f},
                 {{33.0f, 35.5f}, true, true, 0.9f},
                 {{45.2f, 62.6f}, false, true, 0.7f}};
    VoSmartPtr<VoImage> whole = Colour(PxRgbaBytes(10, 20, 200, 90));
    VoRect painted = VoRect::kEmpty, made = VoRect::kEmpty;
    std::vector<VoBrushDab> dabs;
    for (const Case& c : cases) {
        if (c.table)
            PaintBrushSegmentRamp(*whole, c.at, c.at, ramp, soft, c.last, c.strength, painted, 0, 0, nullptr,
                                  0);
        else
            PaintBrushSegment(*whole, c.at, c.at, kRed, soft, c.last, c.strength, painted, 0, 0, nullptr, 0);
        // An empty span stands for the plain colour; the colour argument is passed in both cases.
        VoBrushDab dab;
        ASSERT_TRUE(MakeBrushDab(soft, c.at, kRed,
                                 c.table ? std::span<const PxRgba64>(ramp) : std::span<const PxRgba64>(),
                                 c.last, c.strength, dab));
        // Clipped to the 64 x 64 picture, not to the part, as the rectangle is in the picture's
        // coordinates.
        made.Union(BrushDabDirtyRect(dab.at, dab.tip->GetWidth(), dab.tip->GetHeight(), 64, 64));
        dabs.push_back(dab);
    }
    EXPECT_EQ(made, painted);
    // The part: the picture's pixels 0..63 x 4..63 from (0, 4), in bands of 7 rows from the last up.
    VoSmartPtr<VoImage> part = Colour(PxRgbaBytes(10, 20, 200, 90));
    // Bands are the picture's rows top + 4 to top + 10, both included: 60..63 first, cut at the
    // last row, then 53..59, and 4..10 at the end. Bands share no rows, so their order is free,
    // but inside a band the dabs must keep their order, because overlapping dabs composite over
    // each other.
    for (int32_t top = 56; top >= 0; top -= 7)
        for (const VoBrushDab& dab : dabs)
            PaintBrushDabRows(*part, VoPoint(0, 4), 64, 64, dab, top + 4, std::min(top + 10, 63));
    for (int32_t y = 4; y < 64; ++y)
        for (int32_t x = 0; x < 64; ++x) {
            PxRgbaBytes a, b;
            whole->GetPixelRgbaBytes(&a, x, y);
            part->GetPixelRgbaBytes(&b, x, y - 4);
            ASSERT_EQ(a, b) << x << ", " << y;
        }
}

TEST(ApplyLevelColours, BandsMixBetweenTheColourImages) {
    auto uniform = [](PxRgbaBytes p) {
        VoSmartPtr<VoImage> image(new VoTypedImage<PxRgbaBytes>(4, 1));
        FillRgba(*image, p);
        return image;
    };
    VoSmartPtr<VoImage> base = uniform(Rgba(0, 0, 0, 255));
    VoSmartPtr<VoImage> bottom = uniform(Rgba(255, 0, 0, 255));
    VoSmartPtr<VoImage> middle = uniform(Rgba(0, 255, 0, 255));
    VoSmartPtr<VoImage> top = uniform(Rgba(0, 0, 255, 255));
    VoSmartPtr<VoImage> level(new VoTypedImage<PxAlphaByte>(4, 1));
    // One level stays at the base, two fall inside bands, and the last is the top end.
    const uint8_t levels[4] = {0, 42, 127, 255};
    for (int32_t x = 0; x < 4; ++x)
        SetByte(*level, x, 0, levels[x]);
    VoSmartPtr<VoImage> out = uniform(Rgba(9, 9, 9, 9));

    const float none = 0.0f;
    ApplyLevelColours(*base, *out, *top, *middle, *bottom, *level, &none, nullptr);
    for (int32_t x = 0; x < 4; ++x)
        EXPECT_EQ(GetRgba(*out, x, 0), Rgba(0, 0, 0, 255)) << "amount 0 gives the base, " << x;

    const float full = 1.0f;
    ApplyLevelColours(*base, *out, *top, *middle, *bottom, *level, &full, nullptr);
    const PxRgbaBytes topPixel = GetRgba(*out, 3, 0);
    EXPECT_EQ(topPixel.r, 0);
    EXPECT_EQ(topPixel.g, 0);
    EXPECT_GE(topPixel.b, 254) << "level 255 gives the top, up to rounding";
    // Level 42: a = 0.1647, t = 0.494 of the way from base to bottom.
    EXPECT_NEAR(GetRgba(*out, 1, 0).r, 126, 1);
    // Level 127: a = 0.498, t = 0.504 from bottom to middle.
    EXPECT_NEAR(GetRgba(*out, 2, 0).g, 128, 1);
    // 0.504 x 255 is 128.5 for green and the remaining 0.496 gives 126.5 for red; the tolerance of
    // 1 leaves the rounding open.
    EXPECT_NEAR(GetRgba(*out, 2, 0).r, 126, 1);

    // An area limits the pixels written.
    VoSmartPtr<VoImage> part = uniform(Rgba(9, 9, 9, 9));
    // Right and bottom are inclusive here, unlike in a dirty rectangle: 1..1 by 0..0 is one pixel,
    // and the neighbours keep their 9s.
    const VoRect area(1, 0, 1, 0);
    ApplyLevelColours(*base, *part, *top, *middle, *bottom, *level, &none, &area);
    EXPECT_EQ(GetRgba(*part, 0, 0), Rgba(9, 9, 9, 9));
    EXPECT_EQ(GetRgba(*part, 1, 0), Rgba(0, 0, 0, 255));
    EXPECT_EQ(GetRgba(*part, 2, 0), Rgba(9, 9, 9, 9));
}

// One-byte masks (shadow softening) are mixed in place: the same bytes as through the pixel
// accessors, for an output that is the base and one apart, at every amount.
TEST(ApplyLevelColours, PlainMasksMixAsThroughTheAccessors) {
    const int32_t w = 97, h = 53;
    auto mask = [&](uint32_t seed, bool plain) {
        VoSmartPtr<VoImage> m(plain ? new VoTypedImageAlphaByte(w, h) : new AccessorMask(w, h));
        FillBytes(
            *m, [seed](int32_t x, int32_t y) { return static_cast<uint8_t>((x * 31 + y * seed) * 7 % 256); });
        return m;
    };
    for (float amount : {1.0f, 0.5f, 0.0f})
        for (bool inPlace : {true, false}) {
            VoSmartPtr<VoImage> got[2];
            for (bool plain : {true, false}) {
                // Only the base and the output change kind; the colour and level masks are plain
                // in both runs. The base is made anew each time because the in-place run
                // overwrites it.
                VoSmartPtr<VoImage> base = mask(3, plain), top = mask(5, true), middle = mask(9, true),
                                    bottom = mask(17, true), level = mask(29, true);
                VoSmartPtr<VoImage> out = inPlace ? base : mask(1, plain);
                ApplyLevelColours(*base, *out, *top, *middle, *bottom, *level, &amount, nullptr);
                got[plain] = out;
            }
            int32_t wrong = 0;
            for (int32_t y = 0; y < h; ++y)
                for (int32_t x = 0; x < w; ++x)
                    wrong += GetByte(*got[0], x, y) != GetByte(*got[1], x, y);
            EXPECT_EQ(wrong, 0) << "amount " << amount << (inPlace ? ", in place" : "");
        }
}

TEST(ApplyLevelColours, SameBytesOnOneThreadAndOnAll) {
    auto random = [](uint32_t seed) {
        VoSmartPtr<VoImage> image(new VoTypedImage<PxRgbaBytes>(320, 300));
        RandomRgba(*image, seed);
        return image;
    };
    VoSmartPtr<VoImage> base = random(1), top = random(2), middle = random(3), bottom = random(4);
    VoSmartPtr<VoImage> level(new VoTypedImage<PxAlphaByte>(320, 300));
    FillBytes(*level, [](int32_t x, int32_t y) { return static_cast<uint8_t>((x * 7 + y * 13) & 255); });
    // Both outputs start from the same seed, so a pixel left unwritten could not make them differ
    // by chance.
    VoSmartPtr<VoImage> one = random(5), all = random(5);
    const float amount = 0.7f;
    SetParallelThreads(1);
    ApplyLevelColours(*base, *one, *top, *middle, *bottom, *level, &amount, nullptr);
    SetParallelThreads(0);
    ApplyLevelColours(*base, *all, *top, *middle, *bottom, *level, &amount, nullptr);
    EXPECT_TRUE(SameBytes(*one, *all));
}

namespace {

void PaintsTheBytesOfSegmentAfterSegmentWith(VoBrush& soft);

// A path painted whole, its dabs laid in bands of rows, gives the bytes and dirty rectangle of painting it
// segment by segment, at every thread count: overlapping dabs of a soft brush, an erasing path across them,
// a single point and a path past the edges, into a mask and into a picture.
TEST(BrushPath, PaintsTheBytesOfSegmentAfterSegment) {
    // A small brush, and a large close-spaced one whose dabs over a mask take their values from a table.
    VoBrush small(31.0f, 0.7f, 1.0f, 0.2f, nullptr), large(160.0f, 0.5f, 1.0f, 0.1f, nullptr);
    for (VoBrush* soft : {&small, &large})
        PaintsTheBytesOfSegmentAfterSegmentWith(*soft);
}

void PaintsTheBytesOfSegmentAfterSegmentWith(VoBrush& soft) {
    // Both routes take their dabs from this one tip, so it must be built before either paints.
    soft.BuildTip();
    struct Path {
        std::vector<VoFPoint2d> points;
        PxRgba64 colour;
        float strength;
    };
    const std::vector<Path> paths = {
        {{{20.5f, 30.0f}, {180.0f, 60.25f}, {300.0f, 250.0f}, {60.0f, 390.0f}}, kWhite, 0.8f},
        {{{10.0f, 200.0f}, {390.0f, 212.5f}}, kBrushEraseColour, 0.6f},
        {{{150.0f, 150.0f}}, kWhite, 1.0f},
        {{{-40.0f, -10.0f}, {420.0f, 405.0f}}, kWhite, 0.3f},
    };
    for (const bool mask : {true, false}) {
        auto fresh = [&] {
            VoSmartPtr<VoImage> image;
            if (mask) {
                image = VoSmartPtr<VoImage>(new VoTypedImage<PxAlphaByte>(400, 400));
                FillBytes(*image,
                          [](int32_t x, int32_t y) { return static_cast<uint8_t>((x + 3 * y) % 61); });
            } else {
                image = VoSmartPtr<VoImage>(new VoTypedImage<PxRgbaBytes>(400, 400));
                FillRgba(*image, PxRgbaBytes(10, 20, 200, 90));
            }
            return image;
        };
        VoSmartPtr<VoImage> expected = fresh();
        VoRect expectedDirty = VoRect::kEmpty;
        for (const Path& path : paths) {
            const std::vector<VoFPoint2d>& p = path.points;
            // One point has no segments, and the loop below would skip it; it is painted as a
            // segment from the point to itself.
            if (p.size() == 1)
                PaintBrushSegment(*expected, p[0], p[0], path.colour, soft, true, path.strength,
                                  expectedDirty, 0, 0, nullptr, 0);
            // Only the final segment carries the last-dab flag: with four points, i = 2 gives 2 +
            // 2 == 4.
            for (size_t i = 0; i + 1 < p.size(); ++i)
                PaintBrushSegment(*expected, p[i], p[i + 1], path.colour, soft, i + 2 == p.size(),
                                  path.strength, expectedDirty, 0, 0, nullptr, 0);
        }
        const std::vector<uint8_t> want = RgbaBytesOf(*expected);
        // Guards the comparison: if painting changed nothing, the equality checks below would pass
        // without testing anything.
        ASSERT_NE(want, RgbaBytesOf(*fresh()));
        for (int32_t threads : {1, 2, 7}) {
            ScopedParallelThreads use(threads);
            VoSmartPtr<VoImage> image = fresh();
            VoRect dirty = VoRect::kEmpty;
            for (const Path& path : paths)
                PaintBrushPath(*image, path.points, path.colour, soft, path.strength, dirty);
            EXPECT_EQ(dirty, expectedDirty) << threads << " threads, mask " << mask << ", brush "
                                            << soft.GetDiameter();
            EXPECT_TRUE(RgbaBytesOf(*image) == want)
                << threads << " threads, mask " << mask << ", brush " << soft.GetDiameter();
        }
    }
}

}  // namespace
