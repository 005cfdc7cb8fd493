/*
 * Turns actions into steps or sends on a target spin control. Each Execute gets the control
 * through Control, which gives null when the action may not act, the control is the sender or the
 * target is of another class. A step made without sending changes only the control, and the update
 * receiver can send the value later.
 */
#include "ui/controls/fields/VoSpinAction.h"

#include "core/actions/VoActionData.h"
#include "core/registry/ClassRegistry.h"
#include "ui/controls/fields/VoSpinControl.h"

VO_REGISTER_CLASS(VoSpinIncrement)
VO_REGISTER_CLASS(VoSpinDecrement)
VO_REGISTER_CLASS(VoSpinUpdate)
VO_REGISTER_CLASS(VoSpinAction)

VoSpinReceiver::VoSpinReceiver(VoSpinControl* target, int32_t id) {
    SetTarget(target);
    // The type is copied once; a later change of the control's type does not reach the receiver.
    if (target) SetActionType(target->GetActionType());
    SetActionID(id);
}

VoSpinControl* VoSpinReceiver::Control(void* sender) const {
    if (!MayAct(sender) || SenderIsTarget(sender)) return nullptr;
    return dynamic_cast<VoSpinControl*>(GetTarget());
}

void VoSpinIncrement::Execute(void* sender, VoID, int32_t, VoActionData* data) {
    if (VoSpinControl* spin = Control(sender)) spin->Increment(data == nullptr, 1);
}

void VoSpinDecrement::Execute(void* sender, VoID, int32_t, VoActionData* data) {
    if (VoSpinControl* spin = Control(sender)) spin->Decrement(data == nullptr, 1);
}

void VoSpinUpdate::Execute(void* sender, VoID, int32_t, VoActionData* data) {
    VoSpinControl* spin = Control(sender);
    if (spin && data) spin->SendValue(data->GetUpdate());
}

void VoSpinAction::Execute(void* sender, VoID, int32_t id, VoActionData* data) {
    VoSpinControl* spin = Control(sender);
    if (!spin) return;
    // Tested in this order, so equal ids act as the first: with all three at 0, id 0 increments.
    if (id == incId_)
        spin->Increment(data != nullptr, 1);
    else if (id == decId_)
        spin->Decrement(data != nullptr, 1);
    else if (id == updateId_ && data)
        spin->SendValue(data->GetUpdate());
}
