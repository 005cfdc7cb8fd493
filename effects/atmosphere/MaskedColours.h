// Colours laid over a layer image one after the other, each through its own mask times a mask they share
// (less one taken out of each, when given): the last pass of the haze and the mottled background.
#pragma once

#include <span>

#include "core/pixels/PxRgba64.h"

class VoImage;

struct VoMaskedColour {
    PxRgba64 colour;
    const VoImage* mask;
};

// For each colour in turn, FillThroughMask over the whole layer through MultiplyMaskInto(mask, times)
// (then SubtractMask of less), with the same bytes, but band by band: the product is made a band of rows
// at a time, never as a picture-sized image, and each band of the layer takes every colour while it is
// in the cache. False, and nothing done, unless the layer is of plain RGBA bytes and every mask of plain
// bytes, all of the layer's size.
bool LayMaskedColours(VoImage& layer, std::span<const VoMaskedColour> colours, const VoImage& times,
                      const VoImage* less);
