// What a photograph carried, made fit for a file written from it: the EXIF block with the new picture's
// size (its thumbnail and the original file's layout tags left out), the XMP packet with the same, and
// the pieces each file kind stores them in.
#pragma once

#include <cstdint>
#include <vector>

#include "image/core/VoImageMetadata.h"

// What opens each piece in a JPEG's segments: the EXIF prefix is "Exif" and two zeros (6 bytes), the
// others end with their zero.
inline constexpr char kVoExifPrefix[] = "Exif\0";
inline constexpr char kVoXmpPrefix[] = "http://ns.adobe.com/xap/1.0/";
inline constexpr char kVoIccPrefix[] = "ICC_PROFILE";

// Tags of a first directory that describe the photograph rather than the layout of its file (camera,
// date, author, orientation); only these travel to another file.
bool VoIsCarriedPrimaryTag(uint16_t tag);

// The EXIF block for a picture of width x height: the camera's data kept, its pixel size set. Empty when
// the block does not read.
std::vector<uint8_t> VoExifForPicture(const std::vector<uint8_t>& exif, int32_t width, int32_t height);

// The XMP packet with the pixel sizes it names set to width x height.
std::vector<uint8_t> VoXmpForPicture(const std::vector<uint8_t>& xmp, int32_t width, int32_t height);

// The metadata as a written picture of width x height keeps it (both of the above).
VoImageMetadata VoMetadataForPicture(const VoImageMetadata& metadata, int32_t width, int32_t height);

// A JPEG's application segments for the metadata, each as marker code and payload: APP1 EXIF, APP1 XMP,
// APP2 ICC (in numbered chunks when large). Pieces too large for a segment are left out.
struct VoJpegSegment {
    int marker;
    std::vector<uint8_t> payload;
};
std::vector<VoJpegSegment> VoJpegMetadataSegments(const VoImageMetadata& metadata);

// Adds the metadata to a little-endian TIFF file of one directory: a new first directory with the file's
// own tags, the camera's descriptive tags, the XMP packet (700), the ICC profile (34675) and the EXIF
// sub-directories is appended and the header points to it. False (file untouched) when the file's own
// directory does not read.
bool VoAddTiffMetadata(std::vector<uint8_t>& file, const VoImageMetadata& metadata);
