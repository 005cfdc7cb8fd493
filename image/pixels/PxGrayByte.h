// One byte of grey, 0 black to 255 white; no alpha.
#pragma once

#include <cstdint>

#include "core/pixels/PxRgba64.h"
#include "image/pixels/PxNumeric.h"

// Keeps one opaque grey level, reducing 16-bit colours to the high byte of their channel mean and
// mixing with truncation: three quarters of the way from 100 to 101 stays 100, where PxGrayABytes
// rounds to 101.
struct PxGrayByte {
    uint8_t grey = 0;

    constexpr PxGrayByte() = default;
    constexpr explicit PxGrayByte(uint8_t g) : grey(g) {}
    constexpr bool operator==(const PxGrayByte& o) const { return grey == o.grey; }

    PxRgba64 ToRgba64() const { return PxRgba64(grey * 257, grey * 257, grey * 257, 65535); }
    void FromRgba64(const PxRgba64& c) { grey = static_cast<uint8_t>((c.r + c.g + c.b) / 768); }
    uint8_t* ChannelPtr(int16_t) { return &grey; }
    void Lerp(const PxGrayByte& o, float t) { grey = PxByteLerp(grey, o.grey, PxByteWeight(t)); }
};
