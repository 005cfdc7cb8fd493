// Keyboard state, key names and cursors.
#pragma once

#include "os/OsTypes.h"
#include "os/WindowMessages.h"

namespace os {

// High bit set while the key is down, low bit toggled at each press.
SHORT GetKeyState(int virtualKey);
SHORT GetAsyncKeyState(int virtualKey);
// Key data of WM_KEYDOWN and its kin carry the key's set-1 scan code in bits 16-23 and the extended
// bit (navigation block, right-hand Ctrl and Alt, keypad Enter and '/') in bit 24.
inline constexpr UINT MAPVK_VK_TO_VSC = 0;
inline constexpr UINT MAPVK_VSC_TO_VK = 1;
// Virtual key to scan code and back (the non-extended key of a scan code); 0 for an unknown key.
UINT MapVirtualKeyA(UINT code, UINT mapType);
// The scan code of a key with the extended bit as 0x100: always for keys of the extended block, and for
// Enter, Ctrl and Alt when `extended` says the keypad's or the right-hand key was meant.
UINT KeyScanCode(int virtualKey, bool extended);
// The name of a key from its key data ("Esc", "Num Enter", "Right Alt", "Page Up", "F5", "Q", ",").
int GetKeyNameTextA(LPARAM keyData, char* buffer, int size);
// The character a key gives with the given modifiers (US layout), or 0.
char CharacterForKey(int virtualKey, bool shift, bool control);
// The character of a key under a keyboard state (Shift and Control down, Caps Lock toggled): 1 with the
// character in `result`, 0 when the key gives none.
int ToAscii(UINT virtualKey, UINT scanCode, const BYTE* keyState, WORD* result, UINT flags);
// The synchronous state of all 256 keys: 0x80 while down, bit 0 toggled at each press.
BOOL GetKeyboardState(BYTE* keyState);

inline const char* const IDC_ARROW = reinterpret_cast<const char*>(static_cast<uintptr_t>(32512));
inline const char* const IDC_IBEAM = reinterpret_cast<const char*>(static_cast<uintptr_t>(32513));
inline const char* const IDC_WAIT = reinterpret_cast<const char*>(static_cast<uintptr_t>(32514));
inline const char* const IDC_CROSS = reinterpret_cast<const char*>(static_cast<uintptr_t>(32515));
inline const char* const IDC_SIZEALL = reinterpret_cast<const char*>(static_cast<uintptr_t>(32646));
inline const char* const IDC_SIZENWSE = reinterpret_cast<const char*>(static_cast<uintptr_t>(32642));
inline const char* const IDC_SIZENESW = reinterpret_cast<const char*>(static_cast<uintptr_t>(32643));
inline const char* const IDC_SIZEWE = reinterpret_cast<const char*>(static_cast<uintptr_t>(32644));
inline const char* const IDC_SIZENS = reinterpret_cast<const char*>(static_cast<uintptr_t>(32645));
inline const char* const IDC_NO = reinterpret_cast<const char*>(static_cast<uintptr_t>(32648));
inline const char* const IDC_HAND = reinterpret_cast<const char*>(static_cast<uintptr_t>(32649));

// Standard cursors only (module null); the same handle for the same id.
HCURSOR LoadCursorA(HINSTANCE module, const char* name);
// A monochrome cursor from AND and XOR masks (1 bit a pixel, rows of (width + 15) / 16 * 2 bytes).
HCURSOR CreateCursor(HINSTANCE module, int hotX, int hotY, int width, int height, const void* andMask,
                     const void* xorMask);
BOOL DestroyCursor(HCURSOR cursor);
// Process-wide current cursor; returns the previous one.
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();
int ShowCursor(BOOL show);
BOOL GetCursorPos(POINT* point);
BOOL SetCursorPos(int x, int y);

}  // namespace os
