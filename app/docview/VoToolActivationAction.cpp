#include "app/docview/VoToolActivationAction.h"

#include "app/docview/VoDocumentView.h"
#include "tools/VoToolActivationActionData.h"

void VoToolActivationAction::Execute(void* sender, VoID, int32_t, VoActionData* data) {
    if (sender && sender == owner_) return;
    auto* activation = dynamic_cast<VoToolActivationActionData*>(data);
    if (!activation || !target_) return;
    target_->SetCurrentTool(activation->GetTool(), activation->GetActivate());
}

VoSmartPtr<VoActionData> VoToolActivationAction::GetData(void*, VoID, int32_t) {
    return VoSmartPtr<VoActionData>(new VoToolActivationActionData(nullptr, true));
}
