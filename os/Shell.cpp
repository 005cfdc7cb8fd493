/*
 * Hands an address to the desktop's opener and reports the outcome as a Win32-style code.
 * ShellOpenAddress first settles what is passed on: nothing for a refused address, a native file
 * address for one with a drive, else the text as given. A test hook may then take the address;
 * otherwise the opener is spawned and reaped on a detached thread.
 */
#include "os/Shell.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <thread>

#include "os/PathMapping.h"
#include "os/TestSeams.h"

extern char** environ;

namespace os {

namespace {

bool ShellHasDrive(const std::string& path) {
    return path.size() >= 2 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':';
}

std::string PercentEncoded(const std::string& path) {
    std::string out;
    // Read as unsigned char, so the bytes of UTF-8 letters are not taken for control characters
    // and pass unchanged. '%' is encoded so that decoding gives the original back.
    for (unsigned char c : path) {
        if (c == ' ' || c == '%' || c < 0x20 || c == 0x7F) {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            out += hex;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

}  // namespace

std::string ShellOpenAddress(const std::string& address) {
    // The opener could read a leading '-' as an option.
    if (address.empty() || address[0] == '-') return {};
    static const char kFile[] = "file:///";
    const size_t prefix = sizeof kFile - 1;
    if (address.compare(0, prefix, kFile) == 0 && ShellHasDrive(address.substr(prefix))) {
        std::string internal = address.substr(prefix);
        for (char& c : internal)
            if (c == '/') c = '\\';
        std::string native;
        if (!MapToNative(internal.c_str(), native) || native.empty() || native[0] != '/') return {};
        return "file://" + PercentEncoded(native);
    }
    return address;
}

HINSTANCE ShellExecuteA(HWND, const char* verb, const char* file, const char*, const char*, int) {
    auto result = [](intptr_t code) { return reinterpret_cast<HINSTANCE>(code); };
    if (!verb || std::strcmp(verb, "open") != 0) return result(SE_ERR_NOASSOC);
    const std::string address = ShellOpenAddress(file ? file : "");
    if (address.empty()) return result(SE_ERR_FNF);
    if (seams::shellOpen && seams::shellOpen(address)) return result(42);
    const std::string opener = seams::shellOpener ? seams::shellOpener() : std::string();
    const std::string program = opener.empty() ? "xdg-open" : opener;
    std::vector<char*> argv = {const_cast<char*>(program.c_str()), const_cast<char*>(address.c_str()),
                               nullptr};
    pid_t pid = 0;
    // posix_spawnp looks along PATH, so a bare name such as xdg-open is enough.
    if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0)
        return result(SE_ERR_NOASSOC);
    // The opener may run as long as the viewer it starts; reap it without holding the caller.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return result(42);
}

}  // namespace os
