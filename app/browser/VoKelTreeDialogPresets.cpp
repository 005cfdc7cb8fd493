// The preset files of the browser: apply or remove on choose, delete, import and export.
#include "app/browser/KelBrowseKinds.h"
#include "app/browser/PresetCopy.h"
#include "app/browser/VoKelTreeBase.h"
#include "app/browser/VoKelTreeDialogContainer.h"
#include "app/messages/AppMessages.h"
#include "app/presets/VoPresetFiles.h"
#include "core/actions/VoActionHandler.h"
#include "core/actions/VoStringPairActionData.h"
#include "core/actions/VoStringTripActionData.h"
#include "core/paths/VoPathFunctions.h"
#include "core/settings/PathPreference.h"
#include "core/settings/VoGlobals.h"
#include "core/settings/VoSettingsRecords.h"
#include "document/dialogs/VoOpenDialog.h"
#include "document/messages/DocumentMessages.h"
#include "effects/messages/EffectMessages.h"
#include "platform/CP_FileSystem.h"

namespace {

void DeleteWritable(const VoString& path) {
    MakeWritable(path.c_str());
    DeleteSpecFile(CP_FileSpec(path));
}

VoString PresetRootOf(const VoString& effectName) {
    VoGlobals* g = VoGlobals::Get();
    auto* p = FindPathPreference(g, kPresetRootPreference);
    return p ? p->path + "\\" + effectName : VoString();
}

// The preset menus list what lies in the folders: they scan again.
void AnnouncePresetsChanged() {
    VoActionHandler::Get().SendAction(presets_msg::kChanged, nullptr);
}

}  // namespace

void VoKelTreeDialogContainer::DeleteSelectedFiles() {
    // Only what lies inside the folder being browsed is deleted, whatever a list reported.
    VoString root = rootPath_;
    if (VoGlobals* g = VoGlobals::Get()) MakeFullPath(root, g->GetBaseFolder());
    const VoString file = selection_.GetFullPath();
    if (rootPath_.empty() || !LiesInsideFolder(file, root)) return;
    DeleteWritable(ThumbnailPathBeside(file));
    DeleteWritable(file);
    AnnouncePresetsChanged();
}

void VoKelTreeDialogContainer::ApplyOrRemovePreset() {
    if (removePreset_.Get()) {
        if (ConfirmPresetDeletion(selection_.GetFullPath())) DeleteSelectedFiles();
        return;
    }
    VoSmartPtr<VoStringPairActionData> data(
        new VoStringPairActionData(effectName_, selection_.GetFullPath(), true));
    VoActionHandler::Get().SendFrom(this, effects_msg::kChoosePreset, *data);
}

void VoKelTreeDialogContainer::DeleteSelection() {
    if (!selection_.IsValid() || !ConfirmPresetDeletion(selection_.GetFullPath())) return;
    DeleteSelectedFiles();
    if (lastItem_.empty()) {
        ReloadRoot();
    } else {
        SendZero(kel_msg::kClear);
        VoSmartPtr<VoStringTripActionData> trip(
            new VoStringTripActionData(rootPath_, lastItem_, VoString(), true));
        VoActionHandler::Get().SendFrom(this, browser_msg::kTreeRoot, *trip);
    }
    selection_.Clear();
}

void VoKelTreeDialogContainer::ImportPreset() {
    VoOpenDialog dialog;
    const VoString title;
    if (!dialog.ShowPresets(&title)) return;
    const CP_FileSpec* chosen = dialog.GetFile(1);
    if (!chosen) return;
    const VoString source = chosen->GetFolder() + "\\" + chosen->GetName();
    // The effect's name and the file's name each become one component of a path below the presets.
    if (!IsSinglePathComponent(effectName_, false) || !IsSinglePathComponent(chosen->GetName(), false))
        return;
    const VoString presets = EffectPresetsRoot();
    const VoString folder = presets + effectName_;
    const VoString destination = folder + "\\" + chosen->GetName();
    if (!LiesInsideFolder(destination, presets)) return;
    MakePresetFolder(presets.substr(0, presets.size() - 1));
    MakePresetFolder(folder);
    CopyPresetWithThumbnail(source, destination);
    AnnouncePresetsChanged();
    // The tree fills anew from its root, as after a deletion: without the clear it would list the
    // effect's folder a second time.
    SendZero(kel_msg::kClear);
    VoSmartPtr<VoStringPairActionData> root(
        new VoStringPairActionData(PresetRootOf(effectName_), "true", true));
    VoActionHandler::Get().SendFrom(this, browser_msg::kTreeRoot, *root);
}

void VoKelTreeDialogContainer::ExportPreset() {
    if (!selection_.IsValid()) return;
    VoSmartPtr<VoStringActionData> destination(new VoStringActionData());
    destination->SetUpdate(true);
    VoActionHandler::Get().SendFrom(this, effects_msg::kAskDestination, *destination);
    // A cancelled dialog leaves the text empty and nothing is written.
    CopyPresetWithThumbnail(selection_.GetFullPath(), destination->GetString());
}
