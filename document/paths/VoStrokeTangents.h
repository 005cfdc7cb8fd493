// Tangent estimates along a free-hand stroke, unit vectors in the drawing direction, from the
// neighbouring stroke points weighted by nearness. Indexes are clamped to the stroke.
#pragma once

#include <cstdint>

#include "core/geometry/VoDPoint2dList.h"

struct VoCornerTangents {
    VoDPoint2d outgoing;
    VoDPoint2d incoming;
    bool corner = false;
};

// From up to three points on either side.
VoDPoint2d TangentAt(const VoDPoint2dList& stroke, int32_t index);
// Separate tangents from up to four points after and before; when they turn by less than the breaking
// angle both become their mean and the point is no corner.
VoCornerTangents CornerTangents(const VoDPoint2dList& stroke, int32_t index, double breakingAngle);
