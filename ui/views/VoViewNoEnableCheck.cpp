/*
 * Passes a mouse move to the first visible child that holds the point, without asking whether that
 * child is enabled, and offers it to the view's own behaviours and handler when no child takes it.
 */
#include "ui/views/VoViewNoEnableCheck.h"

#include "core/registry/ClassRegistry.h"

VO_REGISTER_CLASS(VoViewNoEnableCheck)

VoView* VoViewNoEnableCheck::Clone() {
    auto* copy = new VoViewNoEnableCheck();
    copy->CopyViewPart(*this);
    return copy;
}

void VoViewNoEnableCheck::DispatchMouseMove(const CP_Point& p) {
    // During a capture the children are skipped, so the move stays with this view even over a
    // child.
    if (!IsCapturing()) {
        for (const VoSmartPtr<VoView>& child : VoViewList(SubViews())) {
            if (!child || !child->IsVisible()) continue;
            const VoPoint local = child->ParentToLocal(VoPoint(p.h, p.v));
            const CP_Point there(static_cast<int16_t>(local.x), static_cast<int16_t>(local.y));
            if (child->ContainsPoint(there, true)) {
                child->DispatchMouseMove(there);
                return;
            }
        }
    }
    for (const VoSmartPtr<VoBehavior>& b : VoBehaviorList(Behaviors()))
        if (b && b->OnMouseMove(p)) return;
    OnMouseMove(p);
}
