/*
 * Builds a one-byte mask from a picture's alpha, or returns null when the picture has no
 * transparency that counts. The opaque bounds can rule a mask out before one is allocated;
 * otherwise bands of rows copy the alpha and count the clear pixels.
 */
#include "app/docview/VoTransparencyMask.h"

#include <atomic>

#include "core/parallel/VoParallel.h"
#include "image/core/VoTypedImage.h"
#include "image/pixels/PxAlphaByte.h"
#include "image/utilities/MaskBounds.h"

VoImagePtr MakeTransparencyMask(VoImage* source) {
    if (!source) return nullptr;
    VoRect bounds;
    FindOpaqueBounds(source, bounds, 1, false);
    const int32_t w = source->GetWidth(), h = source->GetHeight();
    // The bounds are inclusive: a 100 x 80 picture with bounds 0, 0, 99, 79 gets no mask.
    if (bounds.left == 0 && bounds.top == 0 && bounds.right == w - 1 && bounds.bottom == h - 1)
        return nullptr;
    auto* mask = new VoTypedImage<PxAlphaByte>(w, h);
    VoImagePtr held(mask);
    mask->Clear();
    // Null for another pixel type, whose pixels are then fetched one by one through
    // GetPixelRgbaBytes.
    const auto* rgba = dynamic_cast<const VoTypedImage<PxRgbaBytes>*>(source);
    // Rows in bands on all cores; the count of transparent pixels is a plain sum, the same in any order.
    std::atomic<int64_t> transparent{0};
    ParallelRows(0, h, w, [&](int32_t y0, int32_t y1) {
        int64_t count = 0;
        for (int32_t y = y0; y < y1; ++y) {
            uint8_t* row = mask->Row(y);
            const auto* in = rgba ? reinterpret_cast<const PxRgbaBytes*>(rgba->Row(y)) : nullptr;
            for (int32_t x = 0; x < w; ++x) {
                PxRgbaBytes p;
                if (in)
                    p = in[x];
                else
                    source->GetPixelRgbaBytes(&p, x, y);
                row[x] = p.a;
                if (p.a == 0) ++count;
            }
        }
        transparent += count;
    });
    // Partial alpha alone is not enough: without a pixel of alpha 0 the mask is dropped.
    return transparent.load() > 0 ? held : nullptr;
}
