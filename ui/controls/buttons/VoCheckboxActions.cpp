/*
 * Actions that put a check box into a given state through SetValue, asking for a redraw but no
 * send, so the box does not announce the change. Each looks its target up when it runs and does
 * nothing if that is not a check box.
 */
#include "ui/controls/buttons/VoCheckboxActions.h"

#include "core/registry/ClassRegistry.h"
#include "ui/controls/buttons/VoCheckbox.h"

VO_REGISTER_CLASS(VoSetOnAction)
VO_REGISTER_CLASS(VoSetOffAction)
VO_REGISTER_CLASS(VoCheckOnOffAction)

namespace {

VoCheckbox* TargetBox(const VoActionStreamable& action) {
    return dynamic_cast<VoCheckbox*>(action.GetTarget());
}

}  // namespace

void VoSetOnAction::Execute(void*, VoID, int32_t, VoActionData*) {
    if (VoCheckbox* box = TargetBox(*this)) box->SetValue(true, false, true);
}

void VoSetOffAction::Execute(void*, VoID, int32_t, VoActionData*) {
    if (VoCheckbox* box = TargetBox(*this)) box->SetValue(false, false, true);
}

void VoCheckOnOffAction::Take(void* sender, VoBoolActionData& b) {
    if (!MayAct(sender) || SenderIsTarget(sender)) return;
    if (VoCheckbox* box = TargetBox(*this)) box->SetValue(b.GetBool(), false, true);
}
