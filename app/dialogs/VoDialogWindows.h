// Reading a dialog's window from its interface file and putting it on top of the application window.
// Every opening reads a new window, so nothing of a closed dialog stays.
#pragma once

#include "core/VoTypes.h"
#include "platform/VoSmartPtr.h"

class VoModalWin;
class VOAppWindow;

// The modal window an interface file holds as its root; null when the file cannot be opened or read,
// or its root is of another class (nothing is reported).
VoSmartPtr<VoModalWin> ReadModalWindow(const VoString& path);
// ".Styles\Dialogs\" + name + ".iqu", read as above.
VoSmartPtr<VoModalWin> ReadNamedDialog(const VoString& name);
// The window named by a path preference; null when the preference is missing or names no file.
VoSmartPtr<VoModalWin> ReadPreferenceDialog(VoID code);
// The application window that holds the dialogs; null before it is made.
VOAppWindow* DialogHost();
// On top of the application window's modal windows, active and drawn.
void PushDialog(VoModalWin& window);
// Pushed, then shown with redraw.
void PushAndShowDialog(VoModalWin& window);
