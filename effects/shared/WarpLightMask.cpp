#include "effects/shared/WarpLightMask.h"

#include <algorithm>
#include <cstring>

#include "core/parallel/VoParallel.h"
#include "core/progress/RenderProgress.h"
#include "image/core/VoTypedImage.h"
#include "render/transform/VoPerspectivePoints.h"

namespace {

template <class Body>
void EachColumnBand(int32_t w, int32_t h, Body&& body) {
    const int32_t bandColumns = std::max(ParallelBandRows(w, h), 32);
    ParallelBands(0, w, bandColumns, [&](int32_t c0, int32_t c1) {
        for (int32_t x = c0; x < c1; ++x) {
            CheckRenderAbort();
            if (x % 15 == 0) ProgressStep();
        }
        body(c0, c1);
    });
}

}  // namespace

void WarpLightMask(VoSmartPtr<VoImage>& mask, const VoPerspectivePoints& corners, const VoRect& area,
                   int32_t w, int32_t h, VoMaskWarp sense) {
    VoSmartPtr<VoImage> source = mask;
    auto* out = new VoTypedImageAlphaByte(std::max(w, 1), std::max(h, 1));
    mask = VoSmartPtr<VoImage>(out);
    out->Clear();
    if (area.left > area.right || area.top > area.bottom || !source) return;

    VoPerspectivePoints points(corners);
    const bool identity = points == VoPerspectivePoints();
    points.ComputeMapping(area.right - area.left, area.bottom - area.top);
    // Corners that collapse the area (a singular matrix) have no mapping either.
    if (!identity && (!points.IsRenderable() || points.GetMatrix().Determinant() == 0.0)) return;
    // The points' matrix takes the corners' quadrilateral back into the rectangle; its inverse is the
    // mapping itself.
    const VoMatrix3 m = sense == VoMaskWarp::kIntoCorners ? points.GetMatrix() : points.GetMatrix().Inverse();

    const float baseX = static_cast<float>(area.left + 0.5 * w);
    const float baseY = static_cast<float>(area.top + 0.5 * h);
    auto* typed = dynamic_cast<const VoTypedImageAlphaByte*>(source.Get());
    if (identity && typed && w % 2 == 0 && h % 2 == 0) {
        // The light stays where it was drawn: a plain copy of whole pixels.
        EachColumnBand(w, h, [&](int32_t c0, int32_t c1) {
            for (int32_t y = 0; y < h; ++y) {
                const int32_t sy = y + h / 2;
                if (sy >= typed->GetHeight()) break;
                const int32_t sx = c0 + w / 2;
                const int32_t n = std::min(c1 - c0, typed->GetWidth() - sx);
                if (n > 0) std::memcpy(out->Row(y) + c0, typed->Row(sy) + sx, static_cast<size_t>(n));
            }
        });
        return;
    }
    EachColumnBand(w, h, [&](int32_t c0, int32_t c1) {
        for (int32_t y = 0; y < h; ++y) {
            uint8_t* row = out->Row(y);
            for (int32_t x = c0; x < c1; ++x) {
                VoFPoint2d q(static_cast<float>(x - area.left), static_cast<float>(y - area.top));
                if (!identity) m.Project(q.x, q.y);
                PxAlphaByte v;
                source->SampleBilinearByte(&v, baseX + q.x, baseY + q.y);
                row[x] = v.value;
            }
        }
    });
}
