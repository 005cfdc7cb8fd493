// One colour-index byte. No palette is held: every conversion reads the index as a grey level.
#pragma once

#include <cstdint>

#include "core/pixels/PxRgba64.h"
#include "image/pixels/PxNumeric.h"

struct PxIndexedColor {
    uint8_t index = 0;

    constexpr PxIndexedColor() = default;
    constexpr explicit PxIndexedColor(uint8_t i) : index(i) {}
    constexpr bool operator==(const PxIndexedColor& o) const { return index == o.index; }

    PxRgba64 ToRgba64() const {
        const uint16_t v = static_cast<uint16_t>(index * 257);
        return PxRgba64(v, v, v, 65535);
    }
    // The high byte of the mean of R, G and B.
    void FromRgba64(const PxRgba64& c) { index = static_cast<uint8_t>((uint32_t(c.r) + c.g + c.b) / 768); }
    // w = t x 256 truncated, as 16 bits; unsigned arithmetic, the low byte kept.
    void Lerp(const PxIndexedColor& o, float t) {
        const uint32_t w =
            static_cast<uint16_t>(static_cast<uint32_t>(PxTruncInt(static_cast<double>(t * 256.0f))));
        index = static_cast<uint8_t>(((256u - w) * index + w * o.index) >> 8);
    }
    // Every channel number addresses the index.
    uint8_t* ChannelPtr(int16_t) { return &index; }
};
