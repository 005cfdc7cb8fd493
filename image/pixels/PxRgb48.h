// Three 16-bit channels, held blue, green, red (the 48-bit image stores them red first: see its traits).
#pragma once

#include <cstdint>

#include "core/pixels/PxRgba64.h"
#include "image/pixels/PxNumeric.h"

struct PxRgb48 {
    uint16_t b = 0;
    uint16_t g = 0;
    uint16_t r = 0;

    constexpr PxRgb48() = default;
    constexpr PxRgb48(uint16_t rIn, uint16_t gIn, uint16_t bIn) : b(bIn), g(gIn), r(rIn) {}
    constexpr bool operator==(const PxRgb48& o) const { return r == o.r && g == o.g && b == o.b; }

    PxRgba64 ToRgba64() const { return PxRgba64(r, g, b, 65535); }
    void FromRgba64(const PxRgba64& c) {
        r = c.r;
        g = c.g;
        b = c.b;
    }
    // 0 R, 1 G, 2 B; any other index R.
    uint16_t* ChannelPtr(int16_t i) { return i == 1 ? &g : i == 2 ? &b : &r; }

    void Lerp(const PxRgb48& o, float t) {
        uint32_t w = PxWordWeight(t);
        r = PxWordLerp(r, o.r, w);
        g = PxWordLerp(g, o.g, w);
        b = PxWordLerp(b, o.b, w);
    }
    // o x t + d x (1 - t) in floating point, truncated.
    void BlendWithOpacity(const PxRgb48& o, float t) {
        float c = PxClampUnit(t);
        r = static_cast<uint16_t>(static_cast<float>(o.r) * c + static_cast<float>(r) * (1.0f - c));
        g = static_cast<uint16_t>(static_cast<float>(o.g) * c + static_cast<float>(g) * (1.0f - c));
        b = static_cast<uint16_t>(static_cast<float>(o.b) * c + static_cast<float>(b) * (1.0f - c));
    }
    // (o + d) / 2 rounded down.
    void BlendHalf(const PxRgb48& o) {
        r = static_cast<uint16_t>((uint32_t(o.r) + r) / 2);
        g = static_cast<uint16_t>((uint32_t(o.g) + g) / 2);
        b = static_cast<uint16_t>((uint32_t(o.b) + b) / 2);
    }
};
