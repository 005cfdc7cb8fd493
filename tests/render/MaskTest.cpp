/*
 * Checks the byte results of the mask spread, retract and chisel routines on small generated
 * masks. The spread tests run the ordered or threaded search and the full search on copies of one
 * mask and demand equal bytes, and some also compare how many progress steps and abort checks a
 * spy counted. The retract and chisel tests compare single pixels with worked values along an
 * edge. The routines write into the mask they are given, so each comparison needs its copy made
 * before the first run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "RenderTestImages.h"
#include "render/mask/ChiselMask.h"
#include "render/mask/RetractMask.h"
#include "render/mask/SpreadMask.h"
#include "render/mask/VoBevelCallback.h"
#include "support/ParallelThreads.h"

namespace {

// Flattens the mask row by row through GetByte, so two masks can be compared as vectors of pixel
// values alone.
std::vector<uint8_t> Bytes(const VoImage& m) {
    std::vector<uint8_t> v;
    for (int32_t y = 0; y < m.GetHeight(); ++y)
        for (int32_t x = 0; x < m.GetWidth(); ++x)
            v.push_back(GetByte(m, x, y));
    return v;
}

// Soft random blobs over a sparse background.
void Blobs(VoImage& m, uint32_t seed) {
    std::mt19937 rng(seed);
    std::vector<std::array<float, 3>> blobs;
    // Braced initialisers are evaluated left to right, so the three draws keep a fixed order and a
    // seed gives the same blobs again. Radii run from 2 to 7.
    for (int i = 0; i < 5; ++i)
        blobs.push_back({float(rng() % m.GetWidth()), float(rng() % m.GetHeight()), 2.0f + rng() % 6});
    FillBytes(m, [&](int32_t x, int32_t y) {
        float best = 0;
        for (auto& b : blobs) {
            float d = std::hypot(x - b[0], y - b[1]);
            // A blob is 255 up to one pixel inside its radius, then falls to 0 at the radius. With
            // radius 5, a distance of 4.4 leaves 0.6, or about 153. Overlapping blobs keep the
            // larger value.
            best = std::max(best, 255.0f * std::clamp(b[2] - d, 0.0f, 1.0f));
        }
        // About one pixel in 23 is replaced by a random level, which puts stray greys inside the
        // blobs and on the background.
        if (rng() % 23 == 0) best = float(rng() % 256);
        return uint8_t(best);
    });
}

// Depends on where it is: only the full search can serve it.
class ByPosition : public VoBevelCallback {
public:
    // The factor grows with x, for example 1.1 at x = 10, so equal distances no longer give equal
    // results across the mask.
    float Profile(float d, float x, float, float) const override { return d * (1.0f + 0.01f * x); }
};

}  // namespace

TEST(SpreadMaskGray8, TinyRadiusDoesNothing) {
    VoTypedImageAlphaByte m(8, 8);
    Blobs(m, 1);
    std::vector<uint8_t> before = Bytes(m);
    VoBevelStraight straight;
    SpreadMaskGray8(&m, 0.05f, 0.05f, true, &straight, 1);
    EXPECT_EQ(Bytes(m), before);
}

TEST(SpreadMaskGray8, SinglePixelUnderTheStraightProfile) {
    VoBevelStraight straight;
    for (bool positive : {true, false}) {
        // With positive false the picture is inverted: a single 0 in a field of 255 has to spread
        // in the same shape.
        const uint8_t on = positive ? 255 : 0, off = positive ? 0 : 255;
        VoTypedImageAlphaByte m(12, 12);
        FillBytes(m, [&](int32_t x, int32_t y) { return (x == 5 && y == 4) ? on : off; });
        SpreadMaskGray8(&m, 2, 2, positive, &straight, 1);
        for (int32_t y = 0; y < 12; ++y)
            for (int32_t x = 0; x < 12; ++x) {
                // Radius 2 reaches one pixel left and up but two right and down from (5, 4). That
                // is a 4 by 4 block without its far corner (7, 6), so 15 pixels.
                bool spread = x >= 4 && x <= 7 && y >= 3 && y <= 6 && !(x == 7 && y == 6);
                ASSERT_EQ(GetByte(m, x, y), spread ? on : off) << x << "," << y << " positive " << positive;
            }
    }
}

TEST(SpreadMaskGray8, OrderedSearchGivesTheFullSearchBytes) {
    ScopedParallelThreads serial(1);  // the abort checks are counted on the calling thread
    VoBevelCCurve curve;
    VoBevelStraight straight;
    // The cases include unequal radii, one radius below half a pixel, radii larger than the 37 by
    // 29 mask, and a threshold of 0.
    struct Case {
        float rx, ry;
        bool positive;
        int32_t threshold;
        const VoBevelCallback* profile;
    } cases[] = {
        {2, 2, true, 1, &curve},    {5, 5, true, 1, &curve},    {5, 3, false, 1, &curve},
        {7, 7, true, 40, &curve},   {4, 4, true, 1, &straight}, {3, 6, false, 200, &straight},
        {0.3f, 4, true, 1, &curve}, {60, 60, true, 1, &curve},  {9, 9, true, 0, &curve},
    };
    // Raised before each use, so the seed is also the case number, from 1, that a failure prints.
    int seed = 0;
    for (const Case& c : cases) {
        VoTypedImageAlphaByte a(37, 29), b(37, 29);
        Blobs(a, ++seed);
        b.CopyFrom(&a);
        ProgressSpy spyA;
        SpreadMaskGray8(&a, c.rx, c.ry, c.positive, c.profile, c.threshold);
        // One spy watches both runs, so the first run's counts are saved and the spy is zeroed
        // before the full search starts.
        int64_t checks = spyA.checks, steps = spyA.steps;
        spyA.checks = spyA.steps = 0;
        SpreadMaskGray8FullSearch(&b, c.rx, c.ry, c.positive, c.profile, c.threshold);
        EXPECT_EQ(Bytes(a), Bytes(b)) << "case " << seed;
        EXPECT_EQ(checks, spyA.checks);
        EXPECT_EQ(steps, spyA.steps);
    }
}

// Every grey level: a sparse scatter of random values, and a dense noise.
void GreyLevels(VoImage& m, uint32_t seed, int32_t oneIn) {
    // With oneIn 1 every pixel gets a level from 1 to 255; with 7 about one in seven does and the
    // rest are 0. A oneIn of 0 would divide by zero, so the caller sends that case to Blobs.
    std::mt19937 rng(seed);
    FillBytes(m, [&](int32_t, int32_t) { return uint8_t(rng() % oneIn == 0 ? 1 + rng() % 255 : 0); });
}

TEST(SpreadMaskGray8, FastSearchGivesTheFullSearchBytesAtEveryThreadCount) {
    VoBevelCCurve curve;
    VoBevelStraight straight;
    struct Case {
        int32_t w, h;
        int32_t oneIn;  // 0: blobs
        float rx, ry;
        bool positive;
        int32_t threshold;
        const VoBevelCallback* profile;
    } cases[] = {
        {61, 150, 7, 5, 5, true, 1, &curve},      {61, 150, 7, 12, 12, false, 1, &curve},
        {61, 150, 1, 3, 3, true, 1, &curve},      {61, 150, 1, 6, 6, false, 90, &curve},
        {61, 150, 0, 9, 3, true, 1, &curve},      {61, 150, 0, 2, 11, false, 1, &straight},
        {97, 131, 40, 12, 12, true, 1, &curve},   {97, 131, 40, 7, 7, false, 1, &straight},
        {1, 150, 3, 5, 5, true, 1, &curve},       {150, 1, 3, 5, 5, false, 1, &curve},
        {1, 150, 3, 1.6f, 8, true, 1, &straight}, {150, 1, 3, 8, 1.6f, true, 0, &curve},
        {61, 150, 9, 0.3f, 4, true, 1, &curve},   {61, 150, 9, 4, 0.3f, false, 1, &curve},
    };
    int seed = 0;
    for (const Case& c : cases) {
        ++seed;
        VoTypedImageAlphaByte original(c.w, c.h), full(c.w, c.h);
        if (c.oneIn)
            GreyLevels(original, seed, c.oneIn);
        else
            Blobs(original, seed);
        full.CopyFrom(&original);
        // The reference is made once per case, and each thread count is then compared with it.
        SpreadMaskGray8FullSearch(&full, c.rx, c.ry, c.positive, c.profile, c.threshold);
        for (int32_t threads : kParallelThreadCounts) {
            ScopedParallelThreads use(threads);
            // The search overwrites its mask, so every thread count starts from a new copy of the
            // original.
            VoTypedImageAlphaByte fast(c.w, c.h);
            fast.CopyFrom(&original);
            ProgressSpy spy;
            SpreadMaskGray8(&fast, c.rx, c.ry, c.positive, c.profile, c.threshold);
            EXPECT_EQ(Bytes(fast), Bytes(full)) << "case " << seed << ", " << threads << " threads";
            // The division rounds up: 150 rows give 10 steps and 1 for the blur, 131 rows give 9
            // and 1, a single row gives 1 and 1.
            EXPECT_EQ(spy.steps, (c.h + 15) / 16 + 1) << "case " << seed;  // every 16 rows, and the blur
        }
    }
}

TEST(SpreadMaskGray8, PositionDependentProfileAndProgress) {
    ScopedParallelThreads serial(1);  // the abort checks are counted on the calling thread
    VoTypedImageAlphaByte a(20, 33), b(20, 33);
    Blobs(a, 77);
    b.CopyFrom(&a);
    ByPosition byPosition;
    SpreadMaskGray8(&a, 3, 3, true, &byPosition, 1);
    SpreadMaskGray8FullSearch(&b, 3, 3, true, &byPosition, 1);
    EXPECT_EQ(Bytes(a), Bytes(b));

    // Created only now, so the two searches above are not counted.
    ProgressSpy spy;
    VoBevelCCurve curve;
    SpreadMaskGray8(&a, 8, 8, true, &curve, 1);  // blur radius 2
    EXPECT_EQ(spy.steps, 3 /*rows 0, 16, 32*/ + 1 /*blur*/);
    // The sum is 660 + 1 + 37 + 33 = 731, where 660 is the pixel count of the 20 by 33 mask.
    EXPECT_EQ(spy.checks, 20 * 33 + 1 + (33 + 4) + 33);
    SpreadMaskGray8(&a, 4, 4, true, nullptr, 1);  // no profile: the distance itself
}

TEST(RetractMaskGray8, SquareRampsInward) {
    VoTypedImageAlphaByte m(40, 40), out(40, 40);
    FillBytes(m,
              [](int32_t x, int32_t y) { return uint8_t(x >= 10 && x < 30 && y >= 10 && y < 30 ? 255 : 0); });
    RetractMaskGray8(&m, &out, 4, false);
    // The ramp is 255 * k / 4 cut to a whole number: 63.75 gives 63, 127.5 gives 127, 191.25 gives
    // 191. On the left and top it starts one step up; on the right and bottom the last pixel
    // itself is 0.
    const uint8_t leading[] = {63, 127, 191, 255};
    const uint8_t trailing[] = {0, 63, 127, 191, 255};  // from the last column inward
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(GetByte(out, 10 + k, 20), leading[k]) << k;
        EXPECT_EQ(GetByte(out, 20, 10 + k), leading[k]) << k;
    }
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(GetByte(out, 29 - k, 20), trailing[k]) << k;
        EXPECT_EQ(GetByte(out, 20, 29 - k), trailing[k]) << k;
    }
    EXPECT_EQ(GetByte(out, 9, 20), 0);
    EXPECT_EQ(GetByte(out, 30, 20), 0);

    // Grow works on the inverse: the square's surroundings retract, so the square widens.
    RetractMaskGray8(&m, &m, 4, true);
    // These are 255 minus the trailing ramp 0, 63, 127, 191, 255, because the inverse is what
    // retracts.
    const uint8_t widened[] = {255, 192, 128, 64, 0};  // from the first column outside outward
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(GetByte(m, 9 - k, 20), widened[k]) << k;
    EXPECT_EQ(GetByte(m, 20, 20), 255);
}

TEST(RetractMaskGray8, SmallRadiiAndFullMasks) {
    VoTypedImageAlphaByte m(9, 7), out(9, 7);
    // The values run from 0 to 206 without wrapping and no two pixels share one, so a shifted copy
    // would show.
    FillBytes(m, [](int32_t x, int32_t y) { return uint8_t(x * 25 + y); });
    RetractMaskGray8(&m, &out, 0.7f, false);
    EXPECT_EQ(Bytes(out), Bytes(m));
    FillBytes(m, [](int32_t, int32_t) { return uint8_t(255); });
    // The mask border must not count as an edge, even with a radius larger than the mask. As the
    // mask stays full, each radius starts from the same input.
    for (float r : {1.0f, 3.0f, 50.0f}) {
        RetractMaskGray8(&m, &m, r, false);
        for (uint8_t v : Bytes(m))
            ASSERT_EQ(v, 255) << r;
    }
}

TEST(ChiselMaskFastAlpha, DiscBevel) {
    VoTypedImageAlphaByte m(101, 101);
    FillBytes(m, [](int32_t x, int32_t y) {
        return uint8_t((x - 50) * (x - 50) + (y - 50) * (y - 50) <= 40 * 40 ? 255 : 0);
    });
    ChiselMaskFastAlpha(&m, 10, 10, 127);
    // Column 45 enters the disc at row 11 under a flat run of the top.
    EXPECT_EQ(GetByte(m, 45, 10), 0);
    // At column 45 the disc allows 1600 - 25 = 1575 for the squared row distance, so 39 rows up
    // from 50, which is row 11.
    EXPECT_EQ(GetByte(m, 45, 11), 18);
    EXPECT_EQ(GetByte(m, 45, 12), 40);
    EXPECT_EQ(GetByte(m, 45, 13), 65);
    // The lone top pixel is an edge itself; below it the neighbouring columns' edges are nearer.
    EXPECT_EQ(GetByte(m, 50, 10), 18);
    EXPECT_EQ(GetByte(m, 50, 11), 31);
    EXPECT_EQ(GetByte(m, 50, 50), 255);
    // Row 25 lies 15 rows below the top of the disc, beyond the radius of 10, so it is already
    // full.
    EXPECT_EQ(GetByte(m, 50, 25), 255);
    int last = 0;
    for (int32_t y = 10; y <= 20; ++y) {  // rising toward the inside
        EXPECT_GE(GetByte(m, 50, y), last);
        last = GetByte(m, 50, y);
    }
}

TEST(ChiselMaskFastAlpha, ZerosStayAndLowValuesFall) {
    VoTypedImageAlphaByte m(30, 30);
    FillBytes(m, [](int32_t x, int32_t y) {
        if (x < 3) return uint8_t(0);
        if (x < 6) return uint8_t(100);  // inside the mask's area but not above the threshold
        return uint8_t(x == 15 && y == 15 ? 0 : 255);
    });
    ProgressSpy spy;
    ChiselMaskFastAlpha(&m, 4, 4, 127);
    EXPECT_EQ(spy.steps, 2 + 2);
    EXPECT_EQ(GetByte(m, 1, 10), 0);
    // A value of 100 is not above the threshold of 127, so the pixel ends at 0 instead of keeping
    // its grey.
    EXPECT_EQ(GetByte(m, 4, 10), 0);
    EXPECT_EQ(GetByte(m, 15, 15), 0);
    // The single 0 at (15, 15) makes an edge inside the area, yet its neighbour must keep some
    // height.
    EXPECT_GT(GetByte(m, 15, 14), 0);
    EXPECT_EQ(GetByte(m, 25, 25), 255);  // the bottom and right borders are no edge
}

TEST(ChiselMaskFastAlpha, OneAxisBelowHalfAPixel) {
    VoTypedImageAlphaByte m(20, 20);
    FillBytes(m, [](int32_t x, int32_t y) { return uint8_t(x > 4 && y > 4 ? 255 : 0); });
    ChiselMaskFastAlpha(&m, 5, 0.2f, 127);  // the vertical radius becomes 1, not 0
    for (uint8_t v : Bytes(m))
        ASSERT_LE(v, 255);
    EXPECT_EQ(GetByte(m, 15, 15), 255);
    VoTypedImageAlphaByte n(20, 20);
    FillBytes(n, [](int32_t x, int32_t y) { return uint8_t(x > 4 && y > 4 ? 255 : 0); });
    ChiselMaskFastAlpha(&n, 0.05f, 0.05f, 127);
    EXPECT_EQ(GetByte(n, 15, 15), 255);
    // With both radii tiny there is no ramp: even the first column inside the edge is full.
    EXPECT_EQ(GetByte(n, 5, 15), 255);
}
