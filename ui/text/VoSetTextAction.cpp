/*
 * Passes a string payload to the target once the sender checks pass.
 */
#include "ui/text/VoSetTextAction.h"

#include "core/registry/ClassRegistry.h"
#include "ui/text/VoEditText.h"

VO_REGISTER_CLASS(VoSetTextAction)

void VoSetTextAction::Take(void* sender, VoStringActionData& text) {
    if (!MayAct(sender) || SenderIsTarget(sender)) return;
    // A null target or one of another class gives null here and is left alone.
    auto* editor = dynamic_cast<VoEditText*>(GetTarget());
    if (editor) editor->SetText(text.GetString(), true);
}
