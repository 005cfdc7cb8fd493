/*
 * Lays one four-byte image over another inside a rectangle, row by row in parallel. The three
 * entry points share LayRowsOver, whose template flags choose at compile time between blending in
 * place, blending into a separate image and clearing the source as it goes.
 */
#include "render/blend/ByteOver.h"

#include <algorithm>

#include "core/parallel/VoParallel.h"
#include "core/progress/RenderProgress.h"
#include "image/core/VoTypedImage.h"
#include "image/ops/ByteOverRows.h"

namespace {

// LayBytesOver's rows (over under's into dst's with kInto); with clearSource, each source pixel laid is
// set to 0 once read. Only the plain lay looks for a cancel: the clearing one would leave its source half
// cleared.
template <bool kClearSource, bool kInto = false>
void LayRowsOver(VoTypedImageRgbaBytes& dst, const VoTypedImageRgbaBytes& src, VoRect rect,
                 const VoTypedImageRgbaBytes* under = nullptr) {
    // Clipping to the smallest of the images taking part keeps every row access inside each
    // buffer; without overlap the rect becomes empty and nothing is written.
    int32_t w = std::min(dst.GetWidth(), src.GetWidth()), h = std::min(dst.GetHeight(), src.GetHeight());
    if (under) {
        w = std::min(w, under->GetWidth());
        h = std::min(h, under->GetHeight());
    }
    rect.IntersectWith(VoRect(0, 0, w - 1, h - 1));
    if (rect.IsEmpty()) return;
    const int32_t n = rect.right - rect.left + 1;
    const size_t from = static_cast<size_t>(rect.left) * 4;
    ParallelRows(rect.top, rect.bottom + 1, n, [&](int32_t y0, int32_t y1) {
        for (int32_t y = y0; y < y1; ++y) {
            if constexpr (!kClearSource) CheckRenderAbortInScope();
            // The const is cast away for the clearing lay alone, whose entry point takes a mutable
            // source; the other lays pass this row on as input.
            uint8_t* in = const_cast<uint8_t*>(src.Row(y)) + from;
            uint8_t* out = dst.Row(y) + from;
            if constexpr (kInto)
                BlendBytesOverInto(out, under->Row(y) + from, in, n);
            else if constexpr (kClearSource)
                BlendBytesOverAndClear(out, in, n);
            else
                BlendBytesOver(out, in, n);
        }
    });
}

}  // namespace

void LayBytesOver(VoTypedImageRgbaBytes& dst, const VoTypedImageRgbaBytes& src, VoRect rect) {
    LayRowsOver<false>(dst, src, rect);
}

// The backdrop comes from under, so what dst held inside the rect does not enter the blend.
void LayBytesOverInto(VoTypedImageRgbaBytes& dst, const VoTypedImageRgbaBytes& under,
                      const VoTypedImageRgbaBytes& src, VoRect rect) {
    LayRowsOver<false, true>(dst, src, rect, &under);
}

// Source pixels outside the clipped rect keep their values.
void LayBytesOverAndClear(VoTypedImageRgbaBytes& dst, VoTypedImageRgbaBytes& src, VoRect rect) {
    LayRowsOver<true>(dst, src, rect);
}
