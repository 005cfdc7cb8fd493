// PxRgbaBytes::BlendOver for loops that lay many pixels over others; its divisions by the new alpha are
// a multiply and a shift (PxBlendChannel's reciprocal table).
#pragma once

#include <cstdint>

#include "core/geometry/VoRect.h"
#include "image/core/VoTypedImage.h"
#include "image/pixels/PxRgbaBytes.h"

class VoByteOver {
public:
    // d.BlendOver(s).
    void Over(PxRgbaBytes& d, const PxRgbaBytes& s) const { d.BlendOver(s); }
};

// The pixels of rect (within both images) of src laid over dst's at the same place on all cores: what
// dst.CompositeRectFrom(&src, rect, rect.TopLeft(), 1.0f) gives for two plain, distinct images.
void LayBytesOver(VoTypedImageRgbaBytes& dst, const VoTypedImageRgbaBytes& src, VoRect rect);
