#include "render/blend/ByteOver.h"

#include <algorithm>
#include <cstring>

#include "core/parallel/VoParallel.h"
#include "image/core/VoTypedImage.h"

namespace {

// LayBytesOver's rows; with clearSource, each source pixel laid is set to 0 once read.
template <bool kClearSource>
void LayRowsOver(VoTypedImageRgbaBytes& dst, const VoTypedImageRgbaBytes& src, VoRect rect) {
    rect.IntersectWith(VoRect(0, 0, std::min(dst.GetWidth(), src.GetWidth()) - 1,
                              std::min(dst.GetHeight(), src.GetHeight()) - 1));
    if (rect.IsEmpty()) return;
    const int32_t n = rect.right - rect.left + 1;
    ParallelRows(rect.top, rect.bottom + 1, n, [&](int32_t y0, int32_t y1) {
        for (int32_t y = y0; y < y1; ++y) {
            const uint8_t* in = src.Row(y) + static_cast<size_t>(rect.left) * 4;
            uint8_t* out = dst.Row(y) + static_cast<size_t>(rect.left) * 4;
            for (int32_t x = 0; x < n; ++x, in += 4, out += 4) {
                PxRgbaBytes s, d;
                std::memcpy(&s, in, 4);
                if (s.a == 0) continue;
                std::memcpy(&d, out, 4);
                d.BlendOver(s);
                std::memcpy(out, &d, 4);
                if (kClearSource) std::memset(const_cast<uint8_t*>(in), 0, 4);
            }
        }
    });
}

}  // namespace

void LayBytesOver(VoTypedImageRgbaBytes& dst, const VoTypedImageRgbaBytes& src, VoRect rect) {
    LayRowsOver<false>(dst, src, rect);
}

void LayBytesOverAndClear(VoTypedImageRgbaBytes& dst, VoTypedImageRgbaBytes& src, VoRect rect) {
    LayRowsOver<true>(dst, src, rect);
}
