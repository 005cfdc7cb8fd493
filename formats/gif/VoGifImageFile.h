// GIF files as images: what the GIF handler reads from and writes to streams.
#pragma once

#include <cstdint>

class VoImage;
class VoStream;

// The offset of "GIF" among 0, 128 and 2780 (0 when none matches).
uint32_t VoFindGifSignature(VoStream& stream);

// Whether "GIF" stands at one of those offsets.
bool VoIsGifStream(VoStream& stream);

// A new RGBA image (one reference, the caller's) of the file's logical screen, transparent black where no
// image of the file draws; after a reported failure that loses no data (an image outside the screen or
// without colours) what was drawn is kept. Null when the screen size is refused, the data is no GIF at
// all, or data was lost part way (cut short, a damaged image): a partly drawn picture is never delivered.
VoImage* VoReadGifImage(VoStream& stream);

// Writes the picture from position 0 as a single-image GIF of at most 256 colours (adaptive palette with
// error diffusion), an RGBA picture put over white first. False when nothing or not all could be written.
bool VoWriteGifImage(VoStream& stream, const VoImage& picture);
