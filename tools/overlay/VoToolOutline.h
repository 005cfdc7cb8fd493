// What the on-canvas tools share when they draw vectors and handles over the picture: the list style
// (inverted grey when highlighted), styled lines and markers, the body strip of a segment, the cursor
// octant of a direction and the outline send to the document view.
#pragma once

#include <cstdint>

#include "core/geometry/VoDPoint2d.h"
#include "core/geometry/VoPointLists.h"
#include "core/geometry/VoRect.h"
#include "core/geometry/VoSegmentGeometry.h"
#include "core/pixels/PxRgba64.h"

class VoView;

namespace vo_outline {

// The system's mid grey, drawn by inverting the pixels under it.
inline const PxRgba64 kHighlight(32896, 32896, 32896, 0);

// Highlighted: mid grey and inverted; otherwise the colour, drawn as it is. Never filled, closed or dashed.
void Style(VoPointList& list, const PxRgba64& colour, bool highlighted);
// A styled line from a to b, and a styled square or octagon marker of the radius around the centre.
void AddStyledLine(VoPointLists& outline, const VoPoint& a, const VoPoint& b, const PxRgba64& colour,
                   bool highlighted);
void AddStyledMarker(VoPointLists& outline, const VoPoint& centre, bool octagon, float radius,
                     const PxRgba64& colour, bool highlighted);
double Distance(const VoDPoint2d& a, const VoDPoint2d& b);
// The document point lies less than tolerance across the segment (single precision) and strictly
// between its ends; the derived values are recomputed on the copy.
bool BodyStripHolds(VoSegmentGeometry segment, VoDPoint2d p, double tolerance);
// The eighth of a turn nearest the angle (radians, any turn), 0 to 7, in single precision.
int32_t Octant(float angle);
// ('ARTP', 108) from the sender with the lists, their bounds and the clip area.
void SendOutline(VoView* sender, const VoPointLists& lists, const VoRect& area);

}  // namespace vo_outline
