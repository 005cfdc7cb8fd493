// Hue (degrees), saturation and brightness (percent) with alpha; the hue is proportional, not sectored.
#pragma once

#include <cstdint>

#include "core/pixels/PxRgba64.h"
#include "image/pixels/PxRgbaBytes.h"

struct PxHsba {
    int16_t hue = 0;
    uint8_t saturation = 0;
    uint8_t brightness = 0;
    uint8_t alpha = 0;

    void FromRgbaBytes(const PxRgbaBytes& c);
    void ToRgbaBytes(PxRgbaBytes& out) const;
    void FromRgba64(const PxRgba64& c);
};
