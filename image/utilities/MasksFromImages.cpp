/*
 * Tells whether an image reads 255 throughout, or within a rectangle clipped to it, by testing
 * five sample pixels and then scanning row by row up to the first byte that differs.
 */
#include "image/utilities/MasksFromImages.h"

#include <algorithm>

#include "core/geometry/VoRect.h"
#include "image/core/VoImage.h"

bool IsMaskFull(const VoImage& image, const VoRect* rect) {
    int32_t left = 0, top = 0, right = image.GetWidth() - 1, bottom = image.GetHeight() - 1;
    if (rect) {
        left = std::max(rect->left, 0);
        top = std::max(rect->top, 0);
        right = std::min(rect->right, right);
        bottom = std::min(rect->bottom, bottom);
    }
    auto full = [&image](int32_t x, int32_t y) {
        PxAlphaByte p;
        image.GetPixelByte(&p, x, y);
        return p.value == 255;
    };
    // The sides are inclusive: a 10 x 6 image is sampled at its corners, such as (9, 5), and at
    // (4, 2).
    const VoPoint quick[] = {
        {left, top}, {right, top}, {left, bottom}, {right, bottom}, {(left + right) / 2, (top + bottom) / 2}};
    for (const VoPoint& p : quick)
        if (!full(p.x, p.y)) return false;
    for (int32_t y = top; y <= bottom; ++y)
        for (int32_t x = left; x <= right; ++x)
            if (!full(x, y)) return false;
    return true;
}
