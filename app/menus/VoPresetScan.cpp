/*
 * Collects preset names by walking a folder tree, appending to the caller's list without clearing
 * it, sorting it or dropping duplicates.
 */
#include "app/menus/VoPresetScan.h"

#include <string>

#include "core/paths/VoPathFunctions.h"
#include "os/Files.h"
#include "platform/CP_FileIterator.h"

void CollectPresetNames(const CP_FileSpec& folder, std::vector<VoString>& names, bool skipCvs, int depth) {
    const std::string full = folder.GetFullPath();
    if (skipCvs && full.find("CVS") != std::string::npos) return;
    // The starting folder is depth 0, so depths 0 to 15 are listed and a folder at depth 16 adds
    // nothing.
    if (depth >= kMaxPresetFolderDepth) return;
    CP_FileIterator it{folder};
    const CP_FileIterator end;
    for (it.Next(); !it.SameEntry(end); it.Next()) {
        const CP_FileSpec& entry = it.GetCurrent();
        const std::string path = entry.GetFullPath();
        if (entry.IsFolder()) {
            // A linked folder may lead back up the tree; presets are kept in real folders.
            const os::DWORD attributes = os::GetFileAttributesA(path.c_str());
            // A folder whose attributes cannot be read is scanned like an ordinary one.
            if (attributes != os::INVALID_FILE_ATTRIBUTES && (attributes & os::FILE_ATTRIBUTE_REPARSE_POINT))
                continue;
            CollectPresetNames(entry, names, skipCvs, depth + 1);
            continue;
        }
        const VoString name = GetFileNameFromPath(path, false);
        if (name.find("iqp") == VoString::npos) continue;
        // Only the last extension goes: "Notes.iqp.bak" is listed as "Notes.iqp".
        const size_t dot = name.rfind('.');
        // A leading dot does not start an extension here, so ".iqp" keeps its whole name instead
        // of becoming empty.
        names.push_back(dot == VoString::npos || dot == 0 ? name : name.substr(0, dot));
    }
}
