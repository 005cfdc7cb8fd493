#include "app/presets/VoBrowserCommands.h"

#include "app/layers/VoLayerView.h"
#include "core/actions/VoActionHandler.h"
#include "core/actions/VoAppWinData.h"
#include "core/actions/VoKelTreeActionData.h"
#include "core/actions/VoStringPairActionData.h"
#include "core/catalog/VoCat.h"
#include "core/settings/VoGlobals.h"
#include "core/settings/VoSettingsRecords.h"
#include "document/messages/DocumentMessages.h"
#include "effects/messages/EffectMessages.h"
#include "render/messages/RenderMessages.h"
#include "ui/windows/VOMainWindow.h"

namespace {

struct MapBrowser {
    int32_t command;
    VoID windowFile;
    VoActionPair first, second, third;
    VoID folderPreference;
    VoActionPair fourth, fifth;
    VoID pathPreference;
};

const MapBrowser kMapBrowsers[] = {
    {effects_msg::kBrowseTextureMaps.id,
     FourCC("TlTr"),
     {material_msg::kTextureMap, 8840},
     {material_msg::kTextureMap, 88888},
     {material_msg::kTextureMap, 8841},
     FourCC("TrLc"),
     {material_msg::kTextureMap, 88561},
     {material_msg::kTextureMap, 88883},
     FourCC("TxtL")},
    {effects_msg::kBrowseEnvironmentMaps.id,
     FourCC("ElRr"),
     {material_msg::kEnvironmentMap, 8730},
     {material_msg::kEnvironmentMap, 87777},
     {material_msg::kEnvironmentMap, 8731},
     FourCC("ErLc"),
     {material_msg::kEnvironmentMap, 87461},
     {material_msg::kEnvironmentMap, 87773},
     FourCC("EnvL")},
    {effects_msg::kBrowseBumpMaps.id,
     FourCC("BlRr"),
     {material_msg::kBumpMap, 8401},
     {material_msg::kBumpMap, 84444},
     {material_msg::kBumpMap, 8404},
     FourCC("BrLc"),
     {material_msg::kBumpMap, 85166},
     {material_msg::kBumpMap, 84443},
     FourCC("BmpL")},
    {effects_msg::kBrowseReflectionMaps.id,
     FourCC("RlRr"),
     {material_msg::kReflectionMap, 82000},
     {material_msg::kReflectionMap, 91919},
     {material_msg::kReflectionMap, 8204},
     FourCC("RrLc"),
     {material_msg::kReflectionMap, 83011},
     {material_msg::kReflectionMap, 91913},
     FourCC("RefL")},
};

VoPathPreference* PathPreference(VoID code) {
    VoGlobals* g = VoGlobals::Get();
    return g ? dynamic_cast<VoPathPreference*>(g->FindPreference(code)) : nullptr;
}

// Sends the window read from the file the preference names (none when it holds no main window); false,
// sending nothing, without the preference.
bool SendBrowserWindow(void* sender, VoID windowFile) {
    VoPathPreference* file = PathPreference(windowFile);
    if (!file) return false;
    VoSmartPtr<VoStreamable> window;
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
        VoPathPreference* start = PathPreference(b.pathPreference);
        if (!start) return;
        VoSmartPtr<VoActionData> request(
            new VoKelTreeStartItemActionData(b.first, b.second, b.third, b.folderPreference, b.fourth,
                                             b.fifth, 0, VoString(start->path), true));
        VoActionHandler::Get().SendActionFrom(sender, browser_msg::kOpenStartItem, request.Get());
        return;
    }
}

void OpenPresetBrowser(void* sender, int32_t command, VoActionData* data) {
    auto* pair = dynamic_cast<VoStringPairActionData*>(data);
    if (!pair) return;
    // A copy of both texts, the update flag and the owner.
    VoSmartPtr<VoStringPairActionData> copy(
        new VoStringPairActionData(pair->GetString1(), pair->GetString2(), pair->GetUpdate()));
    copy->SetOwner(pair->GetOwner());
    if (!SendBrowserWindow(sender, FourCC(command == effects_msg::kBrowsePresetsOther.id ? "KerP" : "KelP")))
        return;
    SendPair(sender, copy.Get());
}

void OpenLayerPresetBrowser(VoLayerView& palette, void* sender, bool adding) {
    if (adding) palette.SetAddMode(true);
    if (!SendBrowserWindow(sender, FourCC("KelP"))) return;
    VoSmartPtr<VoStringPairActionData> pair(new VoStringPairActionData("Layers", VoString(), true));
    SendPair(sender, pair.Get());
}
