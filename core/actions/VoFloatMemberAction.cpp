/*
 * Stores sent floats in a borrowed variable, then marks and redraws when an update is due, and can
 * answer with the value.
 */
#include "core/actions/VoFloatMemberAction.h"

void VoMarkUpdated(VoDirty* dirty, VoActionTarget* view) {
    if (dirty) dirty->SetDirty(true, true);
    if (view) view->Redraw();
}

bool VoFloatMemberAction::FromOwnView(void* sender) const {
    return sender && view_ && sender == dynamic_cast<void*>(view_);
}

void VoFloatMemberAction::Take(void* sender, VoFloatActionData& value) {
    // A send from the bound view is dropped entirely, so not even the variable is written.
    if (FromOwnView(sender)) return;
    if (variable_) *variable_ = value.GetValue();
    if (value.GetUpdate() || GetForceUpdate()) VoMarkUpdated(dirty_, view_);
}

VoSmartPtr<VoActionData> VoFloatMemberAction::GetData(void*, VoID, int32_t) {
    if (!suppliesData_ || !variable_) return nullptr;
    return VoSmartPtr<VoActionData>(new VoFloatActionData(*variable_, true));
}
