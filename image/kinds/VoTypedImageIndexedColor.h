// The indexed-colour typed image: one index byte per pixel, read as a grey level ('IndC', its own
// canonical form). The one-byte form is the index itself, and an RGBA-bytes read puts the index into
// alpha too. The stream class name is the class's own; the registered class is VoIndexedImage.
#pragma once

#include "image/core/VoTypedImage.h"
#include "image/pixels/PxIndexedColor.h"

template <>
struct VoPixelTraits<PxIndexedColor> : VoPixelTraitsBase<PxIndexedColor> {
    static constexpr VoID kPixelTag = FourCC("IndC"), kCanonicalTag = FourCC("IndC");
    static constexpr int32_t kBitsPerPixel = 8, kBytesPerPixel = 1, kBitsPerChannel = 8, kChannelCount = 1;
    static constexpr bool kHasAlpha = false;
    static constexpr const char* kStreamClassName = "VoTypedImage<PxIndexedColor>";
    // Clear zeroes every byte, row padding included.
    static constexpr bool kClearWholeBuffer = true;

    static PxRgbaBytes ToRgbaBytes(const PxIndexedColor& p) {
        return PxRgbaBytes(p.index, p.index, p.index, p.index);
    }
    static void FromRgbaBytes(PxIndexedColor& p, const PxRgbaBytes& c) { p.index = Grey(c.r, c.g, c.b); }
    static PxRgbBytes ToRgbBytes(const PxIndexedColor& p) { return PxRgbBytes(p.index, p.index, p.index); }
    static void FromRgbBytes(PxIndexedColor& p, const PxRgbBytes& c) { p.index = Grey(c.r, c.g, c.b); }
    static uint8_t ToByte(const PxIndexedColor& p) { return p.index; }
    static void FromByte(PxIndexedColor& p, uint8_t v) { p.index = v; }
    static float Luminance(const PxIndexedColor& p) { return static_cast<float>(p.index) * 0.003921569f; }
    // An index has no alpha: a weighted drawing assigns.
    static void BlendWithOpacity(PxIndexedColor& d, const PxIndexedColor& s, float) { d = s; }

private:
    static uint8_t Grey(uint32_t r, uint32_t g, uint32_t b) { return static_cast<uint8_t>((r + g + b) / 3); }
};

using VoTypedImageIndexedColor = VoTypedImage<PxIndexedColor>;
extern template class VoTypedImage<PxIndexedColor>;
