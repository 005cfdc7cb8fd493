#include "effects/shared/QuadTextureMask.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "core/numeric/VoTruncate.h"
#include "core/parallel/VoParallel.h"
#include "core/progress/RenderProgress.h"
#include "effects/shared/ProgressBands.h"
#include "effects/shared/RenderValues.h"
#include "image/core/VoTypedImage.h"
#include "image/ops/VoTypedImageSampling.h"
#include "render/transform/VoQuadTransform.h"

namespace {

// The picture points [x0, x1) x [y0, y1) drawn, and the whole mask's pixel of picture point 0.
struct DrawnSpan {
    int32_t x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    int32_t shiftX = 0, shiftY = 0;
    bool empty = true;
};

DrawnSpan Span(const VoRect& frame, int32_t w, int32_t h, const VoRect* within, bool atPicture) {
    DrawnSpan s;
    const double halfW = atPicture ? 0.0 : 0.5 * w, halfH = atPicture ? 0.0 : 0.5 * h;
    const int32_t maskW = atPicture ? w : 2 * w, maskH = atPicture ? h : 2 * h;
    s.shiftX = TruncToInt32(halfW);
    s.shiftY = TruncToInt32(halfH);
    // The mask holds picture points from -w/2 to 1.5 w (and -h/2 to 1.5 h).
    int64_t left = std::max<int64_t>(frame.left, -s.shiftX);
    int64_t top = std::max<int64_t>(frame.top, -s.shiftY);
    int64_t right = std::min<int64_t>(frame.right, static_cast<int64_t>(maskW) - s.shiftX);
    int64_t bottom = std::min<int64_t>(frame.bottom, static_cast<int64_t>(maskH) - s.shiftY);
    if (within) {
        left = std::max<int64_t>(left, within->left);
        top = std::max<int64_t>(top, within->top);
        right = std::min<int64_t>(right, within->right);
        bottom = std::min<int64_t>(bottom, within->bottom);
    }
    if (left >= right || top >= bottom) return s;
    s.x0 = static_cast<int32_t>(left);
    s.x1 = static_cast<int32_t>(right);
    s.y0 = static_cast<int32_t>(top);
    s.y1 = static_cast<int32_t>(bottom);
    s.empty = false;
    return s;
}

}  // namespace

VoRect TextureQuadPixels(const VoRect& frame, int32_t w, int32_t h, const VoRect* within, bool atPicture) {
    const DrawnSpan s = Span(frame, w, h, within, atPicture);
    if (s.empty) return VoRect::kEmpty;
    return VoRect(s.x0 + s.shiftX, s.y0 + s.shiftY, s.x1 - 1 + s.shiftX, s.y1 - 1 + s.shiftY);
}

void DrawTextureThroughQuad(VoImage& maskImage, const VoImage* texture, const VoQuadTransform& quad,
                            const VoRect& frame, float opacity, int32_t w, int32_t h, const VoRect* within,
                            bool atPicture, const VoPoint& origin) {
    auto& mask = dynamic_cast<VoTypedImageAlphaByte&>(maskImage);
    const DrawnSpan s = Span(frame, w, h, within, atPicture);
    if (s.empty) return;
    const int32_t x0 = s.x0, x1 = s.x1, y0 = s.y0, y1 = s.y1;
    // From the drawn frame's left on, x + w/2 truncates to x + shift.
    const int32_t dx = s.shiftX - origin.x, dy = s.shiftY - origin.y;
    const double tw = texture ? texture->GetWidth() : 0.0, th = texture ? texture->GetHeight() : 0.0;
    // The plain kind's own sampler, inline.
    const auto* plain = texture && typeid(*texture) == typeid(VoTypedImageAlphaByte)
                            ? static_cast<const VoTypedImageAlphaByte*>(texture)
                            : nullptr;

    ParallelBands(x0, x1, std::max(ParallelBandRows(x1 - x0, y1 - y0), 16), [&](int32_t c0, int32_t c1) {
        for (int32_t x = c0; x < c1; ++x) {
            CheckRenderAbort();
            if (x % kBandLines == 0) ProgressStep();
        }
        for (int32_t y = y0; y < y1; ++y) {
            const int32_t my = y + dy;
            if (my < 0 || my >= mask.GetHeight()) continue;
            uint8_t* row = mask.Row(my);
            for (int32_t x = c0; x < c1; ++x) {
                double u = x, v = y;
                quad.UnmapXY(u, v);
                if (!(u >= 0.0 && u <= 1.0 && v >= 0.0 && v <= 1.0)) continue;  // also NaN
                int32_t b = 255;
                if (texture) {
                    PxAlphaByte p;
                    const float tx = static_cast<float>(tw * u), ty = static_cast<float>(th * v);
                    if (plain)
                        p.value =
                            vo_sampling::AlphaByteBilinear(plain->GetPixelBuffer(), plain->GetRowBytes(),
                                                           plain->GetWidth(), plain->GetHeight(), tx, ty);
                    else
                        texture->SampleBilinearByte(&p, tx, ty);
                    b = p.value;
                }
                const int32_t mx = x + dx;
                if (mx < 0 || mx >= mask.GetWidth()) continue;
                // A stored opacity above 1 wraps in the low byte, as it always has.
                row[mx] = LowByte(static_cast<double>(static_cast<float>(b) * opacity));
            }
        }
    });
}
