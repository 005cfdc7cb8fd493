// The TIFF writer: one little-endian directory, four 8-bit samples per pixel (RGB plus an extra sample,
// or CMYK), LZW strips of about 8,000 bytes.
#pragma once

#include <cstdint>
#include <vector>

#include "formats/common/VoRgbaRaster.h"

// The file's bytes; empty for an empty picture. A CMYK file stores the picture's own inks when given
// (cyan, magenta, yellow, black bytes per pixel, rows of the picture's width, no padding), so that the
// reader's ink tables give back the picture's own light; without them each pixel's inks come from
// VoRgbToCmykBytes. Resolutions are pixels per inch.
std::vector<uint8_t> VoWriteTiff(const VoRgbaRaster& picture, bool cmyk, float xResolution, float yResolution,
                                 const uint8_t* inks = nullptr);

// Full black extraction from the complement: K is the smallest complement, the others are scaled to
// the rest; black gives 255 in all four.
void VoRgbToCmykBytes(const VoBgra& pixel, uint8_t cmyk[4]);
