/*
 * Turns drive-lettered, backslashed paths into Linux paths and back. A path on its way to the
 * system is first translated lexically, then fitted to the spelling found on disk, then passed
 * through the install layout, which differs for reading and writing. Full-path computation is
 * separate and textual, asking the system only for the current directory. Path failures are
 * reported through the last-error value. The home and data folders end in a separator, so a name
 * can be appended directly.
 */
#include "os/PathMapping.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "os/Handles.h"
#include "os/InstallLayout.h"

namespace os {

namespace {

bool IsSeparator(char c) {
    return c == '\\' || c == '/';
}
char AsciiLower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}
char AsciiUpper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}
bool HasDrive(const std::string& p) {
    return p.size() >= 2 && p[1] == ':' && ((p[0] >= 'A' && p[0] <= 'Z') || (p[0] >= 'a' && p[0] <= 'z'));
}

// lstat does not follow links, so a dangling symbolic link counts as existing and keeps its name.
bool Exists(const std::string& native) {
    struct stat st;
    return lstat(native.c_str(), &st) == 0;
}

// Entries of a native folder equal to name without regard to ASCII case, best first.
std::string FindCaseVariant(const std::string& folder, const std::string& name) {
    DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
    if (!dir) return {};
    std::vector<std::string> matches;
    while (dirent* e = readdir(dir)) {
        if (NamesEqualIgnoringCase(e->d_name, name)) matches.emplace_back(e->d_name);
    }
    closedir(dir);
    if (matches.empty()) return {};
    // readdir gives no fixed order, so the byte-wise smallest match is taken to make the choice
    // repeatable: of "a.png" and "A.PNG" it is "A.PNG".
    return *std::min_element(matches.begin(), matches.end());
}

// Returns the string form of a full-path computation through the buffer rules of Win32.
DWORD CopyOut(const std::string& s, DWORD size, char* buffer) {
    // On success the count leaves out the terminator, on a short or null buffer it includes it, so
    // callers can tell the two apart: "C:\a" with size 5 returns 4, with size 4 it returns 5 and
    // writes nothing.
    if (!buffer || s.size() + 1 > size) return static_cast<DWORD>(s.size() + 1);
    std::memcpy(buffer, s.c_str(), s.size() + 1);
    return static_cast<DWORD>(s.size());
}

std::string CurrentDirectory() {
    std::vector<char> native(4096);
    while (!getcwd(native.data(), native.size())) {
        // Only ERANGE means the buffer was too small; doubling stops once a buffer above 1 MiB has
        // failed too.
        if (errno != ERANGE || native.size() > (1u << 20)) {
            SetLastErrorFromErrno(errno);
            return {};
        }
        native.resize(native.size() * 2);
    }
    return FromNativePath(native.data());
}

}  // namespace

bool NamesEqualIgnoringCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
    return true;
}

// Bytes compare as unsigned, so non-ASCII characters sort after ASCII ones. Names equal but for
// case fall to the byte comparison, so only identical names tie: "A" comes before "a", and both
// before "B".
bool NameLess(const std::string& a, const std::string& b) {
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        unsigned char x = static_cast<unsigned char>(AsciiLower(a[i]));
        unsigned char y = static_cast<unsigned char>(AsciiLower(b[i]));
        if (x != y) return x < y;
    }
    if (a.size() != b.size()) return a.size() < b.size();
    return a < b;
}

int lstrcmpA(const char* a, const char* b) {
    return std::strcmp(a ? a : "", b ? b : "");
}

bool ToNativePath(const std::string& internal, std::string& native) {
    if (internal.empty()) return false;
    // Copied before native is cleared, so a caller may pass one string as both arguments.
    std::string rest = internal;
    if (HasDrive(internal)) {
        if (AsciiUpper(internal[0]) != kVirtualDrive) return false;
        // "C:x" is relative to the current directory (which is on the drive), "C:" alone is that directory.
        rest = internal.substr(2);
        if (rest.empty()) rest = ".";
    }
    native.clear();
    native.reserve(rest.size());
    for (char c : rest)
        native += IsSeparator(c) ? '/' : c;
    return true;
}

std::string FromNativePath(const std::string& native) {
    std::string internal;
    internal.reserve(native.size() + 2);
    if (!native.empty() && native[0] == '/') internal = std::string(1, kVirtualDrive) + ":";
    for (char c : native)
        internal += (c == '/') ? '\\' : c;
    return internal;
}

// Walks the path from the left, keeping the corrected part in resolved with its trailing slash, so
// it names the folder to search next. With only /home/u on disk, "/Home/U/new.txt" becomes
// "/home/", then "/home/u/", then stops at the missing file and returns "/home/u/new.txt".
std::string ResolveNativeCase(const std::string& native) {
    if (native.empty() || Exists(native)) return native;
    std::string resolved;
    size_t i = 0;
    if (native[0] == '/') {
        resolved = "/";
        while (i < native.size() && native[i] == '/')
            ++i;
    }
    while (i < native.size()) {
        size_t end = native.find('/', i);
        if (end == std::string::npos) end = native.size();
        std::string component = native.substr(i, end - i);
        std::string candidate = resolved + component;
        if (component != "." && component != ".." && !Exists(candidate)) {
            std::string variant = FindCaseVariant(resolved, component);
            if (variant.empty()) return resolved + native.substr(i);  // the rest does not exist yet
            candidate = resolved + variant;
        }
        resolved = candidate;
        i = end;
        if (i < native.size()) {
            resolved += '/';
            while (i < native.size() && native[i] == '/')
                ++i;
        }
    }
    return resolved;
}

bool MapToNative(const char* internal, std::string& native) {
    if (!internal || !ToNativePath(internal, native)) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return false;
    }
    // Case is resolved before the install layout is consulted, so the layout gets the on-disk
    // spelling where there is one.
    native = InstalledReadPath(ResolveNativeCase(native));
    return true;
}

bool MapToNativeForWrite(const char* internal, std::string& native) {
    if (!internal || !ToNativePath(internal, native)) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return false;
    }
    native = InstalledWritePath(ResolveNativeCase(native));
    return true;
}

std::string FullPathName(const std::string& name) {
    if (name.empty()) {
        SetLastError(ERROR_INVALID_NAME);
        return {};
    }
    std::string root;
    std::string rest;
    if (HasDrive(name)) {
        char drive = AsciiUpper(name[0]);
        if (name.size() > 2 && IsSeparator(name[2])) {
            root = std::string(1, drive) + ":\\";
            rest = name.substr(3);
        } else if (drive == kVirtualDrive) {  // drive-relative: against the current directory
            std::string cwd = CurrentDirectory();
            if (cwd.empty()) return {};
            // The join may double a separator at the root, but empty pieces are dropped below. The
            // current directory starts with the drive and a separator, so this second call takes
            // the rooted branch and does not recurse again.
            return FullPathName(cwd + "\\" + name.substr(2));
        } else {
            // No current directory is kept for other drives, so "D:x" is taken from the root as
            // "D:\x".
            root = std::string(1, drive) + ":\\";
            rest = name.substr(2);
        }
    } else if (name.size() >= 2 && IsSeparator(name[0]) && IsSeparator(name[1])) {
        root = "\\\\";
        rest = name.substr(2);
    } else if (IsSeparator(name[0])) {
        root = std::string(1, kVirtualDrive) + ":\\";
        rest = name.substr(1);
    } else {
        std::string cwd = CurrentDirectory();
        if (cwd.empty()) return {};
        return FullPathName(cwd + "\\" + name);
    }

    std::vector<std::string> parts;
    size_t i = 0;
    while (i <= rest.size()) {
        size_t end = i;
        while (end < rest.size() && !IsSeparator(rest[end]))
            ++end;
        std::string part = rest.substr(i, end - i);
        if (part == "..") {
            // At the root there is nothing to drop, so "C:\..\a" becomes "C:\a".
            if (!parts.empty()) parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(std::move(part));
        }
        i = end + 1;
    }
    std::string full = root;
    for (size_t k = 0; k < parts.size(); ++k) {
        if (k) full += '\\';
        full += parts[k];
    }
    // A trailing separator is added only after a component, since root already ends in one.
    if (!parts.empty() && IsSeparator(rest.empty() ? '\0' : rest.back())) full += '\\';
    return full;
}

DWORD GetFullPathNameA(const char* name, DWORD size, char* buffer, char** filePart) {
    if (filePart) *filePart = nullptr;
    std::string full = FullPathName(name ? name : "");
    if (full.empty()) return 0;
    DWORD n = CopyOut(full, size, buffer);
    // n equals the length only when the text was copied, so filePart is not pointed into a buffer
    // that was left unfilled.
    if (n == full.size() && filePart && !IsSeparator(full.back())) {
        size_t cut = full.find_last_of("\\/");
        *filePart = buffer + (cut == std::string::npos ? 0 : cut + 1);
    }
    return n;
}

DWORD GetCurrentDirectoryA(DWORD size, char* buffer) {
    std::string cwd = CurrentDirectory();
    if (cwd.empty()) return 0;
    return CopyOut(cwd, size, buffer);
}

BOOL SetCurrentDirectoryA(const char* path) {
    std::string native;
    if (!MapToNative(path, native)) return FALSE;
    if (chdir(native.c_str()) != 0) {
        // A missing target here is a folder, so ENOENT is reported as ENOTDIR; other errors pass
        // unchanged.
        SetLastErrorFromErrno(errno == ENOENT ? ENOTDIR : errno);
        return FALSE;
    }
    return TRUE;
}

std::string GetApplicationDataFolder() {
    std::string native;
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A relative value is ignored like an unset one; without an absolute HOME either, the folder
    // falls under /tmp.
    if (xdg && xdg[0] == '/') {
        native = xdg;
    } else {
        const char* home = std::getenv("HOME");
        native = std::string(home && home[0] == '/' ? home : "/tmp") + "/.local/share";
    }
    std::string internal = FromNativePath(native);
    if (internal.back() != '\\') internal += '\\';
    return internal;
}

std::string GetHomeFolder() {
    const char* home = std::getenv("HOME");
    if (!home || home[0] != '/') return {};
    std::string internal = FromNativePath(home);
    if (internal.back() != '\\') internal += '\\';
    return internal;
}

}  // namespace os
