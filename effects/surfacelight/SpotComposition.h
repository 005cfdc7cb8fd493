// The colour layers through which the spot lights and the perspective light put a light mask on the
// picture.
#pragma once

#include "core/pixels/PxRgba64.h"
#include "platform/VoSmartPtr.h"

class VoImage;

// A blank image like the layer image, cleared, with the colour filled through the mask.
VoSmartPtr<VoImage> ColourFilledThroughMask(const VoImage& like, const PxRgba64& colour, const VoImage& mask);
// A blank image like the layer image filled with the colour, its alpha then multiplied by the mask.
VoSmartPtr<VoImage> ColourThroughMaskAlpha(const VoImage& like, const PxRgba64& colour, const VoImage& mask);
