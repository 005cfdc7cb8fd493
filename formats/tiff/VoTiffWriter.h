// The TIFF writer: one little-endian directory, four 8-bit samples per pixel (RGB plus an extra sample,
// or CMYK), LZW strips of about 8,000 bytes.
#pragma once

#include <cstdint>
#include <vector>

#include "formats/common/VoRgbaRaster.h"

// The file's bytes; empty for an empty picture. A CMYK file holds each pixel's light separated by
// VoRgbToCmykBytes, which the reader (and every reader that takes separated inks as what they leave of
// white) turns back into that light within a level. Resolutions are pixels per inch.
std::vector<uint8_t> VoWriteTiff(const VoRgbaRaster& picture, bool cmyk, float xResolution,
                                 float yResolution);

// Full black extraction from the complement: K is the smallest complement, the others are scaled to
// the rest; black gives 255 in all four.
void VoRgbToCmykBytes(const VoBgra& pixel, uint8_t cmyk[4]);
