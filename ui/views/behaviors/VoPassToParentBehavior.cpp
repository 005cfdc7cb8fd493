/*
 * Forwards six kinds of mouse event from a view to its parent. Each override passes the matching
 * VoView handler to PassToParent, which converts the point and calls that handler on the parent.
 */
#include "ui/views/behaviors/VoPassToParentBehavior.h"

#include "core/registry/ClassRegistry.h"
#include "ui/views/VoView.h"

VO_REGISTER_CLASS(VoPassToParentBehavior)
VO_REGISTER_CLASS(VoBehaviorTintAdorner)

namespace {

using Handler = void (VoView::*)(const CP_Point&);

bool PassToParent(const VoBehavior& behavior, Handler handler, const CP_Point& p) {
    VoView* view = behavior.GetView();
    VoView* parent = view ? view->GetParent() : nullptr;
    if (parent) {
        // The view's own position is added before the call, since the parent reads points in its
        // own coordinates. The result is narrowed to 16 bits for CP_Point.
        const VoPoint there = view->LocalToParent(VoPoint(p.h, p.v));
        (parent->*handler)(CP_Point(static_cast<int16_t>(there.x), static_cast<int16_t>(there.y)));
    }
    // False with or without a parent: forwarding does not use up the event.
    return false;
}

}  // namespace

bool VoPassToParentBehavior::OnMouseDown(const CP_Point& p) {
    return PassToParent(*this, &VoView::OnMouseDown, p);
}
bool VoPassToParentBehavior::OnMouseUp(const CP_Point& p) {
    return PassToParent(*this, &VoView::OnMouseUp, p);
}
bool VoPassToParentBehavior::OnMouseMove(const CP_Point& p) {
    return PassToParent(*this, &VoView::OnMouseMove, p);
}
bool VoPassToParentBehavior::OnMouseDrag(const CP_Point& p) {
    return PassToParent(*this, &VoView::OnMouseDrag, p);
}
bool VoPassToParentBehavior::OnMouseEnter(const CP_Point& p) {
    return PassToParent(*this, &VoView::OnMouseEnter, p);
}
bool VoPassToParentBehavior::OnMouseLeave(const CP_Point& p) {
    return PassToParent(*this, &VoView::OnMouseLeave, p);
}
