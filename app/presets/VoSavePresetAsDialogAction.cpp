#include "app/presets/VoSavePresetAsDialogAction.h"

#include "core/registry/ClassRegistry.h"
#include "ui/dialogs/VoSaveDialog.h"

VO_REGISTER_CLASS(VoSavePresetAsDialogAction)

void VoSavePresetAsDialogAction::Execute(void*, VoID, int32_t, VoActionData* data) {
    VoSaveDialog dialog;
    // The presets variant lists "*.iqp" and gives a name typed without extension ".iqp".
    if (!dialog.ShowPresets(VoString(), VoString(), 0)) return;
    const CP_FileSpec& chosen = dialog.GetChosenFile();
    if (auto* text = dynamic_cast<VoStringActionData*>(data)) text->SetString(chosen.GetFullPath());
}
