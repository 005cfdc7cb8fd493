#include "app/presets/VoBrowserCommands.h"

#include "app/layers/VoLayerView.h"
#include "core/actions/VoActionHandler.h"
#include "core/actions/VoAppWinData.h"
#include "core/actions/VoKelTreeActionData.h"
#include "core/actions/VoStringPairActionData.h"
#include "core/catalog/VoCat.h"
#include "core/settings/VoGlobals.h"
#include "core/settings/VoSettingsRecords.h"
#include "effects/messages/EffectMessages.h"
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

template <size_t N>
constexpr VoID T(const char (&s)[N]) {
    return FourCC(s);
}

const MapBrowser kMapBrowsers[] = {
    {15,
     T("TlTr"),
     {T("TMAP"), 8840},
     {T("TMAP"), 88888},
     {T("TMAP"), 8841},
     T("TrLc"),
     {T("TMAP"), 88561},
     {T("TMAP"), 88883},
     T("TxtL")},
    {16,
     T("ElRr"),
     {T("EMAP"), 8730},
     {T("EMAP"), 87777},
     {T("EMAP"), 8731},
     T("ErLc"),
     {T("EMAP"), 87461},
     {T("EMAP"), 87773},
     T("EnvL")},
    {17,
     T("BlRr"),
     {T("BMAP"), 8401},
     {T("BMAP"), 84444},
     {T("BMAP"), 8404},
     T("BrLc"),
     {T("BMAP"), 85166},
     {T("BMAP"), 84443},
     T("BmpL")},
    {18,
     T("RlRr"),
     {T("RMAP"), 82000},
     {T("RMAP"), 91919},
     {T("RMAP"), 8204},
     T("RrLc"),
     {T("RMAP"), 83011},
     {T("RMAP"), 91913},
     T("RefL")},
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
    if (!SendBrowserWindow(sender, FourCC(command == 9 ? "KerP" : "KelP"))) return;
    SendPair(sender, copy.Get());
}

void OpenLayerPresetBrowser(VoLayerView& palette, void* sender, bool adding) {
    if (adding) palette.SetAddMode(true);
    if (!SendBrowserWindow(sender, FourCC("KelP"))) return;
    VoSmartPtr<VoStringPairActionData> pair(new VoStringPairActionData("Layers", VoString(), true));
    SendPair(sender, pair.Get());
}
