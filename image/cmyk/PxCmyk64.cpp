/*
 * Converts 16-bit ink pixels to and from light and mixes pairs of them. ToRgba64 does the table
 * work, and both byte forms are narrowed from its result, so the three agree. Light comes in as
 * complements through FromLight, which moves the part common to the three inks into black.
 */
#include "image/cmyk/PxCmyk64.h"

#include <algorithm>

#include "image/cmyk/CmykInkTables.h"
#include "image/pixels/PxNumeric.h"

namespace {
uint16_t Light(int ink, uint16_t amount, uint16_t black) {
    // Times 257 stretches a table byte over the word range, 255 x 257 = 65535. The sum is signed
    // because ink and black together can take off more than there is.
    const int32_t v = 65535 - 257 * InkSubtraction(ink, static_cast<uint8_t>(amount >> 8)) -
                      257 * InkSubtraction(kCmykBlack, static_cast<uint8_t>(black >> 8));
    return static_cast<uint16_t>(std::max(v, 0));
}
}  // namespace

void PxCmyk64::ToRgba64(PxRgba64& out) const {
    out = PxRgba64(Light(kCmykCyan, c, k), Light(kCmykMagenta, m, k), Light(kCmykYellow, y, k), 65535);
}

void PxCmyk64::ToRgbaBytes(PxRgbaBytes& out) const {
    PxRgba64 wide;
    ToRgba64(wide);
    out = PxRgbaBytes(static_cast<uint8_t>(wide.r >> 8), static_cast<uint8_t>(wide.g >> 8),
                      static_cast<uint8_t>(wide.b >> 8), 255);
}

void PxCmyk64::ToRgbBytes(PxRgbBytes& out) const {
    PxRgbaBytes rgba;
    ToRgbaBytes(rgba);
    out = rgba.ToRgbBytes();
}

void PxCmyk64::FromLight(uint16_t cIn, uint16_t mIn, uint16_t yIn) {
    c = cIn;
    m = mIn;
    y = yIn;
    // Inks 60000, 50000, 40000 become 20000, 10000, 0 with black 40000.
    CmykExtractBlack(c, m, y, k);
}

uint32_t PxCmyk64::Coverage() const {
    return CmykInkCoverage(c, m, y, k, 65535u);
}

void PxCmyk64::FromLuminance(float v) {
    *this = PxCmyk64(0, 0, 0, PxTruncLow16(static_cast<double>(65535.0f * (1.0f - v))));
}

void PxCmyk64::BlendWithOpacity(const PxCmyk64& o, float t) {
    const uint64_t w = static_cast<uint64_t>(PxClampUnit(t) * 65535.0f);
    auto mix = [w](uint16_t d, uint16_t s) {
        // The rounding term is below the divisor, so weight 0 gives exactly d and weight 65535
        // exactly s.
        return static_cast<uint16_t>((s * w + d * (65535u - w) + 32639u) / 65535u);
    };
    *this = PxCmyk64(mix(c, o.c), mix(m, o.m), mix(y, o.y), mix(k, o.k));
}

void PxCmyk64::Lerp(const PxCmyk64& o, float t) {
    const uint32_t w = PxWordWeight(t);
    *this =
        PxCmyk64(PxWordLerp(c, o.c, w), PxWordLerp(m, o.m, w), PxWordLerp(y, o.y, w), PxWordLerp(k, o.k, w));
}
