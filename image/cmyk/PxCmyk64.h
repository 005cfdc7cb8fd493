// A CMYK pixel of four 16-bit inks, cyan, magenta, yellow, black; 0 no ink, 65535 full ink. No alpha.
// Light comes from ink through the subtraction tables, looked up with each ink's high byte.
#pragma once

#include <cstdint>

#include "core/pixels/PxRgba64.h"
#include "image/pixels/PxRgbBytes.h"
#include "image/pixels/PxRgbaBytes.h"

struct PxCmyk64 {
    uint16_t c = 0;
    uint16_t m = 0;
    uint16_t y = 0;
    uint16_t k = 0;

    constexpr PxCmyk64() = default;
    constexpr PxCmyk64(uint16_t cIn, uint16_t mIn, uint16_t yIn, uint16_t kIn)
        : c(cIn), m(mIn), y(yIn), k(kIn) {}
    constexpr bool operator==(const PxCmyk64& o) const {
        return c == o.c && m == o.m && y == o.y && k == o.k;
    }

    void ToRgba64(PxRgba64& out) const;
    void FromRgba64(const PxRgba64& in) {
        FromLight(static_cast<uint16_t>(65535 - in.r), static_cast<uint16_t>(65535 - in.g),
                  static_cast<uint16_t>(65535 - in.b));
    }
    void ToRgbaBytes(PxRgbaBytes& out) const;
    void FromRgbaBytes(const PxRgbaBytes& in) { FromBytes(in.r, in.g, in.b); }
    void ToRgbBytes(PxRgbBytes& out) const;
    void FromRgbBytes(const PxRgbBytes& in) { FromBytes(in.r, in.g, in.b); }
    uint8_t ToGrayByte() const { return static_cast<uint8_t>((65535u - Coverage()) >> 8); }
    void FromGrayByte(uint8_t g) { *this = PxCmyk64(0, 0, 0, static_cast<uint16_t>(65535 - 257 * g)); }
    uint8_t ToAlphaByte() const { return 255; }
    void FromAlphaByte(uint8_t) { *this = PxCmyk64(); }
    float ToLuminance() const { return 1.0f - static_cast<float>(Coverage()) * (1.0f / 65535.0f); }
    void FromLuminance(float v);
    void Assign(const PxCmyk64& o) { *this = o; }
    // w = t x 65535 truncated; rounding term 32639.
    void BlendWithOpacity(const PxCmyk64& o, float t);
    // w = t x 65535 + 1 truncated (1..65536).
    void Lerp(const PxCmyk64& o, float t);
    // 0 C, 1 M, 2 Y, 3 K; any other index C.
    uint16_t* ChannelPtr(int16_t i) { return i == 1 ? &m : i == 2 ? &y : i == 3 ? &k : &c; }

private:
    void FromLight(uint16_t cIn, uint16_t mIn, uint16_t yIn);
    void FromBytes(uint8_t r, uint8_t g, uint8_t b) {
        FromLight(static_cast<uint16_t>(65535 - 257 * r), static_cast<uint16_t>(65535 - 257 * g),
                  static_cast<uint16_t>(65535 - 257 * b));
    }
    // min(65535, K + min(C, M, Y)).
    uint32_t Coverage() const;
};
