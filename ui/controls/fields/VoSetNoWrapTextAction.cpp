/*
 * Carries text between action pairs and a one-line field: strings sent in replace the field's
 * text, and data requests are passed to the field's RequestText.
 */
#include "ui/controls/fields/VoSetNoWrapTextAction.h"

#include "core/registry/ClassRegistry.h"
#include "ui/controls/fields/VoNoWrapEditText.h"

VO_REGISTER_CLASS(VoSetNoWrapTextAction)
VO_REGISTER_CLASS(VoResetTextAction)

void VoSetNoWrapTextAction::Take(void* sender, VoStringActionData& text) {
    if (!MayAct(sender) || SenderIsTarget(sender)) return;
    auto* field = dynamic_cast<VoNoWrapEditText*>(GetTarget());
    if (field) field->SetText(text.GetString());
}

VoSmartPtr<VoActionData> VoResetTextAction::GetData(void*, VoID, int32_t) {
    auto* field = dynamic_cast<VoNoWrapEditText*>(GetTarget());
    if (!field || answering_) return nullptr;
    // Set before RequestText, which may lead back here through the handler, and cleared afterwards
    // for the next request.
    answering_ = true;
    VoSmartPtr<VoActionData> answer(new VoStringActionData(field->RequestText()));
    answering_ = false;
    return answer;
}
