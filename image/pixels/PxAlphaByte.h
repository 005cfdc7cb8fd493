// One byte: the alpha or coverage of a pixel (the mask value).
#pragma once

#include <cstdint>

#include "core/pixels/PxRgba64.h"
#include "image/pixels/PxNumeric.h"
#include "image/pixels/PxRgbBytes.h"

// Stores one coverage byte and converts it to 16-bit RGBA through the alpha channel, but to RGB
// bytes as a grey. Multiplying by 257 repeats the byte in both halves, so FromRgba64 gets it back
// from the high half.
struct PxAlphaByte {
    uint8_t value = 0;

    constexpr PxAlphaByte() = default;
    constexpr explicit PxAlphaByte(uint8_t v) : value(v) {}
    constexpr bool operator==(const PxAlphaByte& o) const { return value == o.value; }

    // White with that alpha.
    PxRgba64 ToRgba64() const { return PxRgba64(65535, 65535, 65535, value * 257); }
    void FromRgba64(const PxRgba64& c) { value = static_cast<uint8_t>(c.a >> 8); }
    PxRgbBytes ToRgbBytes() const { return PxRgbBytes(value, value, value); }
    void FromRgbBytes(const PxRgbBytes& c) { value = c.Grey(); }
    uint8_t* ChannelPtr(int16_t) { return &value; }
    // Truncates: halfway from 100 to 101 stays 100.
    void Lerp(const PxAlphaByte& o, float t) { value = PxByteLerp(value, o.value, PxByteWeight(t)); }
};
