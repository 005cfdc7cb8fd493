// Behaviours that lend a view to its parent: presses, releases, moves, drags, enters and leaves reach
// the parent's own handlers too; and the tint behaviour, kept so that interface files naming it read.
#pragma once

#include "ui/views/VoBehavior.h"

class VoPassToParentBehavior : public VoBehavior {
public:
    VO_BEHAVIOR_CLASS(VoPassToParentBehavior)

    // Each calls the parent's own handler with the point in the parent's coordinates and answers false,
    // so the view handles the event as well. Double clicks and the right button are not passed.
    bool OnMouseDown(const CP_Point& p) override;
    bool OnMouseUp(const CP_Point& p) override;
    bool OnMouseMove(const CP_Point& p) override;
    bool OnMouseDrag(const CP_Point& p) override;
    bool OnMouseEnter(const CP_Point& p) override;
    bool OnMouseLeave(const CP_Point& p) override;
};

// Changes nothing: its drawing hook answers false.
class VoBehaviorTintAdorner : public VoBehavior {
public:
    VO_BEHAVIOR_CLASS(VoBehaviorTintAdorner)
};
