// Two bytes, grey then alpha. The default is transparent white.
#pragma once

#include <cstdint>

#include "core/pixels/PxRgba64.h"
#include "image/pixels/PxNumeric.h"

// Holds a grey level with straight alpha, converts it to and from 16-bit RGBA, and composites or
// mixes it in place. Both blends work out the new alpha first, because PxBlendChannel divides by
// it to weight the greys.
struct PxGrayABytes {
    uint8_t grey = 255;
    uint8_t alpha = 0;

    constexpr PxGrayABytes() = default;
    constexpr PxGrayABytes(uint8_t g, uint8_t a) : grey(g), alpha(a) {}
    constexpr bool operator==(const PxGrayABytes& o) const { return grey == o.grey && alpha == o.alpha; }

    // Alpha widens by 256 (255 gives 65280) so that the way back, >> 8, returns the same byte.
    PxRgba64 ToRgba64() const { return PxRgba64(grey * 257, grey * 257, grey * 257, alpha << 8); }
    void FromRgba64(const PxRgba64& c) {
        // 768 is 3 * 256: the mean of the channels and its high byte in one division.
        grey = static_cast<uint8_t>((c.r + c.g + c.b) / 768);
        alpha = static_cast<uint8_t>(c.a >> 8);
    }
    // 0 grey, 1 alpha; any other index grey.
    uint8_t* ChannelPtr(int16_t i) { return i == 1 ? &alpha : &grey; }

    void BlendOver(const PxGrayABytes& s) {
        // Also keeps two transparent pixels from passing a new alpha of 0 as the divisor.
        if (s.alpha == 0) return;
        if (s.alpha == 255) {
            *this = s;
            return;
        }
        uint32_t na = alpha + s.alpha > 255 ? 255 : alpha + s.alpha;
        grey = PxBlendChannel(s.grey, grey, s.alpha, na);
        alpha = static_cast<uint8_t>(na);
    }
    void BlendOverWithOpacity(const PxGrayABytes& s, float opacity) {
        uint32_t sa = PxScaledAlpha(s.alpha, opacity);
        if (sa == 0) return;
        if (sa == 255) {
            *this = PxGrayABytes(s.grey, 255);
            return;
        }
        // Covers only the remaining transparency: alpha 64 under sa 127 gives 64 + 191 * 127 / 255
        // = 159, not 191. The result is never below sa, as PxBlendChannel requires.
        uint32_t na = alpha + ((255 - alpha) * sa) / 255;
        grey = PxBlendChannel(s.grey, grey, sa, na);
        alpha = static_cast<uint8_t>(na);
    }
    void Lerp(const PxGrayABytes& o, float t) {
        uint32_t w = PxByteWeight(t);
        grey = PxByteLerpRounded(grey, o.grey, w);
        alpha = PxByteLerpRounded(alpha, o.alpha, w);
    }
};
