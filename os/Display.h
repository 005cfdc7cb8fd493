// The presentation back end under the window manager. Headless (none installed) keeps windows in memory
// only; a real back end shows top-level windows, presents their surfaces and feeds native input to the
// layer through os/DisplayInput.h.
#pragma once

#include "os/OsTypes.h"

namespace os {

class DisplayBackend {
public:
    virtual ~DisplayBackend() = default;
    virtual const char* Name() const = 0;
    // Called by PeekMessageA before it looks at the queue: turn pending native events into input.
    virtual void PumpEvents() {}
    // Waits up to the time for native input and turns what came into input; false when the back end
    // cannot wait on its display (the caller sleeps instead).
    virtual bool WaitForEvents(DWORD /*milliseconds*/) { return false; }
    // Top-level windows only.
    virtual void WindowCreated(HWND) {}
    virtual void WindowDestroyed(HWND) {}
    virtual void WindowVisibilityChanged(HWND, bool /*visible*/) {}
    virtual void WindowGeometryChanged(HWND) {}
    virtual void WindowTitleChanged(HWND) {}
    virtual void WindowRaised(HWND) {}
    // SetWindowPos made the window topmost or took that away.
    virtual void WindowTopmostChanged(HWND, bool /*topmost*/) {}
    // The rectangle (client coordinates) of the window's surface changed and should reach the screen.
    virtual void Present(HWND, const RECT& /*dirty*/) {}
    virtual void CursorChanged(HCURSOR) {}
    virtual void CursorVisibilityChanged(bool) {}
    // Screen and work area; false keeps the headless 1280 x 1024.
    virtual bool GetScreenRect(RECT&) { return false; }
    virtual bool GetWorkArea(RECT&) { return false; }
};

// The back end in use, or null for headless. The layer does not own it.
DisplayBackend* GetDisplayBackend();
void SetDisplayBackend(DisplayBackend* backend);

}  // namespace os
