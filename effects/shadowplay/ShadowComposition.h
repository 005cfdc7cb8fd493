// How shadow play puts a finished shadow mask on the picture.
#pragma once

#include <cstdint>

#include "core/geometry/VoRect.h"

class VoImage;

// By compose type: 501 black over the picture; 502 and 503 dark grey by the contrast blend, twice or
// three times; 504 black by the overlay, then again at 165/255 of its alpha; 505 black by the brighten
// blend; anything else (the darkening 506 included) nothing. The shadow is a one-byte mask of the
// layer image's size, 0 outside nonZero.
void ComposeShadow(int32_t choice, VoImage& layerImage, const VoImage& shadow, const VoRect& nonZero);
