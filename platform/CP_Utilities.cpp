/*
 * Provides byte and C-string helpers that accept null pointers, and reads string lists, the
 * program name and the system version from the OS. LoadStringListItem and GetApplicationName only
 * fetch the raw data; StringListItemFromBytes and ApplicationNameFromPath parse it from plain
 * arguments, so the parsing can run without the OS.
 */
#include "platform/CP_Utilities.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

#include "os/Module.h"
#include "os/Resources.h"

void CopyBytes(const void* source, void* destination, int32_t count) {
    // memmove allows the two ranges to overlap.
    if (source && destination && count >= 1) std::memmove(destination, source, static_cast<size_t>(count));
}

void FillBytes(void* destination, int32_t count, uint8_t value) {
    if (destination && count >= 1) std::memset(destination, value, static_cast<size_t>(count));
}

int32_t CStringLength(const char* s) { return s ? static_cast<int32_t>(std::strlen(s)) : 0; }

void CopyCString(const char* source, char* destination, int32_t capacity) {
    if (!source || !destination || capacity < 1) return;
    size_t n = std::strlen(source);
    // Leaves room for the terminator: capacity 5 turns "abcdef" into "abcd".
    if (n > static_cast<size_t>(capacity - 1)) n = static_cast<size_t>(capacity - 1);
    std::memcpy(destination, source, n);
    destination[n] = 0;
}

std::string StringFromCString(const char* s) { return s ? std::string(s) : std::string(); }

int32_t ParseInteger(const std::string& s) { return static_cast<int32_t>(std::atoi(s.c_str())); }

std::string StringListItemFromBytes(const char* data, size_t size, int32_t item) {
    if (!data || item < 1) return std::string();
    constexpr size_t kMaxItem = 254;
    std::string current;
    int32_t number = 1;
    for (size_t i = 0; i < size; ++i) {
        // In "A", CR, "B" the CR completes item 1; item 2 is returned after the loop, and item 3
        // is empty.
        if (data[i] == '\r') {
            if (number == item) return current;
            ++number;
            current.clear();
        } else if (current.size() < kMaxItem) {
            // Characters beyond the limit are dropped while the walk goes on to the next CR, so
            // later items keep their numbers.
            current += data[i];
        }
    }
    // The last item may end at the end of the data; past it there is nothing.
    return number == item ? current : std::string();
}

std::string LoadStringListItem(int32_t listId, int32_t item) {
    os::HRSRC found = os::FindResourceA(nullptr, os::MAKEINTRESOURCEA(listId), "STR#");
    if (!found) return std::string();
    os::HGLOBAL loaded = os::LoadResource(nullptr, found);
    const char* bytes = static_cast<const char*>(os::LockResource(loaded));
    // A null pointer from LockResource ends as an empty string, since the callee checks for it.
    return StringListItemFromBytes(bytes, os::SizeofResource(nullptr, found), item);
}

std::string ApplicationNameFromPath(const std::string& modulePath) {
    size_t slash = modulePath.find_last_of('\\');
    if (slash == std::string::npos) return std::string();
    std::string name = modulePath.substr(slash + 1);
    if (name.size() >= 4) {
        std::string ext = name.substr(name.size() - 4);
        // tolower needs a value in unsigned char range, and a plain char may be negative.
        for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (ext == ".exe") name.resize(name.size() - 4);
    }
    return name;
}

std::string GetApplicationName() {
    char path[1026];
    os::GetModuleFileNameA(nullptr, path, 1025);
    return ApplicationNameFromPath(path);
}

int32_t GetSystemVersion() {
    os::OSVERSIONINFOA info;
    os::GetVersionExA(&info);
    // Version 5.1 gives 5 x 65536 + 1 = 327681, so results can be compared as numbers.
    return static_cast<int32_t>(info.dwMajorVersion * 65536 + info.dwMinorVersion);
}
