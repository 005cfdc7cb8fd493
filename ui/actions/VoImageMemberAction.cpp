/*
 * Binds a shared image reference to payloads, ignoring those its own view sent.
 */
#include "ui/actions/VoImageMemberAction.h"

#include "ui/actions/VoImageActionData.h"

void VoImageMemberAction::Take(void* sender, VoImageActionData& image) {
    if ((sender && view_ && sender == dynamic_cast<void*>(view_))) return;
    if (variable_) *variable_ = image.GetValue();
    if (image.GetUpdate() || GetForceUpdate()) VoMarkUpdated(dirty_, view_);
}

VoSmartPtr<VoActionData> VoImageMemberAction::GetData(void*, VoID, int32_t) {
    // An empty reference yields no payload, though a received null image is stored and clears the
    // variable.
    if (!suppliesData_ || !variable_ || !*variable_) return nullptr;
    return VoSmartPtr<VoActionData>(new VoImageActionData(variable_->Get(), true));
}
