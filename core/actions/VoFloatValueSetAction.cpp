#include "core/actions/VoFloatValueSetAction.h"

void VoFloatValueSetAction::Execute(void* sender, VoID, int32_t, VoActionData* data) {
    if (sender && sender == control_) return;
    float value;
    if (auto* f = dynamic_cast<VoFloatActionData*>(data))
        value = f->GetValue();
    else if (auto* i = dynamic_cast<VoInt32ActionData*>(data))
        value = static_cast<float>(i->GetValue());
    else
        return;
    if (setter_) setter_->SetFloatValue(value, flag_);
}
