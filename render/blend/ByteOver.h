// Laying one plain RGBA picture over another on all cores (PxRgbaBytes::BlendOver a pixel), a row at a
// time in vector lanes (ByteOverRows).
#pragma once

#include <cstdint>

#include "core/geometry/VoRect.h"
#include "image/core/VoTypedImage.h"
#include "image/ops/ByteOverRows.h"
#include "image/pixels/PxRgbaBytes.h"

// The pixels of rect (within both images) of src laid over dst's at the same place on all cores: what
// dst.CompositeRectFrom(&src, rect, rect.TopLeft(), 1.0f) gives for two plain, distinct images.
void LayBytesOver(VoTypedImageRgbaBytes& dst, const VoTypedImageRgbaBytes& src, VoRect rect);
// The same laid over under's pixels into dst's (three distinct images): dst need not be a copy of under
// first.
void LayBytesOverInto(VoTypedImageRgbaBytes& dst, const VoTypedImageRgbaBytes& under,
                      const VoTypedImageRgbaBytes& src, VoRect rect);
// The same as LayBytesOver, each pixel of src laid (its alpha above 0) then set to 0: a src that is 0
// wherever its alpha is is left all 0 within rect.
void LayBytesOverAndClear(VoTypedImageRgbaBytes& dst, VoTypedImageRgbaBytes& src, VoRect rect);
