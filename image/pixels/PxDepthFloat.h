// One float of depth.
#pragma once

#include "core/pixels/PxRgba64.h"
#include "image/pixels/PxNumeric.h"

struct PxDepthFloat {
    float depth = 0.0f;

    constexpr PxDepthFloat() = default;
    constexpr explicit PxDepthFloat(float d) : depth(d) {}

    // The alpha carries the value too. The exact product is truncated, never a float rounded first.
    PxRgba64 ToRgba64() const {
        uint16_t v = PxTruncLow16(static_cast<double>(depth) * 65535.0);
        return PxRgba64(v, v, v, v);
    }
    void FromRgba64(const PxRgba64& c) {
        depth = static_cast<float>(static_cast<double>(uint32_t(c.r) + c.g + c.b) / (3.0 * 65535.0));
    }
    float* ChannelPtr(int16_t) { return &depth; }
};
