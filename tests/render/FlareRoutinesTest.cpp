// The flare part routines: streak directions and lengths, glow and ring values, the angular profile,
// rays that repeat, the limited blur, kept ramps, thread counts and abort.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "RenderTestImages.h"
#include "core/numeric/VoTruncate.h"
#include "render/blur/BoxBlur.h"
#include "render/flare/FlareGlow.h"
#include "render/flare/FlareRamp.h"
#include "render/flare/FlareStreaks.h"
#include "support/ParallelThreads.h"

namespace {

// One opaque white stop: every ramp entry is white.
VoColorPosList WhiteRamp() {
    VoColorPosList list;
    // The alpha is full as well, so the alpha left in a transparent picture depends on the
    // coverage alone.
    list.push_back(VoColorPos(PxRgba64(65535, 65535, 65535, 65535), 0.0f));
    return list;
}

// Over a transparent picture a white source leaves its alpha as the pixel's alpha: the coverage.
VoTypedImageRgbaBytes Transparent(int32_t w, int32_t h) {
    VoTypedImageRgbaBytes image(w, h);
    // The comparisons need every pixel to start at zero, so the picture is cleared and not taken
    // as it was created.
    image.Clear();
    return image;
}

uint8_t AlphaAt(const VoImage& image, int32_t x, int32_t y) {
    return GetRgba(image, x, y).a;
}

// How far from (cx, cy) the last covered pixel lies along one axis direction.
int32_t Reach(const VoImage& image, int32_t cx, int32_t cy, int32_t dx, int32_t dy) {
    // Returns 0 when nothing beyond the centre is covered, and the centre pixel itself is not
    // looked at. The walk goes on across gaps up to the picture's edge. One of dx and dy must be
    // non-zero, or the loop would stay on the centre and never end.
    int32_t last = 0;
    for (int32_t u = 1;; ++u) {
        const int32_t x = cx + dx * u, y = cy + dy * u;
        // The edge test has to come before the pixel is read.
        if (x < 0 || y < 0 || x >= image.GetWidth() || y >= image.GetHeight()) break;
        if (AlphaAt(image, x, y) > 0) last = u;
    }
    return last;
}

TEST(FlareStreaks, FourAlternatingStreaksPointUpRightDownLeft) {
    VoTypedImageRgbaBytes picture = Transparent(200, 200);
    VoColorPosList ramp = WhiteRamp();
    DrawFlareStreaks(picture, nullptr, 100, 100, 100, 100, ramp, 3, 4, 50, 0.0f, 0.0f, 1, false, false);
    // Coverage trunc(smoothstep(1 - u / L) 255) stays above 0 up to u = 48 of 50 and u = 28 of 30.
    EXPECT_EQ(Reach(picture, 100, 100, 0, -1), 48) << "up";
    // Every second streak has 60 % of the length, so L is 30. At u = 28 the smoothstep of 2 / 30
    // is 0.0127, times 255 is 3.2, which leaves 3. At u = 29 it is 0.83 and is cut to 0.
    EXPECT_EQ(Reach(picture, 100, 100, 1, 0), 28) << "right, 60 %";
    EXPECT_EQ(Reach(picture, 100, 100, 0, 1), 48) << "down";
    EXPECT_EQ(Reach(picture, 100, 100, -1, 0), 28) << "left, 60 %";
    EXPECT_EQ(AlphaAt(picture, 100, 100), 255) << "the first streak starts at the centre";
    EXPECT_EQ(AlphaAt(picture, 130, 130), 0) << "nothing between the streaks";

    VoTypedImageRgbaBytes two = Transparent(200, 200);
    // With only two streaks the second is not shortened, unlike in the picture of four above.
    DrawFlareStreaks(two, nullptr, 100, 100, 100, 100, ramp, 3, 2, 50, 0.0f, 0.0f, 1, false, false);
    EXPECT_EQ(Reach(two, 100, 100, 0, -1), 48);
    EXPECT_EQ(Reach(two, 100, 100, 0, 1), 48) << "two streaks keep full length";
    // One pixel is allowed because the upright streak has some width of its own.
    EXPECT_LE(Reach(two, 100, 100, 1, 0), 1) << "only the streak's own width to the side";

    VoTypedImageRgbaBytes none = Transparent(50, 50);
    // A count of zero or below draws nothing: the whole picture is compared with an untouched one.
    DrawFlareStreaks(none, nullptr, 25, 25, 25, 25, ramp, 3, 0, 50, 0.0f, 0.0f, 1, false, false);
    DrawFlareStreaks(none, nullptr, 25, 25, 25, 25, ramp, 3, -4, 50, 0.0f, 0.0f, 1, false, false);
    EXPECT_EQ(RgbaBytesOf(none), RgbaBytesOf(Transparent(50, 50)));
}

TEST(FlareGlow, ValuesAndPicture) {
    // Size 50, feather 0.2: inner 40, span 10.
    EXPECT_EQ(FlareGlowValue(39.9f, 40.0f, 10.0f), 1.0f);
    // Half way through the span the smoothstep is 0.5, and 127.5 is truncated, not rounded, to
    // 127.
    EXPECT_EQ(TruncToByte(FlareGlowValue(45.0f, 40.0f, 10.0f) * 255.0f), 127);
    EXPECT_EQ(FlareGlowValue(50.0f, 40.0f, 10.0f), 0.0f);
    // The span is 0 here, so the distance cannot be divided by it. The value jumps from 1 to 0 at
    // the size itself.
    EXPECT_EQ(FlareGlowValue(40.0f, 40.0f, 0.0f), 0.0f) << "feather 0: a hard edge, none at the size";
    EXPECT_EQ(FlareGlowValue(39.0f, 40.0f, 0.0f), 1.0f);

    VoTypedImageRgbaBytes picture = Transparent(200, 200);
    VoColorPosList ramp = WhiteRamp();
    DrawFlareGlow(picture, nullptr, 100, 100, 100, 100, ramp, 50, 0.2f, false);
    EXPECT_EQ(AlphaAt(picture, 100, 100), 255);
    EXPECT_EQ(AlphaAt(picture, 139, 100), 255);
    EXPECT_EQ(AlphaAt(picture, 100, 140 - 80), 255) << "40 above";
    EXPECT_EQ(AlphaAt(picture, 145, 100), 127);
    // The distance is 36 * sqrt(2) = 50.9, just past the size of 50, though each offset alone is
    // well within it.
    EXPECT_EQ(AlphaAt(picture, 136, 136), 0) << "beyond 50";
    EXPECT_EQ(AlphaAt(picture, 150, 100), 0) << "outside the working box";

    // Near a corner it is clipped to the picture.
    VoTypedImageRgbaBytes corner = Transparent(30, 30);
    // The centre sits on the corner pixel, so three quarters of the working box lie outside and
    // must be cut off before any pixel is written.
    DrawFlareGlow(corner, nullptr, 0, 0, 0, 0, ramp, 50, 0.2f, false);
    EXPECT_EQ(AlphaAt(corner, 0, 0), 255);
    EXPECT_EQ(AlphaAt(corner, 28, 28), 255) << "39.6 from the centre";
    // The distance is 29 * sqrt(2) = 41.01, so the fraction is (50 - 41.01) / 10 = 0.899. Its
    // smoothstep is 0.9713, and times 255 that is 247.7, truncated to 247.
    EXPECT_EQ(AlphaAt(corner, 29, 29), 247) << "41 from the centre";
}

TEST(FlareGlow, ColourFollowsTheDistanceOverTheSize) {
    VoColorPosList ramp;
    ramp.push_back(VoColorPos(PxRgba64(65535, 0, 0, 65535), 0.0f));
    ramp.push_back(VoColorPos(PxRgba64(0, 0, 65535, 65535), 100.0f));
    VoTypedImageRgbaBytes picture = Transparent(200, 200);
    DrawFlareGlow(picture, nullptr, 100, 100, 100, 100, ramp, 50, 0.2f, false);
    // Both pixels checked here lie within the inner 40 where the coverage is full, so the channels
    // show the ramp's colour without any thinning.
    EXPECT_EQ(GetRgba(picture, 100, 100).r, 255) << "entry 0 at the centre";
    EXPECT_EQ(GetRgba(picture, 100, 100).b, 0);
    // d = 25 takes entry 128, half way along the ramp.
    const PxRgbaBytes half = GetRgba(picture, 125, 100);
    EXPECT_NEAR(half.r, 127, 1);
    EXPECT_NEAR(half.b, 128, 1);
}

TEST(FlareRing, CoverageAndColourIndex) {
    // Radius 30, size 10: inner 30, outer 40.
    struct Case {
        // The index is the smoothstep of (d - inner) / size times 255, truncated and limited to a
        // byte. Inside the ring the fraction is negative and both terms add up: at 27.5 it is
        // -0.25, so 0.1875 + 0.03125 = 0.21875, giving 55. At 20 it is -1, which makes 5 and is
        // limited to 255. The coverage is 0 there, so those colours show only where the blur later
        // spreads the edge.
        float d;
        uint8_t coverage, index;
    } cases[] = {
        {29.9f, 0, 0},   {30.0f, 255, 0}, {35.0f, 255, 127}, {40.0f, 255, 255},
        {40.1f, 0, 255}, {27.5f, 0, 55},  {20.0f, 0, 255},   {0.0f, 0, 255},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FlareRingCoverage(c.d, 30.0f, 40.0f, 1.0f), c.coverage) << c.d;
        EXPECT_EQ(FlareRingColourIndex(c.d, 30.0f, 40.0f, 10.0f), c.index) << c.d;
    }
    // 255 * 0.5 = 127.5, truncated.
    EXPECT_EQ(FlareRingCoverage(35.0f, 30.0f, 40.0f, 0.5f), 127) << "opacity halves it";
    // Inside by just under 0.1 ring sizes the smoothstep of the negative fraction is small but above 0.
    EXPECT_EQ(FlareRingColourIndex(29.5f, 30.0f, 40.0f, 10.0f), 1);
    // Both ends of the band belong to it, so a ring of size 0 still covers d = 30. The index below
    // must then avoid 0 / 0 and gives the last entry.
    EXPECT_EQ(FlareRingCoverage(30.0f, 30.0f, 30.0f, 1.0f), 255) << "size 0: only the radius itself";
    EXPECT_EQ(FlareRingColourIndex(30.0f, 30.0f, 30.0f, 0.0f), 255);

    VoTypedImageRgbaBytes picture = Transparent(200, 200);
    VoColorPosList ramp = WhiteRamp();
    DrawFlareRing(picture, nullptr, 100, 100, 100, 100, ramp, 30, 10.0f, 0.0f, 1.0f, false);
    // The pixel is 35 from the centre, 5 from either edge of the band, so a blur of radius 2
    // cannot bring any empty pixel into it.
    EXPECT_EQ(AlphaAt(picture, 135, 100), 255) << "the middle of the band survives the blur of radius 2";
    EXPECT_EQ(AlphaAt(picture, 100, 65), 255);
    EXPECT_EQ(AlphaAt(picture, 100, 100), 0);
    EXPECT_EQ(AlphaAt(picture, 145, 100), 0);
    // At 29 from the centre the coverage before the blur is 0, so a value here can only come from
    // the blur.
    EXPECT_GT(AlphaAt(picture, 129, 100), 0) << "softened inner edge";
    EXPECT_LT(AlphaAt(picture, 129, 100), 255);
}

TEST(FlareProfile, SamplingWrapsAndClamps) {
    // Each bin holds its own index, so a sampled value reads directly as the position in the
    // table.
    float profile[256];
    for (int i = 0; i < 256; ++i)
        profile[i] = static_cast<float>(i);
    EXPECT_EQ(SampleAngularProfile(0.0f, profile), 0.0f);
    // The last bin is not mixed with bin 0. Mixing across the seam would give about 255 * 0.13 =
    // 33 here.
    EXPECT_EQ(SampleAngularProfile(6.28f, profile), 255.0f) << "t = 255.87, clamped";
    EXPECT_EQ(SampleAngularProfile(-0.01f, profile), 255.0f) << "t = 255.59 after the wrap, clamped";
    // Half way between bins 10 and 11.
    EXPECT_NEAR(SampleAngularProfile(10.5f / 40.743675f, profile), 10.5f, 1e-3f);
}

TEST(FlareProfile, HorizontalBarIsWideSidewaysAndAllCentreGivesZeros) {
    VoTypedImageAlphaByte mask(101, 21);
    mask.Clear();
    FillBytes(mask, [](int32_t, int32_t y) { return y >= 8 && y <= 12 ? 255 : 0; });
    float profile[256];
    // The right and bottom limits are the last pixels, 100 and 20 for a mask of 101 by 21, not its
    // size.
    BuildAngularProfile(&mask, profile, 0, 0, 100, 20);
    // Angles from straight down: bin 64 is +x, bin 192 is -x; bins 0 and 128 are down and up.
    EXPECT_GT(profile[64], 0.95f);
    EXPECT_GT(profile[192], 0.95f);
    EXPECT_LT(profile[0], 0.1f);
    EXPECT_LT(profile[128], 0.1f);

    // The only set pixel is the centre, which has no direction, so no bin gets a value. The
    // profile still holds the bar's numbers from above and must be overwritten with zeros, not
    // left alone.
    VoTypedImageAlphaByte dot(3, 3);
    dot.Clear();
    SetByte(dot, 1, 1, 255);
    BuildAngularProfile(&dot, profile, 0, 0, 2, 2);
    for (int i = 0; i < 256; ++i)
        ASSERT_EQ(profile[i], 0.0f) << i;
}

TEST(FlareRays, WithoutChangesAllAlikeAndRepeatable) {
    VoColorPosList ramp = WhiteRamp();
    VoTypedImageRgbaBytes picture = Transparent(200, 200);
    // Four rays with every variation at 0 lie a quarter turn apart and must reach equally far. The
    // downward one serves as the measure, since the exact length is not fixed by the test.
    DrawFlareRays(picture, nullptr, 100, 100, 100, 100, ramp, 5, 4, 40, 0.0f, 0.0f, 0.0f, 0.0f, false, false);
    const int32_t down = Reach(picture, 100, 100, 0, 1);
    EXPECT_GT(down, 30);
    EXPECT_EQ(Reach(picture, 100, 100, -1, 0), down);
    EXPECT_EQ(Reach(picture, 100, 100, 0, -1), down);
    EXPECT_EQ(Reach(picture, 100, 100, 1, 0), down);

    // A second picture with the same arguments must match byte for byte, so nothing may carry over
    // from the first drawing.
    VoTypedImageRgbaBytes again = Transparent(200, 200);
    DrawFlareRays(again, nullptr, 100, 100, 100, 100, ramp, 5, 4, 40, 0.0f, 0.0f, 0.0f, 0.0f, false, false);
    EXPECT_EQ(RgbaBytesOf(again), RgbaBytesOf(picture));
}

TEST(FlareParts, LimitedBlurEqualsTheWholeImageBlur) {
    // One area in the middle, one in the top left corner and one ending on the last pixel, 99 and
    // 79, so that the limited blur also meets the picture's edges.
    for (VoRect area : {VoRect(40, 30, 45, 33), VoRect(0, 0, 5, 5), VoRect(90, 70, 99, 79)}) {
        VoTypedImageAlphaByte full(100, 80), limited(100, 80);
        full.Clear();
        FillBytes(full, [&](int32_t x, int32_t y) {
            return x >= area.left && x <= area.right && y >= area.top && y <= area.bottom
                       ? (x * 37 + y * 11) & 255
                       : 0;
        });
        // The copy has to be taken before the whole image is blurred, or the limited blur would
        // start from blurred pixels.
        limited.CopyFrom(&full);
        BoxBlurGray8(&full, 4.5f);
        // A separate rectangle is handed over, so that area still names the case in the message.
        // Every pixel outside it is 0, and that is what makes a limited blur able to match the
        // whole one.
        VoRect written = area;
        BlurFlareWorkImage(limited, written, 4.5f);
        // The whole images are compared, so the limited blur must also reach every pixel that the
        // kernel spreads to beyond the area.
        EXPECT_TRUE(SameBytes(full, limited)) << area.left << "," << area.top;
    }
}

TEST(FlareParts, KeptRampsFollowTheirStops) {
    const PxRgba64 red(65535, 0, 0, 65535), green(0, 65535, 0, 65535), blue(0, 0, 65535, 65535);
    // The first entry is the first stop mixed by 1 / 65536 towards the next: (65535 65535) >> 16 = 65534
    // where the next is 0. The last entry is the last stop.
    const PxRgba64 nearRed(65534, 0, 0, 65535), nearBlue(0, 0, 65534, 65535);
    struct Case {
        const char* what;
        std::vector<std::pair<float, PxRgba64>> stops;
        bool kept;
        PxRgba64 first, last;
    };
    // The second row differs from the first only in its last colour, and the third only in the
    // order of its colours, so a match on part of the stops would return the wrong ramp. The first
    // row comes again later, when other ramps have been kept in between.
    const std::vector<Case> cases = {
        {"red to blue", {{0.0f, red}, {100.0f, blue}}, true, nearRed, blue},
        {"red to green", {{0.0f, red}, {100.0f, green}}, true, nearRed, green},
        {"blue to red", {{0.0f, blue}, {100.0f, red}}, true, nearBlue, red},
        {"red to blue again", {{0.0f, red}, {100.0f, blue}}, true, nearRed, blue},
        // What BuildRamp leaves unwritten stays as the list's ramp held it: nothing to keep.
        {"one stop", {{0.0f, red}}, false, red, red},
        {"first stop half way", {{50.0f, red}, {100.0f, blue}}, false, red, blue},
    };
    for (const Case& c : cases) {
        // A new list each round may land at the address of the one before, so ramps have to be
        // found by their stops and not by the list.
        VoColorPosList list;
        for (const auto& [pos, colour] : c.stops)
            list.push_back(VoColorPos(colour, pos));
        const auto ramp = KeptFlareRamp(list, 256);
        ASSERT_EQ(ramp != nullptr, c.kept) << c.what;
        // For the rows that keep nothing, first and last are not looked at.
        if (!ramp) continue;
        ASSERT_EQ(ramp->size(), 256u) << c.what;
        EXPECT_TRUE(ramp->front() == c.first) << c.what;
        EXPECT_TRUE(ramp->back() == c.last) << c.what;
    }
}

TEST(FlareParts, SameBytesAtEveryThreadCountAndAbort) {
    VoColorPosList ramp;
    ramp.push_back(VoColorPos(PxRgba64(65535, 65535, 65535, 65535), 0.0f));
    ramp.push_back(VoColorPos(PxRgba64(65535, 25700, 0, 65535), 100.0f));
    VoTypedImageAlphaByte mask(300, 200);
    // A disc of radius just under 50 around (150, 100) with the value 200. It gives the parts that
    // use the mask a shape with a definite edge.
    FillBytes(mask, [](int32_t x, int32_t y) {
        return (x - 150) * (x - 150) + (y - 100) * (y - 100) < 2500 ? 200 : 0;
    });
    ExpectSameBytesAtEveryThreadCount("flare parts", [&] {
        VoTypedImageRgbaBytes picture(300, 200);
        // The picture is made anew inside the function with a fixed seed, so each thread count
        // starts from the same pixels. The parts are drawn over one another, and their order is
        // part of the result.
        RandomRgba(picture, 7);
        DrawFlareStreaks(picture, &mask, 100, 50, 200, 150, ramp, 9, 6, 80, 0.3f, 4.0f, 1, false, true);
        DrawFlareRays(picture, &mask, 100, 50, 200, 150, ramp, 4, 30, 60, 40.0f, 25.0f, 25.0f, 2.0f, false,
                      true);
        DrawFlareGlow(picture, &mask, 100, 50, 200, 150, ramp, 60, 0.75f, true);
        DrawFlareRing(picture, &mask, 100, 50, 200, 150, ramp, 50, 5.0f, 3.0f, 0.15f, false);
        return RgbaBytesOf(picture);
    });

    // A ring too large to be drawn whole by one job is drawn and blurred in bands.
    ExpectSameBytesAtEveryThreadCount("large flare ring", [&] {
        VoTypedImageRgbaBytes picture(640, 640);
        RandomRgba(picture, 11);
        // With radius 280 and size 5 the ring ends 285 from the centre at 320, so it lies wholly
        // inside the 640 pixels and is not clipped.
        DrawFlareRing(picture, nullptr, 320, 320, 320, 320, ramp, 280, 5.0f, 3.0f, 0.5f, false);
        return RgbaBytesOf(picture);
    });

    // One thread from here to the end of the test, so that progress is reported in the same order
    // on every run. It stands after the thread count comparisons so as not to limit them.
    ScopedParallelThreads one(1);
    for (int64_t at : {1, 3, 20}) {
        // Made before the drawing it is meant to stop, and new in each round, as is the picture,
        // so one abort cannot affect the next. The three values try early and later moments.
        ProgressSpy spy(at);
        VoTypedImageRgbaBytes picture(200, 200);
        // The abort has to leave the routine as VoAbort and not end in a quiet return. What the
        // half drawn picture holds is not checked.
        EXPECT_THROW(DrawFlareStreaks(picture, nullptr, 100, 100, 100, 100, ramp, 5, 4, 50, 0.0f, 0.0f, 1,
                                      false, false),
                     VoAbort)
            << at;
    }
}

}  // namespace
