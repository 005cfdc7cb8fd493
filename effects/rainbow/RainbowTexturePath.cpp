#include "effects/rainbow/RainbowTexturePath.h"

#include "core/paths/VoPathFunctions.h"
#include "core/settings/VoGlobals.h"
#include "core/settings/VoSettingsRecords.h"
#include "document/loading/VoImageLoading.h"

namespace {

VoString PreferencePath(VoID code) {
    VoGlobals* globals = VoGlobals::Get();
    if (!globals) return VoString();
    const auto* pref = dynamic_cast<const VoPathPreference*>(globals->FindPreference(code));
    return pref ? pref->path : VoString();
}

// Whether the relative part steps above where it starts, component by component.
bool ClimbsOut(const VoString& relative) {
    int depth = 0;
    size_t i = 0;
    while (i <= relative.size()) {
        size_t j = relative.find_first_of("\\/", i);
        if (j == VoString::npos) j = relative.size();
        const VoString part = relative.substr(i, j - i);
        if (part == "..") {
            if (--depth < 0) return true;
        } else if (!part.empty() && part != ".") {
            ++depth;
        }
        i = j + 1;
    }
    return false;
}

}  // namespace

VoString ResolveRainbowResourcePath(const VoString& stored) {
    if (stored.size() < 2 || stored[0] != '.' || stored[1] != '\\') return stored;
    const VoString rest = stored.substr(2);
    if (ClimbsOut(rest)) return VoString();
    VoString path = PreferencePath(FourCC("ApFl")) + rest;
    if (VoGlobals* globals = VoGlobals::Get()) MakeFullPath(path, globals->GetBaseFolder());
    return path;
}

VoString DefaultRainbowTexturePath() {
    return ".\\" + PreferencePath(FourCC("RaCp")) + "\\Rainbow1.jpg";
}

VoSmartPtr<VoImage> LoadRainbowTextureFile(const VoString& stored) {
    VoSmartPtr<VoImage> picture;
    const VoString path = ResolveRainbowResourcePath(stored);
    if (!path.empty()) LoadImageFromPath(picture, path);
    return picture;
}
