/*
 * Premultiplies the image in place, runs the box blur passes, then divides each pixel by its
 * blurred alpha. The division reads only the image, so the passes have to end there and not in the
 * work image. Both pixel stages share one row-parallel walk.
 */
#include "render/blur/WeightedBoxBlur.h"

#include <algorithm>
#include <typeinfo>

#include "core/parallel/VoParallel.h"
#include "core/progress/RenderProgress.h"
#include "image/core/VoImage.h"
#include "image/pixels/PxRgbaBytes.h"
#include "render/blur/BoxBlur.h"
#include "render/raster/VoChannelBuffer.h"

namespace {

void Premultiply(PxRgbaBytes& p) {
    // Adding 127 rounds to nearest: 200 at alpha 128 gives 25727 / 255 = 100.
    auto times = [&](uint8_t c) { return static_cast<uint8_t>((c * p.a + 127) / 255); };
    p.r = times(p.r), p.g = times(p.g), p.b = times(p.b);
}

void Unpremultiply(PxRgbaBytes& p) {
    if (p.a == 0) {
        p = PxRgbaBytes(0, 0, 0, 0);
        return;
    }
    // The cap keeps a colour above its alpha from wrapping in the byte: 101 at alpha 100 gives
    // 258, held to 255.
    auto over = [&](uint8_t c) { return static_cast<uint8_t>(std::min(255, (c * 255 + p.a / 2) / p.a)); };
    p.r = over(p.r), p.g = over(p.g), p.b = over(p.b);
}

// Bands of rows may run at once, so the change must touch nothing but its own pixel.
template <class Change>
void EachPixel(VoImage& image, Change change) {
    const int32_t w = image.GetWidth(), h = image.GetHeight();
    const VoPlainRows rows = PlainRows(image, 4);
    ParallelRows(0, h, w, [&](int32_t y0, int32_t y1) {
        for (int32_t y = y0; y < y1; ++y) {
            CheckRenderAbortInScope();
            if (rows.base) {
                auto* row = reinterpret_cast<PxRgbaBytes*>(rows.Row(y));
                for (int32_t x = 0; x < w; ++x)
                    change(row[x]);
                continue;
            }
            for (int32_t x = 0; x < w; ++x) {
                PxRgbaBytes p;
                image.GetPixelRgbaBytes(&p, x, y);
                change(p);
                image.SetPixelRgbaBytes(&p, x, y);
            }
        }
    });
}

}  // namespace

void BoxBlurRgba8ByAlpha(VoImage* image, float radius, int32_t passes) {
    BoxBlurRgba8ByAlpha(image, radius, passes, nullptr);
}

void BoxBlurRgba8ByAlpha(VoImage* image, float radius, int32_t passes, VoImage* work) {
    if (!image || image->GetWidth() <= 0 || image->GetHeight() <= 0) return;
    // An unsuitable work image is ignored and each pass runs in place. Otherwise three passes go
    // image to work, work to image, then image onto itself.
    const bool pingPong = work && work != image && typeid(*work) == typeid(*image) &&
                          work->GetWidth() == image->GetWidth() && work->GetHeight() == image->GetHeight();
    EachPixel(*image, Premultiply);
    VoImage* from = image;
    for (int32_t i = 0; i < passes; ++i) {
        // The last pass of an odd count goes back in place, so the blur ends in the image.
        VoImage* to = pingPong && (from != image || i + 1 < passes) ? (from == image ? work : image) : from;
        BoxBlurRgba8(from, to, radius);
        from = to;
    }
    // Runs even with no passes, when rounding can still shift a colour: 200 at alpha 128 returns
    // as 199.
    EachPixel(*image, Unpremultiply);
}
