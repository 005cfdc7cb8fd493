// The CMYK-with-alpha image ('Cmya', canonical 'Rgba'): five bytes a pixel, packed, moved byte by byte.
// Clear lays opaque black ink; the one-byte form is alpha; drawing by coverage composites over.
#pragma once

#include "image/cmyk/PxCmykaBytes.h"
#include "image/core/VoTypedImage.h"
#include "image/kinds/VoCmykPixelTraits.h"

template <>
struct VoPixelTraits<PxCmykaBytes> : VoCmykPixelTraits<PxCmykaBytes> {
    static constexpr VoID kPixelTag = FourCC("Cmya");
    static constexpr int32_t kBitsPerPixel = 40, kBytesPerPixel = 5, kBitsPerChannel = 8, kChannelCount = 5;
    static constexpr bool kHasAlpha = true;
    static constexpr const char* kStreamClassName = "VoImageCmykaBytes";

    static void BlendWithOpacity(PxCmykaBytes& d, const PxCmykaBytes& s, float weight) {
        d.BlendOverWithOpacity(s, weight);
    }
    static constexpr bool kOwnRuleBelowFull = true;
    static void OverRuleWithOpacity(PxCmykaBytes& d, const PxCmykaBytes& s, float opacity) {
        d.BlendOverAdding(s, opacity);
    }
};

using VoTypedImageCmykaBytes = VoTypedImage<PxCmykaBytes>;
extern template class VoTypedImage<PxCmykaBytes>;
