// The path functions that consult the global settings.
#include "core/paths/VoPathFunctions.h"
#include "core/settings/PathPreference.h"
#include "core/settings/VoGlobals.h"
#include "core/settings/VoSettingsRecords.h"

namespace {

const VoPathPreference* PathPreference(VoID code) {
    VoGlobals* g = VoGlobals::Get();
    return FindPathPreference(g, code);
}

VoString Upper(VoString s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

// When path starts with folder (made absolute, compared in upper case), replaces that part by prefix.
void Relativize(VoString& path, VoString folder, const VoString& prefix) {
    MakeFullPath(folder, VoGlobals::Get()->GetBaseFolder());
    folder = Upper(folder);
    if (path.size() >= folder.size() && Upper(path.substr(0, folder.size())) == folder)
        path = prefix + path.substr(folder.size());
}

}  // namespace

VoString RelativizePathToFolder(VoString& path, VoID code) {
    if (const VoPathPreference* pref = PathPreference(code)) Relativize(path, pref->path, pref->path);
    return path;
}

VoString RelativizePathToFolderPair(VoString& path, VoID first, VoID second) {
    const VoPathPreference* a = PathPreference(first);
    const VoPathPreference* b = PathPreference(second);
    if (a && b) Relativize(path, b->path + a->path, a->path);
    return path;
}
