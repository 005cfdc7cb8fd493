/*
 * Turns the path an effect's settings store into a file to read, and reads it. LoadResourceImage
 * asks ResolveResourcePath, which takes its root from ResourceFolder for a ".\" path and tests the
 * result twice, first as spelled and then with links followed. An empty string means failure at
 * each step and ends as a null image.
 */
#include "effects/shared/ResolveResourcePath.h"

#include "core/paths/VoPathFunctions.h"
#include "core/settings/PathPreference.h"
#include "core/settings/VoGlobals.h"
#include "core/settings/VoSettingsRecords.h"
#include "document/loading/VoImageLoading.h"
#include "image/core/VoImage.h"
#include "os/Files.h"

namespace {

constexpr VoID kResourceFolder = FourCC("ApFl");

bool IsResourcePath(const VoString& path) {
    return path.size() >= 2 && path[0] == '.' && path[1] == '\\';
}

// Whether path names something inside folder (both full paths, compared as the file system does).
bool LiesBelow(const std::string& path, std::string folder) {
    // The separator is added before comparing, so that for the folder "C:\Res" the file
    // "C:\Resource\a.png" does not pass on its first letters. The folder itself does not count
    // either: the path must be longer.
    if (folder.empty()) return false;
    if (folder.back() != '\\') folder += '\\';
    return path.size() > folder.size() && os::NamesEqualIgnoringCase(path.substr(0, folder.size()), folder);
}

}  // namespace

VoString ResourceFolder() {
    VoGlobals* globals = VoGlobals::Get();
    if (!globals) return VoString();
    const VoString base = globals->GetBaseFolder();
    VoString folder = PreferencePath(kResourceFolder);
    if (folder.empty()) return os::FullPathName(base.empty() ? VoString(".") : base);
    MakeFullPath(folder, base);
    return os::FullPathName(folder);
}

VoString ResolveResourcePath(const VoString& stored) {
    if (stored.empty()) return VoString();
    if (!IsResourcePath(stored)) return stored;
    const std::string root = ResourceFolder();
    if (root.empty()) return VoString();
    // With the root "C:\Res", ".\..\b.png" becomes "C:\b.png", which the next test refuses.
    const std::string full = os::FullPathName(root + "\\" + stored.substr(2));
    if (!LiesBelow(full, root)) return VoString();
    // A link inside the folder may point anywhere: where it exists, the resolved file must stay inside too.
    const std::string real = os::ResolvedPathName(full.c_str());
    if (!real.empty()) {
        // The root may be reached through a link too; a resolved file must then be compared with
        // the resolved root, or good files would be refused.
        const std::string realRoot = os::ResolvedPathName(root.c_str());
        if (!LiesBelow(real, realRoot.empty() ? root : realRoot)) return VoString();
    }
    return full;
}

VoSmartPtr<VoImage> LoadResourceImage(const VoString& stored) {
    VoSmartPtr<VoImage> image;
    const VoString path = ResolveResourcePath(stored);
    if (path.empty() || !os::IsRegularFile(path.c_str())) return image;
    LoadImageFromPath(image, path);
    return image;
}
