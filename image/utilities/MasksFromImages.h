// Masks made from and tested against images.
#pragma once

struct VoRect;
class VoImage;

// Whether every pixel of the image, or of the rectangle clipped to it, reads 255 as a byte. Tries the
// corners and the centre first, so a partial mask is usually refused after a few reads.
bool IsMaskFull(const VoImage& image, const VoRect* rect);
