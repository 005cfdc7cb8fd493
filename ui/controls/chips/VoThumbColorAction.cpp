/*
 * A confirmed palette colour goes straight to the owning stop, if there is one.
 */
#include "ui/controls/chips/VoThumbColorAction.h"

#include "core/actions/VoActionData.h"
#include "ui/controls/sliders/VoColorRangeSlider.h"

void VoThumbColorAction::Take(void*, VoColorActionData& colour) {
    if (owner_) owner_->SetColorAndSend(colour.GetColor());
}
