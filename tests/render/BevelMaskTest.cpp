// The distance ramp a shape's softening uses.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "RenderTestImages.h"
#include "core/parallel/VoParallel.h"
#include "image/core/VoTypedImage.h"
#include "image/pixels/PxAlphaByte.h"
#include "platform/VoSmartPtr.h"
#include "render/mask/BevelMask.h"

namespace {

uint8_t At(const VoImage& m, int32_t x, int32_t y) {
    PxAlphaByte p;
    m.GetPixelByte(&p, x, y);
    return p.value;
}

// A full mask, with an optional hole.
VoSmartPtr<VoImage> Full(int32_t w, int32_t h, int32_t holeX = -1, int32_t holeY = -1) {
    VoSmartPtr<VoImage> m(new VoTypedImageAlphaByte(w, h));
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            const PxAlphaByte v(x == holeX && y == holeY ? 0 : 255);
            m->SetPixelByte(&v, x, y);
        }
    return m;
}

TEST(BevelMaskGray8, RampsInwardFromTheOutline) {
    // 9 x 9 full, radius 4: the outline lies half a pixel beyond the border (beyond counts as below),
    // so along row 4 the distance from x = 0 .. 3 is 0.5 .. 3.5 pixels: 255 x d / 4 + 0.5, truncated:
    // 32, 96, 159, 223; the centre is 4.5 away: 255.
    VoSmartPtr<VoImage> full = Full(9, 9);
    VoImage& m = *full;
    BevelMaskGray8(m, m, 4.0f, 4.0f, 127);
    const uint8_t want[9] = {32, 96, 159, 223, 255, 223, 159, 96, 32};
    for (int32_t x = 0; x < 9; ++x)
        EXPECT_EQ(At(m, x, 4), want[x]) << x;
    // Zero stays zero; radii below 0.1 change nothing.
    VoSmartPtr<VoImage> same = Full(5, 5, 2, 2);
    BevelMaskGray8(*same, *same, 0.05f, 0.05f, 127);
    for (int32_t x = 0; x < 5; ++x)
        EXPECT_EQ(At(*same, x, 1), 255) << x;
    VoSmartPtr<VoImage> hole = Full(5, 5, 2, 2);
    BevelMaskGray8(*hole, *hole, 2.0f, 2.0f, 127);
    EXPECT_EQ(At(*hole, 2, 2), 0);
    EXPECT_EQ(At(*hole, 3, 2), 64) << "half a pixel from the hole, radius 2";
}

TEST(BevelMaskGray8, SoftEdgeMovesTheOutline) {
    // 7 x 7 full under a top row of grey 100, threshold 200, radius 8 across and 4 down: the outline
    // lies 0.5 + 0.5 x 100 / 200 = 0.75 of a pixel short of the grey row, so along column 3 pixel y = 1
    // is 0.25 / 4 away (255 x 0.0625 + 0.5 -> 16) and y = 2 1.25 / 4 (80); the sides (beyond the image,
    // grey 0) are 3.5 / 8 away. The grey row itself is below the threshold: 0.
    VoSmartPtr<VoImage> m(new VoTypedImageAlphaByte(7, 7));
    FillBytes(*m, [](int32_t, int32_t y) { return static_cast<uint8_t>(y == 0 ? 100 : 255); });
    BevelMaskGray8(*m, *m, 8.0f, 4.0f, 200);
    EXPECT_EQ(At(*m, 3, 0), 0);
    EXPECT_EQ(At(*m, 3, 1), 16);
    EXPECT_EQ(At(*m, 3, 2), 80);
}

// The plain search over the whole window, kept as the reference the ramp must match byte for byte.
std::vector<uint8_t> ReferenceBevel(const VoImage& src, float rx, float ry, int32_t threshold) {
    const int32_t w = src.GetWidth(), h = src.GetHeight();
    std::vector<uint8_t> out(static_cast<size_t>(w) * h);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            out[static_cast<size_t>(y) * w + x] = At(src, x, y);
    if (rx < 0.1f && ry < 0.1f) return out;
    const float ex = std::max(rx, 0.1f), ey = std::max(ry, 0.1f);
    const int32_t wx = static_cast<int32_t>(std::min(std::ceil(ex) + 1.0f, 4096.0f));
    const int32_t wy = static_cast<int32_t>(std::min(std::ceil(ey) + 1.0f, 4096.0f));
    const float t = static_cast<float>(std::clamp(threshold, 1, 255));
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            const float here = At(src, x, y);
            if (here == 0.0f) continue;
            float best = 1.0f;
            for (int32_t dy = -wy; dy <= wy; ++dy)
                for (int32_t dx = -wx; dx <= wx; ++dx) {
                    if (dx == 0 && dy == 0) continue;
                    const int32_t px = x + dx, py = y + dy;
                    const bool inside = px >= 0 && py >= 0 && px < w && py < h;
                    const float grey = inside ? static_cast<float>(At(src, px, py)) : 0.0f;
                    if (inside && !(grey < t)) continue;
                    const float length = std::sqrt(static_cast<float>(dx * dx + dy * dy));
                    const float cut = std::max(0.0f, length - 0.5f - 0.5f * grey / t) / length;
                    const float u = dx * cut / ex, v = dy * cut / ey;
                    best = std::min(best, std::sqrt(u * u + v * v));
                }
            if (here < t) best = 0.0f;
            out[static_cast<size_t>(y) * w + x] =
                static_cast<uint8_t>(std::min(255.0f, std::trunc(255.0f * best + 0.5f)));
        }
    return out;
}

// A soft disc: 255 inside radius r about (cx, cy), falling to 0 over `edge` pixels beyond.
std::function<uint8_t(int32_t, int32_t)> SoftDisc(double cx, double cy, double r, double edge) {
    return [=](int32_t x, int32_t y) {
        const double d = std::hypot(x - cx, y - cy);
        return static_cast<uint8_t>(std::clamp((r + edge - d) / edge, 0.0, 1.0) * 255.0);
    };
}

// The same greys whatever the platform's generators: a hash of the place.
uint8_t Hashed(int32_t x, int32_t y) {
    uint32_t v = static_cast<uint32_t>(x) * 73856093u ^ static_cast<uint32_t>(y) * 19349663u;
    v ^= v >> 13;
    v *= 0x5bd1e995u;
    v ^= v >> 15;
    return static_cast<uint8_t>(v);
}

struct BevelCase {
    const char* name;
    int32_t w, h;
    float rx, ry;
    int32_t threshold;
    std::function<uint8_t(int32_t, int32_t)> grey;
};

TEST(BevelMaskGray8, MatchesThePlainSearch) {
    const auto disc = SoftDisc(12.0, 9.5, 6.0, 3.0);
    const auto holed = [&](int32_t x, int32_t y) {
        return (x == 10 && y == 9) || (x == 14 && (y == 6 || y == 7)) ? uint8_t(0) : disc(x, y);
    };
    // A frame of grey steps 0 .. 250 left to right, full elsewhere: soft edges at every level.
    const auto steps = [](int32_t x, int32_t y) {
        return y < 3 ? static_cast<uint8_t>(x * 25) : uint8_t(255);
    };
    const auto ring = [](int32_t x, int32_t y) {
        const double d = std::hypot(x - 19.5, y - 15.0);
        return static_cast<uint8_t>(d > 6.0 && d < 13.0 ? 255 : d > 5.0 && d < 14.0 ? 128 : 0);
    };
    const auto noisy = [](int32_t x, int32_t y) { return Hashed(x, y); };
    const auto mostlyFull = [](int32_t x, int32_t y) {
        return Hashed(x, y) < 8 ? Hashed(y, x) : uint8_t(255);
    };
    const std::vector<BevelCase> cases = {
        {"soft disc", 24, 19, 4.0f, 4.0f, 127, disc},
        {"soft disc, low threshold", 24, 19, 4.0f, 4.0f, 1, disc},
        {"soft disc, high threshold", 24, 19, 4.0f, 4.0f, 255, disc},
        {"holes, wide", 24, 19, 6.0f, 2.0f, 127, holed},
        {"holes, tall", 24, 19, 1.5f, 5.25f, 127, holed},
        {"grey steps", 11, 9, 3.0f, 3.0f, 127, steps},
        {"grey steps, threshold 255", 11, 9, 3.0f, 2.0f, 255, steps},
        {"radius beyond the mask", 9, 7, 20.0f, 20.0f, 127, [](int32_t, int32_t) { return uint8_t(255); }},
        {"disc beyond its mask", 24, 19, 30.0f, 11.0f, 127, disc},
        {"touching the sides", 16, 12, 5.0f, 5.0f, 127, SoftDisc(0.0, 11.0, 9.0, 2.0)},
        {"ring", 40, 30, 3.5f, 3.5f, 127, ring},
        {"ring, large radii", 40, 30, 12.5f, 9.0f, 127, ring},
        {"one radius below 0.1", 16, 12, 0.05f, 3.0f, 127, holed},
        {"both radii below 0.1", 16, 12, 0.05f, 0.09f, 127, noisy},
        {"radii of 0.1", 16, 12, 0.1f, 0.1f, 127, holed},
        {"noise", 30, 22, 2.5f, 3.7f, 127, noisy},
        {"noise, threshold 1", 30, 22, 7.0f, 7.0f, 1, noisy},
        {"mostly full", 64, 48, 9.0f, 9.0f, 127, mostlyFull},
        {"one row", 31, 1, 4.0f, 4.0f, 127, [](int32_t x, int32_t) { return Hashed(x, 3) | 64; }},
        {"one column", 1, 27, 2.0f, 6.0f, 200, [](int32_t, int32_t y) { return Hashed(5, y) | 128; }},
        {"threshold past 255", 11, 9, 3.0f, 3.0f, 900, steps},
        {"threshold below 1", 24, 19, 4.0f, 4.0f, -5, disc},
    };
    for (const BevelCase& c : cases) {
        VoSmartPtr<VoImage> m(new VoTypedImageAlphaByte(c.w, c.h));
        FillBytes(*m, c.grey);
        const std::vector<uint8_t> want = ReferenceBevel(*m, c.rx, c.ry, c.threshold);
        // Into a separate image, and in place.
        VoSmartPtr<VoImage> other(new VoTypedImageAlphaByte(c.w, c.h));
        BevelMaskGray8(*m, *other, c.rx, c.ry, c.threshold);
        BevelMaskGray8(*m, *m, c.rx, c.ry, c.threshold);
        int32_t wrong = 0;
        for (int32_t y = 0; y < c.h; ++y)
            for (int32_t x = 0; x < c.w; ++x) {
                const uint8_t expected = want[static_cast<size_t>(y) * c.w + x];
                if (At(*m, x, y) != expected || At(*other, x, y) != expected) {
                    if (++wrong <= 3)
                        ADD_FAILURE() << c.name << " at " << x << ", " << y << ": " << int(At(*m, x, y))
                                      << " / " << int(At(*other, x, y)) << ", want " << int(expected);
                }
            }
        EXPECT_EQ(wrong, 0) << c.name;
    }
}

TEST(BevelMaskGray8, SameBytesAtAnyThreadCount) {
    // Large enough for several bands of rows and of columns.
    const int32_t w = 230, h = 170;
    VoSmartPtr<VoImage> m(new VoTypedImageAlphaByte(w, h));
    FillBytes(*m, [](int32_t x, int32_t y) {
        const double d = std::hypot(x - 100.0, y - 90.0);
        return static_cast<uint8_t>(d < 60.0 ? (Hashed(x, y) < 4 ? 0 : 255) : d < 64.0 ? 90 : 0);
    });
    const std::vector<uint8_t> want = ReferenceBevel(*m, 8.0f, 6.5f, 127);
    for (int32_t threads : {1, 3, 0}) {
        SetParallelThreads(threads);
        VoSmartPtr<VoImage> out(new VoTypedImageAlphaByte(w, h));
        BevelMaskGray8(*m, *out, 8.0f, 6.5f, 127);
        int32_t wrong = 0;
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x)
                wrong += At(*out, x, y) != want[static_cast<size_t>(y) * w + x];
        EXPECT_EQ(wrong, 0) << threads << " threads";
    }
    SetParallelThreads(0);
}

}  // namespace
