// The float vector-field image: two floats x, y per pixel (8 bytes), 'XYfi'. The colour forms read the
// components as one step per byte value (truncated, the low bits kept); same-kind composites add the
// vectors, XOR drawing subtracts, weighted drawing adds a scaled vector. Row exchange moves whole 8-byte
// pixels: buffers for it come from AllocateDibBuffer, which sizes them from the 64 bits per pixel.
#pragma once

#include "image/core/VoTypedImage.h"
#include "image/pixels/PxNumeric.h"
#include "image/pixels/PxXyFloats.h"

template <>
struct VoPixelTraits<PxXyFloats> : VoPixelTraitsBase<PxXyFloats> {
    static constexpr VoID kPixelTag = FourCC("XYfi"), kCanonicalTag = FourCC("XYfi");
    static constexpr int32_t kBitsPerPixel = 64, kBytesPerPixel = 8, kBitsPerChannel = 32, kChannelCount = 2;
    static constexpr bool kHasAlpha = false;
    static constexpr const char* kStreamClassName = "VoImageXyFloats";

    static PxRgbaBytes ToRgbaBytes(const PxXyFloats& p) {
        const uint8_t x = PxTruncLow8(p.x), y = PxTruncLow8(p.y);
        return PxRgbaBytes(x, y, x, y);
    }
    static void FromRgbaBytes(PxXyFloats& p, const PxRgbaBytes& c) { Set(p, c.r, c.g); }
    // Blue carries the sum, taken in floating point.
    static PxRgbBytes ToRgbBytes(const PxXyFloats& p) {
        return PxRgbBytes(PxTruncLow8(p.x), PxTruncLow8(p.y), PxTruncLow8(p.x + p.y));
    }
    static void FromRgbBytes(PxXyFloats& p, const PxRgbBytes& c) { Set(p, c.r, c.g); }
    static uint8_t ToByte(const PxXyFloats& p) { return PxTruncLow8(p.x); }
    static void FromByte(PxXyFloats& p, uint8_t v) { Set(p, v, v); }
    static float Luminance(const PxXyFloats& p) { return p.x; }

    static void OverRule(PxXyFloats& d, const PxXyFloats& s) { d.Add(s); }
    static void BlendWithOpacity(PxXyFloats& d, const PxXyFloats& s, float weight) { d.AddScaled(s, weight); }
    static constexpr bool kOwnRuleBelowFull = true;
    static void OverRuleWithOpacity(PxXyFloats& d, const PxXyFloats& s, float opacity) {
        d.AddScaled(s, PxClampUnit(opacity));
    }
    // XOR drawing stores the pixel minus the drawn value (drawing twice subtracts twice).
    static void Xor(PxXyFloats& d, const PxXyFloats& v) {
        d.x = d.x - v.x;
        d.y = d.y - v.y;
    }

private:
    static void Set(PxXyFloats& p, uint8_t x, uint8_t y) {
        p.x = static_cast<float>(x);
        p.y = static_cast<float>(y);
    }
};

using VoTypedImageXyFloats = VoTypedImage<PxXyFloats>;
extern template class VoTypedImage<PxXyFloats>;
