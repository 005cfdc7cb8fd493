/*
 * Lays masked colours over a layer in parallel bands of rows. Every image is checked before the
 * first pixel is written, so a refusal leaves the layer untouched. Each band makes a small
 * coverage buffer of its own and runs all the colours through it in list order, which matters
 * because a later colour is laid over the result of the earlier ones.
 */
#include "effects/atmosphere/MaskedColours.h"

#include <algorithm>
#include <typeinfo>
#include <vector>

#include "core/geometry/VoPoint.h"
#include "core/geometry/VoRect.h"
#include "core/parallel/VoParallel.h"
#include "image/core/VoTypedImage.h"
#include "image/utilities/MaskBounds.h"

namespace {

const VoTypedImageAlphaByte* PlainMaskOfSize(const VoImage* mask, int32_t w, int32_t h) {
    // The typeid test takes the exact class only, so the static_cast below holds; a derived image
    // class is refused like a null or wrongly sized mask.
    if (!mask || typeid(*mask) != typeid(VoTypedImageAlphaByte) || mask->GetWidth() != w ||
        mask->GetHeight() != h)
        return nullptr;
    return static_cast<const VoTypedImageAlphaByte*>(mask);
}

// Rows [y0, y0 + rows) of a plain image, as an image of their own over the same bytes.
template <class Image>
Image RowsOf(const Image& image, int32_t y0, int32_t rows) {
    return Image(image.GetWidth(), rows, image.GetRowBytes(), image.Row(y0));
}

}  // namespace

bool LayMaskedColours(VoImage& layer, std::span<const VoMaskedColour> colours, const VoImage& times,
                      const VoImage* less) {
    const int32_t w = layer.GetWidth(), h = layer.GetHeight();
    if (typeid(layer) != typeid(VoTypedImageRgbaBytes) || w <= 0 || h <= 0) return false;
    const auto& out = static_cast<VoTypedImageRgbaBytes&>(layer);
    const VoTypedImageAlphaByte* plainTimes = PlainMaskOfSize(&times, w, h);
    // Null here means either that no mask was given or that it does not fit, so the next test asks
    // less again.
    const VoTypedImageAlphaByte* plainLess = less ? PlainMaskOfSize(less, w, h) : nullptr;
    if (!plainTimes || (less && !plainLess)) return false;
    std::vector<const VoTypedImageAlphaByte*> masks;
    for (const VoMaskedColour& c : colours) {
        masks.push_back(PlainMaskOfSize(c.mask, w, h));
        if (!masks.back()) return false;
    }
    // Bands of the loop's least size: the passes over a band's rows then run as one band each, in place.
    const int32_t bandRows = ParallelBandRows(std::min(h, 256), w);
    const int32_t coverageRowBytes = static_cast<int32_t>(VoImage::DefaultRowBytes(w, 8));
    ParallelBands(0, h, bandRows, [&](int32_t y0, int32_t y1) {
        const int32_t rows = y1 - y0;
        // One buffer per band, so no two bands write the same coverage; each colour refills it.
        std::vector<uint8_t> bytes(static_cast<size_t>(coverageRowBytes) * static_cast<size_t>(rows));
        VoTypedImageAlphaByte coverage(w, rows, coverageRowBytes, bytes.data());
        VoTypedImageRgbaBytes band = RowsOf(out, y0, rows);
        const VoTypedImageAlphaByte timesRows = RowsOf(*plainTimes, y0, rows);
        for (size_t i = 0; i < masks.size(); ++i) {
            MultiplyMaskInto(coverage, RowsOf(*masks[i], y0, rows), timesRows);
            if (plainLess) SubtractMask(coverage, RowsOf(*plainLess, y0, rows));
            band.FillThroughMask(colours[i].colour, &coverage, VoRect(0, 0, w, rows), VoPoint(0, 0), 1.0f);
        }
    });
    return true;
}
