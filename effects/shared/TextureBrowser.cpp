/*
 * Starts the texture browser through a sequence of actions and turns the file chosen there into a
 * path to store. The window goes out first, then the title if there is one, then the start
 * request, which carries the pairs the answers come back through. Each payload is held by a smart
 * pointer across its send.
 */
#include "effects/shared/TextureBrowser.h"

#include "core/actions/VoActionHandler.h"
#include "core/actions/VoKelTreeActionData.h"
#include "core/catalog/VoCat.h"
#include "core/paths/VoPathFunctions.h"
#include "core/settings/VoGlobals.h"
#include "core/settings/VoSettingsRecords.h"
#include "document/layers/VoEffectLayer.h"

namespace {

constexpr VoID kPanelType = FourCC("DOUB");
constexpr VoID kWindowType = FourCC("KeSw");
constexpr int32_t kWindowID = 4011;
constexpr int32_t kTitleID = 7777;
constexpr VoID kTreeType = FourCC("KeTr");
constexpr int32_t kTreeStartItemID = 8;

// The links carry bare ids; the type they share is added here.
VoActionPair Panel(int32_t id) {
    return {kPanelType, id};
}

}  // namespace

void OpenTextureBrowser(VoEffectLayer& effect, VoID folder, const VoString& startItem, VoID titleText,
                        const VoTextureBrowserLinks& links) {
    VoActionHandler& handler = VoActionHandler::Get();
    const VoGlobals* globals = VoGlobals::Get();
    // The cast gives null both for a missing preference and for one of another kind. The window
    // then stays null, and the actions are sent all the same.
    auto* windowFile =
        globals ? dynamic_cast<VoPathPreference*>(globals->FindPreference(kBrowserWindowPreference))
                : nullptr;
    VoSmartPtr<VoStreamable> window;
    if (windowFile && !windowFile->path.empty())
        window = VoSmartPtr<VoStreamable>(LoadInterfaceRoot(windowFile->path.c_str(), nullptr));
    VoSmartPtr<VoActionData> holder(new VoAppWinData(window.Get(), true));
    handler.SendActionFrom(effect.LinkOwner(), kWindowType, kWindowID, holder.Get());
    if (titleText) {
        VoSmartPtr<VoActionData> title(
            new VoStringActionData(globals ? globals->GetString(titleText) : VoString()));
        handler.SendActionFrom(effect.LinkOwner(), kPanelType, kTitleID, title.Get());
    }
    VoSmartPtr<VoActionData> request(new VoKelTreeStartItemActionData(
        Panel(links.none), Panel(links.dialog), Panel(links.chosen), folder, Panel(links.name),
        Panel(links.lastItem), kResourceFolderPreference, startItem));
    handler.SendActionFrom(effect.LinkOwner(), kTreeType, kTreeStartItemID, request.Get());
}

VoString StoredTexturePath(const VoString& fullPath, VoID folder) {
    // The call changes its argument in place, and an unchanged string is the sign that the file
    // lies elsewhere. A result of "Lens\a.png" is stored as ".\Lens\a.png".
    VoString relative = fullPath;
    RelativizePathToFolderPair(relative, folder, kResourceFolderPreference);
    return relative == fullPath ? fullPath : VoString(".\\") + relative;
}
