#include "render/blend/ApplyLevelColours.h"

#include <algorithm>

#include "core/parallel/VoParallel.h"
#include "core/progress/RenderProgress.h"
#include "image/core/VoImage.h"

namespace {
constexpr float kUpperBand = 0.66f;
constexpr float kLowerBand = 0.33f;
constexpr float kBandScale = 3.0f;
}  // namespace

void ApplyLevelColours(const VoImage& base, VoImage& output, const VoImage& top, const VoImage& middle,
                       const VoImage& bottom, const VoImage& level, const float* amount, const VoRect* area) {
    VoRect rect = area ? *area : VoRect(0, 0, base.GetWidth() - 1, base.GetHeight() - 1);
    // Nothing outside the output can be written.
    rect.IntersectWith(output.GetBounds());
    if (rect.IsEmpty()) return;
    const float back = 1.0f - (amount ? *amount : 1.0f);

    // Each pixel depends on the inputs alone, so the bands may run in any order.
    ParallelRows(rect.top, rect.bottom + 1, rect.right - rect.left + 1,
                 [&](int32_t firstRow, int32_t endRow) {
                     for (int32_t y = firstRow; y < endRow; ++y) {
                         for (int32_t x = rect.left; x <= rect.right; ++x) {
                             CheckRenderAbort();
                             PxAlphaByte lv;
                             level.GetPixelByte(&lv, x, y);
                             const float a = static_cast<float>(lv.value) * (1.0f / 255.0f);
                             const VoImage* lower;
                             const VoImage* upper;
                             float t;
                             if (a >= kUpperBand) {
                                 lower = &middle;
                                 upper = &top;
                                 t = (a - kUpperBand) * kBandScale;
                             } else if (a >= kLowerBand) {
                                 lower = &bottom;
                                 upper = &middle;
                                 t = (a - kLowerBand) * kBandScale;
                             } else {
                                 lower = &base;
                                 upper = &bottom;
                                 t = a * kBandScale;
                             }
                             t = std::clamp(t, 0.0f, 1.0f);
                             PxRgba64 p, q, b;
                             lower->GetPixelRgba64(&p, x, y);
                             upper->GetPixelRgba64(&q, x, y);
                             base.GetPixelRgba64(&b, x, y);
                             p.Lerp(q, t);
                             p.Lerp(b, back);
                             output.SetPixelRgba64(&p, x, y);
                         }
                     }
                 });
}
