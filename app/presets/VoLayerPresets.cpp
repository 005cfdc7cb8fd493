/*
 * Writes the active document's layers to a preset file with a preview picture beside it, and reads
 * such a file back into the layer palette. Both ways of saving settle the folder first, then write
 * the file, and render the preview only once the file is written. Loading collects the layers in a
 * local list and touches the document only after the read has succeeded. Class names the read
 * reports as missing are shown to the user in a window of their own.
 */
#include "app/presets/VoLayerPresets.h"

#include <exception>

#include "app/docview/VoDocumentView.h"
#include "app/layers/VoLayerView.h"
#include "app/layers/VoLayerViewAction.h"
#include "app/layers/VoMemoryDot.h"
#include "app/messages/AppMessages.h"
#include "app/presets/VoPresetFiles.h"
#include "app/presets/VoPresetPreview.h"
#include "core/actions/VoActionHandler.h"
#include "core/catalog/VoCat.h"
#include "core/paths/VoPathFunctions.h"
#include "core/settings/PathPreference.h"
#include "core/settings/VoGlobals.h"
#include "core/settings/VoSettingsRecords.h"
#include "core/streaming/VoFileStream.h"
#include "document/layers/VoLayerManager.h"
#include "document/messages/DocumentMessages.h"
#include "document/model/VoDocument.h"
#include "document/undo/VoLayerSetStream.h"
#include "os/Files.h"
#include "platform/CP_BaseException.h"
#include "platform/CP_FileSystem.h"
#include "ui/controls/buttons/VoCtrlUrl.h"
#include "ui/dialogs/VoSaveDialog.h"
#include "ui/windows/VOAppWindow.h"
#include "ui/windows/VoWin.h"

namespace {

constexpr VoID kCategoryText = FourCC("9263");
constexpr VoID kMissingWindow = FourCC("misL");
constexpr VoID kMissingAddress = FourCC("misP");
constexpr size_t kNamesInFirstText = 6;

// Gives an empty string when there are no globals. For the category this ends a save early, since
// an empty name is refused as a path component.
VoString Text(VoID id) {
    VoGlobals* g = VoGlobals::Get();
    return g ? g->GetString(id) : VoString();
}

VoLayerManager* ActiveRootGroup() {
    VoDocument* document = VoDocumentView::GetActiveDocumentOfView();
    return document ? document->Layers() : nullptr;
}

bool WriteLayerPreset(const VoString& path, VoLayerManager& root) {
    // The callback reports success whenever WriteLayerSet returns; a failure there can only show
    // itself as an exception.
    return WriteFileReplacing(path, [&root](VoStream& stream) {
        WriteLayerSet(stream, root);
        return true;
    });
}

// The result of the preview write is dropped: a preset whose preview fails still counts as saved.
void WritePreview(VoLayerManager& root, const VoString& folder, const VoString& name, int32_t frameWidth,
                  int32_t frameHeight, int32_t canvasWidth, int32_t canvasHeight) {
    VoImagePtr preview = RenderDocumentPreview(root, frameWidth, frameHeight, canvasWidth, canvasHeight);
    WritePresetPreview(folder, preview, name);
}

void SendText(void* sender, VoMessage message, const VoString& text) {
    VoSmartPtr<VoStringActionData> data(new VoStringActionData(text));
    data->SetUpdate(true);
    VoActionHandler::Get().SendActionFrom(sender, message, data.Get());
}

}  // namespace

void SaveLayerPresetWithDialog() {
    VoLayerManager* root = ActiveRootGroup();
    VoString presets;
    if (!root || !DialogPresetsFolder(presets)) return;
    const VoString category = Text(kCategoryText);
    if (!IsSinglePathComponent(category, false)) return;
    // DialogPresetsFolder strips trailing separators, so one is added here; the root used by the
    // named save already ends with one.
    const VoString folder = presets + "\\" + category;
    VoString start = folder + "\\" + category + ".iqp";
    // When the category folder cannot be made, the dialog starts from the folder's path instead of
    // a file inside it.
    if (!MakePresetFolder(folder)) start = folder;
    VoSaveDialog dialog;
    dialog.SetFilterStrings({Text(kPresetFileTypeText), VoString("*.iqp")});
    if (!dialog.Show(start)) return;
    const CP_FileSpec& chosen = dialog.GetChosenFile();
    if (chosen.GetFolder().empty()) return;
    // The extension is taken off and put on again, so "Glow", "Glow.iqp" and "Glow.txt" all end up
    // as "Glow.iqp".
    const VoString base = WithoutLastExtension(chosen.GetName());
    if (!WriteLayerPreset(chosen.GetFolder() + "\\" + base + ".iqp", *root)) return;
    // The picture is fitted into 349 by 264 on a white canvas of 350 by 265, which leaves one
    // pixel over each way. The named save uses 160 by 160 for both.
    WritePreview(*root, chosen.GetFolder(), base, 349, 264, 350, 265);
}

void SaveLayerPresetNamed() {
    VoLayerManager* root = ActiveRootGroup();
    if (!root) return;
    const VoString category = Text(kCategoryText);
    const VoString name = VoLayerViewAction::LayerPresetName();
    if (!IsSinglePathComponent(category, false) || !IsSinglePathComponent(name, true)) return;
    const VoString presets = EffectPresetsRoot();
    const VoString folder = presets + category;
    const VoString file = folder + "\\" + name + ".iqp";
    // Checked on the finished path, after the tests of its parts and before any folder is created.
    if (!LiesInsideFolder(file, presets)) return;
    // MakePresetFolder makes one level at a time, so the root comes before the category. The
    // root's final separator is cut off because the folder must appear as the last name of the
    // path.
    if (!MakePresetFolder(presets.substr(0, presets.size() - 1)) || !MakePresetFolder(folder)) return;
    if (!WriteLayerPreset(file, *root)) return;
    WritePreview(*root, folder, name, 160, 160, 160, 160);
}

void LoadLayerPreset(VoLayerView& palette, void* sender, const VoString& path) {
    VoActionHandler& handler = VoActionHandler::Get();
    VoGlobals* g = VoGlobals::Get();
    // Taken once at the start, so the whole load follows one mode; the palette's own flag is reset
    // at the end.
    const bool adding = palette.GetAddMode();
    VoLayerList layers;
    std::vector<VoString> missing;
    bool read = false;
    // Only the presence of the preference counts here; the path to read comes from the caller.
    if (g && g->FindPreference(FourCC("EFPR"))) {
        try {
            VoSmartPtr<VoFileStream> stream(new VoFileStream(CP_FileSpec(path)));
            if (!path.empty() && stream->Exists() && os::IsRegularFile(path.c_str())) {
                stream->Open(os::GENERIC_READ);
                read = ReadLayerPresetStream(*stream, layers, missing);
                stream->Close();
            }
        } catch (const CP_BaseException&) {
            // The list may be partly filled when a read throws. With the flag false nothing below
            // uses it, and the layers already read are released with the list.
            read = false;
        } catch (const std::exception&) {
            read = false;
        }
    }
    if (read) {
        // Adding keeps the present layers, clears the current tool and sends an active-layer
        // notice that carries no layer. Replacing asks for the effect layers to be removed before
        // the new ones go in.
        if (adding) {
            if (VoDocumentView* view = VoDocumentView::GetActive())
                view->SetCurrentTool(static_cast<VoTool*>(nullptr), false);
            handler.SendAction(activelayer_msg::kChanged, nullptr);
        } else {
            handler.SendAction(layerview_msg::kRemoveEffects, nullptr);
        }
        // Each layer goes directly above the one before it, at the top level: every one is selected on
        // its way in, so the next one's place is above it, and only the last is announced.
        for (size_t i = 0; i < layers.size(); ++i) {
            VoLayer* layer = layers[i].Get();
            layer->SetDirty(true, true);
            const bool last = i + 1 == layers.size();
            // Of three layers the first is flagged as first, the third as last and the second as
            // neither; a single layer gets both flags.
            palette.AddLayer(layer, i == 0, true, false, false, last, true);
        }
        if (!missing.empty()) ShowMissingEffects(sender, missing);
        // Sent once after the loop, when all the layers are in place, and not for each layer.
        handler.Send(edit_msg::kRecordStep);
        handler.SendActionFrom(sender, docview_msg::kRenderNow, nullptr);
    }
    VoMemoryDot::Shared().ClearAll();
    VoSmartPtr<VoBoolActionData> flag(new VoBoolActionData(false, true));
    handler.SendFrom(sender, docview_msg::kNeedsRender, *flag);
    palette.SetAddMode(false);
}

void ShowMissingEffects(void* sender, const std::vector<VoString>& missing) {
    VoGlobals* g = VoGlobals::Get();
    auto* file = FindPathPreference(g, kMissingWindow);
    if (!file || file->path.empty()) return;
    VoSmartPtr<VoView> window(
        dynamic_cast<VoView*>(LoadInterfaceRoot(file->path.c_str(), [](const VoStreamable& o) {
            return dynamic_cast<const VoModalWin*>(&o) != nullptr;
        })));
    if (!window) return;
    // Both the link view and the address are optional; if either is missing the window still
    // opens, with its link unchanged.
    if (auto* link = dynamic_cast<VoCtrlUrl*>(window->FindSubView(FourCC("mUrl"))))
        if (auto* address = FindPathPreference(g, kMissingAddress)) link->SetUrl(address->path);
    // The texts travel as messages, so the window is loaded before they are sent and shown only
    // after the last one.
    SendText(sender, missing_effects_msg::kHeading, Text(FourCC("B209")));
    SendText(sender, missing_effects_msg::kExplanation, Text(FourCC("B210")));
    SendText(sender, missing_effects_msg::kAdvice, Text(FourCC("B211")));
    VoString first, rest;
    // Each name gets a space in front. Eight names put six in the first text and two in the
    // second; with six or fewer the second is sent empty.
    for (size_t i = 0; i < missing.size(); ++i)
        (i < kNamesInFirstText ? first : rest) += " " + missing[i];
    SendText(sender, missing_effects_msg::kFirstNames, first);
    SendText(sender, missing_effects_msg::kMoreNames, rest);
    if (VOAppWindow* app = g->GetAppWindow()) app->AddModalWindow(window, true);
    window->Show(true);
}
