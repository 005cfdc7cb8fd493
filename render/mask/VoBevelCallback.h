// Bevel profile: the fall-off of a spread or bevel at the normalised distance d of a pixel (x, y).
#pragma once

#include "platform/CP_M_ReferenceCounted.h"

class VoBevelCallback : public CP_M_ReferenceCounted {
public:
    ~VoBevelCallback() override = default;
    virtual float Profile(float d, float /*x*/, float /*y*/, float /*scale*/) const { return d; }
    // True when Profile depends on d alone, so that a spread may tabulate it per offset. A profile that
    // reads the position keeps false.
    virtual bool IgnoresPosition() const { return false; }
};

// Quadratic fall-off.
class VoBevelCCurve : public VoBevelCallback {
public:
    float Profile(float d, float, float, float) const override { return d * d; }
    bool IgnoresPosition() const override { return true; }
};

// A hard edge at the radius.
class VoBevelStraight : public VoBevelCallback {
public:
    float Profile(float d, float, float, float) const override { return d < 1.0f ? 0.0f : 1.0f; }
    bool IgnoresPosition() const override { return true; }
};
