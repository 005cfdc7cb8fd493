// Windows-form paths inside the program, Linux paths at the operating-system boundary.
//
// One virtual drive: internal "C:\home\u\a.png" is native "/home/u/a.png"; relative paths stay relative;
// '\' (and '/') separate components inside, '/' outside. When the exact native name is missing, each
// component is looked up without regard to ASCII case (exact match first), as on a Windows file system.
// Native names holding '\' or ':' cannot be named from inside.
#pragma once

#include <string>

#include "os/OsTypes.h"

namespace os {

inline constexpr DWORD MAX_PATH = 260;
inline constexpr char kVirtualDrive = 'C';

// Internal -> native, lexically. False for an empty path or a drive other than the virtual one.
bool ToNativePath(const std::string& internal, std::string& native);
// Native -> internal: an absolute path gets the virtual drive.
std::string FromNativePath(const std::string& native);
// The native path itself when it exists; otherwise each component that is missing is replaced by the
// first entry of its folder equal to it without regard to ASCII case. Components with no such entry,
// and everything after them, are kept as given (so new files can be created).
std::string ResolveNativeCase(const std::string& native);
// ToNativePath then ResolveNativeCase; on failure sets ERROR_PATH_NOT_FOUND and returns false. An
// installed program's own files read from the user's copy first (os/InstallLayout.h).
bool MapToNative(const char* internal, std::string& native);
// The same for a path about to be created, written, moved to or removed: an installed program's own
// files are written in the user's folders, never under the prefix.
bool MapToNativeForWrite(const char* internal, std::string& native);

// Lexical full path: relative paths are joined to the current directory, "." and ".." are collapsed,
// nothing needs to exist. Returns the length written, or the size needed (with the terminator) when the
// buffer is too small, or 0 on failure. filePart (optional) points at the last component in buffer, or
// is null when the path ends in a separator.
DWORD GetFullPathNameA(const char* name, DWORD size, char* buffer, char** filePart);
// The same, as a string; empty on failure.
std::string FullPathName(const std::string& name);

// Current directory in internal form ("C:\home\u"; the root is "C:\"). Same return rules as above.
DWORD GetCurrentDirectoryA(DWORD size, char* buffer);
BOOL SetCurrentDirectoryA(const char* path);

// ASCII case-insensitive order, ties broken by bytes: the order of folder listings.
bool NameLess(const std::string& a, const std::string& b);
bool NamesEqualIgnoringCase(const std::string& a, const std::string& b);

// Win32's string comparison: negative, 0 or positive.
int lstrcmpA(const char* a, const char* b);
inline int lstrcmp(const char* a, const char* b) {
    return lstrcmpA(a, b);
}

// The per-user application-data folder in internal form, with a trailing separator:
// $XDG_DATA_HOME, else $HOME/.local/share.
std::string GetApplicationDataFolder();
// The user's home folder ($HOME, when absolute) in internal form with a trailing separator; empty
// without one.
std::string GetHomeFolder();

}  // namespace os
