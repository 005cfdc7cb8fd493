// The texture browser as the light effects reach it from their panels: the browser window and its
// start request go out as actions, and the file chosen there comes back as a path to store.
#pragma once

#include <cstdint>

#include "core/VoTypes.h"

class VoEffectLayer;

inline constexpr VoID kBrowserWindowPreference = FourCC("SiCt");
inline constexpr VoID kResourceFolderPreference = FourCC("ApFl");

// The pairs of the effect's panel the browser answers through, all of type 'DOUB'.
struct VoTextureBrowserLinks {
    int32_t none = 4003;      // no texture
    int32_t dialog = 4002;    // a file from the open-file dialog
    int32_t chosen = 4001;    // the chosen file
    int32_t name = 4005;      // the texture name label
    int32_t lastItem = 6006;  // the entry to open on next time
};

// Sends ('KeSw', 4011) with the window read from the interface file that 'SiCt' names (none when it
// cannot be read), then, when titleText is set, ('DOUB', 7777) with that string-table text, then
// ('KeTr', 8) starting the browser on folder (below 'ApFl') at startItem. The effect is the sender.
void OpenTextureBrowser(VoEffectLayer& effect, VoID folder, const VoString& startItem, VoID titleText = 0,
                        const VoTextureBrowserLinks& links = {});

// The path to store for a file chosen in the browser: relative to the folder and marked with ".\" as
// lying below the resources when it was made relative; otherwise the full path unchanged (a ".\" in
// front of a full path would not resolve on reading).
VoString StoredTexturePath(const VoString& fullPath, VoID folder);
