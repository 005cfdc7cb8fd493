// The CMYK byte image ('Cmyk', canonical 'Rgba'): four ink bytes, no alpha. Clear lays full black ink;
// pixels Scroll leaves without a source are paper white. A same-kind composite copies the inks.
#pragma once

#include "image/cmyk/PxCmykBytes.h"
#include "image/core/VoTypedImage.h"
#include "image/kinds/VoCmykPixelTraits.h"

template <>
struct VoPixelTraits<PxCmykBytes> : VoCmykPixelTraits<PxCmykBytes> {
    static constexpr VoID kPixelTag = FourCC("Cmyk");
    static constexpr int32_t kBitsPerPixel = 32, kBytesPerPixel = 4, kBitsPerChannel = 8, kChannelCount = 4;
    static constexpr bool kHasAlpha = false;
    static constexpr const char* kStreamClassName = "VoImageCmykBytes";

    static void BlendWithOpacity(PxCmykBytes& d, const PxCmykBytes& s, float weight) {
        d.BlendWithOpacity(s, weight);
    }
    static constexpr bool kOwnRuleBelowFull = true;
    static void OverRuleWithOpacity(PxCmykBytes& d, const PxCmykBytes& s, float opacity) {
        d.BlendWithOpacity(s, opacity);
    }
    // The source colour laid over the pixel's light by its weighted alpha, then separated again; a zero
    // weight leaves the inks as they are.
    static void MaskComposite(PxCmykBytes& d, const PxRgba64& weighted) {
        if (weighted.a == 0) return;
        PxRgba64 light = ToRgba64(d);
        light.BlendOver(weighted);
        d.FromRgba64(light);
    }
};

using VoTypedImageCmykBytes = VoTypedImage<PxCmykBytes>;
extern template class VoTypedImage<PxCmykBytes>;
