// Every base image kind by a factory, and small helpers to fill and compare images in tests.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "image/core/VoTypedImage.h"
#include "platform/VoSmartPtr.h"

using ImagePtr = VoSmartPtr<VoImage>;

struct ImageKind {
    const char* name;
    VoImage* (*make)(int32_t w, int32_t h);
};

template <class Px>
VoImage* NewImageOf(int32_t w, int32_t h) {
    return new VoTypedImage<Px>(w, h);
}

template <class Px>
VoSmartPtr<VoTypedImage<Px>> MakeTyped(int32_t w, int32_t h) {
    return VoSmartPtr<VoTypedImage<Px>>(new VoTypedImage<Px>(w, h));
}

inline const std::vector<ImageKind>& AllImageKinds() {
    static const std::vector<ImageKind> kinds = {
        {"GrayByte", NewImageOf<PxGrayByte>},   {"GrayABytes", NewImageOf<PxGrayABytes>},
        {"AlphaByte", NewImageOf<PxAlphaByte>}, {"RgbBytes", NewImageOf<PxRgbBytes>},
        {"RgbaBytes", NewImageOf<PxRgbaBytes>}, {"GrayBit", NewImageOf<PxGrayBit>},
        {"Rgba64", NewImageOf<PxRgba64>},       {"Rgb48", NewImageOf<PxRgb48>},
    };
    return kinds;
}

// Each pixel set from f(x, y) in the 16-bit form.
template <class F>
void FillWith(VoImage& image, F f) {
    for (int32_t y = 0; y < image.GetHeight(); ++y)
        for (int32_t x = 0; x < image.GetWidth(); ++x) {
            PxRgba64 p = f(x, y);
            image.SetPixelRgba64(&p, x, y);
        }
}

// A varied pattern with alpha, so that every kind stores something different at neighbouring pixels.
inline PxRgba64 PatternPixel(int32_t x, int32_t y) {
    auto v = [](int32_t n) { return static_cast<uint16_t>((n * 7919) & 0xFFFF); };
    return PxRgba64(v(x * 31 + y * 7 + 1), v(x * 5 + y * 17 + 2), v(x * 13 + y * 3 + 3),
                    v(x * 3 + y * 11 + 4) | 0x0101);
}

// The 16-bit form of every pixel, row by row.
inline std::vector<PxRgba64> PixelsOf(const VoImage& image) {
    std::vector<PxRgba64> out;
    for (int32_t y = 0; y < image.GetHeight(); ++y)
        for (int32_t x = 0; x < image.GetWidth(); ++x) {
            PxRgba64 p;
            image.GetPixelRgba64(&p, x, y);
            out.push_back(p);
        }
    return out;
}

inline PxRgbaBytes BytesAt(const VoImage& image, int32_t x, int32_t y) {
    PxRgbaBytes p;
    image.GetPixelRgbaBytes(&p, x, y);
    return p;
}
