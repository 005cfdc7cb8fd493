// Overlay pieces the placement-editing tools share: the area a placement's corner handles cover in the
// view, and the send of an outline set as ('ARTP', 108), with the outline drawn before when merging
// (exclusive-or drawing then erases the old one in the same pass).
#pragma once

#include "core/geometry/VoPointLists.h"
#include "core/geometry/VoRect.h"

class VoDocumentView;
class VoQuadTransform;

namespace vo_overlay {
// Unites the one-point rectangles at the corners (view pixels, truncated) grown by 4 into the area.
void UniteCornerHandles(VoDocumentView* view, const VoQuadTransform& transform, VoRect& area);
// Sends the outline (or old with the outline's lists appended, when merge) from the sender.
void SendOutline(void* sender, const VoPointLists& old, const VoPointLists& outline, bool merge,
                 const VoRect* clip);
}  // namespace vo_overlay
