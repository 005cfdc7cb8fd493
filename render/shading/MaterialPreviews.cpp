/*
 * Generates two pictures, each pixel computed from its position scaled to the picture's size, so
 * the pattern stretches with width and height. Both makers clear the result, refuse an empty size,
 * allocate the image and then fill it in bands of rows in parallel. The bands need no locking
 * among themselves because each writes only its own rows and shares nothing but read-only input,
 * such as the ring picture's colour ramp.
 */
#include "render/shading/MaterialPreviews.h"

#include <algorithm>
#include <cmath>

#include "core/parallel/VoParallel.h"
#include "image/core/VoTypedImage.h"
#include "render/color/VoColorPosList.h"

namespace {

// Rows [y0, y1) of the streak picture; every pixel depends on its position alone.
void StreakRows(VoImage& image, int32_t y0, int32_t y1) {
    const int32_t width = image.GetWidth();
    const int32_t height = image.GetHeight();
    const PxRgbaBytes light(165, 200, 255, 255);
    for (int32_t y = y0; y < y1; ++y) {
        // Runs from -0.85 in the top row to just under 3.15 at the bottom; for height 100, row 50
        // gives 2 - 0.85 = 1.15.
        const double fy = 4.0 * y / height - static_cast<double>(0.85f);
        // The three curves' offsets are kept in single precision.
        const float a = static_cast<float>(fy * fy * fy);
        const float b = static_cast<float>((2.0 * fy - 1.0) * (2.0 * fy - 1.0));
        const float c = static_cast<float>((1.5 * fy - 1.5) * (1.5 * fy - 1.5));
        for (int32_t x = 0; x < width; ++x) {
            const double fx = 4.0 * x / width + 0.75;
            // The three differences are horizontal distances to the curves x = a, x = b + 4 and x
            // = c - 1.5: one cubic and two parabolas lying on their sides.
            const double d1 = fx - a;
            const double d2 = fx - b - 4.0;
            const double d3 = fx + 1.5 - c;
            // The falloff is 1 on the curve and 0.5 at distance 1, which squaring below lowers to
            // 0.25.
            const double p1 = 1.0 / (d1 * d1 + 1.0);
            const double p2 = 1.0 / (d2 * d2 + 1.0);
            const double p3 = 1.0 / (d3 * d3 + 1.0);
            // Where curves meet, the weighted sum could reach 1 + 0.5 + 0.5 = 2, so it is capped
            // to remain a valid opacity.
            const double intensity = std::min(1.0, p1 * p1 + 0.5 * p2 * p2 + 0.5 * p3 * p3);
            PxRgbaBytes pixel(0, 0, 0, 255);
            pixel.BlendOverWithOpacity(light, static_cast<float>(intensity));
            image.SetPixelRgbaBytes(&pixel, x, y);
        }
    }
}

// Rows [y0, y1) of the ring picture, coloured from a 256-entry ramp.
void RingRows(VoImage& image, const std::vector<PxRgba64>& ramp, int32_t y0, int32_t y1) {
    const int32_t width = image.GetWidth();
    // Half the size maps column 0 to -1 and the last column to 1 - 2 / width. The makers' minimum
    // size of 1 keeps these divisors above zero.
    const float cx = static_cast<float>(width) * 0.5f;
    const float cy = static_cast<float>(image.GetHeight()) * 0.5f;
    for (int32_t y = y0; y < y1; ++y) {
        const float ny = (static_cast<float>(y) - cy) / cy;
        for (int32_t x = 0; x < width; ++x) {
            const float nx = (static_cast<float>(x) - cx) / cx;
            const float m = std::max(std::fabs(nx), std::fabs(ny));
            const float n = std::min(std::fabs(nx), std::fabs(ny));
            float t = 0.0f;
            float r = 0.0f;
            // An exact centre pixel, which even sizes have, would divide 0 by 0; it keeps t and r
            // at 0 and takes entry 0.
            if (m > 0.0f) {
                // The distance to the square's edge along this direction, in half sides.
                const float q = std::sqrt(1.0f + (n / m) * (n / m));
                r = std::sqrt(nx * nx + ny * ny);
                // Works out to m, the square distance from the centre, while r is the round one.
                t = r / q;
            }
            const float w = 1.0f - t;
            // Equals t * t + r * (1 - t), so rings are nearly round at the centre and square at
            // the border. For nx = ny = 0.5, t is 0.5 and r about 0.707, giving v of about 0.604
            // and entry 153; at nx = 0.5, ny = 0 it is 0.5 and entry 127.
            const float v = (1.0f - w) * t + r * w;
            // v reaches 1 at the border, so the clamp only guards the lookup against rounding.
            const int32_t index = std::clamp(static_cast<int32_t>(255.0f * v), 0, 255);
            image.SetPixelRgba64(&ramp[static_cast<size_t>(index)], x, y);
        }
    }
}

}  // namespace

VoSmartPtr<VoImage>& MakeStreakPreview(VoSmartPtr<VoImage>& out, int32_t width, int32_t height) {
    out = nullptr;
    if (width < 1 || height < 1) return out;
    out = VoSmartPtr<VoImage>(new VoTypedImage<PxRgbaBytes>(width, height));
    VoImage& image = *out;
    ParallelRows(0, height, width, [&](int32_t y0, int32_t y1) { StreakRows(image, y0, y1); });
    return out;
}

VoSmartPtr<VoImage>& MakeRingPreview(VoSmartPtr<VoImage>& out, int32_t width, int32_t height) {
    out = nullptr;
    if (width < 1 || height < 1) return out;
    struct Stop {
        float pos;
        uint16_t grey;
    };
    // The greys climb to full white at 55, drop to their darkest at 85 and rise again, which makes
    // a bright ring with a dark one around it.
    static constexpr Stop kStops[] = {{0, 16383}, {25, 32767}, {55, 65535}, {85, 13107}, {100, 58981}};
    VoColorPosList stops;
    for (const Stop& s : kStops)
        ColorPosVectorPushBack(stops, VoColorPos(PxRgba64(s.grey, s.grey, s.grey, 65535), s.pos));
    // The entry count must match the 0..255 index range in RingRows, and the ramp must be complete
    // before the bands start reading it.
    stops.BuildRamp(256, 1.0f);
    out = VoSmartPtr<VoImage>(new VoTypedImage<PxRgbaBytes>(width, height));
    VoImage& image = *out;
    ParallelRows(0, height, width, [&](int32_t y0, int32_t y1) { RingRows(image, stops.Ramp, y0, y1); });
    return out;
}
