// What the program does when its X display reports an error or goes away. The X library's own handlers
// end the process on either: one request naming a window that has just gone (a dialog destroyed while
// the desktop still hands it the focus) ended a session with its unsaved work.
#pragma once

#include <string>

namespace os {

// Installs both handlers for every X connection of the process (once the display library has made its
// own, which they replace): an error is logged and the program goes on; a lost connection ends the
// program at once with status kDisplayLostStatus, running no exit handlers (they would wait on the
// connection that is gone).
void InstallXlibHandlers();

inline constexpr int kDisplayLostStatus = 3;

// The last X error logged, as its line in the log; empty when there was none.
std::string LastXlibError();

}  // namespace os
