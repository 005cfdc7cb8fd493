// Compiled on its own (cmake/Orvelle.cmake): the X headers define macros (None, Bool, Status, True) that
// must not reach other sources.
#include "os/XlibErrors.h"

#include <X11/Xlib.h>
#include <unistd.h>

#include <cstdio>
#include <mutex>

namespace os {

namespace {
std::mutex g_lastMutex;
std::string g_last;

int LogError(Display* display, XErrorEvent* e) {
    char text[160] = "";
    XGetErrorText(display, e->error_code, text, sizeof(text));
    char line[320];
    std::snprintf(line, sizeof(line), "X error ignored: %s (request %u.%u, resource 0x%lx)", text,
                  static_cast<unsigned>(e->request_code), static_cast<unsigned>(e->minor_code),
                  static_cast<unsigned long>(e->resourceid));
    std::fprintf(stderr, "%s\n", line);
    std::lock_guard<std::mutex> lock(g_lastMutex);
    g_last = line;
    return 0;
}

// Nobody can see or answer the program any more. Files are written whole or not at all (to a temporary
// name, then renamed), so ending here leaves none half-written.
int DisplayLost(Display*) {
    static const char text[] = "The display connection was lost: the program ends\n";
    ssize_t written = write(STDERR_FILENO, text, sizeof(text) - 1);
    (void)written;
    _exit(kDisplayLostStatus);
}
}  // namespace

void InstallXlibHandlers() {
    XSetErrorHandler(&LogError);
    XSetIOErrorHandler(&DisplayLost);
}

std::string LastXlibError() {
    std::lock_guard<std::mutex> lock(g_lastMutex);
    return g_last;
}

}  // namespace os
