// The system's own two thumbnail formats, each wrapping one JPEG stream: TSY, an eight-byte signature
// in a 1,024-byte big-endian header, and JVO, the two bytes 'T', 'J'. Some TSY files hold an
// uncompressed thumbnail record after the header in place of the JPEG stream.
#pragma once

#include <cstdint>

class VoImage;
class VoStream;

inline constexpr uint8_t kVoTsySignature[8] = {0x89, 'T', 'S', 'Y', 0x0D, 0x0A, 0x1A, 0x0A};
inline constexpr uint32_t kVoTsyHeaderSize = 1024;
// Where the header keeps the offset of the JPEG stream (u16).
inline constexpr uint32_t kVoTsyImageOffsetAt = 286;

// Whether the stream's first bytes are the TSY signature / 'T', 'J'.
bool VoIsTsyStream(VoStream& stream);
bool VoIsJvoStream(VoStream& stream);

// The JPEG of a TSY file as a new RGBA byte image (one reference, the caller's): at a start the JPEG
// search recognises, else at the header's image-data offset. Null when no image could be made.
VoImage* VoReadTsyImage(VoStream& stream);

// The thumbnail record after a TSY header (width, height, then rows of blue, green, red bytes) as a
// new opaque RGBA byte image. Null when the record says none follows, a JPEG stream stands there
// instead, or the data cannot fill the size it announces.
VoImage* VoReadTsyThumbRecord(VoStream& stream);

// The JPEG of a JVO file (after 'T', 'J') as a new RGBA byte image; null when none could be made.
VoImage* VoReadJvoImage(VoStream& stream);

// Write from position 0: the header (or 'T', 'J') and the JPEG stream of the picture, not flattened, so
// an RGBA picture gives its colour bytes and loses its alpha. TSY files are written at quality 100.
// False when nothing could be written or the stream failed.
bool VoWriteTsyImage(VoStream& stream, const VoImage& picture);
bool VoWriteJvoImage(VoStream& stream, const VoImage& picture, int16_t quality);
