// What every file-format handler does around its codec: take a stream's bytes, hand bytes back to a
// stream with the outcome, and move pictures between images and RGBA rasters.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "formats/common/VoRgbaRaster.h"

class VoImage;
class VoStream;

// The stream's first count bytes (zero past its end), or null when it cannot be read.
const uint8_t* VoPeekStream(VoStream& stream, uint32_t count);

// The whole stream, from position 0 (at most kVoMaxStreamedSize bytes); false when it cannot be read.
bool VoReadStreamBytes(VoStream& stream, std::vector<uint8_t>& bytes);
// Writes the bytes at the stream's position; false when the stream took fewer or failed.
bool VoWriteStreamBytes(VoStream& stream, std::span<const uint8_t> bytes);

// Writes a whole file's bytes from position 0, the stream set to the byte order (0 big-, 1 little-
// endian) for any typed value that follows; false when the stream cannot be positioned or fails.
bool VoWriteFileBytes(VoStream& stream, std::span<const uint8_t> bytes, uint8_t byteOrder);

// A new image (one reference, the caller's) made by the image factory, holding the raster's pixels:
// RGBA bytes, or RGB bytes when the raster's alpha carries nothing (withAlpha false). Null for an empty
// raster or when the image cannot be made.
VoImage* VoRasterToImage(const VoRgbaRaster& raster, bool withAlpha = true);
// The image's pixels as RGBA bytes (through the image's own conversion).
VoRgbaRaster VoImageToRaster(const VoImage& image);
// Composites every pixel over opaque white, as formats without transparency store pictures.
void VoFlattenOverWhite(VoRgbaRaster& raster);
