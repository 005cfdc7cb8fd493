#include "ui/controls/menus/VoCheckMenuRadioActions.h"

#include "core/actions/TakePayload.h"
#include "core/actions/VoActionData.h"
#include "core/registry/ClassRegistry.h"
#include "ui/controls/buttons/VoCheckbox.h"

VO_REGISTER_CLASS(VoCheckMenuRadioAction)
VO_REGISTER_CLASS(VoUnCheckMenuRadioAction)

namespace {

// Any item announcing "on" turns the target off, even one already off; who sent it does not matter. An
// item that announces nothing leaves it.
void TurnOffOnTrue(const VoActionStreamable& action, const VoFilePair& pair, VoActionData* data, bool send) {
    TakeOptional<VoBoolValueActionData>(pair.type, pair.id, data, [&](VoBoolValueActionData& announced) {
        if (!announced.GetBool()) return;
        if (auto* box = dynamic_cast<VoCheckbox*>(action.GetTarget())) box->SetValue(false, send, true);
    });
}

}  // namespace

void VoCheckMenuRadioAction::Execute(void*, VoID type, int32_t id, VoActionData* data) {
    TurnOffOnTrue(*this, VoFilePair(type, id), data, true);
}

void VoUnCheckMenuRadioAction::Execute(void*, VoID type, int32_t id, VoActionData* data) {
    TurnOffOnTrue(*this, VoFilePair(type, id), data, false);
}
