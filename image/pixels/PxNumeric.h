// Conversions from real values to pixel integers that stay defined for every input: a NaN, an infinity or
// a value beyond 32 bits would be undefined behaviour in a plain cast.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>

// Truncates toward zero; NaN, infinities and values beyond int32 give 0 (the low bits x86 leaves for them).
inline int32_t PxTruncInt(double v) {
    if (!(v > -2147483649.0 && v < 2147483648.0)) return 0;
    return static_cast<int32_t>(v);
}
inline uint16_t PxTruncLow16(double v) {
    return static_cast<uint16_t>(static_cast<uint32_t>(PxTruncInt(v)));
}
inline uint8_t PxTruncLow8(double v) {
    return static_cast<uint8_t>(static_cast<uint32_t>(PxTruncInt(v)));
}

// A mixing factor or opacity limited to 0..1; NaN counts as 0 (no change).
inline float PxClampUnit(float t) {
    if (!(t > 0.0f)) return 0.0f;
    return t > 1.0f ? 1.0f : t;
}

// Byte weight of a factor: t x 256 truncated, 0..256.
inline uint32_t PxByteWeight(float t) {
    return static_cast<uint32_t>(PxClampUnit(t) * 256.0f);
}
// 16-bit weight: t x 65535 + 1 truncated, 1..65536.
inline uint32_t PxWordWeight(float t) {
    return static_cast<uint32_t>(PxClampUnit(t) * 65535.0f + 1.0f);
}

inline uint8_t PxByteLerp(uint32_t d, uint32_t o, uint32_t w) {
    return static_cast<uint8_t>((o * w + d * (256 - w)) >> 8);
}
inline uint8_t PxByteLerpRounded(uint32_t d, uint32_t o, uint32_t w) {
    return static_cast<uint8_t>((o * w + d * (256 - w) + 127) >> 8);
}
inline uint16_t PxWordLerp(uint32_t d, uint32_t o, uint32_t w) {
    return static_cast<uint16_t>((o * w + d * (65536 - w)) >> 16);
}

// ceil(2^32 / d) for d = 1..1023: x * it >> 32 is x / d exactly whenever x * d < 2^32 (the error term
// x * (it * d - 2^32) / d stays under 2^32 / d there), without a division a pixel.
inline constexpr std::array<uint64_t, 1024> kPxByteReciprocals = [] {
    std::array<uint64_t, 1024> t{};
    for (uint64_t d = 1; d < 1024; ++d)
        t[d] = ((uint64_t(1) << 32) + d - 1) / d;
    return t;
}();
// x / d rounded down, for x < 65536 and 0 < d < 256.
inline uint32_t PxDivideByByte(uint32_t x, uint32_t d) {
    return static_cast<uint32_t>((uint64_t(x) * kPxByteReciprocals[d]) >> 32);
}
// n / d as C++ divides (toward zero), by the same multiply where 0 <= n < 2^22 and 0 < d < 1024.
inline int32_t PxQuotient(int32_t n, int32_t d) {
    if (static_cast<uint32_t>(n) < (1u << 22) && static_cast<uint32_t>(d - 1) < 1023u)
        return static_cast<int32_t>((uint64_t(n) * kPxByteReciprocals[static_cast<uint32_t>(d)]) >> 32);
    return n / d;
}

// Byte compositing shared by the RGBA and grey-alpha records: one colour channel over another with the
// source alpha sa and the new alpha na (255 >= na >= sa > 0), rounded to nearest.
inline uint8_t PxBlendChannel(uint32_t s, uint32_t d, uint32_t sa, uint32_t na) {
    return static_cast<uint8_t>(PxDivideByByte(s * sa + d * (na - sa) + na / 2, na));
}
// Source alpha after an opacity, truncated and taken as 16 bits.
inline uint32_t PxScaledAlpha(uint32_t a, float opacity) {
    return static_cast<uint16_t>(static_cast<int32_t>(static_cast<float>(a) * PxClampUnit(opacity)));
}
