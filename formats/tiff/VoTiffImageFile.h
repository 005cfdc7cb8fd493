// TIFF files as images: what the TIFF handler reads from and writes to streams.
#pragma once

class VoImage;
class VoStream;

// Whether the stream begins with the byte-order mark "II" or "MM" (a file behind a 128-byte header is
// read, but not recognised).
bool VoIsTiffStream(VoStream& stream);

// A new RGBA image (one reference, the caller's) from a TIFF stream, or null when the file is refused.
VoImage* VoReadTiffImage(VoStream& stream);

// Writes the picture from position 0; an RGBA picture is first put over white when flattenAlpha is set,
// a CMYK picture is stored as the separated inks of the light it shows. False when nothing could be written
// or the stream failed.
bool VoWriteTiffImage(VoStream& stream, const VoImage& picture, bool flattenAlpha);
