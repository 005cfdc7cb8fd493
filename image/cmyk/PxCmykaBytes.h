// A CMYK pixel with alpha: five bytes C, M, Y, K, A, packed without alignment. Light comes from ink
// through the subtraction tables (the RGBA form subtracts the colour inks as they stand).
#pragma once

#include <cstdint>

#include "core/pixels/PxRgba64.h"
#include "image/pixels/PxRgbBytes.h"
#include "image/pixels/PxRgbaBytes.h"

struct PxCmykaBytes {
    uint8_t c = 0;
    uint8_t m = 0;
    uint8_t y = 0;
    uint8_t k = 0;
    uint8_t a = 0;

    constexpr PxCmykaBytes() = default;
    constexpr PxCmykaBytes(uint8_t cIn, uint8_t mIn, uint8_t yIn, uint8_t kIn, uint8_t aIn)
        : c(cIn), m(mIn), y(yIn), k(kIn), a(aIn) {}
    constexpr bool operator==(const PxCmykaBytes& o) const {
        return c == o.c && m == o.m && y == o.y && k == o.k && a == o.a;
    }

    void ToRgbaBytes(PxRgbaBytes& out) const;
    void FromRgbaBytes(const PxRgbaBytes& in) { FromLight(in.r, in.g, in.b, in.a); }
    void ToRgbBytes(PxRgbBytes& out) const;
    void FromRgbBytes(const PxRgbBytes& in) { FromLight(in.r, in.g, in.b, 255); }
    void ToRgba64(PxRgba64& out) const;
    void FromRgba64(const PxRgba64& in) {
        FromLight(static_cast<uint8_t>(in.r >> 8), static_cast<uint8_t>(in.g >> 8),
                  static_cast<uint8_t>(in.b >> 8), static_cast<uint8_t>(in.a >> 8));
    }
    uint8_t ToGrayByte() const;
    // Alpha is kept.
    void FromGrayByte(uint8_t g) {
        c = m = y = 0;
        k = static_cast<uint8_t>(255 - g);
    }
    uint8_t ToAlphaByte() const { return a; }
    void FromAlphaByte(uint8_t v) { *this = PxCmykaBytes(0, 0, 0, 0, v); }
    float ToLuminance() const;
    // Opaque black ink for the brightness.
    void FromLuminance(float v);
    void Assign(const PxCmykaBytes& o) { *this = o; }
    // The source composited over this pixel with its alpha times the opacity (Porter-Duff alpha).
    void BlendOverWithOpacity(const PxCmykaBytes& s, float opacity);
    // The composite of a same-kind image below full opacity: the new alpha is the saturated sum.
    void BlendOverAdding(const PxCmykaBytes& s, float opacity);
    // w = t x 256 truncated, over all five bytes.
    void Lerp(const PxCmykaBytes& o, float t);
    // 0 C, 1 M, 2 Y, 3 K, 4 A; any other index C.
    uint8_t* ChannelPtr(int16_t i) { return i == 1 ? &m : i == 2 ? &y : i == 3 ? &k : i == 4 ? &a : &c; }

private:
    void FromLight(uint8_t r, uint8_t g, uint8_t b, uint8_t alpha);
    void BlendInks(const PxCmykaBytes& s, uint32_t sa, uint32_t na);
};
static_assert(sizeof(PxCmykaBytes) == 5, "CMYK-with-alpha pixels are packed five bytes apart");
