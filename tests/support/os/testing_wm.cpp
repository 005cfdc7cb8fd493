/*
 * Lets tests inject keys, pump messages, read back pixels and return the shared window manager to
 * a blank state. Functions that read the manager's records take its lock themselves and return
 * copies, so callers hold no references into shared state. Message dispatch and window destruction
 * run outside the locks taken here.
 */
#include "os/testing_wm.h"

#include "os/Clipboard.h"
#include "os/Gdi.h"
#include "os/GdiObjects.h"
#include "os/KeyState.h"
#include "os/Window.h"
#include "os/WindowManager.h"

namespace os::testing {

void TypeKey(int vk, bool shift) {
    if (shift) input::Key(VK_SHIFT, true);
    input::Key(vk, true);
    input::Key(vk, false);
    if (shift) input::Key(VK_SHIFT, false);
}

std::vector<MSG> QueuedMessages() {
    auto lock = wm::Locked();
    auto& q = wm::Get().queues[std::this_thread::get_id()];
    return std::vector<MSG>(q.begin(), q.end());
}

// A result of 100000 means the bound was reached and messages may remain.
int PumpMessages() {
    int n = 0;
    MSG msg;
    // Bounded: a window that never validates would repaint forever.
    while (n < 100000 && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
        ++n;
    }
    return n;
}

std::vector<uint32_t> CaptureWindow(HWND window, int& width, int& height) {
    auto lock = wm::Locked();
    wm::WindowRecord* w = wm::TopLevelOf(wm::Find(window));
    width = height = 0;
    if (!w) return {};
    width = w->surfaceWidth;
    height = w->surfaceHeight;
    return w->surface;
}

// Coordinates are relative to the given window: with an offset of (10, 20), point (3, 4) reads
// surface pixel (13, 24). An unknown window or a point outside the surface gives 0xFFFFFFFF, which
// RGB cannot produce.
COLORREF SurfacePixel(HWND window, int x, int y) {
    auto lock = wm::Locked();
    wm::WindowRecord* w = wm::Find(window);
    if (!w) return 0xFFFFFFFF;
    wm::WindowRecord* top = wm::TopLevelOf(w);
    POINT o = wm::OffsetInTopLevel(w);
    int sx = x + o.x, sy = y + o.y;
    if (sx < 0 || sy < 0 || sx >= top->surfaceWidth || sy >= top->surfaceHeight) return 0xFFFFFFFF;
    uint32_t p = top->surface[static_cast<size_t>(sy) * top->surfaceWidth + sx];
    // The surface keeps red in bits 16 to 23 but COLORREF keeps it lowest, so 0x112233 becomes
    // 0x332211.
    return RGB(static_cast<BYTE>(p >> 16), static_cast<BYTE>(p >> 8), static_cast<BYTE>(p));
}

size_t LiveDeviceContexts() {
    return gdi::LiveDeviceContexts();
}

std::vector<std::pair<HWND, bool>> TopmostRequests() {
    auto lock = wm::Locked();
    return wm::Get().topmostRequests;
}

void ClearTopmostRequests() {
    auto lock = wm::Locked();
    wm::Get().topmostRequests.clear();
}

void ResetWindowManager() {
    std::vector<HWND> tops;
    {
        auto lock = wm::Locked();
        tops = wm::Get().topLevel;
        // Objects behind test windows may already be gone: detach every procedure first.
        for (auto& [h, w] : wm::Get().windows)
            w->proc = &DefWindowProcA;
    }
    // Walks the copied handles, so changes to topLevel during destruction cannot disturb the loop.
    for (HWND h : tops)
        DestroyWindow(h);
    auto lock = wm::Locked();
    wm::Manager& m = wm::Get();
    // Cleared after the destruction, so messages it queued go too.
    m.queues.clear();
    m.active = m.focus = m.capture = nullptr;
    m.topmostRequests.clear();
    keys::Reset();
    lock.unlock();
    input::ResetState();
    ResetClipboard();
}

}  // namespace os::testing
