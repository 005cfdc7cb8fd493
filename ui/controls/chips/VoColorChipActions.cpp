/*
 * Both actions look up their target as a colour chip at the moment they run, and do nothing when
 * it is null or an object of another class.
 */
#include "ui/controls/chips/VoColorChipActions.h"

#include "core/registry/ClassRegistry.h"
#include "ui/controls/chips/VoColorChip.h"

VO_REGISTER_CLASS(VoColorChipActivateAction)
VO_REGISTER_CLASS(VoSetColorChipColorAction)

void VoColorChipActivateAction::Execute(void*, VoID, int32_t, VoActionData*) {
    if (auto* chip = dynamic_cast<VoColorChip*>(GetTarget())) chip->OpenPalette();
}

void VoSetColorChipColorAction::Take(void*, VoColorActionData& colour) {
    auto* chip = dynamic_cast<VoColorChip*>(GetTarget());
    if (!chip) return;
    chip->SetColor(colour.GetColor());
    chip->Redraw();
}
