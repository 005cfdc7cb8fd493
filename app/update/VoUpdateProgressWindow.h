// The update's progress bar: a small top-most pop-up of no owner, "Download Progress", at (200, 7),
// 300 by 13 pixels, counting 0 to 100 in steps of 1. The update thread only asks for it (show, step,
// hide); this side runs on the UI thread, where those requests are served.
#pragma once

#include <cstdint>

#include "app/update/VoHTTPUpdater.h"
#include "os/OsTypes.h"

class VoUpdateProgressWindow {
public:
    VoUpdateProgressWindow() = default;
    ~VoUpdateProgressWindow();
    VoUpdateProgressWindow(const VoUpdateProgressWindow&) = delete;
    VoUpdateProgressWindow& operator=(const VoUpdateProgressWindow&) = delete;

    // Shows the bar at 0 (a second show starts it over).
    void Show();
    // One step, never past the end; nothing when not shown.
    void Step();
    void Hide();

    os::HWND Window() const { return window_; }
    int32_t Position() const { return position_; }

    // A request of the update thread (0 show, 1 step, 2 hide) for this window.
    void Serve(int32_t event);

private:
    static os::LRESULT Procedure(os::HWND window, os::UINT message, os::WPARAM wParam, os::LPARAM lParam);
    void Paint();

    os::HWND window_ = nullptr;
    int32_t position_ = 0;
};

// A progress hook that draws the requests into one such window, owned by the hook.
VoUpdateProgressHook UpdateProgressWindowHook();
