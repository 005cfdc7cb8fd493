// Colours a picture through a level image: each level picks a band between three colour images.
#pragma once

#include "core/geometry/VoRect.h"

class VoImage;

// For each pixel of the area (inclusive sides; null: the whole base), the level a = level / 255 mixes
// base towards bottom (a below 0.33), bottom towards middle (below 0.66) or middle towards top, by
// 3 x the distance into the band; the result is mixed back towards base by 1 - amount (null amount: 1)
// and written to the output. Checks for a render abort at every pixel.
void ApplyLevelColours(const VoImage& base, VoImage& output, const VoImage& top, const VoImage& middle,
                       const VoImage& bottom, const VoImage& level, const float* amount, const VoRect* area);
// The band a level byte falls in: 2 mixes middle towards top, 1 bottom towards middle, 0 base towards
// bottom. Only those two images are read at a pixel of the band (base is read everywhere).
int32_t LevelColourBand(uint8_t level);
