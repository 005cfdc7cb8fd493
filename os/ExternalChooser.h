// The desktop's file and colour choosers through an external chooser program (zenity), offered only when
// ORVELLE_DESKTOP_CHOOSERS=1 asks for them (the program's own dialogs are the default on every machine).
// The program is started with an argument vector, never through a shell, and dies with this process.
#pragma once

#include <string>
#include <vector>

namespace os::chooser {

// Whether the environment asks for the desktop's choosers.
bool Wanted();
bool Available();
// Runs the chooser with the arguments; true when it ran and the user confirmed (exit status 0), with its
// standard output (without the final line end) in output.
bool Run(const std::vector<std::string>& arguments, std::string& output);

// The chooser's file-filter arguments for a dialog's filter list (description, "*.BMP;*.DIB", ...),
// the chosen one (index from 1, 0 for the first) first, as the chooser preselects its first filter.
// Each pattern is offered in its own and in lower case: the chooser matches case-sensitively.
std::vector<std::string> FileFilterArguments(const std::vector<std::string>& filters, unsigned index);

}  // namespace os::chooser
