/*
 * Turns key presses and the post call into actions sent through the shared action handler.
 * VoKeyBehavior registers its view for keys while attached; the two key classes share SendOnKey
 * and differ in what they return to the caller.
 */
#include "ui/controls/fields/VoKeyBehavior.h"

#include "core/actions/VoActionData.h"
#include "core/actions/VoActionHandler.h"
#include "core/registry/ClassRegistry.h"
#include "ui/views/VoView.h"

VO_REGISTER_CLASS(VoKeyBehavior)
VO_REGISTER_CLASS(VoFalseKeyBehavior)
VO_REGISTER_CLASS(VoPostBehavior)

void VoKeyBehavior::OnAttached() {
    if (VoView* view = GetView()) view->AddKeyHandler();
}

void VoKeyBehavior::OnDetached() {
    // Balances the AddKeyHandler call of OnAttached; both do nothing when the behaviour has no
    // view.
    if (VoView* view = GetView()) view->RemoveKeyHandler();
}

bool VoKeyBehavior::SendOnKey(const VoString& name) {
    if (name != key_.Get()) return false;
    VoSmartPtr<VoBoolActionData> data(new VoBoolActionData(false, true));
    VoActionHandler::Get().SendAction(VoFilePair(type_.Get(), static_cast<int32_t>(id_.Get())), data.Get());
    return true;
}

bool VoKeyBehavior::OnKeyDownQuery(uint16_t, const VoString& name) {
    return SendOnKey(name);
}

bool VoFalseKeyBehavior::OnKeyDownQuery(uint16_t, const VoString& name) {
    SendOnKey(name);
    return false;
}

bool VoPostBehavior::OnPost() {
    VoSmartPtr<VoInt32ActionData> data(new VoInt32ActionData(0, true));
    VoActionHandler::Get().SendActionFrom(this, VoFilePair(type_.Get(), id_.Get()), data.Get());
    return false;
}
