// Shared by the image suites: a factory per base kind and a seeded pixel pattern.
#pragma once

#include <cstdint>
#include <random>

#include "image/ImageKindsForTests.h"
#include "image/core/VoTypedImage.h"
#include "platform/VoSmartPtr.h"

using ImageFactory = VoImage* (*)(int32_t, int32_t);

inline constexpr ImageFactory kAllImageKinds[] = {
    NewImageOf<PxGrayByte>,  NewImageOf<PxGrayABytes>, NewImageOf<PxAlphaByte>, NewImageOf<PxRgbBytes>,
    NewImageOf<PxRgbaBytes>, NewImageOf<PxGrayBit>,    NewImageOf<PxRgba64>,    NewImageOf<PxRgb48>,
};

// Every pixel set from a seeded random colour through the 16-bit accessor.
inline void FillPattern(VoImage& image, uint32_t seed) {
    std::mt19937 random(seed);
    for (int32_t y = 0; y < image.GetHeight(); ++y)
        for (int32_t x = 0; x < image.GetWidth(); ++x) {
            PxRgba64 c(random() & 0xFFFF, random() & 0xFFFF, random() & 0xFFFF, random() & 0xFFFF);
            image.SetPixelRgba64(&c, x, y);
        }
}

inline PxRgba64 Rgba64At(const VoImage& image, int32_t x, int32_t y) {
    PxRgba64 c;
    image.GetPixelRgba64(&c, x, y);
    return c;
}

// A w x h image of one pixel value.
template <class Px>
VoSmartPtr<VoTypedImage<Px>> Filled(const Px& p, int32_t w = 1, int32_t h = 1) {
    VoSmartPtr<VoTypedImage<Px>> image(new VoTypedImage<Px>(w, h));
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            image->SetPixel(&p, x, y);
    return image;
}

template <class Px>
Px At(const VoTypedImage<Px>& image, int32_t x = 0, int32_t y = 0) {
    Px p;
    image.GetPixel(&p, x, y);
    return p;
}
