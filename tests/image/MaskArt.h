// Masks drawn as text for the mask utility suites: '#' is 255, '.' is 0, a digit d is d x 28.
#pragma once

#include <string>
#include <vector>

#include "image/core/VoTypedImage.h"
#include "platform/VoSmartPtr.h"

// The width comes from the first row, so rows must hold at least one string and no later string
// may be shorter; characters past the first row's length are ignored.
inline VoSmartPtr<VoImage> MaskFromArt(const std::vector<std::string>& rows) {
    const int32_t h = static_cast<int32_t>(rows.size()), w = static_cast<int32_t>(rows[0].size());
    VoSmartPtr<VoImage> mask(new VoTypedImageAlphaByte(w, h));
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            const char c = rows[y][x];
            // '9' gives 252, so a digit never reaches the 255 of '#'; '4' gives 112 and '5' gives
            // 140.
            const PxAlphaByte v(static_cast<uint8_t>(c == '#'               ? 255
                                                     : c >= '0' && c <= '9' ? (c - '0') * 28
                                                                            : 0));
            mask->SetPixelByte(&v, x, y);
        }
    return mask;
}

// For a colour picture the one-byte accessor gives alpha, so the suites use this on other kinds
// too.
inline uint8_t MaskByte(const VoImage& image, int32_t x, int32_t y) {
    PxAlphaByte p;
    image.GetPixelByte(&p, x, y);
    return p.value;
}

inline void SetMaskByte(VoImage& image, int32_t x, int32_t y, uint8_t v) {
    const PxAlphaByte p(v);
    image.SetPixelByte(&p, x, y);
}

inline VoSmartPtr<VoImage> MaskOf(int32_t w, int32_t h, uint8_t v) {
    VoSmartPtr<VoImage> mask(new VoTypedImageAlphaByte(w, h));
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            SetMaskByte(*mask, x, y, v);
    return mask;
}
