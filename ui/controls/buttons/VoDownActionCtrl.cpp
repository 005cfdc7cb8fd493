/*
 * Two controls that send on both halves of a click through a pair of helpers. SendBool uses the
 * view's own pair and names no sender, while SendZeroFrom names the view as sender and takes the
 * pair from its caller. Both hold the payload in a local smart pointer until the send returns.
 */
#include "ui/controls/buttons/VoDownActionCtrl.h"

#include "core/actions/VoActionData.h"
#include "core/actions/VoActionHandler.h"
#include "core/registry/ClassRegistry.h"

VO_REGISTER_CLASS(VoDownUpActionCtrl)
VO_REGISTER_CLASS(VoDownActionCtrl)

namespace {

void SendBool(VoView& view, bool value) {
    VoSmartPtr<VoBoolActionData> data(new VoBoolActionData(value, true));
    VoActionHandler::Get().SendAction(VoFilePair(view), data.Get());
}

void SendZeroFrom(VoView& view, VoID type, int32_t id) {
    VoSmartPtr<VoInt32ActionData> data(new VoInt32ActionData(0, true));
    VoActionHandler::Get().SendActionFrom(&view, VoFilePair(type, id), data.Get());
}

}  // namespace

VoView* VoDownUpActionCtrl::Clone() {
    auto* copy = new VoDownUpActionCtrl();
    copy->CopyFrom(*this);
    return copy;
}

void VoDownUpActionCtrl::OnMouseDown(const CP_Point& p) {
    VoCtrl::OnMouseDown(p);
    SendBool(*this, true);
}

void VoDownUpActionCtrl::OnMouseUp(const CP_Point& p) {
    VoCtrl::OnMouseUp(p);
    SendBool(*this, false);
}

VoView* VoDownActionCtrl::Clone() {
    auto* copy = new VoDownActionCtrl();
    copy->CopyFrom(*this);
    copy->downAction_ = downAction_;
    copy->downId_ = downId_;
    return copy;
}

void VoDownActionCtrl::OnMouseDown(const CP_Point& p) {
    // Capturing first brings the release here even when the pointer has left the control, so each
    // press gets its second send.
    CaptureMouse();
    VoCtrl::OnMouseDown(p);
    SendZeroFrom(*this, downAction_.Get(), downId_.Get());
}

void VoDownActionCtrl::OnMouseUp(const CP_Point& p) {
    VoCtrl::OnMouseUp(p);
    // The capture ends before the send, so receivers run with the mouse free.
    ReleaseMouse();
    SendZeroFrom(*this, GetActionType(), GetActionID());
}
