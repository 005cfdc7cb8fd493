/*
 * Takes colours from the pair into a borrowed variable and answers requests with it, doing without
 * whichever of variable, view and owner is null.
 */
#include "core/actions/VoColorMemberAction.h"

void VoColorMemberAction::Execute(void* sender, VoID, int32_t, VoActionData* data) {
    auto* colour = dynamic_cast<VoColorActionData*>(data);
    // The view's whole-object address is compared, so it counts as sender only when passed as that
    // address.
    if ((sender && view_ && sender == dynamic_cast<void*>(view_)) || !colour) return;
    if (variable_) *variable_ = colour->GetColor();
    if ((colour->GetUpdate() || GetForceUpdate()) && dirty_) dirty_->SetDirty(true, true);
    if (view_) view_->Redraw();
}

VoSmartPtr<VoActionData> VoColorMemberAction::GetData(void*, VoID, int32_t) {
    if (!suppliesData_ || !variable_) return nullptr;
    VoSmartPtr<VoActionData> answer(new VoColorActionData(*variable_));
    answer->SetUpdate(true);
    return answer;
}
