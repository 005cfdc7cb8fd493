// The TIFF reader: the first image directory of a file, its strips decoded (none, LZW, PackBits or
// Modified Huffman, also as one-dimensional group 3 fax; horizontal differencing) and converted into an
// RGBA picture.
#pragma once

#include <cstdint>
#include <span>

#include "formats/common/VoRgbaRaster.h"

// Reads a TIFF file (also one behind a 128-byte header) into picture. Answers false, leaving picture as it
// was, when the file has no byte-order mark, a directory cut short, an unknown compression or sample
// layout, lacks its width, height or strips, is too large, or any row of the picture cannot be decoded
// from the file (strips past its end or cut short).
bool VoReadTiff(std::span<const uint8_t> file, VoRgbaRaster& picture);
