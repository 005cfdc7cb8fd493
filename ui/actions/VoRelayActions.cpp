/*
 * Turns one received action into further sends through the shared action handler, or into a write
 * to a flag. The sending actions ignore the view and hold a VoReentryGuard on their own busy_
 * while they send, so a send that comes back to the same object stops there.
 */
#include "ui/actions/VoRelayActions.h"

#include "core/actions/VoActionHandler.h"
#include "core/registry/ClassRegistry.h"
#include "core/settings/VoGlobals.h"
#include "core/streaming/VoStream.h"
#include "ui/messages/UiMessages.h"
#include "ui/windows/VOAppWindow.h"

VO_REGISTER_CLASS(VoPushPinAction)
VO_REGISTER_CLASS(VoChangedAction)
VO_REGISTER_CLASS(VoPrefOnOKAction)
VO_REGISTER_CLASS(VoPushPinSendStringAction)

void VoPushPinAction::WriteTo(VoStream& stream) {
    VoViewMemberAction::WriteTo(stream);
    stream.WriteID(sendType_, "SendActionType");
    stream.WriteID(sendId_, "SendActionID");
}

void VoPushPinAction::ReadFrom(VoStream& stream) {
    VoViewMemberAction::ReadFrom(stream);
    // Type before id, as WriteTo put them.
    sendType_ = stream.ReadID();
    sendId_ = stream.ReadID();
}

void VoPushPinAction::Act(VoView&, VoActionData* data, bool) {
    // The guard's destructor clears busy_ on each way out, an exception included; a nested guard
    // that did not enter leaves the flag set for the outer one.
    VoReentryGuard guard(busy_);
    if (!guard.Entered()) return;
    // Casting to void* dynamically gives the address of the whole object, so the sender is the
    // same whichever base pointer is used.
    VoActionHandler::Get().SendActionFrom(dynamic_cast<void*>(this),
                                          VoFilePair(sendType_, static_cast<int32_t>(sendId_)), data);
}

void VoPushPinSendStringAction::Act(VoView&, VoActionData*, bool) {
    VoReentryGuard guard(busy_);
    if (!guard.Entered()) return;
    VoSmartPtr<VoActionData> text(new VoStringActionData(string_.Get()));
    text->SetUpdate(true);
    VoActionHandler::Get().SendAction(VoFilePair(sendType_.Get(), static_cast<int32_t>(sendId_.Get())),
                                      text.Get());
}

void VoPrefOnOKAction::Act(VoView&, VoActionData*, bool) {
    VoReentryGuard guard(busy_);
    if (!guard.Entered()) return;
    if (VoGlobals* globals = VoGlobals::Get())
        if (VOAppWindow* app = globals->GetAppWindow()) app->Refresh(true);
    VoSmartPtr<VoActionData> zero(new VoInt32ActionData(0, true));
    VoActionHandler::Get().SendAction(preference_msg::kRelayAgain, zero.Get());
    // The second send gets a payload of its own, so nothing done to the first one reaches it.
    VoSmartPtr<VoActionData> again(new VoInt32ActionData(0, true));
    VoActionHandler::Get().SendAction(preference_msg::kChanged, again.Get());
}

void VoChangedAction::Act(VoView&, VoActionData*, bool value) {
    if (flag_) *flag_ = value;
}
