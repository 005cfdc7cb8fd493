// Three bytes in memory order blue, green, red: the opaque byte colour.
#pragma once

#include <cstdint>

#include "core/pixels/PxRgba64.h"
#include "image/pixels/PxNumeric.h"

struct PxRgbBytes {
    uint8_t b = 0;
    uint8_t g = 0;
    uint8_t r = 0;

    constexpr PxRgbBytes() = default;
    constexpr PxRgbBytes(uint8_t rIn, uint8_t gIn, uint8_t bIn) : b(bIn), g(gIn), r(rIn) {}
    constexpr bool operator==(const PxRgbBytes& o) const { return r == o.r && g == o.g && b == o.b; }

    PxRgba64 ToRgba64() const { return PxRgba64(r * 257, g * 257, b * 257, 65535); }
    void FromRgba64(const PxRgba64& c) {
        r = static_cast<uint8_t>(c.r >> 8);
        g = static_cast<uint8_t>(c.g >> 8);
        b = static_cast<uint8_t>(c.b >> 8);
    }
    void Assign(const PxRgbBytes& o) { *this = o; }
    uint8_t Grey() const { return static_cast<uint8_t>((r + g + b) / 3); }
    // 0 R, 1 G, 2 B; any other index R.
    uint8_t* ChannelPtr(int16_t i) { return i == 1 ? &g : i == 2 ? &b : &r; }

    // w = t x 256 truncated, no rounding term.
    void Lerp(const PxRgbBytes& o, float t) {
        uint32_t w = PxByteWeight(t);
        r = PxByteLerp(r, o.r, w);
        g = PxByteLerp(g, o.g, w);
        b = PxByteLerp(b, o.b, w);
    }
    // Drawing mix of the records without alpha: w = t x 255 truncated, rounded division by 255.
    void BlendWithOpacity(const PxRgbBytes& o, float t) {
        uint32_t w = static_cast<uint32_t>(PxClampUnit(t) * 255.0f);
        r = static_cast<uint8_t>((o.r * w + r * (255 - w) + 127) / 255);
        g = static_cast<uint8_t>((o.g * w + g * (255 - w) + 127) / 255);
        b = static_cast<uint8_t>((o.b * w + b * (255 - w) + 127) / 255);
    }
};
