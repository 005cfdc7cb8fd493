// Debug output and debugger queries.
#pragma once

namespace os {

// Writes the text to the debug log (standard error), followed by a line end when it lacks one.
void OutputDebugStringA(const char* text);

// True when a debugger is attached to this process.
bool IsDebuggerPresent();

// Traps into the attached debugger; does nothing when none is attached, so a user's choice can
// never kill the program.
void DebugBreak();

}  // namespace os
