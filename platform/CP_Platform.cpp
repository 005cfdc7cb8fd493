/*
 * Keeps the program's start values in one process-wide record and ties the lifetime of the desktop
 * to Start and Stop. Start fills the record before it creates the desktop, so the desktop's
 * constructor can already read it.
 */
#include "platform/CP_Platform.h"

#include "os/WindowMessages.h"
#include "platform/CP_Clipboard.h"
#include "platform/CP_Desktop.h"
#include "platform/CP_MenuBar.h"

namespace {
struct PlatformState {
    os::HINSTANCE instance = nullptr;
    os::HINSTANCE previous = nullptr;
    std::string commandLine;
    int showCommand = os::SW_SHOWNORMAL;
    bool started = false;
};
// Built on first use, so it is ready even for code that runs before main.
PlatformState& State() {
    static PlatformState s;
    return s;
}
}  // namespace

void CP_Platform::Start(os::HINSTANCE instance, os::HINSTANCE previous, const char* commandLine,
                        int showCommand) {
    PlatformState& s = State();
    s.instance = instance;
    s.previous = previous;
    // A std::string cannot be built from null, so null becomes empty.
    s.commandLine = commandLine ? commandLine : "";
    s.showCommand = showCommand;
    s.started = true;
    if (!CP_Desktop::Get()) new CP_Desktop();
    // Common controls need no initialisation here: the platform creates no native controls.
}

// Deleting null does nothing, so objects never made are skipped. The stored start values stay
// readable.
void CP_Platform::Stop() {
    delete CP_Clipboard::Get();
    delete CP_Desktop::Get();
    delete CP_MenuBar::Get();
    State().started = false;
}

bool CP_Platform::IsStarted() {
    return State().started;
}
os::HINSTANCE CP_Platform::GetInstance() {
    return State().instance;
}
const std::string& CP_Platform::GetCommandLine() {
    return State().commandLine;
}
int CP_Platform::GetShowCommand() {
    return State().showCommand;
}
