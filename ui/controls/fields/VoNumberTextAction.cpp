#include "ui/controls/fields/VoNumberTextAction.h"

#include <cmath>

#include "core/registry/ClassRegistry.h"
#include "ui/controls/fields/VoNumberText.h"

VO_REGISTER_CLASS(VoNumberTextAction)
VO_REGISTER_CLASS(VoFloatTextAction)
VO_REGISTER_CLASS(VoFloatTextSetTurnedOn)

void VoNumberTextAction::Execute(void* sender, VoID, int32_t, VoActionData* data) {
    if (!MayAct(sender) || SenderIsTarget(sender)) return;
    auto* field = dynamic_cast<VoNumberText*>(GetTarget());
    if (!field) return;
    if (auto* i = dynamic_cast<VoInt32ActionData*>(data)) {
        field->SetValue(i->GetValue());
    } else if (auto* f = dynamic_cast<VoFloatActionData*>(data)) {
        const float v = f->GetValue();
        // Toward zero, held to the 32-bit range; NaN is no value.
        if (v == v)
            field->SetValue(v >= 2147483647.0f ? INT32_MAX : v <= -2147483648.0f ? INT32_MIN : int32_t(v));
    }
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
