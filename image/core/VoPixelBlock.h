// A run of pixel bytes an image hands out for direct access, with the part of the image it holds.
#pragma once

#include <cstdint>
#include <vector>

#include "core/geometry/VoRect.h"

struct VoPixelBlock {
    uint8_t* pixels = nullptr;
    VoRect rect;
    // Bytes from one row of the block to the next.
    int32_t rowBytes = 0;
};

using PixelBlockList = std::vector<VoPixelBlock>;
