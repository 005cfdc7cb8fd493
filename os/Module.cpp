/*
 * Answers who the program is: its path comes from the installed layout when there is one, else
 * from the running executable's link under /proc, and its version is a constant 5.1.
 */
#include "os/Module.h"

#include <unistd.h>

#include <climits>
#include <cstring>
#include <string>

#include "os/InstallLayout.h"
#include "os/PathMapping.h"

namespace os {

DWORD GetModuleFileNameA(HMODULE, char* buffer, DWORD size) {
    if (!buffer || size == 0) return 0;
    char native[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", native, sizeof(native) - 1);
    if (n < 0) n = 0;
    // readlink adds no terminator; the spare byte in native leaves room for this one.
    native[n] = 0;
    // Installed, the program's own folder is its shipped folder (seen through the user's folders).
    const InstallLayout* installed = Installed();
    std::string path = FromNativePath(installed ? installed->shipped + "/orvelle" : std::string(native));
    size_t len = std::min<size_t>(path.size(), size - 1);
    std::memcpy(buffer, path.data(), len);
    buffer[len] = 0;
    return static_cast<DWORD>(len);
}

BOOL GetVersionExA(OSVERSIONINFOA* info) {
    if (!info) return FALSE;
    info->dwMajorVersion = 5;
    info->dwMinorVersion = 1;
    info->dwBuildNumber = 2600;
    info->dwPlatformId = VER_PLATFORM_WIN32_NT;
    info->szCSDVersion[0] = 0;
    return TRUE;
}

DWORD GetVersion() {
    // Major in the low byte, minor in the next: 0x0105.
    return 5u | (1u << 8);
}

}  // namespace os
