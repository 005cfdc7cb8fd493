// The colour chooser, owned by the dialog owner window, and that process-wide owner.
#pragma once

#include "os/OsTypes.h"
#include "platform/CP_RGBColor.h"

// The window that owns the platform's dialogs (set by the view toolkit).
void SetDialogOwnerWindow(os::HWND window);
os::HWND DialogOwnerWindow();

// Starts from the process-wide initial colour (never changed here) with 16 custom colours kept across
// calls; true with the chosen colour when the user confirms.
bool PickColor(CP_RGBColor& color);
