/*
 * Two small controls: one can wipe its offscreen image, the other hands presses, releases and
 * drags to its parent. The handlers are passed as member pointers, which still dispatch virtually,
 * so the parent's own override runs.
 */
#include "ui/controls/buttons/VoCtrlButton.h"

#include "core/registry/ClassRegistry.h"

VO_REGISTER_CLASS(VoCtrlButton)
VO_REGISTER_CLASS(VoPassToParentCtrl)

VoView* VoCtrlButton::Clone() {
    auto* copy = new VoCtrlButton();
    copy->CopyFrom(*this);
    return copy;
}

void VoCtrlButton::ClearOffscreen() {
    if (VoImage* image = GetOffscreen()) image->Clear();
}

VoView* VoPassToParentCtrl::Clone() {
    auto* copy = new VoPassToParentCtrl();
    copy->CopyFrom(*this);
    return copy;
}

void VoPassToParentCtrl::Pass(const CP_Point& p, void (VoView::*handler)(const CP_Point&)) {
    VoView* parent = GetParent();
    if (!parent) return;
    // For a control at (10, 5) in its parent, a press at (3, 4) arrives there as (13, 9).
    const VoPoint there = LocalToParent(VoPoint(p.h, p.v));
    (parent->*handler)(CP_Point(static_cast<int16_t>(there.x), static_cast<int16_t>(there.y)));
}

void VoPassToParentCtrl::OnMouseDown(const CP_Point& p) {
    Pass(p, &VoView::OnMouseDown);
}

void VoPassToParentCtrl::OnMouseUp(const CP_Point& p) {
    Pass(p, &VoView::OnMouseUp);
}

void VoPassToParentCtrl::OnMouseDrag(const CP_Point& p) {
    Pass(p, &VoView::OnMouseDrag);
}
