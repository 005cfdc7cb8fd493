// The texture controls of effect panels: a file chosen in the texture browser, a file picked in the
// open-file dialog, and opening the browser with the pairs it answers through.
#pragma once

#include "core/VoTypes.h"
#include "platform/VoSmartPtr.h"

class CP_FileSpec;
class VoEffectLayer;
class VoImage;
class VoKelTreeStartItemActionData;

// The picture of the file a browser answer names, or null for an empty name, a file that is not a plain
// file, or one that does not read. stored then gets the path to keep: ".\" before the path relative to
// the folder pair (folder, "ApFl") when the file lies below it, else the full path.
VoSmartPtr<VoImage> LoadChosenTexture(const CP_FileSpec& spec, VoID folderPreference, VoString& stored);
// The open-file dialog ("Open Image..."): the picture, or null when cancelled or unreadable; then the
// file's full path and its name with the extension.
VoSmartPtr<VoImage> AskForTexture(VoString& fullPath, VoString& name);
// Sends browser_msg::kWindow with the browser window read from the interface file the path preference
// names (none when the preference is missing or the file does not read), then, when titleText is set,
// panel_msg::kBrowserTitle with that string-table text for the window's title, then
// browser_msg::kOpenStartItem with the start item, all from the effect.
void OpenTextureBrowser(VoEffectLayer& effect, VoID windowPreference,
                        const VoKelTreeStartItemActionData& start, VoID titleText = 0);
