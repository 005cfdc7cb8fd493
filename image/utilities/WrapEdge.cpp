/*
 * Enlarges the image first, then fills the new edge pixel by pixel from the opposite one.
 */
#include "image/utilities/WrapEdge.h"

#include "image/core/VoImage.h"

void AppendWrapEdge(VoImage& image) {
    const int32_t w = image.GetWidth(), h = image.GetHeight();
    const PxRgba64 zero(0, 0, 0, 0);
    image.Resize(w + 1, h + 1, true, 0, &zero);
    auto copy = [&image](int32_t fx, int32_t fy, int32_t tx, int32_t ty) {
        PxRgbaBytes p;
        image.GetPixelRgbaBytes(&p, fx, fy);
        image.SetPixelRgbaBytes(&p, tx, ty);
    };
    for (int32_t y = 0; y < h; ++y)
        copy(0, y, w, y);
    for (int32_t x = 0; x < w; ++x)
        copy(x, 0, x, h);
    // Neither loop reaches (w, h), so the corner needs its own copy.
    copy(0, 0, w, h);
}
