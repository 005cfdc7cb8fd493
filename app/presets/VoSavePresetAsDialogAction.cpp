#include "app/presets/VoSavePresetAsDialogAction.h"

#include "core/registry/ClassRegistry.h"
#include "ui/dialogs/VoSaveDialog.h"

VO_REGISTER_CLASS(VoSavePresetAsDialogAction)

void VoSavePresetAsDialogAction::Execute(void*, VoID, int32_t, VoActionData* data) {
    VoSaveDialog dialog;
    dialog.SetFilterStrings({{"Presets", "*.iqp"}});
    if (!dialog.Show(VoString())) return;
    CP_FileSpec chosen = dialog.GetChosenFile();
    // A name typed without an extension gets the presets' own.
    if (chosen.GetName().find('.') == std::string::npos) chosen.SetName(chosen.GetName() + ".iqp");
    if (auto* text = dynamic_cast<VoStringActionData*>(data)) text->SetString(chosen.GetFullPath());
}
