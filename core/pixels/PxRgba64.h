// A colour of four 16-bit channels, red, green, blue, alpha (straight alpha). It lives in the core because
// actions, preferences and streamed members carry colours; the image library builds its pixel
// operations on it.
#pragma once

#include <cstdint>

struct PxRgba64 {
    uint16_t r = 0;
    uint16_t g = 0;
    uint16_t b = 0;
    uint16_t a = 0;

    constexpr PxRgba64() = default;
    constexpr PxRgba64(uint16_t rIn, uint16_t gIn, uint16_t bIn, uint16_t aIn) : r(rIn), g(gIn), b(bIn), a(aIn) {}

    constexpr bool operator==(const PxRgba64& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    constexpr bool operator!=(const PxRgba64& o) const { return !(*this == o); }
};

// Every read outside an image gives transparent black; images read from a stream start transparent white.
inline constexpr PxRgba64 kTransparentBlack64{0, 0, 0, 0};
inline constexpr PxRgba64 kTransparentWhite64{65535, 65535, 65535, 0};
