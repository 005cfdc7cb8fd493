/*
 * Serves the texture controls of a panel: it loads a file the browser named, asks for one by
 * dialog, or opens the browser. Both loading functions return the picture and hand the path back
 * through a reference, with a null picture as the sign of failure. Opening sends the window, the
 * optional title and the start item in that order, with the effect's link owner as sender.
 */
#include "effects/shared/TextureChoice.h"

#include "core/actions/VoActionHandler.h"
#include "core/actions/VoAppWinData.h"
#include "core/actions/VoKelTreeActionData.h"
#include "core/actions/VoSpecActionData.h"
#include "core/catalog/VoCat.h"
#include "core/paths/VoPathFunctions.h"
#include "core/settings/VoGlobals.h"
#include "core/settings/VoSettingsRecords.h"
#include "document/layers/VoEffectLayer.h"
#include "document/loading/VoImageLoading.h"
#include "effects/messages/EffectMessages.h"
#include "effects/shared/ResolveResourcePath.h"
#include "image/core/VoImage.h"
#include "os/Files.h"

namespace {

constexpr VoID kTextureResourceFolder = FourCC("ApFl");

}  // namespace

// stored is written only once the picture has loaded, so a failed choice leaves the caller's
// earlier path as it was.
VoSmartPtr<VoImage> LoadChosenTexture(const CP_FileSpec& spec, VoID folderPreference, VoString& stored) {
    // Only plain files are read: a pipe or a device named here would block the interface.
    if (spec.NameString().empty() || !os::IsRegularFile(spec.GetFullPath().c_str())) return nullptr;
    VoSmartPtr<VoImage> picture;
    VoString full;
    LoadImageFromFile(picture, spec, &full);
    if (!picture) return nullptr;
    // Worked on as a copy, because the comparison below needs the full path unchanged to tell
    // whether the call made it relative.
    VoString relative = full;
    RelativizePathToFolderPair(relative, folderPreference, kTextureResourceFolder);
    // ".\" only marks a path below the resource folder; a file from elsewhere keeps its full path.
    stored = relative == full ? full : ".\\" + relative;
    return picture;
}

// Nothing here resets the two strings, so test the picture before using them.
VoSmartPtr<VoImage> AskForTexture(VoString& fullPath, VoString& name) {
    VoSmartPtr<VoImage> picture;
    AskAndLoadImage(picture, name, &fullPath, true);
    return picture;
}

void OpenTextureBrowser(VoEffectLayer& effect, VoID windowPreference,
                        const VoKelTreeStartItemActionData& start, VoID titleText) {
    VoSmartPtr<VoStreamable> window;
    // An empty path skips the loading, and the window action then goes out with a null window.
    const VoString file = PreferencePath(windowPreference);
    if (!file.empty()) window = VoSmartPtr<VoStreamable>(LoadInterfaceRoot(file.c_str(), nullptr));
    VoActionHandler& handler = VoActionHandler::Get();
    VoSmartPtr<VoActionData> holder(new VoAppWinData(window.Get(), uint8_t{1}, true));
    handler.SendActionFrom(effect.LinkOwner(), browser_msg::kWindow, holder.Get());
    if (titleText) {
        const VoGlobals* globals = VoGlobals::Get();
        VoSmartPtr<VoStringActionData> title(
            new VoStringActionData(globals ? globals->GetString(titleText) : VoString()));
        handler.SendFrom(effect.LinkOwner(), panel_msg::kBrowserTitle, *title);
    }
    // The caller's start item is const and may be a temporary, so the action gets a heap copy that
    // the smart pointer can own.
    VoSmartPtr<VoActionData> request(new VoKelTreeStartItemActionData(start));
    handler.SendActionFrom(effect.LinkOwner(), browser_msg::kOpenStartItem, request.Get());
}
