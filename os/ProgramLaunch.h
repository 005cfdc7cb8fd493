// Starting an outside program by its own path, the way the shell's "open" verb starts an executable file,
// but safe: no shell, no search along PATH, no arguments, and only a regular file the user may execute.
#pragma once

#include <string>

namespace os {

// Starts the program at the internal (drive-lettered, '\'-separated) path and reaps it in the
// background; false when the path does not name an existing regular executable file or the start failed.
bool StartProgramDetached(const std::string& internalPath);

}  // namespace os
