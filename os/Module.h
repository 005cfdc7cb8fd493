// The program module: its file name and the operating-system version record.
#pragma once

#include "os/OsTypes.h"

namespace os {

// Writes the program's full path in internal (Windows) form, "C:\...\orvelle", into buffer; returns the
// number of characters written without the terminator (cut to size - 1).
DWORD GetModuleFileNameA(HMODULE module, char* buffer, DWORD size);

struct OSVERSIONINFOA {
    DWORD dwOSVersionInfoSize = sizeof(OSVERSIONINFOA);
    DWORD dwMajorVersion = 0;
    DWORD dwMinorVersion = 0;
    DWORD dwBuildNumber = 0;
    DWORD dwPlatformId = 0;
    char szCSDVersion[128] = {};
};

inline constexpr DWORD VER_PLATFORM_WIN32_NT = 2;

// A fixed, NT-family version (5.1), so version-dependent code takes its modern branch.
BOOL GetVersionExA(OSVERSIONINFOA* info);
DWORD GetVersion();

}  // namespace os
