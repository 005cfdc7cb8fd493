// The shape of the image base: a filled or outlined rectangle through the RGBA byte accessors, for every
// kind.
#include <algorithm>

#include "image/core/VoImage.h"

// The corner argument shaped only a stray pass of pixels along one curve; it is not drawn.
void VoImage::DrawShape(const VoRect& rect, float, const PxRgba64& colour, bool filled, bool xorMode) {
    VoRect c = rect;
    c.IntersectWith(ClippedRegion());
    if (c.IsEmpty()) return;
    PxRgbaBytes value;
    value.FromRgba64(colour);
    auto plot = [&](int32_t x, int32_t y) {
        PxRgbaBytes p = value;
        if (xorMode) {
            GetPixelRgbaBytes(&p, x, y);
            p.b ^= value.b;
            p.g ^= value.g;
            p.r ^= value.r;
        }
        SetPixelRgbaBytes(&p, x, y);
    };
    if (filled) {
        for (int32_t y = c.top; y <= c.bottom; ++y)
            for (int32_t x = c.left; x <= c.right; ++x)
                plot(x, y);
        return;
    }
    // Each pair of sides is drawn only when both of them lie inside.
    if (c.top <= rect.top && rect.bottom <= c.bottom)
        for (int32_t row : {rect.top, rect.bottom})
            for (int32_t x = c.left; x <= c.right; ++x)
                plot(x, row);
    if (c.left <= rect.left && rect.right <= c.right)
        for (int32_t column : {rect.left, rect.right})
            for (int32_t y = c.top; y <= c.bottom; ++y)
                plot(column, y);
}
