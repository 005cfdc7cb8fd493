/*
 * Converts byte inks to and from light and mixes pairs of them. The two RGBA forms run each light
 * channel through all four absorption tables, while the RGB form uses a fixed integer formula, so
 * one pixel may give different colours in the two. Light comes in through FromLight for every
 * source format.
 */
#include "image/cmyk/PxCmykBytes.h"

#include <algorithm>

#include "image/cmyk/CmykInkTables.h"
#include "image/pixels/PxNumeric.h"

namespace {
// One light channel through the four inks, truncating after each.
uint32_t AbsorbChain(uint32_t full, int light, const PxCmykBytes& p) {
    const uint8_t inks[4] = {p.c, p.m, p.y, p.k};
    uint32_t v = full;
    // Each ink passes on its share of what the earlier inks left, so the value never grows and
    // needs no clamp. Absorptions of 100 and then 50 take 255 to 155 and then to 124. The largest
    // product, 65535 x 255, fits in 32 bits.
    for (int ink = 0; ink < 4; ++ink)
        v = v * (255u - CmykAbsorption(light, ink, inks[ink])) / 255u;
    return v;
}
}  // namespace

void PxCmykBytes::ToRgbaBytes(PxRgbaBytes& out) const {
    out = PxRgbaBytes(static_cast<uint8_t>(AbsorbChain(255, kCmykRed, *this)),
                      static_cast<uint8_t>(AbsorbChain(255, kCmykGreen, *this)),
                      static_cast<uint8_t>(AbsorbChain(255, kCmykBlue, *this)), 255);
}

void PxCmykBytes::ToRgba64(PxRgba64& out) const {
    // Starting from 65535 keeps fractions that the byte form cuts off, so the result need not be a
    // byte times 257.
    out = PxRgba64(static_cast<uint16_t>(AbsorbChain(65535, kCmykRed, *this)),
                   static_cast<uint16_t>(AbsorbChain(65535, kCmykGreen, *this)),
                   static_cast<uint16_t>(AbsorbChain(65535, kCmykBlue, *this)), 65535);
}

void PxCmykBytes::ToRgbBytes(PxRgbBytes& out) const {
    const int32_t C = c, M = m, Y = y, K = k;
    // Each quotient truncates by itself. Full black alone leaves (35, 31, 32), not zero; strong
    // mixtures go negative and need the clamp.
    out = PxRgbBytes(CmykClampByte(255 - C - 19 * M / 255 - 220 * K / 255),
                     CmykClampByte(255 - 81 * C / 255 - M - 13 * Y / 255 - 224 * K / 255),
                     CmykClampByte(255 - 16 * C / 255 - 115 * M / 255 - Y - 223 * K / 255));
}

void PxCmykBytes::FromLight(uint8_t r, uint8_t g, uint8_t b) {
    c = static_cast<uint8_t>(255 - r);
    m = static_cast<uint8_t>(255 - g);
    y = static_cast<uint8_t>(255 - b);
    // Light (200, 150, 100) has complements 55, 105, 155, which become inks 0, 50, 100 with black
    // 55.
    CmykExtractBlack(c, m, y, k);
}

uint32_t PxCmykBytes::InkCoverage() const {
    return CmykInkCoverage(c, m, y, k, 255u);
}

void PxCmykBytes::FromLuminance(float v) {
    *this = PxCmykBytes(0, 0, 0, PxTruncLow8(static_cast<double>((1.0f - v) * 255.0f)));
}

void PxCmykBytes::BlendWithOpacity(const PxCmykBytes& o, float t) {
    const uint32_t w = static_cast<uint32_t>(PxClampUnit(t) * 255.0f);
    auto mix = [w](uint8_t d, uint8_t s) {
        return static_cast<uint8_t>((s * w + d * (255 - w) + 127) / 255);
    };
    *this = PxCmykBytes(mix(c, o.c), mix(m, o.m), mix(y, o.y), mix(k, o.k));
}

void PxCmykBytes::Lerp(const PxCmykBytes& o, float t) {
    const uint32_t w = PxByteWeight(t);
    *this = PxCmykBytes(PxByteLerp(c, o.c, w), PxByteLerp(m, o.m, w), PxByteLerp(y, o.y, w),
                        PxByteLerp(k, o.k, w));
}
