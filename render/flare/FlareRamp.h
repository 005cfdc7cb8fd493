// What the flare part routines share: a ramp sampled to 256 byte colours, the blur of a work image
// limited to where it can change anything, and the composite of ramp colours over a picture through a
// coverage image.
#pragma once

#include <algorithm>
#include <cstdint>

#include "core/geometry/VoRect.h"
#include "core/parallel/VoParallel.h"
#include "core/progress/RenderProgress.h"
#include "image/core/VoTypedImage.h"
#include "render/color/VoColorPosList.h"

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

inline constexpr int32_t kFlareColumnBand = 32;

// For each pixel of area (inclusive, clipped to the picture) whose coverage a and mask value m (255
// unless maskInside) are both non-zero: the ramp entry indexOf(x, y) in red, green and blue with alpha
// a m / 255 blends over the picture pixel. Columns run in bands on all cores; the calling thread checks
// for an abort once for every column.
template <class IndexOf>
void CompositeFlareRamp(VoImage& picture, const VoImage* mask, bool maskInside,
                        const VoTypedImageAlphaByte& coverage, VoRect area, const FlareRampColours& ramp,
                        IndexOf&& indexOf) {
    area.IntersectWith(VoRect(0, 0, picture.GetWidth() - 1, picture.GetHeight() - 1));
    area.IntersectWith(VoRect(0, 0, coverage.GetWidth() - 1, coverage.GetHeight() - 1));
    if (area.IsEmpty()) return;
    const bool useMask = maskInside && mask != nullptr;
    ParallelBands(area.left, area.right + 1, kFlareColumnBand, [&](int32_t x0, int32_t x1) {
        for (int32_t x = x0; x < x1; ++x)
            CheckRenderAbort();
        for (int32_t y = area.top; y <= area.bottom; ++y) {
            const uint8_t* row = coverage.Row(y);
            for (int32_t x = x0; x < x1; ++x) {
                const uint32_t a = row[x];
                if (a == 0) continue;
                uint32_t m = 255;
                if (useMask) {
                    PxAlphaByte mv;
                    mask->GetPixelByte(&mv, x, y);
                    m = mv.value;
                    if (m == 0) continue;
                }
                const int32_t k = indexOf(x, y);
                PxRgbaBytes source = ramp.entry[k < 0 ? 0 : (k > 255 ? 255 : k)];
                source.a = static_cast<uint8_t>(a * m / 255);
                PxRgbaBytes p;
                picture.GetPixelRgbaBytes(&p, x, y);
                p.BlendOver(source);
                picture.SetPixelRgbaBytes(&p, x, y);
            }
        }
    });
}
