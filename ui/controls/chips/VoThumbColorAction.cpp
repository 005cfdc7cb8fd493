#include "ui/controls/chips/VoThumbColorAction.h"

#include "core/actions/VoActionData.h"
#include "ui/controls/sliders/VoColorRangeSlider.h"

void VoThumbColorAction::Execute(void*, VoID, int32_t, VoActionData* data) {
    auto* colour = dynamic_cast<VoColorActionData*>(data);
    if (colour && owner_) owner_->SetColorAndSend(colour->GetColor());
}
