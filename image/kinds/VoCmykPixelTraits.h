// What the three CMYK kinds share in their traits: conversions through the records' out-parameter
// forms, the one-byte form as the records' alpha byte, Clear as black ink (Scroll blanks with no ink).
#pragma once

#include "image/pixels/VoPixelTraits.h"

template <class Px>
struct VoCmykPixelTraits : VoPixelTraitsBase<Px> {
    static constexpr VoID kCanonicalTag = FourCC("Rgba");

    static PxRgba64 ToRgba64(const Px& p) {
        PxRgba64 c;
        p.ToRgba64(c);
        return c;
    }
    static PxRgbaBytes ToRgbaBytes(const Px& p) {
        PxRgbaBytes c;
        p.ToRgbaBytes(c);
        return c;
    }
    static void FromRgbaBytes(Px& p, const PxRgbaBytes& c) { p.FromRgbaBytes(c); }
    static PxRgbBytes ToRgbBytes(const Px& p) {
        PxRgbBytes c;
        p.ToRgbBytes(c);
        return c;
    }
    static void FromRgbBytes(Px& p, const PxRgbBytes& c) { p.FromRgbBytes(c); }
    static uint8_t ToByte(const Px& p) { return p.ToAlphaByte(); }
    static void FromByte(Px& p, uint8_t v) { p.FromAlphaByte(v); }
    static float Luminance(const Px& p) { return p.ToLuminance(); }

    static Px ZeroPixel() {
        Px p;
        p.FromLuminance(0.0f);
        return p;
    }
};
