// Test hooks of the window manager: input as a display would deliver it, the tick clock, and views of
// windows, queues and surfaces.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "os/DisplayInput.h"
#include "os/MessageQueue.h"
#include "os/OsTypes.h"

namespace os::testing {

// The tick clock: frozen, it moves only by AdvanceTickCount.
void FreezeTickCount(bool frozen);
void AdvanceTickCount(DWORD milliseconds);

// Input: see os/DisplayInput.h. A click is a press and a release at the same point.
inline void Click(HWND top, int x, int y) {
    input::MouseButton(top, x, y, input::Button::Left, true);
    input::MouseButton(top, x, y, input::Button::Left, false);
}
// A key press and release (with Shift held around it when asked).
void TypeKey(int virtualKey, bool shift = false);

// The posted messages waiting in the calling thread's queue, oldest first (WM_PAINT and WM_TIMER are
// made on demand and not listed).
std::vector<MSG> QueuedMessages();
// Takes every message of the calling thread's queue, as PeekMessageA would, translating and
// dispatching each; returns how many were dispatched (including WM_PAINT).
int PumpMessages();

// A copy of a top-level window's surface (B, G, R, X per pixel, rows top-down), width and height.
std::vector<uint32_t> CaptureWindow(HWND window, int& width, int& height);
// One pixel of a window's surface as COLORREF (children read from their top-level surface), or
// 0xFFFFFFFF outside it.
COLORREF SurfacePixel(HWND window, int x, int y);

// The SetWindowPos calls with HWND_TOPMOST (true) or HWND_NOTOPMOST (false), oldest first.
std::vector<std::pair<HWND, bool>> TopmostRequests();
void ClearTopmostRequests();

// Device contexts obtained and not yet released.
size_t LiveDeviceContexts();

// Destroys every window, empties every queue and resets key, capture, clipboard and click state, for
// tests that need a clean manager. Handles are still never reused.
void ResetWindowManager();
void ResetClipboard();

}  // namespace os::testing
