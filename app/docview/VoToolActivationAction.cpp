/*
 * Passes a tool's activation on to the document view it was built with.
 */
#include "app/docview/VoToolActivationAction.h"

#include "app/docview/VoDocumentView.h"
#include "tools/VoToolActivationActionData.h"

void VoToolActivationAction::Take(void* sender, VoToolActivationActionData& activation) {
    // A null sender is not taken for the owner, even when no owner was given.
    if (sender && sender == owner_) return;
    if (!target_) return;
    target_->SetCurrentTool(activation.GetTool(), activation.GetActivate());
}

VoSmartPtr<VoActionData> VoToolActivationAction::GetData(void*, VoID, int32_t) {
    return VoSmartPtr<VoActionData>(new VoToolActivationActionData(nullptr, true));
}
