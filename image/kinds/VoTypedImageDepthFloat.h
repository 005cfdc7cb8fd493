// The float-depth work image: one float per pixel, its own canonical form ('DepF'). Conversions read the
// depth as a grey level (x 255 and x 65535, truncated to the low bits, never clamped); a depth laid over
// a depth keeps the smaller; XOR drawing divides by the colour's depth.
#pragma once

#include "image/core/VoTypedImage.h"
#include "image/pixels/PxDepthFloat.h"

template <>
struct VoPixelTraits<PxDepthFloat> : VoPixelTraitsBase<PxDepthFloat> {
    static constexpr VoID kPixelTag = FourCC("DepF"), kCanonicalTag = FourCC("DepF");
    static constexpr int32_t kBitsPerPixel = 32, kBytesPerPixel = 4, kBitsPerChannel = 32, kChannelCount = 1;
    static constexpr bool kHasAlpha = false;
    static constexpr const char* kStreamClassName = "VoImageDepthFloat";

    // trunc(d x 255) of the exact product, its low 8 bits: 1.5 reads 126, -0.5 reads 129.
    static uint8_t ToByte(const PxDepthFloat& p) { return PxTruncLow8(static_cast<double>(p.depth) * 255.0); }
    static void FromByte(PxDepthFloat& p, uint8_t v) { p.depth = static_cast<float>(v) * 0.003921569f; }
    static PxRgbaBytes ToRgbaBytes(const PxDepthFloat& p) {
        const uint8_t b = ToByte(p);
        return PxRgbaBytes(b, b, b, b);
    }
    static void FromRgbaBytes(PxDepthFloat& p, const PxRgbaBytes& c) { p.depth = Grey(c.r, c.g, c.b); }
    static PxRgbBytes ToRgbBytes(const PxDepthFloat& p) {
        const uint8_t b = ToByte(p);
        return PxRgbBytes(b, b, b);
    }
    static void FromRgbBytes(PxDepthFloat& p, const PxRgbBytes& c) { p.depth = Grey(c.r, c.g, c.b); }
    static float Luminance(const PxDepthFloat& p) { return p.depth; }

    static void Lerp(PxDepthFloat& d, const PxDepthFloat& o, float t) {
        d.depth = d.depth * (1.0f - t) + o.depth * t;
    }
    // The smaller stays; when either is not a number the source is taken.
    static void OverRule(PxDepthFloat& d, const PxDepthFloat& s) {
        if (!(d.depth < s.depth)) d = s;
    }
    static void BlendWithOpacity(PxDepthFloat& d, const PxDepthFloat& s, float) { OverRule(d, s); }
    // Below full opacity two depth images mix by the opacity.
    static constexpr bool kOwnRuleBelowFull = true;
    static void OverRuleWithOpacity(PxDepthFloat& d, const PxDepthFloat& s, float opacity) {
        Lerp(d, s, PxClampUnit(opacity));
    }
    // A zero colour stores an infinity or a NaN, as the float division gives it; every integer form reads
    // those as 0 through the safe conversions.
    static void Xor(PxDepthFloat& d, const PxDepthFloat& c) { d.depth = d.depth / c.depth; }

private:
    static float Grey(uint32_t r, uint32_t g, uint32_t b) { return static_cast<float>((r + g + b) / 765.0); }
};

using VoTypedImageDepthFloat = VoTypedImage<PxDepthFloat>;
extern template class VoTypedImage<PxDepthFloat>;
