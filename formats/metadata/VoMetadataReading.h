// Reading what a photograph carries beside its pixels (EXIF, XMP, ICC) from JPEG, PNG and TIFF files.
// Only the segments, chunks and tags that hold them are read; every length is checked against the file,
// so a damaged file gives less or nothing, never a long read or a huge allocation.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "image/core/VoImageMetadata.h"

class VoStream;

// The largest profile or packet taken from a file.
inline constexpr uint32_t kVoMaxMetadataBytes = 16u << 20;

// Whatever the file holds, by its kind (JPEG, PNG or TIFF, recognised by content); false for other
// kinds and for a file whose structure could not be followed. The stream's position is not kept.
bool VoReadImageMetadata(VoStream& stream, VoImageMetadata& out);

// The metadata of the JPEG, PNG or TIFF file held in memory, as VoReadImageMetadata.
bool VoReadImageMetadataBytes(std::span<const uint8_t> file, VoImageMetadata& out);

// The zlib stream inflated, or empty when it is broken or would pass limit bytes.
std::vector<uint8_t> VoInflateBounded(std::span<const uint8_t> data, size_t limit);
