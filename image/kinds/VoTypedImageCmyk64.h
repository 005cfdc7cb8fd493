// The 64-bit CMYK image ('Cm64', canonical 'Rgba'): four 16-bit inks, no alpha. Clear lays full black
// ink; XOR drawing leaves black alone; a same-kind composite copies the inks.
#pragma once

#include "image/cmyk/PxCmyk64.h"
#include "image/core/VoTypedImage.h"
#include "image/kinds/VoCmykPixelTraits.h"

template <>
struct VoPixelTraits<PxCmyk64> : VoCmykPixelTraits<PxCmyk64> {
    static constexpr VoID kPixelTag = FourCC("Cm64");
    static constexpr int32_t kBitsPerPixel = 64, kBytesPerPixel = 8, kBitsPerChannel = 16, kChannelCount = 4;
    static constexpr bool kHasAlpha = false;
    static constexpr const char* kStreamClassName = "VoImageCmyk64";

    static void BlendWithOpacity(PxCmyk64& d, const PxCmyk64& s, float weight) {
        d.BlendWithOpacity(s, weight);
    }
    static void Xor(PxCmyk64& d, const PxCmyk64& s) {
        d.c ^= s.c;
        d.m ^= s.m;
        d.y ^= s.y;
    }
};

using VoTypedImageCmyk64 = VoTypedImage<PxCmyk64>;
extern template class VoTypedImage<PxCmyk64>;
