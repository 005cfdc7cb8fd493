/*
 * Keeps a path as folder and name, with the folder stored without its trailing separator so that
 * GetFullPath can put exactly one between them.
 */
#include "platform/CP_FileSpec.h"

#include "os/PathMapping.h"

namespace {
std::string WithoutOneTrailingSeparator(const std::string& folder) {
    if (!folder.empty() && folder.back() == '\\') return folder.substr(0, folder.size() - 1);
    return folder;
}
}  // namespace

void CP_FileSpec::SetFromPath(const std::string& path, bool isFolder) {
    Clear();
    char full[os::MAX_PATH];
    os::DWORD n = os::GetFullPathNameA(path.c_str(), os::MAX_PATH, full, nullptr);
    // Zero means failure; a value of MAX_PATH or more is the size needed, with no usable path in
    // the buffer.
    if (n == 0 || n >= os::MAX_PATH) return;
    std::string resolved(full, n);
    size_t cut = resolved.rfind('\\');
    if (cut == std::string::npos) return;
    isFolder_ = isFolder ? 1 : 0;
    // "C:\a\b.txt" becomes "C:\a" and "b.txt"; a file in the root, "C:\b.txt", gets the folder
    // "C:".
    folder_ = resolved.substr(0, cut);
    name_ = resolved.substr(cut + 1);
}

void CP_FileSpec::Set(const std::string& name, const std::string& folder, bool isFolder) {
    Clear();
    folder_ = WithoutOneTrailingSeparator(folder);
    isFolder_ = isFolder ? 1 : 0;
    name_ = name;
}

void CP_FileSpec::SetFolder(const std::string& folder) {
    folder_ = WithoutOneTrailingSeparator(folder);
}

std::string CP_FileSpec::GetFullPath() const {
    if (folder_.empty()) return IsFolder() ? name_ + "\\" : std::string();
    return folder_ + "\\" + name_;
}

void CP_FileSpec::Clear() {
    isFolder_ = 0;
    reservedVolume_ = 0;
    reservedFolderId_ = 0;
    name_.clear();
    folder_.clear();
}

void CP_FileSpec::Assign(const CP_FileSpec& other) {
    isFolder_ = other.isFolder_;
    name_ = other.name_;
    folder_ = other.folder_;
}

uint32_t CP_FileSpec::GetKind() const {
    if (IsFolder()) return kFolderKind;
    std::string name = name_.substr(0, 254);
    size_t n = name.size();
    // Only three-character extensions count: "a.jpeg" has "j" at this place and gives 0.
    if (n < 4 || name[n - 4] != '.') return 0;
    uint32_t code = 0;
    // The first character ends up highest: "a.txt" gives 0x2E747874, and "A.TXT" a different code.
    for (size_t i = n - 4; i < n; ++i)
        code = (code << 8) | static_cast<uint8_t>(name[i]);
    return code;
}
