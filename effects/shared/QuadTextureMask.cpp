#include "effects/shared/QuadTextureMask.h"

#include <algorithm>
#include <cmath>

#include "core/parallel/VoParallel.h"
#include "core/progress/RenderProgress.h"
#include "effects/shared/RenderValues.h"
#include "image/core/VoTypedImage.h"
#include "render/numeric/VoTruncate.h"
#include "render/transform/VoQuadTransform.h"

void DrawTextureThroughQuad(VoImage& maskImage, const VoImage* texture, const VoQuadTransform& quad,
                            const VoRect& frame, float opacity, int32_t w, int32_t h, const VoRect* within,
                            bool atPicture) {
    auto& mask = dynamic_cast<VoTypedImageAlphaByte&>(maskImage);
    const double halfW = atPicture ? 0.0 : 0.5 * w, halfH = atPicture ? 0.0 : 0.5 * h;
    // The mask holds picture points from -w/2 to 1.5 w (and -h/2 to 1.5 h).
    int64_t left = std::max<int64_t>(frame.left, -TruncToInt32(halfW));
    int64_t top = std::max<int64_t>(frame.top, -TruncToInt32(halfH));
    int64_t right =
        std::min<int64_t>(frame.right, static_cast<int64_t>(mask.GetWidth()) - TruncToInt32(halfW));
    int64_t bottom =
        std::min<int64_t>(frame.bottom, static_cast<int64_t>(mask.GetHeight()) - TruncToInt32(halfH));
    if (within) {
        left = std::max<int64_t>(left, within->left);
        top = std::max<int64_t>(top, within->top);
        right = std::min<int64_t>(right, within->right);
        bottom = std::min<int64_t>(bottom, within->bottom);
    }
    if (left >= right || top >= bottom) return;
    const int32_t x0 = static_cast<int32_t>(left), x1 = static_cast<int32_t>(right);
    const int32_t y0 = static_cast<int32_t>(top), y1 = static_cast<int32_t>(bottom);
    const double tw = texture ? texture->GetWidth() : 0.0, th = texture ? texture->GetHeight() : 0.0;

    ParallelBands(x0, x1, std::max(ParallelBandRows(x1 - x0, y1 - y0), 16), [&](int32_t c0, int32_t c1) {
        for (int32_t x = c0; x < c1; ++x) {
            CheckRenderAbort();
            if (x % 15 == 0) ProgressStep();
        }
        for (int32_t y = y0; y < y1; ++y) {
            const int32_t my = TruncToInt32(y + halfH);
            if (my < 0 || my >= mask.GetHeight()) continue;
            uint8_t* row = mask.Row(my);
            for (int32_t x = c0; x < c1; ++x) {
                double u = x, v = y;
                quad.UnmapXY(u, v);
                if (!(u >= 0.0 && u <= 1.0 && v >= 0.0 && v <= 1.0)) continue;  // also NaN
                int32_t b = 255;
                if (texture) {
                    PxAlphaByte p;
                    texture->SampleBilinearByte(&p, static_cast<float>(tw * u), static_cast<float>(th * v));
                    b = p.value;
                }
                const int32_t mx = TruncToInt32(x + halfW);
                if (mx < 0 || mx >= mask.GetWidth()) continue;
                // A stored opacity above 1 wraps in the low byte, as it always has.
                row[mx] = LowByte(static_cast<double>(static_cast<float>(b) * opacity));
            }
        }
    });
}
