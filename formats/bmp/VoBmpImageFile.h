// BMP files as images: what the BMP handler reads from and writes to streams.
#pragma once

class VoImage;
class VoStream;

// Whether the stream begins with 'B', 'M'.
bool VoIsBmpStream(VoStream& stream);

// A new image (one reference, the caller's) from a BMP stream: RGB bytes for 8-bit files without palette
// alpha and for 16- and 24-bit files, RGBA bytes otherwise; null when the file is refused.
VoImage* VoReadBmpImage(VoStream& stream);

// Writes the picture from position 0 as a 24-bit file, an RGBA picture put over white first. False when
// nothing could be written or the stream failed.
bool VoWriteBmpImage(VoStream& stream, const VoImage& picture);
