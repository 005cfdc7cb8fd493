// The two alert boxes of the platform.
#pragma once

#include <cstdint>

#include "os/OsTypes.h"

// Yes 1, No 2, anything else 3. The caption is the application name; the text is item 3 of string list
// 256 followed by the given text.
int32_t AskYesNoCancel(const char* text);
// 2 when the user chose Cancel, else 1.
int32_t ShowAlert(const char* text, os::UINT flags);
