// Small generated images and a progress spy for the primitives' tests.
#pragma once

#include <cstdint>
#include <functional>
#include <random>
#include <vector>

#include "core/progress/RenderProgress.h"
#include "image/core/VoTypedImage.h"
#include "support/ProgressSpy.h"

inline PxRgbaBytes Rgba(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    return PxRgbaBytes(r, g, b, a);
}

inline PxRgbaBytes GetRgba(const VoImage& image, int32_t x, int32_t y) {
    PxRgbaBytes p;
    image.GetPixelRgbaBytes(&p, x, y);
    return p;
}

inline void SetRgba(VoImage& image, int32_t x, int32_t y, PxRgbaBytes p) {
    image.SetPixelRgbaBytes(&p, x, y);
}

inline uint8_t GetByte(const VoImage& image, int32_t x, int32_t y) {
    PxAlphaByte p;
    image.GetPixelByte(&p, x, y);
    return p.value;
}

inline void SetByte(VoImage& image, int32_t x, int32_t y, uint8_t v) {
    PxAlphaByte p(v);
    image.SetPixelByte(&p, x, y);
}

inline void FillRgba(VoImage& image, PxRgbaBytes p) {
    for (int32_t y = 0; y < image.GetHeight(); ++y)
        for (int32_t x = 0; x < image.GetWidth(); ++x)
            SetRgba(image, x, y, p);
}

inline void FillBytes(VoImage& image, const std::function<uint8_t(int32_t, int32_t)>& value) {
    for (int32_t y = 0; y < image.GetHeight(); ++y)
        for (int32_t x = 0; x < image.GetWidth(); ++x)
            SetByte(image, x, y, value(x, y));
}

inline void RandomRgba(VoImage& image, uint32_t seed) {
    std::mt19937 rng(seed);
    for (int32_t y = 0; y < image.GetHeight(); ++y)
        for (int32_t x = 0; x < image.GetWidth(); ++x)
            SetRgba(image, x, y, Rgba(rng() & 255, rng() & 255, rng() & 255, rng() & 255));
}

// Every pixel as r, g, b, a, rows top to bottom.
inline std::vector<uint8_t> RgbaBytesOf(const VoImage& image) {
    std::vector<uint8_t> bytes;
    for (int32_t y = 0; y < image.GetHeight(); ++y)
        for (int32_t x = 0; x < image.GetWidth(); ++x) {
            const PxRgbaBytes p = GetRgba(image, x, y);
            bytes.insert(bytes.end(), {p.r, p.g, p.b, p.a});
        }
    return bytes;
}

inline bool SameBytes(const VoImage& a, const VoImage& b) {
    if (a.GetWidth() != b.GetWidth() || a.GetHeight() != b.GetHeight()) return false;
    for (int32_t y = 0; y < a.GetHeight(); ++y)
        for (int32_t x = 0; x < a.GetWidth(); ++x) {
            PxRgbaBytes p = GetRgba(a, x, y), q = GetRgba(b, x, y);
            if (p.r != q.r || p.g != q.g || p.b != q.b || p.a != q.a) return false;
        }
    return true;
}

// Images of the plain kinds that primitives take through the pixel accessors, as they take any other
// kind: the reference for what their in-place paths over the plain kinds must give.
struct AccessorRgba : VoTypedImageRgbaBytes {
    using VoTypedImageRgbaBytes::VoTypedImageRgbaBytes;
};
struct AccessorMask : VoTypedImageAlphaByte {
    using VoTypedImageAlphaByte::VoTypedImageAlphaByte;
};
