// PNG files as images, through libpng over the system's streams.
#pragma once

class VoImage;
class VoStream;

// Whether the stream's first four bytes are those of a PNG file.
bool VoIsPngStream(VoStream& stream);

// A new image (one reference, the caller's) from the PNG at the stream's position, or null when the file
// is refused or broken (no partial image). Palettes expand to colour, transparency becomes alpha:
//   grey 8 'GraB', grey+alpha 8 or grey 16 'GraA', grey+alpha 16 'Rgba', RGB 8 'RG24', RGB 16 'RG48',
//   RGBA 8 'Rgba', RGBA 16 'Rg64', palette 'RG24' ('Rgba' with transparency or below 8 bits),
//   grey below 8 bits 'Rgba'; grey or RGB with a transparent colour take the alpha kind of their depth.
VoImage* VoReadPngImage(VoStream& stream);

// Writes the image as a non-interlaced PNG at the stream's position: grey and alpha bytes as grey, RGB
// kinds as RGB, 'Rgba' and 'Rg64' as RGBA at their depth, every other kind converted to RGBA bytes.
// False when the library or the stream failed (the bytes written so far stay).
bool VoWritePngImage(VoStream& stream, const VoImage& image);
