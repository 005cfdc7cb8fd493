/*
 * Writes values arriving as action payloads into the number field an action targets. Each Take
 * asks MayAct first, then casts the target, so one of another class is passed over. The value
 * setters also ignore what the field itself sent, which keeps a half-typed number from being
 * reformatted.
 */
#include "ui/controls/fields/VoNumberTextAction.h"

#include <cmath>

#include "core/registry/ClassRegistry.h"
#include "ui/controls/fields/VoNumberText.h"

VO_REGISTER_CLASS(VoNumberTextAction)
VO_REGISTER_CLASS(VoFloatTextAction)
VO_REGISTER_CLASS(VoFloatTextSetTurnedOn)

void VoNumberTextAction::Take(void* sender, VoInt32ActionData& i) {
    if (!MayAct(sender) || SenderIsTarget(sender)) return;
    if (auto* field = dynamic_cast<VoNumberText*>(GetTarget())) field->SetValue(i.GetValue());
}

void VoNumberTextAction::Take(void* sender, VoFloatActionData& f) {
    if (!MayAct(sender) || SenderIsTarget(sender)) return;
    auto* field = dynamic_cast<VoNumberText*>(GetTarget());
    // A value of 3e9 becomes INT32_MAX, which SetValue still refuses unless Max reaches that far.
    const float v = f.GetValue();
    // Toward zero, held to the 32-bit range; NaN is no value.
    if (field && v == v)
        field->SetValue(v >= 2147483647.0f ? INT32_MAX : v <= -2147483648.0f ? INT32_MIN : int32_t(v));
}

void VoFloatTextAction::Take(void* sender, VoFloatActionData& f) {
    if (!MayAct(sender) || SenderIsTarget(sender)) return;
    auto* field = dynamic_cast<VoFloatEditText*>(GetTarget());
    if (field) field->SetFloatValue(f.GetValue());
}

void VoFloatTextSetTurnedOn::Take(void* sender, VoBoolActionData& b) {
    if (!MayAct(sender)) return;
    auto* field = dynamic_cast<VoFloatEditText*>(GetTarget());
    if (field) field->SetTurnedOn(b.GetBool());
}
