// Pictures of one colour and reading their pixels back, for every effect test.
#pragma once

#include <cstdint>
#include <vector>

#include "image/core/VoTypedImage.h"

namespace effect_test {

inline PxRgbaBytes Px(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
    PxRgbaBytes p;
    p.r = r;
    p.g = g;
    p.b = b;
    p.a = a;
    return p;
}

// A picture of one colour.
inline VoSmartPtr<VoImage> FlatPicture(int32_t w, int32_t h, PxRgbaBytes colour) {
    VoSmartPtr<VoImage> image(new VoTypedImage<PxRgbaBytes>(w, h));
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            image->SetPixelRgbaBytes(&colour, x, y);
    return image;
}

inline PxRgbaBytes RgbaAt(const VoImage& image, int32_t x, int32_t y) {
    PxRgbaBytes p;
    image.GetPixelRgbaBytes(&p, x, y);
    return p;
}

// The pixel of a one-byte picture.
inline uint8_t ByteAt(const VoImage& image, int32_t x, int32_t y) {
    PxAlphaByte p;
    image.GetPixelByte(&p, x, y);
    return p.value;
}

inline bool SamePixel(const VoImage& a, const VoImage& b, int32_t x, int32_t y) {
    const PxRgbaBytes p = RgbaAt(a, x, y), q = RgbaAt(b, x, y);
    return p.r == q.r && p.g == q.g && p.b == q.b && p.a == q.a;
}

// Every pixel as r, g, b, a, rows top to bottom.
inline std::vector<uint8_t> BytesOf(const VoImage& image) {
    std::vector<uint8_t> bytes;
    for (int32_t y = 0; y < image.GetHeight(); ++y)
        for (int32_t x = 0; x < image.GetWidth(); ++x) {
            const PxRgbaBytes p = RgbaAt(image, x, y);
            bytes.insert(bytes.end(), {p.r, p.g, p.b, p.a});
        }
    return bytes;
}

}  // namespace effect_test
