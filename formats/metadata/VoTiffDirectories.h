// The tag directories of a TIFF-structured block (a TIFF file's first directory, or a photograph's EXIF
// block) with the camera's, the position's and the interoperability sub-directories, read with bounded
// sizes and written again little-endian at any place in a file.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

struct VoTiffTag {
    uint16_t tag = 0;
    uint16_t type = 0;
    uint32_t count = 0;
    std::vector<uint8_t> value;  // count elements, each little-endian

    // The first element as an unsigned number (BYTE, SHORT, LONG); 0 for other types.
    uint32_t Number() const;
    void SetLong(uint32_t v);
    void SetShort(uint16_t v);
};
using VoTiffTagList = std::vector<VoTiffTag>;

// Sub-directory pointers, held as directories of their own, never as tags.
inline constexpr uint16_t kTiffExifPointer = 34665;
inline constexpr uint16_t kTiffGpsPointer = 34853;
inline constexpr uint16_t kTiffInteropPointer = 40965;

struct VoTiffDirectories {
    VoTiffTagList primary;
    VoTiffTagList exif;
    VoTiffTagList gps;
    VoTiffTagList interop;

    bool Empty() const { return primary.empty() && exif.empty() && gps.empty() && interop.empty(); }
};

// Bytes at a position of the source, the count asked or false.
using VoTiffByteSource = std::function<bool(uint64_t position, uint32_t count, uint8_t* out)>;

// The bytes of one element of the type; 0 for types this reader does not know.
uint32_t VoTiffTypeSize(uint16_t type);
VoTiffTag* VoFindTiffTag(VoTiffTagList& list, uint16_t tag);
const VoTiffTag* VoFindTiffTag(const VoTiffTagList& list, uint16_t tag);
// Replaces the tag of the same number, or adds it keeping the list in ascending order.
void VoPutTiffTag(VoTiffTagList& list, VoTiffTag tag);

// Reads the first directory of the TIFF structure of the given length (header at position 0) and its
// sub-directories. A tag whose value lies outside the data, passes maxValueBytes, or is of an unknown
// type is left out; a directory of more than 1000 tags, a header that is not TIFF's or a first directory
// outside the data answers false.
bool VoReadTiffDirectories(const VoTiffByteSource& source, uint64_t length, VoTiffDirectories& out,
                           uint32_t maxValueBytes = 16u << 20);
bool VoReadTiffDirectories(std::span<const uint8_t> block, VoTiffDirectories& out);

// The directories laid out as a file's bytes that start at file offset base (base even): the primary
// directory first (next-directory offset 0), then the values too big for their tags, then the
// sub-directories the others point to. Offsets are file offsets.
std::vector<uint8_t> VoTiffDirectoryBytes(const VoTiffDirectories& directories, uint32_t base);
// A stand-alone little-endian block: header, then the directories at offset 8.
std::vector<uint8_t> VoTiffBlockBytes(const VoTiffDirectories& directories);
