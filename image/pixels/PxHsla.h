// Hue (degrees), saturation and lightness (percent) with alpha, for the colour-adjusted copies.
#pragma once

#include <cstdint>

#include "core/pixels/PxRgba64.h"
#include "image/pixels/PxRgbaBytes.h"

struct PxHsla {
    int16_t hue = 0;
    uint8_t saturation = 0;
    uint8_t lightness = 0;
    uint8_t alpha = 0;

    void FromRgbaBytes(const PxRgbaBytes& c);
    // A hue whose sector (hue / 60) lies outside 0..6 leaves the colour bytes of out as they were.
    void ToRgbaBytes(PxRgbaBytes& out) const;
    void FromRgba64(const PxRgba64& c);
    PxRgba64 ToRgba64() const;
};
