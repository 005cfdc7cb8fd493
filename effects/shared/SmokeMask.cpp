/*
 * Paints a mask that is 255 mixed with a noise byte by a fixed weight. The settings are turned
 * once into a seed, a weight and the fractal's parameters; the rows are then painted in parallel,
 * each band with its own buffers and all sharing one generator. A row goes from noise values to
 * bytes to mixed bytes. Progress is counted over the whole picture, so a small part makes as many
 * steps as a full one.
 */
#include "effects/shared/SmokeMask.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/parallel/VoParallel.h"
#include "core/progress/RenderProgress.h"
#include "effects/shared/ProgressBands.h"
#include "effects/shared/RenderValues.h"
#include "render/noise/VoNoiseGenerator.h"

namespace {

// The smoke's noise: its octaves, and its coordinates for a picture pixel at the base resolution.
constexpr int32_t kSmokeOctaves = 6;
constexpr float kSmokeNoisePerPixel = 0.01f;
// The power kind's exponent: 1 at a Density of 100, rising by kSmokePowerPerDensity a unit below it.
constexpr float kSmokePowerPerDensity = 0.04f;

}  // namespace

void PaintSmokeMask(VoTypedImage<PxAlphaByte>& smoke, const VoRect& part, int32_t width, int32_t height,
                    const VoSmokeSettings& s, float scale, VoSmokePace pace) {
    // Clamped and widened first, because converting a negative or too large floating value
    // straight to unsigned is undefined. From the integer, -1 wraps to 4294967295.
    const int64_t seed = static_cast<int64_t>(std::clamp<double>(std::trunc(s.variation), -2.0e9, 2.0e9));
    VoNoiseGenerator noise(static_cast<uint32_t>(seed));
    noise.SetOctaves(kSmokeOctaves);
    noise.SetScale(1.0f);
    const float t = s.strength * kPercent;
    // The weight is in 256ths, so that full strength gives exactly the noise byte. A weight of 128
    // over a noise byte of 0 gives (128 * 255) >> 8 = 127. The inner clamp keeps the conversion to
    // integer in range.
    const int32_t weight =
        std::clamp(static_cast<int32_t>(std::trunc(std::clamp(t, -1.0f, 2.0f) * 256.0f)), 0, 256);
    // A Density of 50 gives 50 * 0.04 + 1 = 3.
    const float power = (100.0f - s.density) * kSmokePowerPerDensity + 1.0f;
    const float amount = 1.0f - s.density * kPercent;
    // The rectangle's edges are inclusive: left 10 to right 19 is 10 pixels.
    const int32_t pw = part.IsEmpty() ? 0 : part.right - part.left + 1;
    const int32_t ph = part.IsEmpty() ? 0 : part.bottom - part.top + 1;
    // The steps of the whole picture's rows or columns, spread over the part's rows as they are painted.
    const int64_t lines = pace == VoSmokePace::kRows ? height : width;
    const int64_t steps = std::max<int64_t>(0, (lines + kBandLines - 1) / kBandLines);
    // Each row makes the steps from its own value up to the next row's, so the sum is right
    // however the rows are split into bands. With 10 steps over 4 rows the bounds are 0, 2, 5, 7,
    // 10.
    auto stepsBefore = [&](int64_t row) { return ph > 0 ? row * steps / ph : 0; };
    // An empty part has no rows to carry the steps, so they are all made here.
    if (ph == 0)
        for (int64_t i = 0; i < steps; ++i)
            ProgressStep();
    ParallelRows(0, ph, pw, [&](int32_t y0, int32_t y1) {
        std::vector<float> xs(static_cast<size_t>(pw)), values(static_cast<size_t>(pw));
        for (int32_t i = 0; i < pw; ++i)
            xs[static_cast<size_t>(i)] = (static_cast<float>(part.left + i) * kSmokeNoisePerPixel) / scale;
        for (int32_t row = y0; row < y1; ++row) {
            CheckRenderAbort();
            for (int64_t i = stepsBefore(row); i < stepsBefore(row + 1); ++i)
                ProgressStep();
            const int32_t y = part.top + row;
            const float ny = (static_cast<float>(y) * kSmokeNoisePerPixel) / scale;
            switch (s.kind) {
                case VoSmokeKind::kPower:
                    noise.PowerFractalRow(ny, xs.data(), pw, 1.0f, power, values.data());
                    break;
                case VoSmokeKind::kContrast:
                    noise.ContrastFractalRow(ny, xs.data(), pw, 1.0f, amount, values.data());
                    break;
                // This kind works from pixel positions and the whole picture's size, not from xs
                // and ny, so scale has no effect on it.
                case VoSmokeKind::kStreak:
                    for (int32_t i = 0; i < pw; ++i)
                        values[static_cast<size_t>(i)] = noise.StreakNoise(
                            static_cast<float>(part.left + i + 100), static_cast<float>(y + 100),
                            static_cast<float>(width), static_cast<float>(height), 0.7f, 0.5f, amount, 1.0f,
                            0.0f, 0.0f);
                    break;
                // Noise of 1 leaves the mask at 255 for any weight, since both sides of the mix
                // are then 255.
                case VoSmokeKind::kNone:
                    std::fill(values.begin(), values.end(), 1.0f);
                    break;
            }
            uint8_t* out = smoke.Row(row);
            for (int32_t i = 0; i < pw; ++i) {
                const uint8_t n = LowByte(static_cast<double>(values[static_cast<size_t>(i)]) * 255.0);
                out[i] = static_cast<uint8_t>(((256 - weight) * 255 + weight * n) >> 8);
            }
        }
    });
}
