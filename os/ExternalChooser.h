// Native-looking dialogs through an external chooser program (zenity) when it is installed. The
// program is started with an argument vector, never through a shell.
#pragma once

#include <string>
#include <vector>

namespace os::chooser {

bool Available();
// Runs the chooser with the arguments; true when it ran and the user confirmed (exit status 0), with its
// standard output (without the final line end) in output.
bool Run(const std::vector<std::string>& arguments, std::string& output);

}  // namespace os::chooser
