#include "ui/controls/menus/VoCheckMenuRadioActions.h"

#include "core/actions/VoActionData.h"
#include "core/registry/ClassRegistry.h"
#include "ui/controls/buttons/VoCheckbox.h"

VO_REGISTER_CLASS(VoCheckMenuRadioAction)
VO_REGISTER_CLASS(VoUnCheckMenuRadioAction)

namespace {

// Any item announcing "on" turns the target off, even one already off; who sent it does not matter.
void TurnOffOnTrue(const VoActionStreamable& action, VoActionData* data, bool send) {
    auto* announced = dynamic_cast<VoBoolValueActionData*>(data);
    if (!announced || !announced->GetBool()) return;
    if (auto* box = dynamic_cast<VoCheckbox*>(action.GetTarget())) box->SetValue(false, send, true);
}

}  // namespace

void VoCheckMenuRadioAction::Execute(void*, VoID, int32_t, VoActionData* data) {
    TurnOffOnTrue(*this, data, true);
}

void VoUnCheckMenuRadioAction::Execute(void*, VoID, int32_t, VoActionData* data) {
    TurnOffOnTrue(*this, data, false);
}
