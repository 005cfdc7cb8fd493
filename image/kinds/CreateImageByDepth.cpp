/*
 * Picks the pixel type for a new image from the bit depth and, where several types share a depth,
 * from the tag. The switch selects one instantiation of Make, which allocates the typed image for
 * the caller to own. Only std::bad_alloc is turned into a null result; other exceptions pass
 * through.
 */
#include "image/kinds/CreateImageByDepth.h"

#include <new>

#include "image/core/VoTypedImage.h"
#include "image/kinds/VoTypedImageCmykBytes.h"
#include "image/kinds/VoTypedImageCmykaBytes.h"

namespace {
template <class Px>
VoImage* Make(int32_t width, int32_t height) {
    return new VoTypedImage<Px>(width, height);
}
}  // namespace

VoImage* CreateImageByDepth(int32_t width, int32_t height, uint32_t bitsPerPixel, VoID tag, uint8_t) {
    try {
        switch (bitsPerPixel) {
            case 8:
                return tag == FourCC("AlpB") ? Make<PxAlphaByte>(width, height)
                                             : Make<PxGrayByte>(width, height);
            case 16:
                return tag == FourCC("GraB") ? Make<PxGrayABytes>(width, height) : nullptr;
            case 24:
                return Make<PxRgbBytes>(width, height);
            case 32:
                return tag == FourCC("Cmyk") ? Make<PxCmykBytes>(width, height)
                                             : Make<PxRgbaBytes>(width, height);
            case 40:
                // Either CMYK tag selects five-byte pixels with alpha; another tag gives four-byte
                // RGBA, not a 40-bit image.
                return tag == FourCC("Cmyk") || tag == FourCC("Cmya") ? Make<PxCmykaBytes>(width, height)
                                                                      : Make<PxRgbaBytes>(width, height);
            case 48:
                return Make<PxRgb48>(width, height);
            case 64:
                return Make<PxRgba64>(width, height);
            // Unlisted depths, 1 or 12 for instance, also give RGBA bytes, so the result's depth
            // can differ from the one asked for.
            default:
                return Make<PxRgbaBytes>(width, height);
        }
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
