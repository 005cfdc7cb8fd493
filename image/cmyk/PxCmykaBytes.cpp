/*
 * Converts ink pixels with alpha to and from light and composites them. ToRgba64 widens the RGB
 * form, so it follows that form's tables rather than ToRgbaBytes, which subtracts the colour inks
 * directly. Both compositing methods scale the source alpha first, settle the extremes themselves
 * and leave the rest to BlendInks, differing only in the new alpha they pass.
 */
#include "image/cmyk/PxCmykaBytes.h"

#include <algorithm>

#include "image/cmyk/CmykInkTables.h"
#include "image/pixels/PxNumeric.h"

void PxCmykaBytes::ToRgbaBytes(PxRgbaBytes& out) const {
    const int32_t black = InkSubtraction(kCmykBlack, k);
    out = PxRgbaBytes(CmykClampByte(255 - c - black), CmykClampByte(255 - m - black),
                      CmykClampByte(255 - y - black), a);
}

void PxCmykaBytes::ToRgbBytes(PxRgbBytes& out) const {
    const int32_t black = InkSubtraction(kCmykBlack, k);
    out = PxRgbBytes(CmykClampByte(255 - InkSubtraction(kCmykCyan, c) - black),
                     CmykClampByte(255 - InkSubtraction(kCmykMagenta, m) - black),
                     CmykClampByte(255 - InkSubtraction(kCmykYellow, y) - black));
}

void PxCmykaBytes::ToRgba64(PxRgba64& out) const {
    PxRgbBytes rgb;
    ToRgbBytes(rgb);
    out = PxRgba64(static_cast<uint16_t>(rgb.r * 257), static_cast<uint16_t>(rgb.g * 257),
                   static_cast<uint16_t>(rgb.b * 257), static_cast<uint16_t>(a * 257));
}

void PxCmykaBytes::FromLight(uint8_t r, uint8_t g, uint8_t b, uint8_t alpha) {
    c = static_cast<uint8_t>(255 - r);
    m = static_cast<uint8_t>(255 - g);
    y = static_cast<uint8_t>(255 - b);
    CmykExtractBlack(c, m, y, k);
    a = alpha;
}

uint8_t PxCmykaBytes::ToGrayByte() const {
    return static_cast<uint8_t>(255 - CmykInkCoverage(c, m, y, k, 255u));
}

float PxCmykaBytes::ToLuminance() const {
    return 1.0f - static_cast<float>(CmykInkCoverage(c, m, y, k, 255u)) * (1.0f / 255.0f);
}

void PxCmykaBytes::FromLuminance(float v) {
    *this = PxCmykaBytes(0, 0, 0, PxTruncLow8(static_cast<double>((1.0f - v) * 255.0f)), 255);
}

void PxCmykaBytes::BlendInks(const PxCmykaBytes& s, uint32_t sa, uint32_t na) {
    // Needs na above 0 and not below sa, or the division fails or na - sa wraps; both callers
    // ensure this. With sa 128 and na 191, inks 200 over 100 give (25600 + 6300 + 95) / 191 = 167.
    auto ink = [sa, na](uint32_t si, uint32_t di) {
        return static_cast<uint8_t>((si * sa + di * (na - sa) + na / 2) / na);
    };
    *this = PxCmykaBytes(ink(s.c, c), ink(s.m, m), ink(s.y, y), ink(s.k, k), static_cast<uint8_t>(na));
}

void PxCmykaBytes::BlendOverWithOpacity(const PxCmykaBytes& s, float opacity) {
    const uint32_t sa = PxScaledAlpha(s.a, opacity);
    // Besides saving work, this keeps na from being 0 over a transparent pixel.
    if (sa == 0) return;
    if (sa >= 255) {
        *this = s;
        return;
    }
    // Alpha 128 under a source of 128 gives 128 + 127 x 128 / 255 = 191.
    BlendInks(s, sa, a + (255u - a) * sa / 255u);
}

void PxCmykaBytes::BlendOverAdding(const PxCmykaBytes& s, float opacity) {
    const uint32_t sa = PxScaledAlpha(s.a, opacity);
    if (sa == 0) return;
    if (sa >= 255) {
        *this = s;
        return;
    }
    // Alpha 200 and source 100 saturate at 255, where BlendOverWithOpacity would give 221.
    BlendInks(s, sa, std::min<uint32_t>(a + sa, 255u));
}

void PxCmykaBytes::Lerp(const PxCmykaBytes& o, float t) {
    const uint32_t w = PxByteWeight(t);
    *this = PxCmykaBytes(PxByteLerp(c, o.c, w), PxByteLerp(m, o.m, w), PxByteLerp(y, o.y, w),
                         PxByteLerp(k, o.k, w), PxByteLerp(a, o.a, w));
}
