// The BMP codec: core and info headers, 1, 4, 8, 16, 24 and 32 bits per pixel, RLE4 and RLE8 reading;
// uncompressed 24-bit writing.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "formats/common/VoRgbaRaster.h"

// Reads a BMP file into picture. *withAlpha tells whether the picture's alpha carries information (1-,
// 4-bit and 32-bit files, and palettes whose alpha rule applies) or is opaque throughout (8-bit
// without palette alpha, 16-bit and 24-bit files). Depths it does not decode give a transparent black
// picture. False, with picture untouched, for a width below 1, a height of 0 or a size beyond the
// limits.
bool VoReadBmp(std::span<const uint8_t> file, VoRgbaRaster& picture, bool* withAlpha);

// An uncompressed 24-bit file of the picture's colours (its alpha is dropped); resolutions in pixels per
// inch. Empty for an empty picture.
std::vector<uint8_t> VoWriteBmp(const VoRgbaRaster& picture, float xResolution, float yResolution);
