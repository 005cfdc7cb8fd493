/*
 * Two buttons that let the base control handle the release and then send text on their own action
 * pair: one its current label, the other its two stored strings. The payload is built at each
 * release, so it carries the text as it stands at that moment.
 */
#include "ui/controls/buttons/VoActionCtrlString.h"

#include "core/actions/VoActionHandler.h"
#include "core/actions/VoStringPairActionData.h"
#include "core/registry/ClassRegistry.h"

VO_REGISTER_CLASS(VoActionCtrlString)
VO_REGISTER_CLASS(VoActionCtrlStringPair)

VoView* VoActionCtrlString::Clone() {
    auto* copy = new VoActionCtrlString();
    copy->CopyFrom(*this);
    return copy;
}

void VoActionCtrlString::OnMouseUp(const CP_Point& p) {
    VoCtrl::OnMouseUp(p);
    VoSmartPtr<VoStringActionData> data(new VoStringActionData(GetText()));
    data->SetUpdate(true);
    VoActionHandler::Get().SendAction(VoFilePair(*this), data.Get());
}

VoView* VoActionCtrlStringPair::Clone() {
    auto* copy = new VoActionCtrlStringPair();
    copy->CopyFrom(*this);
    // Copied on top of the base control's state, so that a clone sends the same two strings.
    copy->string1_ = string1_;
    copy->string2_ = string2_;
    return copy;
}

void VoActionCtrlStringPair::OnMouseUp(const CP_Point& p) {
    VoCtrl::OnMouseUp(p);
    VoSmartPtr<VoStringPairActionData> data(new VoStringPairActionData(string1_.Get(), string2_.Get(), true));
    VoActionHandler::Get().SendAction(VoFilePair(*this), data.Get());
}
