// One pixel of a one-bit image, unpacked: bit 0 of the byte is the pixel (1 white, 0 black); bits 1 to 7
// ride along untouched.
#pragma once

#include <cstdint>

#include "core/pixels/PxRgba64.h"

struct PxGrayBit {
    uint8_t bits = 0;

    constexpr PxGrayBit() = default;
    constexpr explicit PxGrayBit(bool on) : bits(on ? 1 : 0) {}
    constexpr bool IsSet() const { return (bits & 1) != 0; }
    void Set(bool on) { bits = static_cast<uint8_t>((bits & 0xFE) | (on ? 1 : 0)); }
    constexpr bool operator==(const PxGrayBit& o) const { return IsSet() == o.IsSet(); }

    // Set: opaque white; clear: transparent black.
    PxRgba64 ToRgba64() const {
        return IsSet() ? PxRgba64(65535, 65535, 65535, 65535) : PxRgba64(0, 0, 0, 0);
    }
    // White from the first channel sum above half of full scale (98303 and more).
    void FromRgba64(const PxRgba64& c) { Set(uint32_t(c.r) + c.g + c.b > 98302u); }
    uint8_t* ChannelPtr(int16_t) { return &bits; }
};
