/*
 * Sends debug text to standard error and raises a trap only while the process is being traced.
 */
#include "os/Debug.h"

#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

namespace os {

void OutputDebugStringA(const char* text) {
    if (!text) return;
    std::fputs(text, stderr);
    size_t n = std::strlen(text);
    if (n == 0 || text[n - 1] != '\n') std::fputc('\n', stderr);
}

bool IsDebuggerPresent() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        // The kernel reports 0 here when nothing traces the process; std::stol skips the
        // whitespace before the number.
        if (line.rfind("TracerPid:", 0) == 0) return std::stol(line.substr(10)) != 0;
    }
    return false;
}

void DebugBreak() {
    if (IsDebuggerPresent()) std::raise(SIGTRAP);
}

}  // namespace os
