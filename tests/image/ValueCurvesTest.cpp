#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "core/geometry/VoDSegment.h"
#include "core/geometry/VoRect.h"
#include "core/parallel/VoParallel.h"
#include "image/pixels/PxNumeric.h"
#include "image/utilities/ValueCurves.h"
#include "tests/image/MaskArt.h"

namespace {

TEST(ValueCurves, ScaleByKind) {
    VoSmartPtr<VoImage> mask = MaskOf(3, 1, 0);
    SetMaskByte(*mask, 1, 0, 100);
    SetMaskByte(*mask, 2, 0, 200);
    ScaleImageValues(*mask, 2.0, nullptr);
    EXPECT_EQ(MaskByte(*mask, 0, 0), 0);
    EXPECT_EQ(MaskByte(*mask, 1, 0), 200);
    EXPECT_EQ(MaskByte(*mask, 2, 0), 255);

    VoSmartPtr<VoImage> rgba(new VoTypedImageRgbaBytes(2, 1));
    const PxRgbaBytes p(100, 130, 7, 99);
    rgba->SetPixelRgbaBytes(&p, 0, 0);
    rgba->SetPixelRgbaBytes(&p, 1, 0);
    const VoRect first(-3, -3, 0, 0);
    ScaleImageValues(*rgba, 2.0, &first);
    PxRgbaBytes q;
    rgba->GetPixelRgbaBytes(&q, 0, 0);
    EXPECT_EQ(q, PxRgbaBytes(200, 255, 14, 99)) << "alpha kept";
    rgba->GetPixelRgbaBytes(&q, 1, 0);
    EXPECT_EQ(q, p) << "outside the rectangle";

    VoSmartPtr<VoImage> deep(new VoTypedImageRgba64(1, 1));
    const PxRgba64 c(40000, 1000, 0, 123);
    deep->SetPixelRgba64(&c, 0, 0);
    ScaleImageValues(*deep, 2.0, nullptr);
    PxRgba64 d;
    deep->GetPixelRgba64(&d, 0, 0);
    EXPECT_EQ(d, PxRgba64(65535, 2000, 0, 123));
}

TEST(ValueCurves, NonFiniteAndNegativeFactorsStayInRange) {
    for (double f : {-2.0, std::numeric_limits<double>::infinity(), std::nan("")}) {
        VoSmartPtr<VoImage> mask = MaskOf(1, 1, 100);
        ScaleImageValues(*mask, f, nullptr);
        EXPECT_EQ(MaskByte(*mask, 0, 0), 0) << f;
        VoSmartPtr<VoImage> deep(new VoTypedImageRgba64(1, 1));
        const PxRgba64 c(100, 100, 100, 100);
        deep->SetPixelRgba64(&c, 0, 0);
        ScaleImageValues(*deep, f, nullptr);
        PxRgba64 d;
        deep->GetPixelRgba64(&d, 0, 0);
        EXPECT_EQ(d, PxRgba64(0, 0, 0, 100)) << f;
    }
}

TEST(ValueCurves, ContrastTable) {
    struct Case {
        float amount;
        int index, entry;
    } cases[] = {{1.0f, 1, 22},    {1.0f, 128, 222},  {1.0f, 255, 255}, {-0.5f, 0, 0},    {-0.5f, 5, 0},
                 {-0.5f, 128, 23}, {-0.5f, 255, 227}, {0.5f, 128, 192}, {5.0f, 255, 255}, {1.0f, 0, 0}};
    for (const Case& c : cases) {
        int table[256];
        BuildContrastCurve(c.amount, table);
        EXPECT_EQ(table[c.index], c.entry) << c.amount << " at " << c.index;
    }
    VoSmartPtr<VoImage> mask = MaskOf(1, 1, 128);
    ApplyContrastCurve(*mask, 0.0f);
    EXPECT_EQ(MaskByte(*mask, 0, 0), 128);
    ApplyContrastCurve(*mask, 1.0f);
    EXPECT_EQ(MaskByte(*mask, 0, 0), 222);
    VoSmartPtr<VoImage> rgba(new VoTypedImageRgbaBytes(1, 1));
    const PxRgbaBytes p(128, 128, 0, 77);
    rgba->SetPixelRgbaBytes(&p, 0, 0);
    ApplyContrastCurve(*rgba, -0.5f);
    PxRgbaBytes q;
    rgba->GetPixelRgbaBytes(&q, 0, 0);
    EXPECT_EQ(q, PxRgbaBytes(23, 23, 0, 77));
}

TEST(ValueCurves, FadeToFull) {
    struct Case {
        float t;
        uint8_t in, out;
    } cases[] = {{0.5f, 0, 127}, {0.5f, 100, 177}, {0.5f, 255, 255}, {0.0f, 33, 33}, {1.0f, 0, 255}};
    for (const Case& c : cases) {
        VoSmartPtr<VoImage> mask = MaskOf(2, 2, c.in);
        FadeMaskToFull(*mask, c.t);
        EXPECT_EQ(MaskByte(*mask, 1, 1), c.out) << c.t << " " << int(c.in);
    }
}

TEST(ValueCurves, FadeAlongSegment) {
    VoSmartPtr<VoImage> mask = MaskOf(200, 10, 255);
    FadeMaskAlongSegment(*mask, VoDSegment(VoDPoint2d(10, 5), VoDPoint2d(110, 5)));
    const struct {
        int32_t x;
        uint8_t v;
    } columns[] = {{0, 0}, {10, 0}, {11, 2}, {60, 127}, {109, 252}, {110, 255}, {199, 255}};
    for (int32_t y : {0, 9})
        for (const auto& c : columns)
            EXPECT_EQ(MaskByte(*mask, c.x, y), c.v) << c.x << "," << y;

    // Both ends in one pixel: no direction, the mask becomes 0.
    mask = MaskOf(4, 4, 255);
    FadeMaskAlongSegment(*mask, VoDSegment(VoDPoint2d(1.2, 1.2), VoDPoint2d(1.7, 1.9)));
    EXPECT_EQ(MaskByte(*mask, 1, 1), 0);
    EXPECT_EQ(MaskByte(*mask, 3, 3), 0);

    // Ends far away or not finite end in bounded time and keep the values defined.
    mask = MaskOf(4, 4, 255);
    FadeMaskAlongSegment(*mask, VoDSegment(VoDPoint2d(-1e300, 2), VoDPoint2d(std::nan(""), 2)));
    EXPECT_LE(MaskByte(*mask, 0, 0), 255);
}

// The fade as one walk: along the segment in half pixels, a line of the step's value each way across it,
// each over the last; beyond the end lines of 255 as long as one reaches the mask; then the mask times
// the ramp.
std::vector<uint8_t> RampByOneWalk(int32_t w, int32_t h, VoDPoint2d s, VoDPoint2d e) {
    std::vector<uint8_t> ramp(static_cast<size_t>(w * h), 0);
    const int32_t ax = static_cast<int32_t>(s.x), ay = static_cast<int32_t>(s.y);
    const double dx = static_cast<int32_t>(e.x) - ax, dy = static_cast<int32_t>(e.y) - ay;
    const float length = static_cast<float>(static_cast<int32_t>(std::sqrt(dx * dx + dy * dy)));
    VoFPoint2d step(static_cast<float>(dx), static_cast<float>(dy));
    const float n = step.Length();
    if (n > 0.0f) {
        step = VoFPoint2d(step.x / n * 0.5f, step.y / n * 0.5f);
        VoFPoint2d across[2];
        step.Perpendicular(across[0], true);
        step.Perpendicular(across[1], false);
        auto line = [&](double px, double py, uint8_t v) {
            bool any = false;
            for (const VoFPoint2d& c : across)
                for (double x = px, y = py; x >= -w && x < 2.0 * w && y >= -h && y < 2.0 * h;
                     x += c.x, y += c.y)
                    if (x >= 0 && x < w && y >= 0 && y < h) {
                        ramp[static_cast<size_t>(static_cast<int32_t>(y) * w + static_cast<int32_t>(x))] = v;
                        any = true;
                    }
            return any;
        };
        double px = ax, py = ay;
        for (float t = 0.0f; t < length; t += 0.5f) {
            px += step.x;
            py += step.y;
            line(px, py, static_cast<uint8_t>(static_cast<int32_t>(t / length * 255.0f)));
        }
        do {
            px += step.x;
            py += step.y;
        } while (line(px, py, 255));
    }
    return ramp;
}

std::vector<uint8_t> FadedByOneWalk(int32_t w, int32_t h, uint8_t level, VoDPoint2d s, VoDPoint2d e) {
    const std::vector<uint8_t> ramp = RampByOneWalk(w, h, s, e);
    std::vector<uint8_t> out(ramp.size());
    for (size_t i = 0; i < ramp.size(); ++i)
        out[i] = static_cast<uint8_t>(
            std::clamp(static_cast<int32_t>(static_cast<float>(ramp[i]) * (1.0f / 255.0f) * level), 0, 255));
    return out;
}

// Painted on all cores, crosses in any order: the same bytes as the one walk, for segments in every
// direction, inside, across and beyond the mask, long enough to span several batches of crosses; and
// for parts of the mask faded alone, and the ramp alone painted over such parts.
TEST(ValueCurves, FadeAlongSegmentAsOneWalk) {
    const struct {
        int32_t w, h;
        uint8_t level;
        VoDPoint2d s, e;
    } cases[] = {
        {300, 200, 255, {20.3, 30.7}, {280.9, 170.2}},        // down right, inside
        {300, 200, 200, {280.0, 20.0}, {15.5, 190.5}},        // down left
        {300, 200, 255, {150.0, 190.0}, {150.0, 5.0}},        // straight up
        {300, 200, 90, {-120.0, 80.0}, {420.0, 130.0}},       // both ends outside
        {300, 200, 255, {50.0, 50.0}, {53.0, 49.0}},          // short: the tail does the most
        {257, 131, 255, {-500.0, -300.0}, {-450.0, -280.0}},  // far outside, pointing in
        {3000, 40, 255, {10.0, 20.0}, {2990.0, 21.0}},        // thousands of crosses, more than a batch
        {64, 900, 180, {30.0, 890.0}, {31.0, 2.0}},
        {400, 60, 255, {-100000.0, 20.0}, {100000.0, 21.0}},  // lines across it all but upright
    };
    for (int32_t threads : {1, 0}) {
        SetParallelThreads(threads);
        for (const auto& c : cases) {
            VoSmartPtr<VoImage> mask = MaskOf(c.w, c.h, c.level);
            FadeMaskAlongSegment(*mask, VoDSegment(c.s, c.e));
            const std::vector<uint8_t> want = FadedByOneWalk(c.w, c.h, c.level, c.s, c.e);
            const std::vector<uint8_t> ramp = RampByOneWalk(c.w, c.h, c.s, c.e);
            // The bytes of image, placed at r's corner, that differ from those of the whole w x h one.
            auto wrongIn = [&](const VoImage& image, const VoRect& r, const std::vector<uint8_t>& whole) {
                int32_t wrong = 0;
                for (int32_t y = 0; y < image.GetHeight(); ++y)
                    for (int32_t x = 0; x < image.GetWidth(); ++x)
                        wrong += MaskByte(image, x, y) !=
                                 whole[static_cast<size_t>((y + r.top) * c.w + x + r.left)];
                return wrong;
            };
            EXPECT_EQ(wrongIn(*mask, VoRect(0, 0, c.w - 1, c.h - 1), want), 0)
                << c.s.x << "," << c.s.y << " to " << c.e.x << "," << c.e.y << ", threads " << threads;
            // A part of the mask faded alone (in the middle, along two edges, a corner of a few pixels)
            // holds the whole one's bytes there.
            const VoRect parts[] = {{c.w / 4, c.h / 3, c.w / 4 + c.w / 2, c.h / 3 + c.h / 4},
                                    {0, 0, c.w / 3, c.h - 1},
                                    {c.w - 7, c.h - 5, c.w - 1, c.h - 1}};
            for (const VoRect& r : parts) {
                const int32_t pw = r.right - r.left + 1, ph = r.bottom - r.top + 1;
                VoSmartPtr<VoImage> part = MaskOf(pw, ph, c.level);
                FadeMaskAlongSegment(*part, VoDSegment(c.s, c.e), r.TopLeft(), c.w, c.h);
                EXPECT_EQ(wrongIn(*part, r, want), 0) << c.s.x << "," << c.s.y << " to " << c.e.x << ","
                                                      << c.e.y << ", part at " << r.left << "," << r.top;
                VoSmartPtr<VoImage> painted = MaskOf(pw, ph, 77);
                PaintFadeRamp(*painted, VoDSegment(c.s, c.e), r.TopLeft(), c.w, c.h);
                EXPECT_EQ(wrongIn(*painted, r, ramp), 0)
                    << c.s.x << "," << c.s.y << " to " << c.e.x << "," << c.e.y << ", ramp of the part at "
                    << r.left << "," << r.top;
            }
        }
    }
    SetParallelThreads(0);
}

}  // namespace
