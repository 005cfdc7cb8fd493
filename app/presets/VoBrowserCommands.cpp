/*
 * Turns a browse command into two actions sent in a fixed order: the window first, the starting
 * place second. The three entry functions share SendBrowserWindow, and its false result stops them
 * before the second action. Map commands take their codes and messages from the kMapBrowsers
 * table, while preset commands vary only in a file code and a pair of texts. Nothing is kept here
 * between calls, so changed preferences count from the next command on.
 */
#include "app/presets/VoBrowserCommands.h"

#include "app/layers/VoLayerView.h"
#include "core/actions/TakePayload.h"
#include "core/actions/VoActionHandler.h"
#include "core/actions/VoAppWinData.h"
#include "core/actions/VoKelTreeActionData.h"
#include "core/actions/VoStringPairActionData.h"
#include "core/catalog/VoCat.h"
#include "core/settings/PathPreference.h"
#include "core/settings/VoGlobals.h"
#include "core/settings/VoSettingsRecords.h"
#include "document/messages/DocumentMessages.h"
#include "effects/messages/EffectMessages.h"
#include "render/messages/MaterialMessages.h"
#include "ui/windows/VOMainWindow.h"

namespace {

// One row per map command, filled by position, so the field order must match the table below.
// windowFile and pathPreference are looked up here, whereas folderPreference travels on as a bare
// code.
struct MapBrowser {
    int32_t command;
    VoID windowFile;
    VoMessage none, load, file;
    VoID folderPreference;
    VoMessage label, folder;
    VoID pathPreference;
};

// The first row with a matching id wins, so ids must be unique. For example, kBrowseBumpMaps loads
// its window through 'BlRr' and starts at the path held under 'BmpL'.
const MapBrowser kMapBrowsers[] = {
    {effects_msg::kBrowseTextureMaps.id, FourCC("TlTr"), material_msg::kTextureNone,
     material_msg::kTextureLoad, material_msg::kTextureFile, FourCC("TrLc"), material_msg::kTextureLabel,
     material_msg::kTextureFolder, FourCC("TxtL")},
    {effects_msg::kBrowseEnvironmentMaps.id, FourCC("ElRr"), material_msg::kEnvironmentNone,
     material_msg::kEnvironmentLoad, material_msg::kEnvironmentFile, FourCC("ErLc"),
     material_msg::kEnvironmentLabel, material_msg::kEnvironmentFolder, FourCC("EnvL")},
    {effects_msg::kBrowseBumpMaps.id, FourCC("BlRr"), material_msg::kBumpNone, material_msg::kBumpLoad,
     material_msg::kBumpFile, FourCC("BrLc"), material_msg::kBumpLabel, material_msg::kBumpFolder,
     FourCC("BmpL")},
    {effects_msg::kBrowseReflectionMaps.id, FourCC("RlRr"), material_msg::kReflectionNone,
     material_msg::kReflectionLoad, material_msg::kReflectionFile, FourCC("RrLc"),
     material_msg::kReflectionLabel, material_msg::kReflectionFolder, FourCC("RefL")},
};

VoActionPair Pair(const VoMessage& message) {
    return {message.type, message.id};
}

// Can give null, which both callers test before reading the path.
VoPathPreference* PathPreference(VoID code) {
    VoGlobals* g = VoGlobals::Get();
    return FindPathPreference(g, code);
}

// Sends the window read from the file the preference names (none when it holds no main window); false,
// sending nothing, without the preference.
bool SendBrowserWindow(void* sender, VoID windowFile) {
    VoPathPreference* file = PathPreference(windowFile);
    if (!file) return false;
    VoSmartPtr<VoStreamable> window;
    // An empty path is no failure: the load is skipped, the action goes out with a null window,
    // and true lets the start action follow.
    if (!file->path.empty())
        window = VoSmartPtr<VoStreamable>(LoadInterfaceRoot(file->path.c_str(), [](const VoStreamable& o) {
            return dynamic_cast<const VOMainWindow*>(&o) != nullptr;
        }));
    VoSmartPtr<VoActionData> payload(new VoAppWinData(window.Get(), true));
    VoActionHandler::Get().SendActionFrom(sender, browser_msg::kWindow, payload.Get());
    return true;
}

void SendPair(void* sender, VoStringPairActionData* pair) {
    VoActionHandler::Get().SendActionFrom(sender, browser_msg::kOpenFolder, pair);
}

}  // namespace

void OpenMapBrowser(void* sender, int32_t command) {
    for (const MapBrowser& b : kMapBrowsers) {
        if (b.command != command) continue;
        if (!SendBrowserWindow(sender, b.windowFile)) return;
        // The window has already gone out at this point. Only a missing preference stops the start
        // item; an empty path is still sent.
        VoPathPreference* start = PathPreference(b.pathPreference);
        if (!start) return;
        VoSmartPtr<VoActionData> request(
            new VoKelTreeStartItemActionData(Pair(b.none), Pair(b.load), Pair(b.file), b.folderPreference,
                                             Pair(b.label), Pair(b.folder), 0, VoString(start->path), true));
        VoActionHandler::Get().SendActionFrom(sender, browser_msg::kOpenStartItem, request.Get());
        return;
    }
}

void OpenPresetBrowser(void* sender, int32_t command, VoActionData* data) {
    VoSmartPtr<VoStringPairActionData> copy;
    TakeOptional<VoStringPairActionData>(
        effects_msg::kType, command, data, [&](VoStringPairActionData& pair) {
            // A copy of both texts, the update flag and the owner.
            copy = VoSmartPtr<VoStringPairActionData>(
                new VoStringPairActionData(pair.GetString1(), pair.GetString2(), pair.GetUpdate()));
            copy->SetOwner(pair.GetOwner());
        });
    // Still null when the callback never ran, and then not even the window is sent.
    if (!copy) return;
    // Every command id other than kBrowsePresetsOther ends up with 'KelP'.
    if (!SendBrowserWindow(sender, FourCC(command == effects_msg::kBrowsePresetsOther.id ? "KerP" : "KelP")))
        return;
    SendPair(sender, copy.Get());
}

void OpenLayerPresetBrowser(VoLayerView& palette, void* sender, bool adding) {
    // Set before the window is tried, so the mode stays on even if the preference is missing.
    // Passing false leaves the current mode alone and does not clear it.
    if (adding) palette.SetAddMode(true);
    if (!SendBrowserWindow(sender, FourCC("KelP"))) return;
    VoSmartPtr<VoStringPairActionData> pair(new VoStringPairActionData("Layers", VoString(), true));
    SendPair(sender, pair.Get());
}
