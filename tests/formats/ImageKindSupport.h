// Helpers of the image-file tests: images of a given kind from rasters, and memory streams over bytes.
#pragma once

#include <cstdint>
#include <vector>

#include "core/VoTypes.h"
#include "formats/common/VoRgbaRaster.h"
#include "platform/VoSmartPtr.h"

class VoImage;
class VoMemoryStream;
class VoStream;

namespace formats_test {

// A new image made by CreateImageByDepth (bits, tag) holding the raster's pixels.
VoSmartPtr<VoImage> ImageOfKind(uint32_t bits, VoID tag, const VoRgbaRaster& raster);

// Every byte of the stream, from position 0.
std::vector<uint8_t> StreamContents(VoStream& stream);

// Puts the bytes into an open owning stream, positioned at 0.
void FillStream(VoMemoryStream& stream, const std::vector<uint8_t>& bytes);

}  // namespace formats_test
