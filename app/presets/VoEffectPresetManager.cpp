/*
 * Saves, reads and deletes effect preset files and keeps a preset name for each layer.
 * VoEffectPresetAction receives the messages and does the file work, while VoEffectPresetManager,
 * the view it targets, holds the names. A typed name must reach the manager before QuickSave asks
 * for it; SaveWithDialog takes its name from the chosen file and needs no manager. Folder and file
 * names are checked before they are used on disk, and a finished save or removal sends
 * presets_msg::kChanged.
 */
#include "app/presets/VoEffectPresetManager.h"

#include "app/layers/VoActiveLayersActionData.h"
#include "app/layers/VoLayerView.h"
#include "app/messages/AppMessages.h"
#include "app/presets/VoPresetFiles.h"
#include "app/presets/VoPresetPreview.h"
#include "core/actions/TakePayload.h"
#include "core/actions/VoActionHandler.h"
#include "core/actions/VoStringPairActionData.h"
#include "core/paths/VoShownPath.h"
#include "core/registry/ClassRegistry.h"
#include "core/settings/VoGlobals.h"
#include "document/catalog/VoEffectCatalog.h"
#include "document/layers/VoEffectLayer.h"
#include "document/layers/VoLayerActionData.h"
#include "document/layers/VoLayerActiveActionData.h"
#include "document/messages/DocumentMessages.h"
#include "os/MessageBox.h"
#include "platform/CP_Alerts.h"
#include "platform/CP_BaseException.h"
#include "platform/CP_FileSystem.h"
#include "ui/controls/fields/VoNoWrapEditText.h"
#include "ui/dialogs/VoSaveDialog.h"

VO_REGISTER_CLASS(VoEffectPresetManager)
VO_REGISTER_CLASS(VoEffectPresetAction)

namespace {

// The strip's name field beside the manager.
constexpr VoID kNameField = FourCC("PRNM");

// A save the user asked for is never passed over in silence: a refused name and a failed write are said.
void RefusePresetName() {
    VoGlobals* g = VoGlobals::Get();
    ShowAlert((g ? g->GetString(FourCC("PrsN")) : VoString()).c_str(), os::MB_ICONSTOP);
}

void ReportPresetNotSaved(const VoString& file) {
    VoGlobals* g = VoGlobals::Get();
    // Without globals the text part is empty, but the alert still shows the path.
    const VoString text = (g ? g->GetString(FourCC("PrsF")) : VoString()) + ShownPath(file);
    ShowAlert(text.c_str(), os::MB_ICONSTOP);
}

}  // namespace

// Copies both names but neither the active layer nor the names kept per layer, so the copy has no
// layer to file a name under until ShowNameOf gives it one.
VoView* VoEffectPresetManager::Clone() {
    auto* copy = new VoEffectPresetManager();
    copy->CopyViewPart(*this);
    copy->presetName_ = presetName_;
    copy->effectName_ = effectName_;
    return copy;
}

// Keeps at most one entry per layer: if the active layer had "Soft" and "Hard" arrives, the old
// entry goes and a new one is added. An empty name only removes. With no active layer, just the
// current name changes.
void VoEffectPresetManager::RememberName(const VoString& name) {
    presetName_ = name;
    VoLayer* layer = activeLayer_.Get();
    // A count of one means this list holds the last reference, so the layer is gone elsewhere and
    // its entry is dropped. Such layers stay alive until the next name arrives. Entries are added
    // only for a real layer, so the pointer can be followed.
    std::erase_if(layerNames_, [layer](const auto& entry) {
        return entry.first.Get() == layer || entry.first->GetRefCount() <= 1;
    });
    if (layer && !name.empty()) layerNames_.emplace_back(activeLayer_, name);
}

void VoEffectPresetManager::ShowNameOf(VoLayer* layer) {
    activeLayer_ = layer;
    // Cleared before the search, so a layer without an entry, or no layer at all, shows an empty
    // name instead of the previous layer's.
    presetName_.clear();
    for (const auto& entry : layerNames_)
        if (layer && entry.first.Get() == layer) presetName_ = entry.second;
    VoView* strip = GetParent();
    // The text is set only when it differs. Without a parent or a matching field, the stored name
    // still changes.
    if (auto* field = dynamic_cast<VoNoWrapEditText*>(strip ? strip->FindSubView(kNameField) : nullptr);
        field && field->GetText() != presetName_)
        field->SetText(presetName_);
}

// Null when there is no answer, the answer has another type, or the layer is not an effect. The
// raw pointer carries no reference of its own, so both save commands put it into a VoLayerPtr at
// once.
VoEffectLayer* ActiveEffectLayer() {
    VoSmartPtr<VoActionData> answer = VoActionHandler::Get().RequestData(activelayer_msg::kActiveEffect);
    auto* data = dynamic_cast<VoLayerActionData*>(answer.Get());
    return data ? dynamic_cast<VoEffectLayer*>(data->GetLayer()) : nullptr;
}

VoString PresetFolderNameOf(VoEffectLayer& effect) {
    return EffectPresetFolderName(effect.GetDisplayName());
}

void VoEffectPresetAction::SetTarget(VoActionTarget* target) {
    VoActionStreamable::SetTarget(target);
    // Null for any other kind of target. Names, QuickSave and Load then do nothing, while
    // SaveWithDialog and Remove still work.
    manager_ = dynamic_cast<VoEffectPresetManager*>(target);
}

void VoEffectPresetAction::Execute(void*, VoID type, int32_t id, VoActionData* data) {
    VoSmartPtr<VoEffectPresetAction> self;
    // Holds a reference to this action until Execute returns, in case a dialog or a sent action
    // drops the others.
    self = this;
    // Handled before the switch, which looks at ids alone; returning here keeps ids of this type
    // from being taken for preset commands.
    if (type == activelayer_msg::kType) {
        // None comes when the document closed: the name shown stays. A refresh hands the palette's
        // answer, its selected rows, which name no active layer: the name follows the notices alone.
        if (manager_)
            TakeOptionalOf<VoLayerActiveActionData, VoActiveLayersActionData>(
                type, id, data,
                [&](VoLayerActiveActionData& active) { manager_->ShowNameOf(active.GetLayer().Get()); },
                [](VoActiveLayersActionData&) {});
        return;
    }
    switch (id) {
        case presets_msg::kName.id:
            if (manager_)
                TakePayload<VoStringActionData>(type, id, data, [&](VoStringActionData& text) {
                    // The same id serves two types: from effects_msg the text is the effect's
                    // name, from any other it is the preset's name for the active layer.
                    if (type == effects_msg::kType)
                        manager_->SetEffectName(text.GetString());
                    else
                        manager_->RememberName(text.GetString());
                });
            return;
        case presets_msg::kSaveAs.id:
            SaveWithDialog();
            return;
        case presets_msg::kSave.id:
            QuickSave();
            return;
        case presets_msg::kLoad.id:
            TakeLink(presets_msg::kLoad, data, [&](VoStringActionData& name) { Load(name); });
            return;
        case presets_msg::kRemove.id:
            TakeLink(presets_msg::kRemove, data, [&](VoStringPairActionData& preset) { Remove(preset); });
            return;
        default:
            return;
    }
}

// Called only once the preset file is written; refused and failed saves return earlier.
void VoEffectPresetAction::AnnounceSaved() {
    VoSmartPtr<VoInt32ActionData> notice(new VoInt32ActionData(0, true));
    VoActionHandler::Get().SendActionFrom(this, presets_msg::kChanged, notice.Get());
}

void VoEffectPresetAction::SaveWithDialog() {
    VoLayerPtr effect;
    effect = ActiveEffectLayer();
    if (!effect) return;
    const VoString folderName = PresetFolderNameOf(static_cast<VoEffectLayer&>(*effect));
    VoString presets;
    // The folder name becomes part of a path, so it must be a single component before anything is
    // joined or created.
    if (!IsSinglePathComponent(folderName, false) || !DialogPresetsFolder(presets)) return;
    const VoString effectFolder = presets + "\\" + folderName;
    // With the folder name "Blur" the dialog starts at Blur\Blur.iqp under the presets folder, or
    // at the Blur folder path itself if that folder cannot be made.
    VoString start = effectFolder + "\\" + folderName + ".iqp";
    if (!MakePresetFolder(effectFolder)) start = effectFolder;

    VoSaveDialog dialog;
    VoString description;
    if (VoGlobals* g = VoGlobals::Get()) description = g->GetString(kPresetFileTypeText);
    dialog.SetFilterStrings({description, VoString("*.iqp")});
    if (!dialog.Show(start)) return;
    const CP_FileSpec& chosen = dialog.GetChosenFile();
    if (chosen.GetFolder().empty()) return;
    // The extension is taken off and added again below, so choosing "Soft.iqp" gives the base
    // "Soft" and the file "Soft.iqp", not a doubled ending.
    const VoString base = WithoutLastExtension(chosen.GetName());
    if (!IsPresetName(base)) {
        RefusePresetName();
        return;
    }
    // A file that cannot be written ends the command: no preview and no notice.
    const VoString file = chosen.GetFolder() + "\\" + base + ".iqp";
    if (!WritePresetFile(file, *effect)) {
        ReportPresetNotSaved(file);
        return;
    }
    VoImagePtr preview = RenderEffectPreview(static_cast<VoEffectLayer&>(*effect));
    WritePresetPreview(chosen.GetFolder(), preview, base);
    AnnounceSaved();
}

void VoEffectPresetAction::QuickSave() {
    if (!manager_) return;
    VoLayerPtr effect;
    effect = ActiveEffectLayer();
    if (!effect) return;
    const VoString folderName = PresetFolderNameOf(static_cast<VoEffectLayer&>(*effect));
    const VoString presetName = manager_->GetPresetName();
    if (!IsSinglePathComponent(folderName, false)) return;
    const VoString root = EffectPresetsRoot();
    const VoString folder = root + folderName;
    const VoString file = folder + "\\" + presetName + ".iqp";
    // Tested before any folder is made, so a refused name leaves nothing on disk. The second test
    // keeps the joined path under the root.
    if (!IsPresetName(presetName) || !LiesInsideFolder(file, root)) {
        RefusePresetName();
        return;
    }
    // The presets folder itself is made too, so a first save in a fresh data folder works.
    if (!MakePresetFolder(root.substr(0, root.size() - 1)) || !MakePresetFolder(folder) ||
        !WritePresetFile(file, *effect)) {
        // Reached when the root, the effect's folder or the file fails, tried in that order; the
        // alert names the file in each case.
        ReportPresetNotSaved(file);
        return;
    }
    VoImagePtr preview = RenderEffectPreview(static_cast<VoEffectLayer&>(*effect));
    WritePresetPreview(folder, preview, presetName + ".THM");
    AnnounceSaved();
}

void VoEffectPresetAction::Load(const VoStringActionData& text) {
    // Reads and checks the preset of the first selected layer's effect; what to do with it is not
    // settled, so nothing is applied and nothing is sent.
    if (!manager_) return;
    VoSmartPtr<VoActionData> answer = VoActionHandler::Get().RequestData(activelayer_msg::kChanged);
    auto* rows = dynamic_cast<VoActiveLayersActionData*>(answer.Get());
    // The answer may be missing, have no rows or start with a null row; the order of the tests
    // keeps each from being followed.
    if (!rows || rows->GetRows().empty() || !rows->GetRows().front()) return;
    VoLayerPtr layer = rows->GetRows().front()->LayerRef();
    auto* effect = dynamic_cast<VoEffectLayer*>(layer.Get());
    if (!effect) return;
    const VoString folderName = PresetFolderNameOf(*effect);
    const VoString& name = text.GetString();
    if (!IsSinglePathComponent(folderName, false) || !IsSinglePathComponent(name, true)) return;
    const VoString root = EffectPresetsRoot();
    const VoString file = root + folderName + "\\" + name + ".iqp";
    if (!LiesInsideFolder(file, root)) return;
    const VoLayerPtr read = ReadEffectPresetFile(file);
    (void)read;
}

// The first text is the effect's folder and the second the preset's name, both taken from the
// message and not from the active layer.
void VoEffectPresetAction::Remove(const VoStringPairActionData& pair) {
    VoString presets;
    if (!DialogPresetsFolder(presets)) return;
    const VoString& folder = pair.GetString1();
    const VoString& name = pair.GetString2();
    if (!IsSinglePathComponent(folder, false) || !IsSinglePathComponent(name, true)) return;
    const VoString base = presets + "\\" + folder + "\\" + name;
    // The user is asked only about a path that lies inside the presets folder, and refusing leaves
    // both files in place.
    if (!LiesInsideFolder(base + ".iqp", presets) || !ConfirmPresetDeletion(base + ".iqp")) return;
    // For "Blur" and "Soft" this deletes Soft.iqp and then its preview Soft.thm in the Blur
    // folder.
    DeleteSpecFile(CP_FileSpec(base + ".iqp"));
    DeleteSpecFile(CP_FileSpec(base + ".thm"));
    // Sent after both deletions have been tried, without the payload and sender that a save's
    // notice carries, so receivers must accept null data.
    VoActionHandler::Get().SendAction(presets_msg::kChanged, nullptr);
}
