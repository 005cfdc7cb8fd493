// Input as a display delivers it: display back ends and test hooks call these, and the layer turns them
// into Win32 messages in Windows' order (routing to the capture window or the window under the
// pointer, click activation, double clicks on CS_DBLCLKS windows, key data, drop handles).
#pragma once

#include <string>
#include <vector>

#include "os/OsTypes.h"

namespace os::input {

enum class Button { Left, Right, Middle };

// (x, y) are client coordinates of the top-level window `top`.
void MouseMove(HWND top, int x, int y);
void MouseButton(HWND top, int x, int y, Button button, bool down);
// Delta in Win32 units (120 per notch), positive away from the user.
void MouseWheel(HWND top, int x, int y, int delta);
// A key went down or up: WM_KEYDOWN/UP (WM_SYSKEYDOWN/UP with Alt or F10) to the focus window.
void Key(int virtualKey, bool down, bool extended = false);
// A character beyond what TranslateMessage makes from keys (text input): WM_CHAR to the focus window.
void Character(unsigned char c);
// The user asked to close the window (WM_CLOSE).
void CloseRequest(HWND top);
// The display moved the focus to the window (null: to another program).
void FocusChanged(HWND top);
// The display changed the window's size or position.
void Resized(HWND top, int width, int height);
void Moved(HWND top, int x, int y);
// The surface must be shown again (after an expose): presents the whole surface.
void Exposed(HWND top);
// Files (internal paths) dropped at (x, y): WM_DROPFILES to the accepting window under the point.
void DropFiles(HWND top, int x, int y, const std::vector<std::string>& internalPaths);
// Forgets pressed buttons and the pending double click (tests).
void ResetState();

}  // namespace os::input

namespace os::cursors {
// What a cursor handle stands for: a standard id, or a mask cursor with its bits.
bool Describe(HCURSOR cursor, uintptr_t& standardId, int& hotX, int& hotY, int& width, int& height,
              std::vector<uint8_t>& andMask, std::vector<uint8_t>& xorMask);
}  // namespace os::cursors
