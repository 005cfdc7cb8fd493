/*
 * Splits, joins and rewrites path strings, and asks the system about files and the running module.
 * The string functions work on the text alone and never check that a path exists. Splitting at the
 * last separator is shared by the name and folder functions, and joining uses the parent step for
 * a leading "..".
 */
#include "core/paths/VoPathFunctions.h"

#include "os/Files.h"
#include "os/Handles.h"
#include "os/Module.h"

namespace {

size_t LastSeparator(const VoString& path) {
    return path.find_last_of("\\:");
}

char ToUpperAscii(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace

// Cutting at the first '.' turns "a.tar.gz" into "a" and ".cfg" into an empty name.
VoString GetFileNameFromPath(const VoString& path, bool stripExtension) {
    const size_t sep = LastSeparator(path);
    VoString name = sep == VoString::npos ? path : path.substr(sep + 1);
    if (stripExtension) {
        const size_t dot = name.find('.');
        if (dot != VoString::npos) name.resize(dot);
    }
    return name;
}

// Short extensions are padded with zero bytes at the low end: ".ab" gives 0x61620000. No '.' gives
// 0.
VoID GetExtensionCode(const VoString& path) {
    const size_t dot = path.rfind('.');
    if (dot == VoString::npos) return 0;
    VoID code = 0;
    for (size_t i = 0; i < 4; ++i) {
        const size_t at = dot + 1 + i;
        const uint8_t c = at < path.size() ? static_cast<uint8_t>(path[at]) : 0;
        code = (code << 8) | c;
    }
    return code;
}

VoString GetFileExtension(const VoString& path) {
    const VoID code = GetExtensionCode(path);
    VoString ext;
    for (int i = 0; i < 4; ++i) {
        const char c = static_cast<char>((code >> (24 - 8 * i)) & 0xFF);
        // A zero byte is the padding of a short extension, so the text ends here.
        if (c == 0) break;
        ext += ToUpperAscii(c);
    }
    return ext;
}

VoString GetFolderFromPath(const VoString& path, bool keepSeparator) {
    const size_t sep = LastSeparator(path);
    if (sep == VoString::npos) return VoString();
    return path.substr(0, keepSeparator ? sep + 1 : sep);
}

VoString GetApplicationFolder(os::HMODULE module) {
    char buffer[256] = {};
    os::GetModuleFileNameA(module, buffer, sizeof buffer);
    return GetFolderFromPath(buffer, true);
}

void StepToParentFolder(VoString& path) {
    size_t i = path.size();
    while (i > 0 && path[i - 1] == '\\')
        --i;
    while (i > 0 && path[i - 1] != '\\')
        --i;
    if (i == 0) return;  // no separator before the last component
    while (i > 0 && path[i - 1] == '\\')
        --i;
    if (i == 0) return;
    path.resize(i);
}

// With base "C:\App\Sub\", "..\x" becomes "C:\App\x", and ".\x" becomes "C:\App\Sub\x".
void MakeFullPath(VoString& path, const VoString& base) {
    const VoString relative = path;
    VoString result = base;
    size_t start = 0;
    if (relative.size() >= 2 && relative[0] == '.' && relative[1] == '.') {
        StepToParentFolder(result);
        start = 2;
    } else if (!relative.empty() && relative[0] == '.') {
        start = 1;
    } else if ((relative.empty() || relative[0] != '\\') && !result.empty() && result.back() != '\\') {
        result += '\\';
    }
    // When both sides bring a separator, the relative path's one is skipped so that the join holds
    // just one.
    if (!result.empty() && result.back() == '\\' && start < relative.size() && relative[start] == '\\')
        ++start;
    result.append(relative, std::min(start, relative.size()), VoString::npos);
    path = result;
}

void ToForwardSlashes(VoString& path) {
    VoString out;
    out.reserve(path.size());
    for (size_t i = 0; i < path.size(); ++i) {
        if (path[i] == '\\') {
            out += '/';
            // Skips the second of a pair, so three in a row become two slashes.
            if (i + 1 < path.size() && path[i + 1] == '\\') ++i;
        } else {
            out += path[i];
        }
    }
    path = out;
}

void MakeWritable(const char* filePath) {
    const os::DWORD attributes = os::GetFileAttributesA(filePath);
    // The failure value has every bit set, so it would pass for read-only without its own test.
    if (attributes == os::INVALID_FILE_ATTRIBUTES || (attributes & os::FILE_ATTRIBUTE_READONLY) == 0) return;
    os::SetFileAttributesA(filePath, attributes & ~os::FILE_ATTRIBUTE_READONLY);
}

VoString ProgramFolder() {
    char program[1024] = {};
    os::GetModuleFileNameA(nullptr, program, sizeof(program));
    VoString base = program;
    // Without a '\', npos + 1 wraps to 0 and the result is empty.
    return base.substr(0, base.find_last_of('\\') + 1);
}

// Opens the file for reading and closes it at once, so an existing file that cannot be opened
// counts as absent.
bool FileExists(const VoString& path) {
    os::HANDLE h = os::CreateFileA(path.c_str(), os::GENERIC_READ, os::FILE_SHARE_READ, nullptr,
                                   os::OPEN_EXISTING, os::FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == os::INVALID_HANDLE_VALUE) return false;
    os::CloseHandle(h);
    return true;
}
