// A displacement vector of two floats.
#pragma once

#include "core/pixels/PxRgba64.h"

struct PxXyFloats {
    float x = 0.0f;
    float y = 0.0f;

    void CopyTo(PxXyFloats& o) const { o = *this; }
    void Assign(const PxXyFloats& o) { *this = o; }
    void Add(const PxXyFloats& o) {
        x += o.x;
        y += o.y;
    }
    void AddScaled(const PxXyFloats& o, float f) {
        x += o.x * f;
        y += o.y * f;
    }
    void Lerp(const PxXyFloats& o, float t) {
        x = o.x * t + x * (1.0f - t);
        y = o.y * t + y * (1.0f - t);
    }
    PxRgba64 ToRgba64() const;
    void FromRgba64(const PxRgba64& c);
    // y for index 1, x for any other.
    float* ChannelPtr(int16_t i) { return i == 1 ? &y : &x; }
};
