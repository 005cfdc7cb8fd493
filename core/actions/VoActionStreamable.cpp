/*
 * Implements the ready-made actions that switch a target view or hand executions and data requests
 * on to a view or recipient. Before acting, each checks that it has a target or recipient and
 * compares the sender with itself, its target or its owner, which keeps a message from going back
 * to where it came from. The streaming methods carry the type and id.
 */
#include "core/actions/VoActionStreamable.h"

#include "core/actions/TakePayload.h"
#include "core/registry/ClassRegistry.h"
#include "core/streaming/VoStream.h"

VO_REGISTER_CLASS(VoActivateViewAction)
VO_REGISTER_CLASS(VoDeactivateViewAction)
VO_REGISTER_CLASS(VoToggleActivationAction)
VO_REGISTER_CLASS(VoToggleEnabledAction)
VO_REGISTER_CLASS(VoViewAction)
VO_REGISTER_CLASS(VoPassAction)

void VoActionStreamable::WriteTo(VoStream& stream) {
    VoAction::WriteTo(stream);
    // Streams below version 1.0 hold the pair by position after the base data, type first and then
    // id. ReadFrom must take them in the same order under the same version test.
    if (stream.GetVersion() < 1.0f) {
        stream.WriteID(GetActionType());
        stream.WriteInt32(GetActionID());
    }
}

void VoActionStreamable::ReadFrom(VoStream& stream) {
    VoAction::ReadFrom(stream);
    if (stream.GetVersion() < 1.0f) {
        SetActionType(stream.ReadID());
        SetActionID(stream.ReadInt32());
    }
}

namespace {

// Dimming is the inverse of on: true clears the dim flag and then enables, false sets it and then
// disables.
void Activate(VoActionTarget& target, bool on) {
    target.SetDim(!on);
    if (on)
        target.Enable();
    else
        target.Disable();
}

}  // namespace

void VoActivateViewAction::Execute(void* sender, VoID, int32_t, VoActionData*) {
    // MayAct is false without a target, so it must come before GetTarget() is dereferenced.
    if (MayAct(sender)) Activate(*GetTarget(), true);
}

void VoDeactivateViewAction::Execute(void* sender, VoID, int32_t, VoActionData*) {
    if (MayAct(sender)) Activate(*GetTarget(), false);
}

void VoToggleActivationAction::Execute(void* sender, VoID type, int32_t id, VoActionData* data) {
    if (!MayAct(sender)) return;
    TakePayload<VoBoolActionData>(type, id, data,
                                  [&](VoBoolActionData& flag) { Activate(*GetTarget(), flag.GetBool()); });
}

void VoToggleEnabledAction::Execute(void* sender, VoID type, int32_t id, VoActionData* data) {
    if (!MayAct(sender)) return;
    TakePayload<VoBoolActionData>(type, id, data, [&](VoBoolActionData& flag) {
        if (flag.GetBool())
            GetTarget()->Enable();
        else
            GetTarget()->Disable();
    });
}

VoViewAction::VoViewAction(VoActionTarget* view, VoID type, int32_t id)
    : VoActionStreamable("", "", type, id) {
    // The view is held by plain pointer, so it must stay alive for as long as this action can run.
    SetTarget(view);
}

void VoViewAction::Execute(void* sender, VoID type, int32_t id, VoActionData* data) {
    // Compares the sender with the view, where MayAct compares it with the action: a view that
    // sends its own pair does not get its value applied again.
    if (GetTarget() && !SenderIsTarget(sender)) GetTarget()->ApplyActionData(type, id, data);
}

VoSmartPtr<VoActionData> VoViewAction::GetData(void* sender, VoID type, int32_t id) {
    // The handler asks with a null sender, which never equals a target, so the view answers. A
    // null result lets the handler ask the next action.
    if (!GetTarget() || SenderIsTarget(sender)) return nullptr;
    return GetTarget()->MakeActionData(sender, type, id);
}

void VoPassAction::WriteTo(VoStream& stream) {
    // Writes just the pair, without the base data. The recipient is not streamed, so an action
    // read from a stream does nothing until SetRecipient is called.
    stream.WriteID(type_);
    stream.WriteInt32(id_);
}

void VoPassAction::ReadFrom(VoStream& stream) {
    type_ = stream.ReadID();
    id_ = stream.ReadInt32();
}

void VoPassAction::Execute(void* sender, VoID type, int32_t id, VoActionData* data) {
    // A plain SendAction has a null sender, so it gets through only when this action has an owner;
    // a send from the owner itself stops here.
    if (recipient_ && sender != GetOwner()) recipient_->ReceivePassedAction(type, id, data);
}

VoSmartPtr<VoActionData> VoPassAction::GetData(void* sender, VoID type, int32_t id) {
    if (!recipient_ || sender == GetOwner()) return nullptr;
    VoSmartPtr<VoActionData> out;
    // The recipient fills out; if it leaves it null, the request counts as unanswered.
    recipient_->GetPassedActionData(out, sender, type, id);
    return out;
}
