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
#include "image/ops/BilinearByteLanes.h"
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

// What one row of the drawing needs besides its own place.
struct DrawRow {
    const VoQuadTransform& quad;
    const VoTypedImageAlphaByte& texture;
    double tw, th;
    // The byte each sample stores.
    const uint8_t* level;
};

#if VO_BYTE_LANES
// The row's columns from x on, eight at a time, into the mask row (column x at its pixel x + shift) where
// the point maps inside the texture: the steps of the plain loop in lanes. Returns the first column left.
__attribute__((target("avx2"))) int32_t DrawRowByEight(const DrawRow& d, int32_t y, int32_t x, int32_t end,
                                                       uint8_t* row, int32_t shift) {
    using namespace byte_lanes;
    const VoQuadTransform& q = d.quad;
    const double dy = static_cast<double>(y) - q.origin.y;
    const D4 none = {}, steps = {0.0, 1.0, 2.0, 3.0};
    const uint8_t* pixels = d.texture.GetPixelBuffer();
    const int64_t rowBytes = d.texture.GetRowBytes();
    const int32_t sw = d.texture.GetWidth(), sh = d.texture.GetHeight();
    for (; x + 8 <= end; x += 8) {
        F4 tx[2], ty[2];
        L4 in[2];
        for (int half = 0; half < 2; ++half) {
            const D4 dx = (none + static_cast<double>(x + 4 * half) + steps) - q.origin.x;
            const D4 s = (dy * q.ux - dx * q.uy) * q.kc;
            const D4 t = (dy * q.uy + dx * q.ux) * q.invLength + s * q.k2;
            const D4 u = t / (s * q.c0 + 1.0) * q.SourceWidth;
            const D4 v = s / (t * q.c1 + 1.0) * q.SourceHeight;
            in[half] = (u >= 0.0) & (u <= 1.0) & (v >= 0.0) & (v <= 1.0);
            tx[half] = __builtin_convertvector(d.tw * u, F4);
            ty[half] = __builtin_convertvector(d.th * v, F4);
        }
        // Eight points outside the frame (the corners of a turned one) draw nothing.
        const L4 any = in[0] | in[1];
        if (_mm256_testz_si256(reinterpret_cast<__m256i>(any), reinterpret_cast<__m256i>(any))) continue;
        const I8 b = AlphaByteBilinear8(pixels, rowBytes, sw, sh, Join(tx[0], tx[1]), Join(ty[0], ty[1]));
        for (int i = 0; i < 8; ++i)
            if (in[i / 4][i % 4]) row[x + i + shift] = d.level[b[i]];
    }
    return x;
}
#endif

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

    uint8_t level[256];
    for (int32_t b = 0; b < 256; ++b)
        // A stored opacity above 1 wraps in the low byte, as it always has.
        level[b] = LowByte(static_cast<double>(static_cast<float>(b) * opacity));
#if VO_BYTE_LANES
    const bool lanes = byte_lanes::HasAvx2();
#endif

    ParallelBands(x0, x1, std::max(ParallelBandRows(x1 - x0, y1 - y0), 16), [&](int32_t c0, int32_t c1) {
        for (int32_t x = c0; x < c1; ++x) {
            CheckRenderAbort();
            if (x % kBandLines == 0) ProgressStep();
        }
        // Columns whose mask pixel lies outside the mask draw nothing.
        const int32_t from = std::max(c0, -dx), to = std::min(c1, mask.GetWidth() - dx);
        for (int32_t y = y0; y < y1; ++y) {
            const int32_t my = y + dy;
            if (my < 0 || my >= mask.GetHeight()) continue;
            uint8_t* row = mask.Row(my);
            int32_t x = from;
#if VO_BYTE_LANES
            if (plain && lanes) x = DrawRowByEight(DrawRow{quad, *plain, tw, th, level}, y, x, to, row, dx);
#endif
            for (; x < to; ++x) {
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
                row[x + dx] = level[b];
            }
        }
    });
}
