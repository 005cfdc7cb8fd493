// The fixed-point vector-field image: four signed bytes (x whole, x 127ths, y whole, y 127ths), 'XYfi'.
// In the canonical forms the four bytes stand for R, G, B, A as they lie; a channel crosses the channel
// interface as a signed 16-bit value. Same-kind composites add the vectors.
#pragma once

#include <cstring>

#include "image/core/VoTypedImage.h"
#include "image/pixels/PxXyFixed.h"

template <>
struct VoPixelTraits<PxXyFixed> : VoPixelTraitsBase<PxXyFixed> {
    static constexpr VoID kPixelTag = FourCC("XYfi"), kCanonicalTag = FourCC("XYfi");
    static constexpr int32_t kBitsPerPixel = 32, kBytesPerPixel = 4, kBitsPerChannel = 16, kChannelCount = 4;
    static constexpr bool kHasAlpha = false;
    static constexpr const char* kStreamClassName = "VoImageXyFixed";

    static PxRgbaBytes ToRgbaBytes(const PxXyFixed& p) {
        return PxRgbaBytes(Byte(p, 0), Byte(p, 1), Byte(p, 2), Byte(p, 3));
    }
    static void FromRgbaBytes(PxXyFixed& p, const PxRgbaBytes& c) { Set(p, c.r, c.g, c.b, c.a); }
    static PxRgbBytes ToRgbBytes(const PxXyFixed& p) {
        return PxRgbBytes(Byte(p, 0), Byte(p, 1), Byte(p, 2));
    }
    static void FromRgbBytes(PxXyFixed& p, const PxRgbBytes& c) { Set(p, c.r, c.g, c.b, 0); }
    static uint8_t ToByte(const PxXyFixed& p) { return Byte(p, 0); }
    static void FromByte(PxXyFixed& p, uint8_t v) { Set(p, v, 0, v, 0); }
    // The decoded x component, unscaled.
    static float Luminance(const PxXyFixed& p) {
        float x, y;
        p.ToFloats(x, y);
        return x;
    }

    static void OverRule(PxXyFixed& d, const PxXyFixed& s) { d.Add(s); }
    static void BlendWithOpacity(PxXyFixed& d, const PxXyFixed& s, float weight) { d.AddScaled(s, weight); }
    // Below full opacity a same-kind source adds weakened by the opacity.
    static constexpr bool kOwnRuleBelowFull = true;
    static void OverRuleWithOpacity(PxXyFixed& d, const PxXyFixed& s, float opacity) {
        d.AddScaled(s, PxClampUnit(opacity));
    }

    // The addressed byte sign-widened into a 16-bit value; a write keeps the value's low byte.
    static void ReadChannel(const PxXyFixed& p, int16_t channel, void* out) {
        PxXyFixed copy = p;
        const int16_t v = *copy.ChannelPtr(channel);
        std::memcpy(out, &v, sizeof v);
    }
    static void WriteChannel(PxXyFixed& p, int16_t channel, const void* in) {
        int16_t v;
        std::memcpy(&v, in, sizeof v);
        *p.ChannelPtr(channel) = static_cast<int8_t>(static_cast<uint8_t>(v & 0xFF));
    }

private:
    static uint8_t Byte(const PxXyFixed& p, int i) { return static_cast<uint8_t>(p.bytes[i]); }
    static void Set(PxXyFixed& p, uint8_t b0, uint8_t b1, uint8_t b2, uint8_t b3) {
        p.bytes[0] = static_cast<int8_t>(b0);
        p.bytes[1] = static_cast<int8_t>(b1);
        p.bytes[2] = static_cast<int8_t>(b2);
        p.bytes[3] = static_cast<int8_t>(b3);
    }
};

using VoTypedImageXyFixed = VoTypedImage<PxXyFixed>;
extern template class VoTypedImage<PxXyFixed>;
