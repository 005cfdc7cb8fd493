// The native bilinear sample of a typed image: the cell's indices clamped into the image, the fractions
// measured from the clamped indices (so positions beyond an edge extrapolate from the edge pixels), and
// the pixel type's own Lerp along x, then along y.
#pragma once

#include <algorithm>

#include "image/core/VoTypedImage.h"
#include "image/pixels/PxNumeric.h"

struct VoBilinearCell {
    int32_t x0, x1, y0, y1;
    float fx, fy;

    // The image must have at least one pixel.
    static VoBilinearCell At(float x, float y, int32_t width, int32_t height) {
        VoBilinearCell c;
        c.y0 = std::clamp(PxTruncInt(y), 0, height - 1);
        c.y1 = c.y0 < height - 1 ? c.y0 + 1 : c.y0;
        c.fy = y - static_cast<float>(c.y0);
        c.x0 = std::clamp(PxTruncInt(x), 0, width - 1);
        c.x1 = c.x0 < width - 1 ? c.x0 + 1 : c.x0;
        c.fx = x - static_cast<float>(c.x0);
        return c;
    }
};

template <class Px>
Px VoSampleNativeBilinear(const VoTypedImage<Px>& image, float x, float y) {
    using Traits = VoPixelTraits<Px>;
    const VoBilinearCell c = VoBilinearCell::At(x, y, image.GetWidth(), image.GetHeight());
    Px top = image.PixelAt(c.x0, c.y0);
    Traits::Lerp(top, image.PixelAt(c.x1, c.y0), c.fx);
    Px bottom = image.PixelAt(c.x0, c.y1);
    Traits::Lerp(bottom, image.PixelAt(c.x1, c.y1), c.fx);
    Traits::Lerp(top, bottom, c.fy);
    return top;
}

// The real position inside the image, compared as floats (a NaN is outside).
inline bool VoSampleInside(float x, float y, int32_t width, int32_t height) {
    return x >= 0.0f && x < static_cast<float>(width) && y >= 0.0f && y < static_cast<float>(height);
}
