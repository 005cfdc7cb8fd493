#include "tools/brush/VoSetBrushImageAction.h"

#include "core/registry/ClassRegistry.h"
#include "tools/brush/VoToolWithBrush.h"
#include "ui/actions/VoImageActionData.h"

VO_REGISTER_CLASS(VoSetBrushImageAction)

void VoSetBrushImageAction::SetTarget(VoActionTarget* target) {
    VoActionStreamable::SetTarget(target);
    tool_ = dynamic_cast<VoToolWithBrush*>(target);
}

void VoSetBrushImageAction::Execute(void* sender, VoID, int32_t, VoActionData* data) {
    if (!tool_ || sender == static_cast<void*>(static_cast<VoView*>(tool_))) return;
    VoSmartPtr<VoBrush> brush = tool_->GetBrush();
    if (!brush) return;
    if (auto* image = dynamic_cast<VoImageActionData*>(data)) brush->SetShapeImage(image->GetValue().Get());
    brush->BuildTip();
}

VoSmartPtr<VoActionData> VoSetBrushImageAction::GetData(void*, VoID, int32_t) {
    if (!tool_) return nullptr;
    VoSmartPtr<VoBrush> brush = tool_->GetBrush();
    return VoSmartPtr<VoActionData>(new VoImageActionData(brush ? brush->GetTip() : nullptr, true));
}
