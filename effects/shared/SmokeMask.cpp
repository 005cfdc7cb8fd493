#include "effects/shared/SmokeMask.h"

#include <algorithm>
#include <cmath>

#include "core/parallel/VoParallel.h"
#include "core/progress/RenderProgress.h"
#include "effects/shared/RenderValues.h"
#include "render/noise/VoNoiseGenerator.h"

void PaintSmokeMask(VoTypedImage<PxAlphaByte>& smoke, const VoSmokeSettings& s, float scale,
                    VoSmokePace pace) {
    const int64_t seed = static_cast<int64_t>(std::clamp<double>(std::trunc(s.variation), -2.0e9, 2.0e9));
    VoNoiseGenerator noise(static_cast<uint32_t>(seed));
    noise.SetOctaves(6);
    noise.SetScale(1.0f);
    const int32_t w = smoke.GetWidth(), h = smoke.GetHeight();
    const float t = s.strength * 0.01f;
    const int32_t weight =
        std::clamp(static_cast<int32_t>(std::trunc(std::clamp(t, -1.0f, 2.0f) * 256.0f)), 0, 256);
    const float power = (100.0f - s.density) * 0.04f + 1.0f;
    const float amount = 1.0f - s.density * 0.01f;
    auto paint = [&](int32_t x, int32_t y) {
        const float nx = (static_cast<float>(x) * 0.01f) / scale;
        const float ny = (static_cast<float>(y) * 0.01f) / scale;
        float value = 1.0f;
        switch (s.kind) {
            case VoSmokeKind::kPower:
                value = noise.PowerFractal(nx, ny, 1.0f, power);
                break;
            case VoSmokeKind::kContrast:
                value = noise.ContrastFractal(nx, ny, 1.0f, amount);
                break;
            case VoSmokeKind::kStreak:
                value = noise.StreakNoise(static_cast<float>(x + 100), static_cast<float>(y + 100),
                                          static_cast<float>(w), static_cast<float>(h), 0.7f, 0.5f, amount,
                                          1.0f, 0.0f, 0.0f);
                break;
            case VoSmokeKind::kNone:
                break;
        }
        const uint8_t n = LowByte(static_cast<double>(value) * 255.0);
        smoke.StorePixel(x, y, PxAlphaByte{static_cast<uint8_t>(((256 - weight) * 255 + weight * n) >> 8)});
    };
    if (pace == VoSmokePace::kRows) {
        ParallelRows(0, h, w, [&](int32_t y0, int32_t y1) {
            for (int32_t y = y0; y < y1; ++y) {
                CheckRenderAbort();
                if (y % 15 == 0) ProgressStep();
                for (int32_t x = 0; x < w; ++x)
                    paint(x, y);
            }
        });
        return;
    }
    // Columns are cut into bands as rows are: each pixel depends on its position alone.
    ParallelBands(0, w, ParallelBandRows(w, h), [&](int32_t x0, int32_t x1) {
        for (int32_t x = x0; x < x1; ++x) {
            CheckRenderAbort();
            if (x % 15 == 0) ProgressStep();
            for (int32_t y = 0; y < h; ++y)
                paint(x, y);
        }
    });
}
