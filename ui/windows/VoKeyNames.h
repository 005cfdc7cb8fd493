// The key vocabulary of the view toolkit: names that behaviours and key bindings compare exactly, made
// from the key data of a key message, and the character a key types.
#pragma once

#include <cstdint>

#include "core/VoTypes.h"
#include "os/OsTypes.h"

// The OS's name for the key, or the toolkit's own name for a first press of a key in its table; the left
// and right forms of Alt, Ctrl and Shift are one name each.
VoString KeyNameFromKeyData(os::LPARAM keyData);
// The low byte of what the key types under the current keyboard state, 0 when it types nothing.
uint16_t KeyCharacter(os::WPARAM virtualKey);
