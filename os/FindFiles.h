// Folder searches (find-first/next) and the drive list. A search lists a folder once, at its start, in
// a fixed order: "." and ".." first where the folder has them, then the names in ASCII case-insensitive
// order, so every walk of a folder is the same.
#pragma once

#include "os/Files.h"

namespace os {

struct FILETIME {
    DWORD dwLowDateTime = 0;
    DWORD dwHighDateTime = 0;
};

struct WIN32_FIND_DATAA {
    DWORD dwFileAttributes = 0;
    FILETIME ftCreationTime;
    FILETIME ftLastAccessTime;
    FILETIME ftLastWriteTime;
    DWORD nFileSizeHigh = 0;
    DWORD nFileSizeLow = 0;
    DWORD dwReserved0 = 0;
    DWORD dwReserved1 = 0;
    char cFileName[MAX_PATH] = {};
    char cAlternateFileName[14] = {};
};

// pattern: a folder path (optional) and a last component with '*' and '?' (matched without regard to
// ASCII case; "*" and "*.*" match every name). INVALID_HANDLE_VALUE when nothing matches
// (ERROR_FILE_NOT_FOUND) or the folder is missing (ERROR_PATH_NOT_FOUND).
HANDLE FindFirstFileA(const char* pattern, WIN32_FIND_DATAA* data);
// FALSE with ERROR_NO_MORE_FILES after the last entry.
BOOL FindNextFileA(HANDLE search, WIN32_FIND_DATAA* data);
BOOL FindClose(HANDLE search);

// Bit i set for drive 'A' + i: the virtual drive only.
DWORD GetLogicalDrives();

}  // namespace os
