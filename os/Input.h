// Keyboard state, key names and cursors.
#pragma once

#include "os/OsTypes.h"
#include "os/WindowMessages.h"

namespace os {

// High bit set while the key is down, low bit toggled at each press.
SHORT GetKeyState(int virtualKey);
SHORT GetAsyncKeyState(int virtualKey);
// The name of a key from the key data of WM_KEYDOWN (scan code bits 16-23, extended bit 24). The scan
// code used here is the layer's own: the virtual key in bits 16-23, so names come from the key alone.
int GetKeyNameTextA(LPARAM keyData, char* buffer, int size);
// The character a key gives with the given modifiers (US layout), or 0.
char CharacterForKey(int virtualKey, bool shift, bool control);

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
