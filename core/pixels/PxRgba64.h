// A colour of four 16-bit channels, red, green, blue, alpha (straight alpha). It lives in the core because
// actions, preferences and streamed members carry colours; the image library builds its pixel
// operations on it.
#pragma once

#include <cstdint>

class VoStream;
struct PxRgbaBytes;

struct PxRgba64 {
    uint16_t r = 0;
    uint16_t g = 0;
    uint16_t b = 0;
    uint16_t a = 0;

    constexpr PxRgba64() = default;
    constexpr PxRgba64(uint16_t rIn, uint16_t gIn, uint16_t bIn, uint16_t aIn)
        : r(rIn), g(gIn), b(bIn), a(aIn) {}

    constexpr bool operator==(const PxRgba64& o) const {
        return r == o.r && g == o.g && b == o.b && a == o.a;
    }
    constexpr bool operator!=(const PxRgba64& o) const { return !(*this == o); }

    void CopyTo(PxRgba64& o) const { o = *this; }
    // Each channel shifted right by 8 (defined with PxRgbaBytes, in the image library).
    void ToRgbaBytes(PxRgbaBytes& out) const;
    void Assign(const PxRgba64& o) { *this = o; }
    // 0 R, 1 G, 2 B, 3 A; any other index R.
    uint16_t* ChannelPtr(int16_t i) { return i == 1 ? &g : i == 2 ? &b : i == 3 ? &a : &r; }
    const uint16_t* ChannelPtr(int16_t i) const { return const_cast<PxRgba64*>(this)->ChannelPtr(i); }

    // Porter-Duff over without a rounding term; no special case for an opaque source.
    void BlendOver(const PxRgba64& s) { BlendOverWithAlpha(s, s.a); }
    // The source alpha scaled by the opacity (limited to 0..1) and truncated.
    void BlendOverWithOpacity(const PxRgba64& s, float opacity) {
        float o = !(opacity > 0.0f) ? 0.0f : (opacity > 1.0f ? 1.0f : opacity);
        BlendOverWithAlpha(s, static_cast<uint32_t>(static_cast<float>(s.a) * o));
    }
    void BlendOverWithAlpha(const PxRgba64& s, uint32_t sa) {
        if (sa == 0) return;
        uint32_t na = ((65535u - a) * sa) / 65535u + a;
        r = static_cast<uint16_t>((s.r * sa + r * (na - sa)) / na);
        g = static_cast<uint16_t>((s.g * sa + g * (na - sa)) / na);
        b = static_cast<uint16_t>((s.b * sa + b * (na - sa)) / na);
        a = static_cast<uint16_t>(na);
    }
    // Text form: Name{r,g,b,a} with each channel as the fraction channel / 65535 (65535 is 1, 32768 is
    // 0.500008); reading truncates value x 65535 (so 255 comes back as 254).
    void Write(VoStream& stream, const char* name) const;
    void Read(VoStream& stream, const char* name);

    // Weight t x 65535 + 1 (1..65536): t = 1 gives the other pixel, t = 0 lowers larger channels by one.
    void Lerp(const PxRgba64& o, float t) {
        float c = !(t > 0.0f) ? 0.0f : (t > 1.0f ? 1.0f : t);
        uint32_t w = static_cast<uint32_t>(c * 65535.0f + 1.0f);
        r = static_cast<uint16_t>((o.r * w + r * (65536u - w)) >> 16);
        g = static_cast<uint16_t>((o.g * w + g * (65536u - w)) >> 16);
        b = static_cast<uint16_t>((o.b * w + b * (65536u - w)) >> 16);
        a = static_cast<uint16_t>((o.a * w + a * (65536u - w)) >> 16);
    }
};

// Every read outside an image gives transparent black; images read from a stream start transparent white.
inline constexpr PxRgba64 kTransparentBlack64{0, 0, 0, 0};
inline constexpr PxRgba64 kTransparentWhite64{65535, 65535, 65535, 0};

inline constexpr PxRgba64 kRgba64Gray50{32767, 32767, 32767, 65535};
inline constexpr PxRgba64 kRgba64Gray75{49151, 49151, 49151, 65535};
inline constexpr PxRgba64 kRgba64Gray25{16383, 16383, 16383, 65535};
inline constexpr PxRgba64 kRgba64ClearWhite = kTransparentWhite64;
inline constexpr PxRgba64 kRgba64ClearBlack = kTransparentBlack64;
inline constexpr PxRgba64 kRgba64Black{0, 0, 0, 65535};
// The byte pixel (128, 128, 128, 0) widened by 257.
inline constexpr PxRgba64 kRgba64ClearGray{32896, 32896, 32896, 0};
