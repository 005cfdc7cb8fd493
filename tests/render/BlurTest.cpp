#include <gtest/gtest.h>

#include <algorithm>

#include "RenderTestImages.h"
#include "render/blur/BoxBlur.h"
#include "render/blur/StreakBlur.h"
#include "support/ParallelThreads.h"

namespace {

// The blur by its definition: the clamped (2r + 1)^2 window's integer mean, per channel.
VoTypedImageRgbaBytes DirectBoxBlur(const VoImage& src, int32_t r) {
    int32_t w = src.GetWidth(), h = src.GetHeight();
    VoTypedImageRgbaBytes out(w, h);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            uint64_t sum[4] = {};
            for (int32_t j = y - r; j <= y + r; ++j)
                for (int32_t i = x - r; i <= x + r; ++i) {
                    PxRgbaBytes p = GetRgba(src, std::clamp(i, 0, w - 1), std::clamp(j, 0, h - 1));
                    sum[0] += p.r, sum[1] += p.g, sum[2] += p.b, sum[3] += p.a;
                }
            uint64_t n = static_cast<uint64_t>(2 * r + 1) * (2 * r + 1);
            SetRgba(out, x, y, Rgba(sum[0] / n, sum[1] / n, sum[2] / n, sum[3] / n));
        }
    return out;
}

// How many places of the window [c - r, c + r] fall on index k once clamped to [0, n - 1].
uint64_t ClampedCount(int64_t c, int64_t r, int64_t k, int64_t n) {
    const int64_t lo = c - r, hi = c + r;
    if (k == 0) return lo > 0 ? 0 : static_cast<uint64_t>(std::min<int64_t>(hi, 0) - lo + 1);
    if (k == n - 1) return hi < n - 1 ? 0 : static_cast<uint64_t>(hi - std::max<int64_t>(lo, n - 1) + 1);
    return lo <= k && k <= hi ? 1 : 0;
}

}  // namespace

TEST(BoxBlurRgba8, WindowsFarWiderThanThePicture) {
    // Each pixel counts as often as the clamped window lands on it; radii past 2^20 are held there.
    struct Case {
        int32_t w, h;
        float radius;
        int64_t r;
    } cases[] = {{4, 3, 3000, 3000}, {5, 2, 70000, 70000}, {3, 3, 1048576, 1048576}, {2, 4, 3e9f, 1048576}};
    for (const Case& c : cases) {
        VoTypedImageRgbaBytes src(c.w, c.h), dst(c.w, c.h);
        RandomRgba(src, c.w * 7 + c.h);
        BoxBlurRgba8(&src, &dst, c.radius);
        const uint64_t count = static_cast<uint64_t>(2 * c.r + 1) * static_cast<uint64_t>(2 * c.r + 1);
        for (int32_t y = 0; y < c.h; ++y)
            for (int32_t x = 0; x < c.w; ++x) {
                uint64_t sum[4] = {};
                for (int32_t j = 0; j < c.h; ++j)
                    for (int32_t i = 0; i < c.w; ++i) {
                        const uint64_t times = ClampedCount(x, c.r, i, c.w) * ClampedCount(y, c.r, j, c.h);
                        const PxRgbaBytes p = GetRgba(src, i, j);
                        sum[0] += p.r * times, sum[1] += p.g * times, sum[2] += p.b * times,
                            sum[3] += p.a * times;
                    }
                const PxRgbaBytes got = GetRgba(dst, x, y);
                ASSERT_EQ(got.r, sum[0] / count) << c.radius << " at " << x << "," << y;
                ASSERT_EQ(got.g, sum[1] / count);
                ASSERT_EQ(got.b, sum[2] / count);
                ASSERT_EQ(got.a, sum[3] / count);
            }
    }
}

TEST(BoxBlurRgba8, WhiteImpulse) {
    VoTypedImageRgbaBytes src(9, 9), dst(9, 9);
    SetRgba(src, 4, 4, Rgba(255, 255, 255, 255));
    BoxBlurRgba8(&src, &dst, 1.0f);
    for (int32_t y = 0; y < 9; ++y)
        for (int32_t x = 0; x < 9; ++x) {
            uint8_t want = (std::abs(x - 4) <= 1 && std::abs(y - 4) <= 1) ? 28 : 0;
            PxRgbaBytes p = GetRgba(dst, x, y);
            ASSERT_EQ(p.r, want) << x << "," << y;
            ASSERT_EQ(p.a, want);
        }
}

TEST(BoxBlurRgba8, MatchesTheWindowMeanAtEverySize) {
    // Narrow and tiny images, radii far beyond their sizes included: the indices clamp.
    struct Case {
        int32_t w, h;
        float radius;
    } cases[] = {{17, 11, 1}, {17, 11, 3.7f}, {5, 40, 2}, {1, 1, 5}, {3, 2, 9}, {2, 9, 1}, {30, 3, 100}};
    for (const Case& c : cases) {
        VoTypedImageRgbaBytes src(c.w, c.h), dst(c.w, c.h);
        RandomRgba(src, c.w * 31 + c.h);
        BoxBlurRgba8(&src, &dst, c.radius);
        EXPECT_TRUE(SameBytes(dst, DirectBoxBlur(src, static_cast<int32_t>(c.radius))))
            << c.w << "x" << c.h << " r " << c.radius;
        BoxBlurRgba8(&src, &src, c.radius);  // in place gives the same
        EXPECT_TRUE(SameBytes(dst, src)) << c.w << "x" << c.h << " r " << c.radius;
    }
}

TEST(BoxBlur, UniformImagesStayUniform) {
    for (float radius : {0.0f, 1.0f, 50.0f, 4.0f}) {
        VoTypedImageRgbaBytes img(23, 7);
        FillRgba(img, Rgba(10, 200, 33, 128));
        VoTypedImageRgbaBytes copy(23, 7);
        copy.CopyFrom(&img);
        BoxBlurRgba8(&img, &img, radius);
        SoftenImageRgba8(&img, radius);
        EXPECT_TRUE(SameBytes(img, copy)) << radius;

        VoTypedImageAlphaByte mask(6, 19);
        FillBytes(mask, [](int32_t, int32_t) { return uint8_t(77); });
        BoxBlurGray8(&mask, radius);
        SoftenImageGray8(&mask, radius);
        for (int32_t y = 0; y < 19; ++y)
            for (int32_t x = 0; x < 6; ++x)
                ASSERT_EQ(GetByte(mask, x, y), 77);
    }
}

TEST(BoxBlur, RadiusBelowOneCopiesOrKeeps) {
    VoTypedImageRgbaBytes src(5, 5), dst(5, 5);
    RandomRgba(src, 3);
    BoxBlurRgba8(&src, &dst, 0.9f);
    EXPECT_TRUE(SameBytes(src, dst));

    VoTypedImageAlphaByte mask(5, 5);
    FillBytes(mask, [](int32_t x, int32_t y) { return uint8_t(x * 40 + y); });
    BoxBlurGray8(&mask, 0.9f);
    SoftenImageGray8(&mask, 1.0f);  // passes of 0.5 and 0.4: both 0
    for (int32_t y = 0; y < 5; ++y)
        for (int32_t x = 0; x < 5; ++x)
            ASSERT_EQ(GetByte(mask, x, y), x * 40 + y);

    VoTypedImageRgbaBytes keep(5, 5);
    keep.CopyFrom(&src);
    SoftenImageRgba8(&src, 1.0f);  // passes of 0.5 and 0.35
    EXPECT_TRUE(SameBytes(src, keep));
}

TEST(BoxBlurGray8, MatchesTheRgbaBlurOnOneChannel) {
    VoTypedImageAlphaByte mask(13, 8);
    VoTypedImageRgbaBytes rgba(13, 8), out(13, 8);
    FillBytes(mask, [](int32_t x, int32_t y) { return uint8_t((x * 57 + y * 91) & 255); });
    for (int32_t y = 0; y < 8; ++y)
        for (int32_t x = 0; x < 13; ++x) {
            uint8_t v = GetByte(mask, x, y);
            SetRgba(rgba, x, y, Rgba(v, v, v, v));
        }
    BoxBlurGray8(&mask, 2.5f);
    BoxBlurRgba8(&rgba, &out, 2.5f);
    for (int32_t y = 0; y < 8; ++y)
        for (int32_t x = 0; x < 13; ++x)
            ASSERT_EQ(GetByte(mask, x, y), GetRgba(out, x, y).r);
}

TEST(BoxBlur, AbortChecksAndSteps) {
    ScopedParallelThreads serial(1);  // the abort checks are counted on the calling thread
    {
        ProgressSpy spy;
        VoTypedImageRgbaBytes img(10, 6);
        BoxBlurRgba8(&img, &img, 2);
        EXPECT_EQ(spy.checks, (6 + 2 * 2) + 6);
        EXPECT_EQ(spy.steps, 0);
    }
    {
        ProgressSpy spy;
        VoTypedImageAlphaByte mask(10, 6);
        SoftenImageGray8(&mask, 4);
        EXPECT_EQ(spy.steps, 3);
    }
    {
        // Aborted at the check before output row 2: rows 0 and 1 are written, the rest untouched.
        VoTypedImageRgbaBytes src(4, 5), dst(4, 5);
        FillRgba(src, Rgba(9, 9, 9, 9));
        int64_t checksBeforeRow2 = 3 /*fed rows -1..1*/ + 2 /*rows 0, 1*/ + 1 /*fed row 2*/ + 1;
        ProgressSpy spy(checksBeforeRow2);
        EXPECT_THROW(BoxBlurRgba8(&src, &dst, 1), VoAbort);
        EXPECT_EQ(GetRgba(dst, 3, 1).r, 9);
        EXPECT_EQ(GetRgba(dst, 0, 2).r, 0);
    }
}

TEST(StreakBlurRgba8, WindowLengthFollowsTheNarrowedStep) {
    struct Case {
        float length;
        int32_t n;
    } cases[] = {{3, 3}, {4, 5}, {5, 5}, {8, 9}, {10, 10}};
    const int32_t w = 24;
    for (const Case& c : cases) {
        VoTypedImageRgbaBytes src(w, 1), dst(w, 1);
        for (int32_t x = 0; x < w; ++x)
            SetRgba(src, x, 0, Rgba(x * 10, 255 - x * 10, x, 255));
        StreakBlurRgba8(&src, &dst, VoFPoint2d(c.length, 0));
        for (int32_t x = 0; x < w; ++x) {
            int32_t from = std::max(0, x - (c.n - 1));
            int32_t sumR = 0, sumG = 0;
            for (int32_t i = from; i <= x; ++i)
                sumR += i * 10, sumG += 255 - i * 10;
            PxRgbaBytes p = GetRgba(dst, x, 0);
            ASSERT_EQ(p.r, sumR / (x - from + 1)) << c.length << " at " << x;
            ASSERT_EQ(p.g, sumG / (x - from + 1)) << c.length << " at " << x;
            ASSERT_EQ(p.a, 255);
        }
    }
}

TEST(StreakBlurRgba8, DirectionsAndAreas) {
    VoTypedImageRgbaBytes src(12, 9), dst(12, 9);
    RandomRgba(src, 11);
    FillRgba(dst, Rgba(1, 2, 3, 4));
    StreakBlurRgba8(&src, &dst, VoFPoint2d(0, 0));
    EXPECT_EQ(GetRgba(dst, 5, 5).b, 3);  // untouched

    // Leftward, length 2 (a power of two: three samples): each pixel averages itself and two to its right.
    StreakBlurRgba8(&src, &dst, VoFPoint2d(-2, 0));
    int32_t mean = (GetRgba(src, 4, 3).r + GetRgba(src, 5, 3).r + GetRgba(src, 6, 3).r) / 3;
    EXPECT_EQ(GetRgba(dst, 4, 3).r, mean);
    EXPECT_EQ(GetRgba(dst, 11, 0).r, GetRgba(src, 11, 0).r);

    // Downward: pass two averages each column's pixel with those above it.
    StreakBlurRgba8(&src, &dst, VoFPoint2d(0, 2));
    EXPECT_EQ(GetRgba(dst, 6, 4).g, (GetRgba(src, 6, 2).g + GetRgba(src, 6, 3).g + GetRgba(src, 6, 4).g) / 3);
    EXPECT_EQ(GetRgba(dst, 6, 0).g, GetRgba(src, 6, 0).g);

    // An area confines reads and writes; sides are clamped to the image.
    FillRgba(dst, Rgba(1, 2, 3, 4));
    VoRect area(-5, 2, 6, 100);
    StreakBlurRgba8(&src, &dst, VoFPoint2d(3, 0), &area);
    EXPECT_EQ(GetRgba(dst, 7, 4).b, 3);
    EXPECT_EQ(GetRgba(dst, 3, 1).b, 3);
    EXPECT_EQ(GetRgba(dst, 0, 8).r, GetRgba(src, 0, 8).r);
    VoRect outside(50, 50, 60, 60);
    StreakBlurRgba8(&src, &dst, VoFPoint2d(3, 1), &outside);

    // A huge direction keeps its window bounded by the area.
    StreakBlurRgba8(&src, &dst, VoFPoint2d(1e9f, 1e9f));
}

TEST(StreakBlurRgba8, ProgressAndAbortPerRay) {
    ScopedParallelThreads serial(1);  // the abort checks are counted on the calling thread
    VoTypedImageRgbaBytes src(20, 31), dst(20, 31);
    ProgressSpy spy;
    StreakBlurRgba8(&src, &dst, VoFPoint2d(3, 2));
    EXPECT_EQ(spy.checks, 31 + 20);
    EXPECT_EQ(spy.steps, 3 /*rows 0, 15, 30*/ + 20);
}
