/*
 * Computes a clamped left edge from a pointer in thumb coordinates, and moves a thumb to a given
 * edge.
 */
#include "ui/controls/sliders/ThumbTravel.h"

int16_t FreeDragLeft(const VoView& thumb, const CP_Point& p, const VoPoint& grab) {
    const VoPoint q = thumb.LocalToParent(VoPoint(p.h, p.v));
    int16_t left = static_cast<int16_t>(q.x - grab.x);
    if (left < 0) left = 0;
    if (const VoView* parent = thumb.GetParent()) {
        const VoRect bounds = parent->GetLocalBounds();
        const int32_t limit = bounds.right - bounds.left;
        // With a limit of 199 and a thumb 20 wide, the edge stops at 179.
        if (thumb.GetWidth() + left > limit) left = static_cast<int16_t>(limit - thumb.GetWidth());
    }
    return left;
}

void MoveThumbLeft(VoView& thumb, int32_t left) {
    thumb.SetPosition(VoPoint(left, thumb.GetPosition().y), false);
    if (VoView* parent = thumb.GetParent()) parent->InvalidateAll();
}
