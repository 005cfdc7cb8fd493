#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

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

// The streak by its serial walk: rays from each row's start side top to bottom, then (with a vertical
// part) from each column's start side left to right, each writing every pixel it passes, so the last
// write wins.
void SerialStreak(const VoImage& src, VoImage& dst, VoFPoint2d d, const VoRect* area) {
    VoRect a(0, 0, src.GetWidth() - 1, src.GetHeight() - 1);
    if (area)
        a = VoRect(std::max(area->left, 0), std::max(area->top, 0), std::min(area->right, dst.GetWidth() - 1),
                   std::min(area->bottom, dst.GetHeight() - 1));
    if (a.IsEmpty() || (d.x == 0 && d.y == 0)) return;
    VoTypedImageRgbaBytes in(src.GetWidth(), src.GetHeight());
    in.CopyFrom(&src);
    const float s = 1.0f / d.Length(), sx = s * d.x, sy = s * d.y;
    const int64_t longest = int64_t(a.right - a.left + 1) + (a.bottom - a.top + 1) + 2;
    const int64_t window = std::clamp<int64_t>(static_cast<int64_t>(1.0 / double(s) + 1.0), 1, longest);
    auto ray = [&](float px, float py) {
        std::vector<PxRgbaBytes> seen;
        while (a.left <= px && px <= a.right && a.top <= py && py <= a.bottom) {
            const int32_t x = static_cast<int32_t>(px), y = static_cast<int32_t>(py);
            seen.push_back(GetRgba(in, x, y));
            const size_t from = seen.size() > size_t(window) ? seen.size() - size_t(window) : 0;
            float sum[4] = {};
            for (size_t i = from; i < seen.size(); ++i)
                sum[0] += seen[i].r, sum[1] += seen[i].g, sum[2] += seen[i].b, sum[3] += seen[i].a;
            const float held = static_cast<float>(seen.size() - from);
            SetRgba(dst, x, y,
                    Rgba(uint8_t(sum[0] / held), uint8_t(sum[1] / held), uint8_t(sum[2] / held),
                         uint8_t(sum[3] / held)));
            px += sx, py += sy;
        }
    };
    const float startX = float(d.x < 0 ? a.right : a.left), startY = float(d.y < 0 ? a.bottom : a.top);
    for (int32_t y = a.top; y <= a.bottom; ++y)
        ray(startX, float(y));
    if (d.y != 0)
        for (int32_t x = a.left; x <= a.right; ++x)
            ray(float(x), startY);
}

// The abort checks soften(image) makes on one thread (where they are counted) over a w x h Image.
template <class Image, class Soften>
int64_t ChecksOf(int32_t w, int32_t h, Soften soften) {
    ScopedParallelThreads serial(1);
    Image image(w, h);
    ProgressSpy spy;
    soften(image);
    return spy.checks;
}

}  // namespace

TEST(BoxBlurRgba8, WindowsFarWiderThanThePicture) {
    // Each pixel counts as often as the clamped window lands on it; radii past 2^20 are held there. A
    // window of more rows than 16-bit sums of bytes can hold is taken in parts.
    struct Case {
        int32_t w, h;
        float radius;
        int64_t r;
    } cases[] = {{4, 3, 3000, 3000},
                 {5, 2, 70000, 70000},
                 {3, 3, 1048576, 1048576},
                 {2, 4, 3e9f, 1048576},
                 {3, 700, 300, 300}};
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
    // Narrow and tiny images, radii far beyond their sizes included: the indices clamp. Rows long against
    // the window take their middle stretch from running sums, each channel's apart.
    struct Case {
        int32_t w, h;
        float radius;
    } cases[] = {{17, 11, 1},  {17, 11, 3.7f}, {5, 40, 2},     {1, 1, 5},    {3, 2, 9},   {2, 9, 1},
                 {30, 3, 100}, {260, 7, 1},    {700, 5, 2.5f}, {1500, 3, 4}, {300, 5, 20}};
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

TEST(BoxBlurRgba8, WindowSumsNextToAWholeQuotient) {
    // Every window holding the middle pixel sums to 255 n - 1 in red (one 254 among 255s) and to 1 in
    // blue (one 1 among 0s), next to a quotient's edge, where a divide by multiplying is first to go
    // wrong: red 254 there and 255 elsewhere, blue 0 everywhere. The windows of 49 to 361201 pixels cover
    // the multipliers long rows take, those past 65536 pixels (radius 128 on) too many for a float's.
    for (const int32_t r : {3, 20, 41, 63, 100, 127, 128, 167, 300}) {
        const int32_t w = 2 * r + 1 + 80, h = 2 * r + 5, mx = w / 2, my = h / 2;
        VoTypedImageRgbaBytes src(w, h), dst(w, h);
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x) {
                const bool middle = x == mx && y == my;
                SetRgba(src, x, y, Rgba(middle ? 254 : 255, 128, middle ? 1 : 0, 255));
            }
        BoxBlurRgba8(&src, &dst, static_cast<float>(r));
        int32_t wrong = 0;
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x) {
                const PxRgbaBytes p = GetRgba(dst, x, y);
                const bool holds = std::abs(x - mx) <= r && std::abs(y - my) <= r;
                wrong += p.r != (holds ? 254 : 255) || p.b != 0 || p.g != 128;
            }
        EXPECT_EQ(wrong, 0) << "r " << r;
    }
}

TEST(BoxBlurRgba8, TallPicturesInBandsAWindowHigh) {
    // Large pictures and wide windows run in bands as high as the window (or a 32nd of the picture),
    // each band taking in the rows above its first: the window means all the same, at every thread count.
    // The means come from clamped running sums, down the columns and then along the rows.
    struct Case {
        int32_t w, h;
        float radius;
    } cases[] = {{300, 3300, 40}, {200, 5000, 300}, {1000, 1200, 20}};
    for (const Case& c : cases) {
        VoTypedImageRgbaBytes src(c.w, c.h);
        RandomRgba(src, c.w + 3 * c.h);
        const int64_t r = static_cast<int64_t>(c.radius), w = c.w, h = c.h;
        // The sum over the clamped window [at - r, at + r] of n values, from their running sums.
        auto windowSum = [r](int64_t at, int64_t n, const std::vector<uint64_t>& prefix, uint64_t first,
                             uint64_t last) {
            const int64_t lo = at - r, hi = at + r;
            uint64_t sum = prefix[static_cast<size_t>(std::min(hi, n - 1) + 1)] -
                           prefix[static_cast<size_t>(std::max<int64_t>(lo, 0))];
            if (lo < 0) sum += static_cast<uint64_t>(-lo) * first;
            if (hi > n - 1) sum += static_cast<uint64_t>(hi - (n - 1)) * last;
            return sum;
        };
        std::vector<uint64_t> columns(static_cast<size_t>(w * h * 4));
        std::vector<uint64_t> prefix;
        for (int64_t x = 0; x < w; ++x)
            for (int ch = 0; ch < 4; ++ch) {
                auto at = [&](int64_t y) {
                    const PxRgbaBytes p = GetRgba(src, static_cast<int32_t>(x), static_cast<int32_t>(y));
                    return uint64_t{ch == 0 ? p.r : ch == 1 ? p.g : ch == 2 ? p.b : p.a};
                };
                prefix.assign(static_cast<size_t>(h + 1), 0);
                for (int64_t y = 0; y < h; ++y)
                    prefix[static_cast<size_t>(y + 1)] = prefix[static_cast<size_t>(y)] + at(y);
                for (int64_t y = 0; y < h; ++y)
                    columns[static_cast<size_t>((y * w + x) * 4 + ch)] =
                        windowSum(y, h, prefix, at(0), at(h - 1));
            }
        VoTypedImageRgbaBytes want(c.w, c.h);
        const uint64_t count = static_cast<uint64_t>(2 * r + 1) * static_cast<uint64_t>(2 * r + 1);
        std::vector<uint64_t> means(static_cast<size_t>(w * 4));
        for (int64_t y = 0; y < h; ++y) {
            for (int ch = 0; ch < 4; ++ch) {
                auto at = [&](int64_t x) { return columns[static_cast<size_t>((y * w + x) * 4 + ch)]; };
                prefix.assign(static_cast<size_t>(w + 1), 0);
                for (int64_t x = 0; x < w; ++x)
                    prefix[static_cast<size_t>(x + 1)] = prefix[static_cast<size_t>(x)] + at(x);
                for (int64_t x = 0; x < w; ++x)
                    means[static_cast<size_t>(x * 4 + ch)] =
                        windowSum(x, w, prefix, at(0), at(w - 1)) / count;
            }
            for (int64_t x = 0; x < w; ++x) {
                const uint64_t* m = &means[static_cast<size_t>(x * 4)];
                SetRgba(want, static_cast<int32_t>(x), static_cast<int32_t>(y), Rgba(m[0], m[1], m[2], m[3]));
            }
        }
        for (int32_t threads : {1, 3, 0}) {
            ScopedParallelThreads use(threads);
            VoTypedImageRgbaBytes dst(c.w, c.h);
            BoxBlurRgba8(&src, &dst, c.radius);
            EXPECT_TRUE(SameBytes(dst, want)) << c.w << "x" << c.h << " r " << c.radius << ", " << threads;
        }
    }
}

// Each row is handed on once, holding its blur, on whichever thread made it; radius 0 hands on the copy.
// A tall picture takes many bands. The rows-only form hands on the same rows and writes no image: the
// source keeps its bytes (radius 0 hands on the source's own rows).
TEST(BoxBlurRgba8, HandsOnEachRowOnceItHoldsItsBlur) {
    struct Case {
        int32_t w, h;
        float radius;
    } cases[] = {{17, 11, 2}, {64, 600, 3.5f}, {9, 300, 0.5f}, {1, 1, 4}};
    for (const bool rowsOnly : {false, true})
        for (const Case& c : cases) {
            SCOPED_TRACE(rowsOnly ? "rows only" : "into an image");
            VoTypedImageRgbaBytes src(c.w, c.h), dst(c.w, c.h);
            RandomRgba(src, c.w * 7 + c.h);
            const VoSmartPtr<VoImage> before(src.Clone(true));
            const VoTypedImageRgbaBytes want = DirectBoxBlur(src, static_cast<int32_t>(c.radius));
            std::mutex lock;
            std::vector<int32_t> calls(static_cast<size_t>(c.h), 0);
            std::vector<int32_t> wrong;
            const auto check = [&](int32_t y, const uint8_t* row) {
                const bool same = std::equal(row, row + size_t{4} * c.w, want.Row(y));
                std::lock_guard<std::mutex> hold(lock);
                ++calls.at(static_cast<size_t>(y));
                if (!same) wrong.push_back(y);
            };
            if (rowsOnly)
                BoxBlurRgba8Rows(&src, c.radius, check);
            else
                BoxBlurRgba8Then(&src, &dst, c.radius, check);
            EXPECT_EQ(calls, std::vector<int32_t>(static_cast<size_t>(c.h), 1)) << c.w << "x" << c.h;
            EXPECT_TRUE(wrong.empty()) << c.w << "x" << c.h << " first wrong row " << wrong.front();
            if (rowsOnly)
                EXPECT_TRUE(SameBytes(src, *before)) << c.w << "x" << c.h;
            else
                EXPECT_TRUE(SameBytes(dst, want)) << c.w << "x" << c.h << " r " << c.radius;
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
    // Full bytes over a window of far more rows than 16-bit sums of them can hold.
    VoTypedImageAlphaByte tall(5, 900);
    FillBytes(tall, [](int32_t, int32_t) { return uint8_t(255); });
    BoxBlurGray8(&tall, 400.0f);
    for (int32_t y = 0; y < 900; ++y)
        for (int32_t x = 0; x < 5; ++x)
            ASSERT_EQ(GetByte(tall, x, y), 255) << x << "," << y;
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
    for (const int32_t w : {13, 401}) {
        VoTypedImageAlphaByte mask(w, 8);
        VoTypedImageRgbaBytes rgba(w, 8), out(w, 8);
        FillBytes(mask, [](int32_t x, int32_t y) { return uint8_t((x * 57 + y * 91) & 255); });
        for (int32_t y = 0; y < 8; ++y)
            for (int32_t x = 0; x < w; ++x) {
                uint8_t v = GetByte(mask, x, y);
                SetRgba(rgba, x, y, Rgba(v, v, v, v));
            }
        BoxBlurGray8(&mask, 2.5f);
        BoxBlurRgba8(&rgba, &out, 2.5f);
        for (int32_t y = 0; y < 8; ++y)
            for (int32_t x = 0; x < w; ++x)
                ASSERT_EQ(GetByte(mask, x, y), GetRgba(out, x, y).r) << w << ": " << x << "," << y;
    }
}

// Through a work mask of its size the softening is both passes by their definition, the second radius 0
// among them (the first pass alone comes back); a work of another size is not taken. The steps and checks
// are those of the passes in place.
TEST(BoxBlurGray8, SofteningThroughAWorkMask) {
    const int32_t w = 13, h = 9;
    auto value = [](int32_t x, int32_t y) { return uint8_t((x * 57 + y * 91 + x * y * 13) & 255); };
    // One pass by its definition over the bytes, rows of w.
    auto pass = [&](const std::vector<uint8_t>& in, int32_t r) {
        std::vector<uint8_t> out(in.size());
        const uint64_t n = static_cast<uint64_t>(2 * r + 1) * (2 * r + 1);
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x) {
                uint64_t sum = 0;
                for (int32_t j = y - r; j <= y + r; ++j)
                    for (int32_t i = x - r; i <= x + r; ++i)
                        sum += in[static_cast<size_t>(std::clamp(j, 0, h - 1) * w + std::clamp(i, 0, w - 1))];
                out[static_cast<size_t>(y * w + x)] = static_cast<uint8_t>(sum / n);
            }
        return out;
    };
    for (const float radius : {2.2f, 2.5f, 6.0f, 1.0f, 11.0f}) {
        std::vector<uint8_t> expected(static_cast<size_t>(w * h));
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x)
                expected[static_cast<size_t>(y * w + x)] = value(x, y);
        for (const int32_t r : {static_cast<int32_t>(radius * 0.5f), static_cast<int32_t>(radius * 0.4f)})
            if (r > 0) expected = pass(expected, r);
        for (const int32_t workWidth : {w, w + 1}) {
            VoTypedImageAlphaByte mask(w, h), work(workWidth, h);
            FillBytes(mask, value);
            ProgressSpy spy;
            SoftenImageGray8(&mask, radius, work);
            EXPECT_EQ(spy.steps, 3);
            for (int32_t y = 0; y < h; ++y)
                for (int32_t x = 0; x < w; ++x)
                    ASSERT_EQ(GetByte(mask, x, y), expected[static_cast<size_t>(y * w + x)])
                        << radius << " " << workWidth << ": " << x << "," << y;
        }
        VoTypedImageAlphaByte work(w, h);
        EXPECT_EQ(ChecksOf<VoTypedImageAlphaByte>(w, h, [&](auto& m) { SoftenImageGray8(&m, radius, work); }),
                  ChecksOf<VoTypedImageAlphaByte>(w, h, [&](auto& m) { SoftenImageGray8(&m, radius); }))
            << radius;
    }
}

// The four-byte softening through a work image of its kind and size is both passes by their definition
// on each channel alone, a pass of radius 0 among them (the first alone, or none, comes back); a work of
// another size is not taken. One step, and the checks of the passes in place.
TEST(BoxBlur, SofteningThroughAWorkImage) {
    const int32_t w = 11, h = 8;
    auto value = [](int32_t x, int32_t y, int32_t c) {
        return uint8_t((x * 57 + y * 91 + x * y * 13 + c * 71) & 255);
    };
    auto pass = [&](const std::vector<uint8_t>& in, int32_t r) {
        std::vector<uint8_t> out(in.size());
        const uint64_t n = static_cast<uint64_t>(2 * r + 1) * (2 * r + 1);
        for (int32_t c = 0; c < 4; ++c)
            for (int32_t y = 0; y < h; ++y)
                for (int32_t x = 0; x < w; ++x) {
                    uint64_t sum = 0;
                    for (int32_t j = y - r; j <= y + r; ++j)
                        for (int32_t i = x - r; i <= x + r; ++i)
                            sum += in[static_cast<size_t>(
                                (std::clamp(j, 0, h - 1) * w + std::clamp(i, 0, w - 1)) * 4 + c)];
                    out[static_cast<size_t>((y * w + x) * 4 + c)] = static_cast<uint8_t>(sum / n);
                }
        return out;
    };
    auto fill = [&](VoTypedImageRgbaBytes& image) {
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x)
                SetRgba(image, x, y, Rgba(value(x, y, 0), value(x, y, 1), value(x, y, 2), value(x, y, 3)));
    };
    for (const float radius : {2.2f, 6.0f, 1.0f, 9.0f}) {
        std::vector<uint8_t> expected(static_cast<size_t>(w * h * 4));
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x)
                for (int32_t c = 0; c < 4; ++c)
                    expected[static_cast<size_t>((y * w + x) * 4 + c)] = value(x, y, c);
        for (const int32_t r : {static_cast<int32_t>(radius * 0.5f), static_cast<int32_t>(radius * 0.35f)})
            if (r > 0) expected = pass(expected, r);
        for (const int32_t workWidth : {w, w + 1}) {
            VoTypedImageRgbaBytes image(w, h), work(workWidth, h);
            fill(image);
            ProgressSpy spy;
            SoftenImageRgba8(&image, radius, work);
            EXPECT_EQ(spy.steps, 1);
            for (int32_t y = 0; y < h; ++y)
                for (int32_t x = 0; x < w; ++x) {
                    const PxRgbaBytes p = GetRgba(image, x, y);
                    const uint8_t* want = &expected[static_cast<size_t>((y * w + x) * 4)];
                    ASSERT_EQ(p, Rgba(want[0], want[1], want[2], want[3]))
                        << radius << " " << workWidth << ": " << x << "," << y;
                }
        }
        VoTypedImageRgbaBytes work(w, h);
        EXPECT_EQ(ChecksOf<VoTypedImageRgbaBytes>(w, h, [&](auto& m) { SoftenImageRgba8(&m, radius, work); }),
                  ChecksOf<VoTypedImageRgbaBytes>(w, h, [&](auto& m) { SoftenImageRgba8(&m, radius); }))
            << radius;
    }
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

// Rays cross rows and pass some pixels twice (diagonals) or several times (crossing rays); whichever
// threads run them, each pixel ends with the serial walk's last write.
TEST(StreakBlurRgba8, SameAsTheSerialWalkAtEveryThreadCount) {
    struct Size {
        int32_t w, h;
    } sizes[] = {{333, 203}, {1, 3001}, {3001, 1}, {97, 131}};
    const VoFPoint2d directions[] = {{3, 2},  {-40, 25}, {0.3f, -7}, {1, 1},   {-1, -1},
                                     {-2, 0}, {0, 3},    {7, -0.5f}, {-5, -60}};
    for (const Size& z : sizes) {
        VoTypedImageRgbaBytes src(z.w, z.h);
        RandomRgba(src, z.w * 3 + z.h);
        const VoRect inner(z.w / 5, z.h / 4, z.w - 1 - z.w / 7, z.h - 1 - z.h / 6);
        const VoRect past(-9, 2, z.w + 40, z.h + 40);
        for (const VoFPoint2d& d : directions)
            for (const VoRect* area : {static_cast<const VoRect*>(nullptr), &inner, &past}) {
                VoTypedImageRgbaBytes want(z.w, z.h);
                FillRgba(want, Rgba(1, 2, 3, 4));
                SerialStreak(src, want, d, area);
                for (int32_t threads : kParallelThreadCounts) {
                    ScopedParallelThreads use(threads);
                    VoTypedImageRgbaBytes got(z.w, z.h);
                    FillRgba(got, Rgba(1, 2, 3, 4));
                    StreakBlurRgba8(&src, &got, d, area);
                    ASSERT_TRUE(SameBytes(got, want))
                        << z.w << "x" << z.h << " (" << d.x << ", " << d.y << ") "
                        << (area ? "area" : "whole") << ", " << threads << " threads";
                }
            }
    }
}

// In place, into a smaller picture, and into a kind that converts (written through its accessors).
TEST(StreakBlurRgba8, InPlaceSmallerAndOtherKindsAsTheSerialWalk) {
    VoTypedImageRgbaBytes src(211, 157);
    RandomRgba(src, 8);
    const VoFPoint2d d(-6, 9);
    for (int32_t threads : kParallelThreadCounts) {
        ScopedParallelThreads use(threads);
        VoTypedImageRgbaBytes inPlace(211, 157), want(211, 157);
        inPlace.CopyFrom(&src);
        want.CopyFrom(&src);
        StreakBlurRgba8(&inPlace, &inPlace, d);
        SerialStreak(src, want, d, nullptr);
        EXPECT_TRUE(SameBytes(inPlace, want)) << threads << " threads";

        VoTypedImageRgbaBytes small(150, 100), smallWant(150, 100);
        StreakBlurRgba8(&src, &small, d);
        SerialStreak(src, smallWant, d, nullptr);
        EXPECT_TRUE(SameBytes(small, smallWant)) << threads << " threads";

        VoTypedImageRgbBytes rgb(211, 157), rgbWant(211, 157);
        StreakBlurRgba8(&src, &rgb, d);
        SerialStreak(src, rgbWant, d, nullptr);
        EXPECT_TRUE(SameBytes(rgb, rgbWant)) << threads << " threads";
    }
}

// A length past the float range once gave a zero step and rays that never ended: the streak is then
// as long as the area allows, each pixel the mean of itself and all before it.
TEST(StreakBlurRgba8, DirectionsPastTheFloatRangeEnd) {
    VoTypedImageRgbaBytes src(9, 1), dst(9, 1);
    for (int32_t x = 0; x < 9; ++x)
        SetRgba(src, x, 0, Rgba(x * 20, 0, 0, 255));
    StreakBlurRgba8(&src, &dst, VoFPoint2d(1e20f, 0));
    for (int32_t x = 0; x < 9; ++x)
        EXPECT_EQ(GetRgba(dst, x, 0).r, x * 10) << x;  // 20 * (0 + .. + x) / (x + 1)
    StreakBlurRgba8(&src, &dst, VoFPoint2d(-3e38f, 3e38f));
    StreakBlurRgba8(&src, &dst, VoFPoint2d(INFINITY, 1));
}

// Cancelled from the calling thread's check half-way through the rays: the blur stops with VoAbort, and
// no ray still writes once it has arrived.
TEST(StreakBlurRgba8, AbortHalfWayLeavesNoRayRunning) {
    ScopedParallelThreads use(7);
    VoTypedImageRgbaBytes src(900, 400), dst(900, 400);
    RandomRgba(src, 4);
    // Only the calling thread checks, and on a busy machine the workers may take all but its first band:
    // the first check is the only one sure to come.
    ProgressSpy spy(1);
    EXPECT_THROW(StreakBlurRgba8(&src, &dst, VoFPoint2d(-30, 12)), VoAbort);
    VoTypedImageRgbaBytes afterAbort(900, 400);
    afterAbort.CopyFrom(&dst);
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_TRUE(SameBytes(dst, afterAbort));
}
