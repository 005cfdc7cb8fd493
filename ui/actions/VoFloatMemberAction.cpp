/*
 * Keeps a bound float in step with the float payloads it receives and can answer requests with its
 * current value.
 */
#include "ui/actions/VoFloatMemberAction.h"

#include "document/layers/VoLayer.h"
#include "ui/views/VoView.h"

bool VoFloatMemberAction::FromOwnView(void* sender) const {
    return sender && view_ && sender == static_cast<void*>(view_);
}

void VoFloatMemberAction::Execute(void* sender, VoID, int32_t, VoActionData* data) {
    if (FromOwnView(sender)) return;
    auto* value = dynamic_cast<VoFloatActionData*>(data);
    if (!value) return;
    // Stored even when no update is asked for; only the dirty mark and the redraw depend on that.
    if (variable_) *variable_ = value->GetValue();
    if (!value->GetUpdate() && !GetForceUpdate()) return;
    if (dirty_) dirty_->SetDirty(true, true);
    if (view_) view_->Redraw();
}

VoSmartPtr<VoActionData> VoFloatMemberAction::GetData(void*, VoID, int32_t) {
    if (!suppliesData_ || !variable_) return nullptr;
    return VoSmartPtr<VoActionData>(new VoFloatActionData(*variable_, true));
}
