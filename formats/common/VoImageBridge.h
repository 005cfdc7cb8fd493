// What every file-format handler does around its codec: take a stream's bytes, hand bytes back to a
// stream with the outcome, and move pictures between images and RGBA rasters.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "formats/common/VoRgbaRaster.h"

class VoImage;
class VoStream;

// The whole stream, from position 0 (at most kVoMaxStreamedSize bytes); false when it cannot be read.
bool VoReadStreamBytes(VoStream& stream, std::vector<uint8_t>& bytes);
// Writes the bytes at the stream's position; false when the stream took fewer or failed.
bool VoWriteStreamBytes(VoStream& stream, std::span<const uint8_t> bytes);

// A new RGBA byte image (one reference, the caller's) holding the raster's pixels.
VoImage* VoRasterToImage(const VoRgbaRaster& raster);
// The image's pixels as RGBA bytes (through the image's own conversion).
VoRgbaRaster VoImageToRaster(const VoImage& image);
// Composites every pixel over opaque white, as formats without transparency store pictures.
void VoFlattenOverWhite(VoRgbaRaster& raster);
