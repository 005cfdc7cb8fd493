// The PSD writer: an 8-bit RGB file with a transparency channel, fixed image resources, one layer record
// per layer and PackBits-coded channel data.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "formats/common/VoRgbaRaster.h"

struct VoPsdWriteLayer {
    std::string name;    // names beyond 255 bytes are cut to 255
    VoRgbaRaster image;  // the layer's pixels over the picture's area (other sizes are placed at 0, 0)
};

struct VoPsdWriteJob {
    VoRgbaRaster picture;  // the merged image
    std::vector<VoPsdWriteLayer> layers;
    // The one layer is the picture itself (layer count -1) rather than a list of sub-layers.
    bool bareLayer = false;
    // Leaves the layer section out.
    bool flatten = false;
};

// The file's bytes; empty for an empty picture or one with a side beyond 30,000 pixels.
std::vector<uint8_t> VoWritePsd(const VoPsdWriteJob& job);
