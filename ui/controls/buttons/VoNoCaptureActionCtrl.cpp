/*
 * Two push buttons that call VoCtrl's mouse handlers directly, bypassing VoActionCtrl's, and do
 * their own sending. Each sends once per click, on the release or on the press.
 */
#include "ui/controls/buttons/VoNoCaptureActionCtrl.h"

#include "core/actions/VoActionData.h"
#include "core/actions/VoActionHandler.h"
#include "core/registry/ClassRegistry.h"

VO_REGISTER_CLASS(VoNoCaptureActionCtrl)
VO_REGISTER_CLASS(VoHandleOnDownActionCtrl)

VoView* VoNoCaptureActionCtrl::Clone() {
    auto* copy = new VoNoCaptureActionCtrl();
    copy->CopyFrom(*this);
    return copy;
}

void VoNoCaptureActionCtrl::OnMouseUp(const CP_Point& p) {
    VoCtrl::OnMouseUp(p);
    // A press may have begun elsewhere, since only the release point is tested.
    if (!ContainsPoint(p, true)) return;
    VoSmartPtr<VoInt32ActionData> data(new VoInt32ActionData(0, true));
    VoActionHandler::Get().SendActionFrom(this, VoFilePair(*this), data.Get());
}

VoView* VoHandleOnDownActionCtrl::Clone() {
    auto* copy = new VoHandleOnDownActionCtrl();
    copy->CopyFrom(*this);
    return copy;
}

void VoHandleOnDownActionCtrl::OnMouseDown(const CP_Point& p) {
    VoCtrl::OnMouseDown(p);
    VoSmartPtr<VoInt32ActionData> data(new VoInt32ActionData(0, true));
    // Unlike the release button above, this send names no sender.
    VoActionHandler::Get().SendAction(VoFilePair(*this), data.Get());
}
