// Four bytes in memory order blue, green, red, alpha (straight alpha).
#pragma once

#include <cstdint>

#include "core/pixels/PxRgba64.h"
#include "image/pixels/PxNumeric.h"
#include "image/pixels/PxRgbBytes.h"

class VoStream;

struct PxRgbaBytes {
    uint8_t b = 0;
    uint8_t g = 0;
    uint8_t r = 0;
    uint8_t a = 0;

    constexpr PxRgbaBytes() = default;
    constexpr PxRgbaBytes(uint8_t rIn, uint8_t gIn, uint8_t bIn, uint8_t aIn)
        : b(bIn), g(gIn), r(rIn), a(aIn) {}
    constexpr bool operator==(const PxRgbaBytes& o) const {
        return r == o.r && g == o.g && b == o.b && a == o.a;
    }

    PxRgba64 ToRgba64() const { return PxRgba64(r * 257, g * 257, b * 257, a * 257); }
    void FromRgba64(const PxRgba64& c) {
        r = static_cast<uint8_t>(c.r >> 8);
        g = static_cast<uint8_t>(c.g >> 8);
        b = static_cast<uint8_t>(c.b >> 8);
        a = static_cast<uint8_t>(c.a >> 8);
    }
    PxRgbBytes ToRgbBytes() const { return PxRgbBytes(r, g, b); }
    void FromRgbBytes(const PxRgbBytes& c) { *this = PxRgbaBytes(c.r, c.g, c.b, 255); }
    // The one-byte form of an RGBA pixel is its alpha; back from it, white of that alpha.
    uint8_t ToAlphaByte() const { return a; }
    void FromAlphaByte(uint8_t v) { *this = PxRgbaBytes(255, 255, 255, v); }
    void Assign(const PxRgbaBytes& o) { *this = o; }
    // 0 R, 1 G, 2 B, 3 A; any other index R.
    uint8_t* ChannelPtr(int16_t i) { return i == 1 ? &g : i == 2 ? &b : i == 3 ? &a : &r; }

    // Text form: Name{r,g,b,a}; reading keeps the low 8 bits of each integer (300 is 44).
    void Write(VoStream& stream, const char* name) const;
    void Read(VoStream& stream, const char* name);

    // Alpha adds and saturates here (unlike the opacity form).
    void BlendOver(const PxRgbaBytes& s) {
        if (s.a == 0) return;
        if (s.a == 255) {
            *this = s;
            return;
        }
        uint32_t na = a + s.a > 255 ? 255 : a + s.a;
        BlendColour(s, s.a, na);
    }
    void BlendOverWithOpacity(const PxRgbaBytes& s, float opacity) {
        BlendOverWithAlpha(s, PxScaledAlpha(s.a, opacity));
    }
    // The Porter-Duff alpha form with an already scaled source alpha (0..255).
    void BlendOverWithAlpha(const PxRgbaBytes& s, uint32_t sa) {
        if (sa == 0) return;
        if (sa == 255) {
            *this = s;
            a = 255;
            return;
        }
        uint32_t na = a + ((255 - a) * sa) / 255;
        BlendColour(s, sa, na);
    }
    void Lerp(const PxRgbaBytes& o, float t) {
        uint32_t w = PxByteWeight(t);
        r = PxByteLerpRounded(r, o.r, w);
        g = PxByteLerpRounded(g, o.g, w);
        b = PxByteLerpRounded(b, o.b, w);
        a = PxByteLerpRounded(a, o.a, w);
    }

private:
    void BlendColour(const PxRgbaBytes& s, uint32_t sa, uint32_t na) {
        r = PxBlendChannel(s.r, r, sa, na);
        g = PxBlendChannel(s.g, g, sa, na);
        b = PxBlendChannel(s.b, b, sa, na);
        a = static_cast<uint8_t>(na);
    }
};

inline void PxRgba64::ToRgbaBytes(PxRgbaBytes& out) const {
    out.FromRgba64(*this);
}

// A 32-bit colour 0xAARRGGBB: in memory, as the bytes of a PxRgbaBytes, blue, green, red, alpha.
constexpr uint32_t MakeArgb32(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha) {
    return static_cast<uint32_t>(alpha) << 24 | static_cast<uint32_t>(red) << 16 |
           static_cast<uint32_t>(green) << 8 | blue;
}
