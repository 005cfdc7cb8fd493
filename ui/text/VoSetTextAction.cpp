#include "ui/text/VoSetTextAction.h"

#include "core/registry/ClassRegistry.h"
#include "ui/text/VoEditText.h"

VO_REGISTER_CLASS(VoSetTextAction)

void VoSetTextAction::Execute(void* sender, VoID, int32_t, VoActionData* data) {
    if (!MayAct(sender) || SenderIsTarget(sender)) return;
    auto* editor = dynamic_cast<VoEditText*>(GetTarget());
    auto* text = dynamic_cast<VoStringActionData*>(data);
    if (editor && text) editor->SetText(text->GetString(), true);
}
