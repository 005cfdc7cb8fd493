// What the flare part routines share: a ramp sampled to 256 byte colours, the blur of a work image
// limited to where it can change anything, and the composite of ramp colours over the canvas through a
// coverage image.
#pragma once

#include <algorithm>
#include <cstdint>
#include <typeinfo>

#include "core/geometry/VoRect.h"
#include "core/parallel/VoParallel.h"
#include "core/progress/RenderProgress.h"
#include "image/core/VoTypedImage.h"
#include "render/color/VoColorPosList.h"
#include "render/flare/FlareCanvas.h"

struct FlareRampColours {
    PxRgbaBytes entry[256];
};

// Rebuilds the list's ramp at 256 entries, sharpness 1, and takes red, green and blue of each entry as
// bytes (the ramp's alpha is not used).
void BuildFlareRampColours(VoColorPosList& colours, FlareRampColours& out);

// smoothstep(f) = f f (3 - 2 f), no clamping.
inline float FlareSmoothstep(float f) {
    return f * f * (3.0f - 2.0f * f);
}

// Box-blurs a work image whose non-zero pixels all lie in area: only area grown by the blur's reach is
// blurred, which gives the same bytes as blurring the whole image. area grows by that reach (clipped to
// the image). An empty area blurs nothing.
void BlurFlareWorkImage(VoTypedImageAlphaByte& image, VoRect& area, float radius);
// The same on a work image over a window of the canvas; its written rectangle grows by the reach.
void BlurFlareWork(FlareWork& work, float radius);
// How far BlurFlareWorkImage carries a pixel at the radius (limited, so that sums of reaches stay far
// inside 32 bits).
int32_t FlareBlurReach(float radius);

// Grows an inclusive rectangle to take in (x, y); an empty one becomes that pixel.
inline void IncludeFlarePixel(VoRect& area, int32_t x, int32_t y) {
    if (area.IsEmpty()) {
        area = VoRect(x, y, x, y);
        return;
    }
    area.left = std::min(area.left, x);
    area.top = std::min(area.top, y);
    area.right = std::max(area.right, x);
    area.bottom = std::max(area.bottom, y);
}

// Rows a band of a part's pixels takes: few, as every pixel takes a root or reads its coverage, index
// and colour.
inline constexpr int32_t kFlareRowBand = 8;

// For each pixel of area (inclusive, clipped to what the picture shows) whose coverage a = coverageOf(x, y)
// (0 .. 255) and mask value m (255 unless maskInside) are both non-zero: the ramp entry indexOf(x, y) in
// red, green and blue with alpha a m / 255 blends over the picture pixel. Rows run in bands on all cores;
// the calling thread checks for an abort once for every row.
template <class CoverageOf, class IndexOf>
void CompositeFlareRampBy(const FlareCanvas& canvas, const FlareMask& mask, bool maskInside, VoRect area,
                          const FlareRampColours& ramp, CoverageOf&& coverageOf, IndexOf&& indexOf) {
    area.IntersectWith(canvas.Shown());
    if (area.IsEmpty()) return;
    canvas.Drew(area);
    const bool useMask = maskInside && mask.Present();
    VoImage& picture = canvas.picture;
    // A plain four-byte picture is read and written in place.
    auto* plain = typeid(picture) == typeid(VoTypedImageRgbaBytes)
                      ? static_cast<VoTypedImageRgbaBytes*>(&picture)
                      : nullptr;
    const VoPoint at = canvas.at;
    ParallelBands(area.top, area.bottom + 1, kFlareRowBand, [&](int32_t y0, int32_t y1) {
        for (int32_t y = y0; y < y1; ++y) {
            CheckRenderAbort();
            for (int32_t x = area.left; x <= area.right; ++x) {
                const uint32_t a = coverageOf(x, y);
                if (a == 0) continue;
                uint32_t m = 255;
                if (useMask) {
                    m = mask.At(x, y);
                    if (m == 0) continue;
                }
                const int32_t k = indexOf(x, y);
                PxRgbaBytes source = ramp.entry[k < 0 ? 0 : (k > 255 ? 255 : k)];
                source.a = static_cast<uint8_t>(a * m / 255);
                PxRgbaBytes p;
                if (plain)
                    p = plain->PixelAt(x - at.x, y - at.y);
                else
                    picture.GetPixelRgbaBytes(&p, x - at.x, y - at.y);
                p.BlendOver(source);
                if (plain)
                    plain->StorePixel(x - at.x, y - at.y, p);
                else
                    picture.SetPixelRgbaBytes(&p, x - at.x, y - at.y);
            }
        }
    });
}

// The same through a coverage work image, area clipped to its window too.
template <class IndexOf>
void CompositeFlareRamp(const FlareCanvas& canvas, const FlareMask& mask, bool maskInside,
                        const FlareWork& coverage, VoRect area, const FlareRampColours& ramp,
                        IndexOf&& indexOf) {
    area.IntersectWith(coverage.window);
    CompositeFlareRampBy(
        canvas, mask, maskInside, area, ramp,
        [&](int32_t x, int32_t y) { return uint32_t(coverage.At(x, y)); }, indexOf);
}
