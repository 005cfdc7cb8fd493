// The SDL2 display back end: top-level windows become SDL windows, their surfaces are presented, and
// SDL's input becomes Win32 messages through os/DisplayInput.h. Message boxes and choosers are the
// program's own (os/BuiltinMessageBox.h); X errors are logged, a lost display ends the program.
#pragma once

namespace os {

// Chooses the display once for the program: SDL when a display is there (DISPLAY or WAYLAND_DISPLAY)
// and ORVELLE_DISPLAY is not "headless" (ORVELLE_DISPLAY=sdl insists), else headless. True for SDL.
bool StartDisplay();
void StopDisplay();
bool IsDisplayStarted();

}  // namespace os
