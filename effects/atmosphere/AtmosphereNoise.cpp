/*
 * Fills byte images with fractal noise for mist, haze and mottle. Each draw function splits its
 * image into bands of rows, samples a whole row from the noise generator at pixel position plus
 * offset, and turns the values into bytes. Mist also passes its values through a threshold and a
 * coverage curve and weights them by a mask. The curve's steps are worked out once per draw and
 * then only read by the bands, which keep sample buffers of their own.
 */
#include "effects/atmosphere/AtmosphereNoise.h"

#include <array>
#include <cmath>
#include <vector>

#include "core/numeric/VoTruncate.h"
#include "core/parallel/VoParallel.h"
#include "core/progress/RenderProgress.h"
#include "effects/shared/ProgressBands.h"
#include "image/core/VoTypedImage.h"
#include "render/noise/VoNoiseGenerator.h"

namespace {

// 255 - 255 x 0.99^t for t = 0..255, truncated.
const std::array<int16_t, 256>& CoverageTable() {
    // Built once on first use and constant afterwards, so the bands can share it. The curve starts
    // 0, 2, 5 and ends at 235, never reaching 255.
    static const std::array<int16_t, 256> table = [] {
        std::array<int16_t, 256> t{};
        for (int i = 0; i < 256; ++i)
            t[i] = static_cast<int16_t>(255.0 - 255.0 * std::pow(0.99, i));
        return t;
    }();
    return table;
}

uint8_t* RowOf(VoImage& image, int32_t y) {
    // The cast is unchecked: the image must really hold one alpha byte per pixel.
    return static_cast<VoTypedImageAlphaByte&>(image).Row(y);
}

const uint8_t* RowOf(const VoImage& image, int32_t y) {
    return static_cast<const VoTypedImageAlphaByte&>(image).Row(y);
}

// Per-row bookkeeping of the render loops.
void RowStart(int32_t y) {
    // Asked on every row, so a cancelled render stops within a row's work. Progress goes by the
    // absolute row number, so the count of steps does not depend on how the rows are split.
    CheckRenderAbort();
    if (y % kBandLines == 0) ProgressStep();
}

}  // namespace

uint32_t NoiseSeed(float variation, int add) {
    // The sum is made in a wider type because a float would lose small additions to a large
    // variation. A negative result wraps in the unsigned cast: -2 becomes 4294967294.
    return static_cast<uint32_t>(TruncToInt32(
        static_cast<double>(static_cast<long double>(variation) + static_cast<long double>(add))));
}

namespace {

// The coverage curve's step trunc(n255 - 255 c), 0..255; the difference is exact in extended precision.
int32_t CoverageStep(float n255, double threshold) {
    const long double t = static_cast<long double>(n255) - 255.0L * static_cast<long double>(threshold);
    // Limited before the conversion: a threshold far below 0 (from a damaged file) would overflow it.
    return t > 0.0L ? (t < 255.0L ? static_cast<int32_t>(t) : 255) : 0;
}

}  // namespace

float MistCoverage(float n255, double threshold) {
    // With n255 = 153 and a threshold of 0.5, the step is trunc(153 - 127.5) = 25 and the coverage
    // 56.
    return static_cast<float>(CoverageTable()[CoverageStep(n255, threshold)]);
}

// The step never falls as N grows, so a guess from single precision is put right by the bounds it
// crosses.
MistCoverageSteps::MistCoverageSteps(double threshold) : threshold_(threshold) {
    // For each step k from 1 to 255 this finds the least float that reaches it, so that Step can
    // compare floats instead of computing in extended precision. With a threshold of 0.5, t is
    // 127.5 and step 1 begins at 128.5.
    const double t = 255.0 * threshold;
    // Written as a negation so that a threshold that is not a number also takes the exact route.
    exact_ = !(t > -1e6 && t < 1e6);
    for (int32_t k = 1; k < 256 && !exact_; ++k) {
        float n = static_cast<float>(k + t);
        int32_t tries = 0;
        // First climbs until the step is reached, then descends while the next lower float still
        // reaches it. The two loops share one budget of 64 tries.
        while (CoverageStep(n, threshold) < k && ++tries < 64)
            n = std::nextafter(n, HUGE_VALF);
        while (CoverageStep(std::nextafter(n, -HUGE_VALF), threshold) >= k && ++tries < 64)
            n = std::nextafter(n, -HUGE_VALF);
        // A spent budget means the bound may not be the least one. The exact flag then ends the
        // loop, and Step never looks at the partly filled table.
        exact_ = tries >= 64;
        least_[k] = n;
    }
    offset_ = static_cast<float>(t);
}

int32_t MistCoverageSteps::Step(float n255) const {
    if (exact_) return CoverageStep(n255, threshold_);
    // Not a number is below every bound: step 0, as the difference compares.
    const float guess = n255 - offset_;
    // The guess can be off by rounding, as offset_ is a float; the loops below settle it against
    // the bounds. For 130.7 at a threshold of 0.5 the guess is 3, and 130.7 lies between the
    // bounds 130.5 and 131.5, so 3 stands.
    int32_t k = guess >= 1.0f ? (guess < 255.0f ? static_cast<int32_t>(guess) : 255) : 0;
    while (k < 255 && n255 >= least_[k + 1])
        ++k;
    // Stops at 0, so the unset least_[0] is never read.
    while (k > 0 && !(n255 >= least_[k]))
        --k;
    return k;
}

float MistCoverageSteps::Coverage(float n255) const {
    return static_cast<float>(CoverageTable()[Step(n255)]);
}

void DrawMistDensity(VoImage& density, const VoImage& mask, const VoNoiseGenerator& noise, float offset,
                     double threshold) {
    const int32_t w = density.GetWidth();
    const int32_t h = density.GetHeight();
    // The mask may be smaller than the density image; pixels beyond its right or lower edge stay
    // 0.
    const int32_t mw = mask.GetWidth() < w ? mask.GetWidth() : w;
    const int32_t mh = mask.GetHeight();
    const MistCoverageSteps steps(threshold);
    ParallelRows(0, h, w, [&](int32_t y0, int32_t y1) {
        // The row's samples under the mask, taken in one row form.
        std::vector<float> xs(static_cast<size_t>(w)), values(static_cast<size_t>(w));
        // Remembers which column each packed sample came from, since columns with a zero mask are
        // left out of the noise call.
        std::vector<int32_t> at(static_cast<size_t>(w));
        for (int32_t y = y0; y < y1; ++y) {
            RowStart(y);
            uint8_t* out = RowOf(density, y);
            for (int32_t x = 0; x < w; ++x)
                out[x] = 0;
            if (y >= mh) continue;
            const uint8_t* m = RowOf(mask, y);
            int32_t n = 0;
            for (int32_t x = 0; x < mw; ++x)
                if (m[x] != 0) {
                    xs[static_cast<size_t>(n)] = static_cast<float>(x) + offset;
                    at[static_cast<size_t>(n++)] = x;
                }
            noise.WarpedFractalRow(static_cast<float>(y) + offset, xs.data(), n, 3.0f, 5.75f, values.data());
            for (int32_t j = 0; j < n; ++j) {
                const int32_t x = at[static_cast<size_t>(j)];
                const uint32_t v =
                    static_cast<uint32_t>(steps.Coverage(values[static_cast<size_t>(j)] * 255.0f));
                // Doubling lets dense mist saturate: coverage 56 gives 112 under a full mask and
                // 56 under a mask of 128, while 200 under a full mask is capped at 255.
                const uint32_t a = 2 * v * m[x] / 255;
                out[x] = static_cast<uint8_t>(a > 255 ? 255 : a);
            }
        }
    });
}

// The noise of the layer's rows a band at a time: sample(y, xs, w, values) fills a row's values at
// xs[x] = x + offset, which put(value) turns into the row's bytes.
template <class Sample, class Put>
void DrawNoiseRows(VoImage& layer, float offset, Sample sample, Put put) {
    const int32_t w = layer.GetWidth();
    ParallelRows(0, layer.GetHeight(), w, [&](int32_t y0, int32_t y1) {
        // The x positions are the same for every row, so they are filled once per band.
        std::vector<float> xs(static_cast<size_t>(w)), values(static_cast<size_t>(w));
        for (int32_t x = 0; x < w; ++x)
            xs[static_cast<size_t>(x)] = static_cast<float>(x) + offset;
        for (int32_t y = y0; y < y1; ++y) {
            RowStart(y);
            sample(static_cast<float>(y) + offset, xs.data(), w, values.data());
            uint8_t* out = RowOf(layer, y);
            for (int32_t x = 0; x < w; ++x)
                out[x] = put(values[static_cast<size_t>(x)]);
        }
    });
}

void DrawHazeNoise(VoImage& layer, const VoNoiseGenerator& noise, float offset, bool warped) {
    DrawNoiseRows(
        layer, offset,
        [&](float fy, const float* xs, int32_t w, float* values) {
            if (warped) {
                noise.WarpedFractalRow(fy, xs, w, 12.0f, 0.75f, values);
                return;
            }
            noise.FractalRow(fy, xs, w, values);
            for (int32_t x = 0; x < w; ++x) {
                // Only the plain fractal is brightened and capped: 0.4 becomes 0.7, and 0.6
                // becomes 1. The warped one returned above unscaled.
                const float v = 1.75f * values[x];
                values[x] = v > 1.0f ? 1.0f : v;
            }
        },
        [](float v) {
            // Limits before converting: 0.7 gives 178, and negative values or not a number give 0.
            const float b = 255.0f * v;
            return static_cast<uint8_t>(b >= 255.0f ? 255 : (b > 0.0f ? static_cast<uint8_t>(b) : 0));
        });
}

void DrawMottleNoise(VoImage& layer, const VoNoiseGenerator& noise, float offset, float amount) {
    DrawNoiseRows(
        layer, offset,
        [&](float fy, const float* xs, int32_t w, float* values) {
            noise.ContrastFractalRow(fy, xs, w, 1.0f, amount, values);
        },
        [](float v) { return static_cast<uint8_t>(255.0f * v); });
}
