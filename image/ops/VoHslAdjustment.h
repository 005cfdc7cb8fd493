// The hue shift, saturation factor and lightness offset of the colour-adjusted copies and composites,
// applied in the whole-degree and whole-percent model of PxHsla.
#pragma once

#include <cstdint>

#include "core/pixels/PxRgba64.h"
#include "image/pixels/PxHsla.h"
#include "image/pixels/PxRgbaBytes.h"

class VoHslAdjustment {
public:
    VoHslAdjustment(float hueShift, float saturationFactor, float lightnessOffset);

    // Hue 0, saturation 1 and lightness 0, compared exactly (a NaN is never neutral).
    bool IsIdentity() const { return identity_; }

    void Apply(PxHsla& c) const;
    // Through PxHsla in bytes; the 16-bit form comes back as whole bytes x 257.
    PxRgbaBytes Adjust(const PxRgbaBytes& c) const;
    PxRgba64 Adjust(const PxRgba64& c) const;

private:
    int64_t hueStep_;
    int64_t lightnessStep_;
    float saturationFactor_;
    bool identity_;
};
