/*
 * Lists folders by wildcard in the manner of the Windows find calls. FindFirstFileA splits the
 * pattern into folder and name part, reads the matching names of the folder, or of the user's and
 * the installed one together, sorts them and keeps them in a SearchObject behind the returned
 * handle. FindNextFileA then walks that fixed list, while Fill looks up each entry's attributes,
 * size and times only when it is handed out. The handle is to be released with FindClose.
 */
#include "os/FindFiles.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "os/InstallLayout.h"
#include "os/PathMapping.h"
#include "os/TestSeams.h"

namespace os {

namespace {

// Independent of the locale; bytes outside A to Z, including those of multi-byte characters, stay
// as they are.
char AsciiLower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// '*' any run, '?' any one character, ASCII case ignored; iterative with one back-track point.
bool WildcardMatches(const std::string& pattern, const std::string& name) {
    // "*.*" as the whole pattern also takes names without a dot, as on Windows; within a longer
    // pattern such as "a*.*" the dot must be there.
    if (pattern == "*" || pattern == "*.*") return true;
    size_t p = 0, n = 0, star = std::string::npos, mark = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || AsciiLower(pattern[p]) == AsciiLower(name[n]))) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            mark = n;
        } else if (star != std::string::npos) {
            // Mismatch after a '*': let that star take one more character and try again behind it.
            // For "*.bmp" and "a.b.bmp" the first try fails at the second dot, mark moves on to 3,
            // and ".bmp" then fits to the end. Only the latest star needs to be remembered.
            p = star + 1;
            n = ++mark;
        } else {
            return false;
        }
    }
    // Stars left over match the empty run, so "a*" accepts "a".
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

FILETIME FileTimeFrom(const struct timespec& t) {
    // 100-nanosecond steps since 1601-01-01.
    constexpr uint64_t kEpochDifference = 11644473600ull;
    // Times before 1970 work too: the negative seconds wrap as unsigned and the sum wraps back.
    // Second 0 of 1970 gives 116444736000000000.
    uint64_t ticks = (static_cast<uint64_t>(t.tv_sec) + kEpochDifference) * 10000000ull +
                     static_cast<uint64_t>(t.tv_nsec) / 100;
    FILETIME ft;
    ft.dwLowDateTime = static_cast<DWORD>(ticks & 0xFFFFFFFFu);
    ft.dwHighDateTime = static_cast<DWORD>(ticks >> 32);
    return ft;
}

// State of one search between calls. The names are a snapshot: files created later do not appear,
// and ones deleted meanwhile are still handed out.
class SearchObject : public KernelObject {
public:
    // Native, each ending in '/' or empty for the current directory: one folder, or an installed
    // program's folder with the user's copies before it.
    std::vector<std::string> folders;
    // "." and ".." first when they match, then the rest in NameLess order; no two differ only in
    // case.
    std::vector<std::string> names;
    // Index of the name the next FindNextFileA call hands out.
    size_t next = 0;
};

// Fills the record for one name; attributes as the entry is now, in the first folder that has it.
void Fill(const SearchObject& search, const std::string& name, WIN32_FIND_DATAA* data) {
    *data = WIN32_FIND_DATAA();
    // A longer name is cut so that the last byte of the cleared record remains as terminator.
    size_t n = std::min<size_t>(name.size(), MAX_PATH - 1);
    std::memcpy(data->cFileName, name.data(), n);
    struct stat st;
    // Relies on folders not being empty, which holds because FindFirstFileA gives up unless some
    // folder could be opened.
    std::string path = search.folders.front() + name;
    for (const std::string& folder : search.folders) {
        // The user's folder comes first, so the user's copy supplies the data. lstat lets a
        // dangling link count as present.
        if (lstat((folder + name).c_str(), &st) == 0) {
            path = folder + name;
            break;
        }
    }
    // Data are those of a link's target, or of the link itself when the target is gone. If both
    // calls fail the entry has vanished since the listing; its name is still reported, with size
    // and times zero.
    if (stat(path.c_str(), &st) != 0 && lstat(path.c_str(), &st) != 0) {
        data->dwFileAttributes = FILE_ATTRIBUTE_NORMAL;
        return;
    }
    DWORD attributes = 0;
    if (S_ISDIR(st.st_mode)) attributes |= FILE_ATTRIBUTE_DIRECTORY;
    if (!(st.st_mode & S_IWUSR)) attributes |= FILE_ATTRIBUTE_READONLY;
    struct stat link;
    if (lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) attributes |= FILE_ATTRIBUTE_REPARSE_POINT;
    data->dwFileAttributes = attributes ? attributes : FILE_ATTRIBUTE_NORMAL;
    if (!S_ISDIR(st.st_mode)) {
        uint64_t size = static_cast<uint64_t>(st.st_size);
        // For 5 GiB (5368709120 bytes) the high part is 1 and the low part 1073741824. Folders
        // keep size 0.
        data->nFileSizeHigh = static_cast<DWORD>(size >> 32);
        data->nFileSizeLow = static_cast<DWORD>(size & 0xFFFFFFFFu);
    }
    // st_ctim is the last status change, so this time can be later than the last write.
    data->ftCreationTime = FileTimeFrom(st.st_ctim);
    data->ftLastAccessTime = FileTimeFrom(st.st_atim);
    data->ftLastWriteTime = FileTimeFrom(st.st_mtim);
}

}  // namespace

HANDLE FindFirstFileA(const char* pattern, WIN32_FIND_DATAA* data) {
    if (!pattern || !data || !*pattern) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    std::string internal = pattern;
    // "C:\PICS\*.BMP" becomes folder "C:\PICS\" and match "*.BMP". Without a separator or drive
    // the native folder stays empty, which means the current directory.
    size_t cut = internal.find_last_of("\\/");
    std::string match = cut == std::string::npos ? internal : internal.substr(cut + 1);
    // A drive-relative "C:*" keeps its drive with the folder part.
    if (cut == std::string::npos && internal.size() >= 2 && internal[1] == ':') {
        match = internal.substr(2);
        cut = 1;
    }
    auto search = std::make_shared<SearchObject>();
    std::string native;
    if (cut != std::string::npos) {
        std::string folder = internal.substr(0, cut + 1);
        if (!ToNativePath(folder, native)) {
            SetLastError(ERROR_PATH_NOT_FOUND);
            return INVALID_HANDLE_VALUE;
        }
        native = ResolveNativeCase(native);
        // The slash is needed because Fill joins folder and name directly. An empty path must stay
        // empty, or it would turn into the root.
        if (!native.empty() && native.back() != '/') native += '/';
    }
    search->folders = InstalledListingFolders(native);
    // A pattern that ends in a separator names no entry to look for.
    if (match.empty()) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }

    std::vector<std::string> dots;
    bool opened = false;
    int openError = 0;
    // One folder that cannot be opened is passed over; the search fails only when none opens, with
    // the error of the last.
    for (const std::string& folder : search->folders) {
        DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
        if (!dir) {
            openError = errno;
            continue;
        }
        opened = true;
        while (dirent* e = readdir(dir)) {
            std::string name = e->d_name;
            if (!WildcardMatches(match, name)) continue;
            std::vector<std::string>& into = name == "." || name == ".." ? dots : search->names;
            // A user's copy hides the shipped file of its name.
            bool seen = false;
            // Folders are read in order, so on names differing only in case the earlier folder's
            // spelling stays.
            for (const std::string& had : into) seen = seen || NamesEqualIgnoringCase(had, name);
            if (!seen) into.push_back(std::move(name));
        }
        closedir(dir);
    }
    if (!opened) {
        // ENOENT here means the folder itself is missing, so it is passed on as ENOTDIR to give
        // "path not found" instead of "file not found".
        SetLastErrorFromErrno(openError == ENOENT ? ENOTDIR : openError);
        return INVALID_HANDLE_VALUE;
    }
    // Sorting by length puts "." before "..". Both are added after the other names are sorted, so
    // they stay in front.
    std::sort(dots.begin(), dots.end(),
              [](const std::string& a, const std::string& b) { return a.size() < b.size(); });
    std::sort(search->names.begin(), search->names.end(), NameLess);
    search->names.insert(search->names.begin(), dots.begin(), dots.end());
    if (search->names.empty()) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    Fill(*search, search->names[0], data);
    search->next = 1;
    SetLastError(ERROR_SUCCESS);
    return RegisterKernelObject(std::move(search));
}

// At the end of the list the record is left untouched and further calls give ERROR_NO_MORE_FILES
// again; the handle stays open until FindClose.
BOOL FindNextFileA(HANDLE handle, WIN32_FIND_DATAA* data) {
    auto search = LookupKernelObjectAs<SearchObject>(handle);
    if (!search || !data) {
        SetLastError(search ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (search->next >= search->names.size()) {
        SetLastError(ERROR_NO_MORE_FILES);
        return FALSE;
    }
    Fill(*search, search->names[search->next++], data);
    return TRUE;
}

BOOL FindClose(HANDLE handle) {
    // The type check keeps a file's handle from being closed through this call.
    if (!LookupKernelObjectAs<SearchObject>(handle)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return CloseHandle(handle);
}

DWORD GetLogicalDrives() {
    // A negative value means no override, while a forced 0 stands for no drives at all. Bit 0 is
    // A:, so a drive letter of 'C' would give 1 << 2 = 4.
    const int64_t forced = seams::logicalDrives ? seams::logicalDrives() : -1;
    return forced >= 0 ? static_cast<DWORD>(forced) : 1u << (kVirtualDrive - 'A');
}

}  // namespace os
