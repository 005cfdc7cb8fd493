// A displacement vector in four signed bytes: x whole, x in 127ths, y whole, y in 127ths.
#pragma once

#include <cstdint>

#include "core/pixels/PxRgba64.h"

struct PxXyFixed {
    int8_t bytes[4] = {0, 0, 0, 0};

    void ToFloats(float& x, float& y) const;
    void FromFloats(float x, float y);
    void Add(const PxXyFixed& o);
    void AddScaled(const PxXyFixed& o, float f);
    void Lerp(const PxXyFixed& o, float t);
    PxRgba64 ToRgba64() const;
    void FromRgba64(const PxRgba64& c);
    // Byte i for 0..3, else byte 0.
    int8_t* ChannelPtr(int16_t i) { return (i >= 0 && i <= 3) ? &bytes[i] : &bytes[0]; }
};
