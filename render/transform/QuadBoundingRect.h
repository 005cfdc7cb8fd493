// Integer bounds of a transform's quadrilateral.
#pragma once

#include "core/geometry/VoPoint.h"
#include "core/geometry/VoRect.h"
#include "render/transform/VoQuadTransform.h"

// Updates the transform (its own update), then gives corners 0..3 truncated toward zero, saturated to
// the 32-bit range.
void QuadCorners(VoQuadTransform& quad, VoPoint out[4]);
// (least x, least y, greatest x, greatest y) of the corners, intersected with the clip (exclusive right
// and bottom) when one is given; empty for a quad that cannot be rendered.
void QuadBoundingRect(VoRect& out, const VoRect* clip, VoQuadTransform& quad);
