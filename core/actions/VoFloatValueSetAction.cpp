/*
 * Both payload kinds meet in Set; integers are converted to float first, which is exact up to
 * 16777216 in magnitude.
 */
#include "core/actions/VoFloatValueSetAction.h"

void VoFloatValueSetAction::Take(void* sender, VoFloatActionData& payload) {
    Set(sender, payload.GetValue());
}

void VoFloatValueSetAction::Take(void* sender, VoInt32ActionData& payload) {
    Set(sender, static_cast<float>(payload.GetValue()));
}

void VoFloatValueSetAction::Set(void* sender, float value) {
    if (sender && sender == control_) return;
    if (setter_) setter_->SetFloatValue(value, flag_);
}
