// A mask turned into a distance ramp inward from its outline.
#pragma once

#include <cstdint>

class VoImage;

// Every pixel of src that is not 0 becomes trunc(255 x min(1, d) + 0.5) in dst, d the elliptical
// distance (in units of rx, ry) to the nearest place where the mask drops below the threshold: half a
// pixel short of the first pixel below it, moved by that pixel's grey level, so soft edges stay soft.
// Beyond the image counts as below. 0 stays 0; both radii below 0.1 copy src. src and dst may be the
// same image; dst must be at least src's size. Inside a render's cancel scope every pass looks for a cancel
// on each of its rows; outside one it never throws.
void BevelMaskGray8(const VoImage& src, VoImage& dst, float rx, float ry, int32_t threshold);
