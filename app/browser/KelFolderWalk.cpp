/*
 * A path is resolved to an existing folder or a cleared spec, and the walk then hands the folder's
 * entries to a callback one by one, skipping names that are not plain components.
 */
#include "app/browser/KelFolderWalk.h"

#include "os/Files.h"
#include "platform/CP_FileIterator.h"

bool IsPlainComponent(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    return name.find_first_of("\\/:") == std::string::npos;
}

CP_FileSpec ResolveFolder(const std::string& path) {
    CP_FileSpec folder;
    if (path.empty()) return folder;
    folder.SetFromPath(path, true);
    const std::string full = folder.GetFullPath();
    const os::DWORD attributes =
        full.empty() ? os::INVALID_FILE_ATTRIBUTES : os::GetFileAttributesA(full.c_str());
    // The failure value has all bits set, the directory bit among them, so it needs its own test.
    if (attributes == os::INVALID_FILE_ATTRIBUTES || !(attributes & os::FILE_ATTRIBUTE_DIRECTORY))
        folder.Clear();
    return folder;
}

void WalkFolder(const CP_FileSpec& folder, const std::function<void(const CP_FileSpec&)>& visit) {
    if (folder.GetFullPath().empty()) return;
    CP_FileIterator end;
    CP_FileIterator it(folder);
    // The iterator is moved once before the first entry is looked at, and it is compared with one
    // that was never given a folder.
    for (it.Next(); !it.SameEntry(end); it.Next())
        if (IsPlainComponent(it.GetCurrent().GetName())) visit(it.GetCurrent());
}
