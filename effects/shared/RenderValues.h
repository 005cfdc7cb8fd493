// Stored values as a render uses them. Panels and documents can hold any float, also infinities and
// not-a-number; the render reads them through these, the stored values stay as they are.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "render/Percent.h"

// The resolution the effects' sizes in pixels are given at: a render at resolution r scales them by
// r / kBaseResolution.
inline constexpr double kBaseResolution = 480.0;

// The scale of a render at that resolution.
inline float ResolutionScale(double resolution) {
    return static_cast<float>(resolution / kBaseResolution);
}

// The value, or fallback (the member's default) when it is not a finite number.
inline float FiniteOr(float v, float fallback) {
    return std::isfinite(v) ? v : fallback;
}

// The low byte of trunc(v), as a wrap "modulo 256" would give it, computed without overflow; values
// that are not finite give 0.
inline uint8_t LowByte(double v) {
    if (!std::isfinite(v)) return 0;
    v = std::clamp(v, -4.0e18, 4.0e18);
    return static_cast<uint8_t>(static_cast<int64_t>(v) & 0xFF);
}
