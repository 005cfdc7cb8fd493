// Directional smear: each pixel becomes the mean of itself and the samples before it along the
// direction, over a window as long as the direction.
#pragma once

#include "core/geometry/VoFPoint2d.h"
#include "core/geometry/VoRect.h"

class VoImage;

// The area (inclusive sides, clamped to dst) defaults to the whole of src; a zero direction does nothing.
void StreakBlurRgba8(const VoImage* src, VoImage* dst, const VoFPoint2d& direction,
                     const VoRect* area = nullptr);
