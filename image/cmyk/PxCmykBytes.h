// A CMYK pixel of four ink bytes, cyan, magenta, yellow, black in memory order; 0 is no ink, 255 full
// ink; (0, 0, 0, 0) is paper white. No alpha. Light comes from ink through the absorption tables (the
// RGB-bytes form through a fixed linear model); ink comes from light by complement and black extraction.
#pragma once

#include <cstdint>

#include "core/pixels/PxRgba64.h"
#include "image/pixels/PxRgbBytes.h"
#include "image/pixels/PxRgbaBytes.h"

struct PxCmykBytes {
    uint8_t c = 0;
    uint8_t m = 0;
    uint8_t y = 0;
    uint8_t k = 0;

    constexpr PxCmykBytes() = default;
    constexpr PxCmykBytes(uint8_t cIn, uint8_t mIn, uint8_t yIn, uint8_t kIn)
        : c(cIn), m(mIn), y(yIn), k(kIn) {}
    constexpr bool operator==(const PxCmykBytes& o) const {
        return c == o.c && m == o.m && y == o.y && k == o.k;
    }

    void ToRgbaBytes(PxRgbaBytes& out) const;
    void FromRgbaBytes(const PxRgbaBytes& in) { FromLight(in.r, in.g, in.b); }
    void ToRgba64(PxRgba64& out) const;
    void FromRgba64(const PxRgba64& in) {
        FromLight(static_cast<uint8_t>(in.r >> 8), static_cast<uint8_t>(in.g >> 8),
                  static_cast<uint8_t>(in.b >> 8));
    }
    void ToRgbBytes(PxRgbBytes& out) const;
    void FromRgbBytes(const PxRgbBytes& in) { FromLight(in.r, in.g, in.b); }
    uint8_t ToGrayByte() const { return static_cast<uint8_t>(255 - InkCoverage()); }
    void FromGrayByte(uint8_t g) { *this = PxCmykBytes(0, 0, 0, static_cast<uint8_t>(255 - g)); }
    uint8_t ToAlphaByte() const { return 255; }
    void FromAlphaByte(uint8_t) { *this = PxCmykBytes(); }
    float ToLuminance() const { return 1.0f - static_cast<float>(InkCoverage()) * (1.0f / 255.0f); }
    void FromLuminance(float v);
    void Assign(const PxCmykBytes& o) { *this = o; }
    // w = t x 255 truncated, rounded division by 255.
    void BlendWithOpacity(const PxCmykBytes& o, float t);
    // w = t x 256 truncated, no rounding term.
    void Lerp(const PxCmykBytes& o, float t);
    // 0 C, 1 M, 2 Y, 3 K; any other index C.
    uint8_t* ChannelPtr(int16_t i) { return i == 1 ? &m : i == 2 ? &y : i == 3 ? &k : &c; }

private:
    void FromLight(uint8_t r, uint8_t g, uint8_t b);
    // min(255, K + min(C, M, Y)).
    uint32_t InkCoverage() const;
};
