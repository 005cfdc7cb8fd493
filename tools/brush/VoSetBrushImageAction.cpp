/*
 * Carries an image from an action message into the brush of the target tool, and hands the brush's
 * present tip out as an action value. SetTarget has to come first: without a brush tool as target,
 * Execute does nothing and GetData returns null.
 */
#include "tools/brush/VoSetBrushImageAction.h"

#include "core/actions/TakePayload.h"
#include "core/registry/ClassRegistry.h"
#include "tools/brush/VoToolWithBrush.h"
#include "ui/actions/VoImageActionData.h"

VO_REGISTER_CLASS(VoSetBrushImageAction)

void VoSetBrushImageAction::SetTarget(VoActionTarget* target) {
    VoActionStreamable::SetTarget(target);
    tool_ = dynamic_cast<VoToolWithBrush*>(target);
}

void VoSetBrushImageAction::Execute(void* sender, VoID type, int32_t id, VoActionData* data) {
    // The comparison uses the address of the tool's VoView part, which can differ from tool_
    // itself under multiple inheritance.
    if (!tool_ || sender == static_cast<void*>(static_cast<VoView*>(tool_))) return;
    VoSmartPtr<VoBrush> brush = tool_->GetBrush();
    if (!brush) return;
    // Without a picture the tip is built again from the shape the brush has.
    if (data)
        TakePayload<VoImageActionData>(
            type, id, data, [&](VoImageActionData& image) { brush->SetShapeImage(image.GetValue().Get()); });
    brush->BuildTip();
}

VoSmartPtr<VoActionData> VoSetBrushImageAction::GetData(void*, VoID, int32_t) {
    if (!tool_) return nullptr;
    VoSmartPtr<VoBrush> brush = tool_->GetBrush();
    return VoSmartPtr<VoActionData>(new VoImageActionData(brush ? brush->GetTip() : nullptr, true));
}
