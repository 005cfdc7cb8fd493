// JPEG files as images, through libjpeg with source and destination managers over the system's streams.
#pragma once

#include <cstdint>

class VoImage;
class VoStream;

// Whether a JPEG starts at offset 0, 128 or 2780 (after a header such as MacBinary's); gives the offset.
// Leaves offset unchanged when none matches.
bool VoFindJpegStart(VoStream& stream, uint32_t& offset);

// Decodes the JPEG at the stream's position. Without an image of the caller's, makes one by the decoded
// colour space: grey 'GraB', colour 'RG24', CMYK 'Cmyk' (inks, 255 minus the stored samples); other
// component counts are refused. Null when no image could be made (a broken header); a file cut short
// still gives its full-size image with what was decoded. A caller's image gets its pixels through the
// RGBA conversions and one more reference is returned.
VoImage* VoDecodeJpeg(VoStream& stream, VoImage* into = nullptr);

// Finds the JPEG start (else position 0) and decodes from there, into an image given as for VoDecodeJpeg.
VoImage* VoReadJpegImage(VoStream& stream, VoImage* into = nullptr);

// The frame size from the first frame header after the start-of-image marker at start, looking at no
// more than 40 segments. False (width and height untouched) when none is found before the data ends.
bool VoReadJpegSize(VoStream& stream, uint32_t start, int32_t& width, int32_t& height);

// A JPEG embedded in a larger file, decoded into a new RGBA byte image (opaque; white where nothing was
// decoded) of the size VoReadJpegSize finds; defaultStart is used when no start is recognised. Null
// when no size is found, the size is refused or the decoder's own header disagrees with it.
VoImage* VoReadJpegAt(VoStream& stream, uint32_t defaultStart);

// Whether VoEncodeJpeg takes an image of this size.
bool VoCanEncodeJpeg(const VoImage& image);

// Encodes a baseline JPEG at the stream's position: grey and alpha bytes as one component, everything
// else as RGB. flattenAlpha puts a picture with transparency over white first; otherwise its colour bytes go
// as stored. Quality is limited to 1..100. False when the library or the stream failed.
bool VoEncodeJpeg(VoStream& stream, const VoImage& image, int16_t quality, bool flattenAlpha);
