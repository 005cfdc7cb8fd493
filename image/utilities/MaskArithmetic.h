// Arithmetic on masks and alpha channels.
#pragma once

class VoImage;

// Enlarges the image's canvas to at least the other's width and height, keeping its pixels at the top
// left; the new strips are opaque white when every old pixel reads 255 as a byte, else transparent
// black. Nothing when either image is missing or the image already covers the other.
void GrowImageToCover(VoImage* image, const VoImage* other);
