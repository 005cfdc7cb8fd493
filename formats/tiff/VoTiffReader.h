// The TIFF reader: the first image directory of a file, its strips decoded (none, LZW, PackBits or
// Modified Huffman, also as one-dimensional group 3 fax; horizontal differencing) and converted into an
// RGBA picture.
#pragma once

#include <cstdint>
#include <span>

#include "formats/common/VoRgbaRaster.h"

// Reads a TIFF file (also one behind a 128-byte header) into picture, whose pixels start opaque white
// and stay so where no data decodes. Answers false, leaving picture as it was, when the file has no
// byte-order mark, names an unknown compression, lacks its width or height, or is too large.
bool VoReadTiff(std::span<const uint8_t> file, VoRgbaRaster& picture);
