#include "app/presets/VoSavePresetAsDialogAction.h"

#include "core/actions/TakePayload.h"
#include "core/registry/ClassRegistry.h"
#include "ui/dialogs/VoSaveDialog.h"

VO_REGISTER_CLASS(VoSavePresetAsDialogAction)

void VoSavePresetAsDialogAction::Execute(void*, VoID type, int32_t id, VoActionData* data) {
    VoSaveDialog dialog;
    // The presets variant lists "*.iqp" and gives a name typed without extension ".iqp".
    if (!dialog.ShowPresets(VoString(), VoString(), 0)) return;
    const CP_FileSpec& chosen = dialog.GetChosenFile();
    // The sender's string, when it gave one, comes back holding the chosen path.
    TakeOptional<VoStringActionData>(type, id, data,
                                     [&](VoStringActionData& text) { text.SetString(chosen.GetFullPath()); });
}
