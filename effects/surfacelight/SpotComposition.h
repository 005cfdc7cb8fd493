// The colour layers through which the spot lights and the perspective light put a light mask on the
// picture.
#pragma once

#include <cstdint>

#include "core/pixels/PxRgba64.h"
#include "effects/shared/VoWorkImage.h"
#include "platform/VoSmartPtr.h"

class VoRenderRequest;

// A blank image like the layer image, cleared, with the colour filled through the mask.
VoSmartPtr<VoImage> ColourFilledThroughMask(const VoImage& like, const PxRgba64& colour, const VoImage& mask);
// The same made in the work image.
VoImage& ColourFilledThroughMask(VoWorkImage& work, const VoImage& like, const PxRgba64& colour,
                                 const VoImage& mask);
// A blank image like the layer image (made in the work image) filled with the colour, its alpha then
// multiplied by the mask.
VoImage& ColourThroughMaskAlpha(VoWorkImage& work, const VoImage& like, const PxRgba64& colour,
                                const VoImage& mask);

// Puts a finished light mask (the picture's size) on the layer image by compose choice 501..507 (any
// other composes nothing), in the colour given; picture is the request's picture (506), source the
// effect's source picture (507; none composes the colour over). 501 composes the colour over through the
// mask's alpha, or, with fillFor501, a cleared layer with the colour filled through the mask. The colour
// layers are made in the work image. lit, when given, is where the mask may be above 0: the pictures
// shown through it (506, 507) are laid only there.
void ComposeLightMask(int32_t choice, VoImage& layerImage, VoImage& light, const VoImage* picture,
                      const PxRgba64& colour, const VoImage* source, bool fillFor501, VoWorkImage& work,
                      const VoRect* lit = nullptr);
