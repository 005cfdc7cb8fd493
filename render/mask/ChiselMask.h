// Turns a mask into a bevel height map: 0 on and outside the edge, rising with the distance from the
// nearest outside pixel to 255 at an elliptical radius, estimated by two separable passes.
#pragma once

#include <cstdint>

class VoImage;

// In place. Inside means above the threshold; the integer radii are at least 1. The top and left
// borders count as edges against 0; at the bottom and right the mask is taken to continue.
void ChiselMaskFastAlpha(VoImage* mask, float rx, float ry, int32_t threshold);
