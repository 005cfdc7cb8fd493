// Paths as a person reads them. Inside, the program names files the Windows way ("C:\home\u\a.png",
// ".\Orvelle\..."); dialogs, messages and titles show the operating system's own path ("/home/u/a.png").
#pragma once

#include "core/VoTypes.h"

// The native full path of an internal one (relative paths taken from the current folder); the text as
// given when it names no path of this system (another drive, or empty).
VoString ShownPath(const VoString& internal);
