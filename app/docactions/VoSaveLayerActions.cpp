/*
 * Turns a file message into a saved picture of some layers. Both actions follow one path: the
 * message id is mapped to a group number, the layers palette that is the action's target composes
 * that group, and the composite goes to the save dialog and then to a writer. The group number
 * ties the steps together, since it picks both the way of composing and the default file name. A
 * foreign message type, an unknown id, a target that is not the palette or an empty composite ends
 * the action before a dialog appears.
 */
#include "app/docactions/VoSaveLayerActions.h"

#include "app/files/VoFileWriting.h"
#include "app/layers/VoLayerView.h"
#include "core/actions/TakePayload.h"
#include "core/paths/VoPathFunctions.h"
#include "core/registry/ClassRegistry.h"
#include "core/settings/PathPreference.h"
#include "core/settings/VoGlobals.h"
#include "core/settings/VoSettingsRecords.h"
#include "core/streamers/VoStreamerRegistry.h"
#include "document/streamers/VoStreamerPng.h"
#include "ui/dialogs/VoSaveDialog.h"
#include "ui/messages/UiMessages.h"

VO_REGISTER_CLASS(VoSaveLayerActions)
VO_REGISTER_CLASS(VoSaveLayerAsBrushActions)

namespace {

constexpr VoID kLayerSaveNoneExcluded[4] = {0, 0, 0, 0};
// Indexed by the group number from GroupOf, so the order must match the columns of its table.
const char* const kSuffixes[] = {"ColorGroup", "KeyWordGroup", "Visible", "SelectedLayer"};

// The group of an id of the family (colour, keyword, visible, selected), or -1.
int GroupOf(int32_t id, bool brush) {
    // Row 0 holds the plain saves and row 1 the brush saves; the column is the group number. The
    // ids are looked up because they need not be consecutive: by the header's list, a plain 45
    // gives 3 while 44 gives -1. Only the id is compared here, so callers check the message type
    // themselves.
    constexpr VoMessage kSaves[2][4] = {
        {file_msg::kSaveColourGroup, file_msg::kSaveKeywordGroup, file_msg::kSaveVisible,
         file_msg::kSaveSelectedLayers},
        {file_msg::kSaveColourGroupAsBrush, file_msg::kSaveKeywordGroupAsBrush, file_msg::kSaveVisibleAsBrush,
         file_msg::kSaveSelectedAsBrush}};
    for (int group = 0; group < 4; ++group)
        if (kSaves[brush ? 1 : 0][group].id == id) return group;
    return -1;
}

// The plain save passes 0 and the brush save passes the PNG extension code, which narrows the
// dialog to that type.
std::vector<VoString> ImageFilters(VoID only) {
    std::vector<VoString> filters;
    BuildFileTypeFilters(filters, "VoImage", "NOCLASS", only, kLayerSaveNoneExcluded, 0);
    return filters;
}

// The folder of the brush path preference or, without that preference, the base folder.
VoString BrushFolderPath() {
    VoGlobals* g = VoGlobals::Get();
    VoString folder = BaseFolderPath();
    if (auto* pref = FindPathPreference(g, FourCC("BLOC"))) {
        VoString brushes = pref->path;
        // The path is completed on a copy, so the stored preference keeps its own form.
        MakeFullPath(brushes, g->GetBaseFolder());
        folder = brushes;
    }
    // Trailing separators are stripped because the caller adds one itself; the base folder
    // fallback would otherwise yield two.
    while (!folder.empty() && folder.back() == '\\')
        folder.pop_back();
    return folder;
}

}  // namespace

VoString BaseFolderPath() {
    VoGlobals* g = VoGlobals::Get();
    VoString path;
    if (g) MakeFullPath(path, g->GetBaseFolder());
    // Without globals the path is still empty here, and the result is a lone separator.
    if (path.empty() || path.back() != '\\') path += '\\';
    return path;
}

// Groups 0 and 1 depend on the payload: the callback fills the result only when it is run with a
// colour or a text, and otherwise the result stays null. Groups 2 and 3 ignore the payload.
VoImagePtr ComposeLayerGroup(VoLayerView& palette, int group, VoID type, int32_t id, VoActionData* data) {
    VoImagePtr composed;
    switch (group) {
        case 0:
            TakePayload<VoColorActionData>(type, id, data, [&](VoColorActionData& colour) {
                composed = palette.ComposeColorGroup(colour.GetColor());
            });
            return composed;
        case 1:
            TakePayload<VoStringActionData>(type, id, data, [&](VoStringActionData& text) {
                composed = palette.ComposeKeyWordGroup(VoString(text.GetString()));
            });
            return composed;
        case 2:
            return palette.ComposeVisibleLayers();
        case 3:
            return palette.ComposeSelectedLayers();
        default:
            return nullptr;
    }
}

void SaveImageWithDialog(const VoString& title, const VoString& defaultPath,
                         const std::vector<VoString>& filters, VoImage& image, VoStreamer* writer) {
    VoSaveDialog dialog;
    dialog.SetFilterStrings(filters);
    if (!dialog.Show(title, defaultPath, 0)) return;
    // A writer that is passed in takes precedence, and the chosen extension is then not consulted.
    // It is only borrowed for the call.
    VoStreamer* streamer = writer ? writer : FindStreamerByExtension(dialog.ChosenExtensionCode());
    // Without a writer nothing is created, so a file of that name stays as it was.
    if (!streamer) return;
    const VoString path = dialog.GetChosenFile().GetFullPath();
    // The file is replaced whole or not at all; a write that failed says so.
    if (!WriteObjectFile(*streamer, &image, path, false, VoEmptyStreamingInfo())) ReportSaveFailure(path);
}

void VoSaveLayerActions::Execute(void*, VoID type, int32_t id, VoActionData* data) {
    auto* palette = dynamic_cast<VoLayerView*>(GetTarget());
    const int group = GroupOf(id, false);
    // The group must be checked before it is used as an index into kSuffixes.
    if (type != file_msg::kType || !palette || group < 0) return;
    // Holds a reference until the call returns, so a release made while the dialog is open cannot
    // destroy the action.
    VoSmartPtr<VoSaveLayerActions> self;
    self = this;
    const VoImagePtr image = ComposeLayerGroup(*palette, group, type, id, data);
    if (!image) return;
    SaveImageWithDialog("Save Layer As...", BaseFolderPath() + kSuffixes[group], ImageFilters(0), *image,
                        nullptr);
}

void VoSaveLayerAsBrushActions::Execute(void*, VoID type, int32_t id, VoActionData* data) {
    auto* palette = dynamic_cast<VoLayerView*>(GetTarget());
    const int group = GroupOf(id, true);
    if (type != file_msg::kType || !palette || group < 0) return;
    VoSmartPtr<VoSaveLayerAsBrushActions> self;
    self = this;
    const VoImagePtr image = ComposeLayerGroup(*palette, group, type, id, data);
    if (!image) return;
    // This pointer owns the writer and must live until the save returns, since the function
    // receives only the raw pointer.
    VoSmartPtr<VoStreamer> png(new VoStreamerPng());
    SaveImageWithDialog("Save Layer As Brush...", BrushFolderPath() + "\\" + kSuffixes[group],
                        ImageFilters(png->GetExtensionCode()), *image, png.Get());
}
