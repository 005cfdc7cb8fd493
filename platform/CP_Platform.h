// Start and stop of the platform: the program's instance, command line and show command, the desktop
// and the common controls.
#pragma once

#include <string>

#include "os/OsTypes.h"

class CP_Platform {
public:
    // Stores the values, sets the started flag, creates the desktop.
    static void Start(os::HINSTANCE instance, os::HINSTANCE previous, const char* commandLine,
                      int showCommand);
    // Deletes the clipboard, the desktop and the menu bar, each when it exists.
    static void Stop();

    static bool IsStarted();
    static os::HINSTANCE GetInstance();
    static const std::string& GetCommandLine();
    // The show command every window of the desktop is shown with.
    static int GetShowCommand();
};

// The names other parts of the program use for the same start and stop.
inline void CP_InitPlatform(os::HINSTANCE instance, os::HINSTANCE previous, const char* commandLine,
                            int showCommand) {
    CP_Platform::Start(instance, previous, commandLine, showCommand);
}
inline void CP_ShutdownPlatform() {
    CP_Platform::Stop();
}
