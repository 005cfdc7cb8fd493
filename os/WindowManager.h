// Internal state of the window manager, shared by the window, queue, GDI, input and display files of the
// OS layer. Not for use above os/.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "os/MessageQueue.h"
#include "os/Window.h"

namespace os::wm {

struct Timer {
    UINT elapse = 0;
    uint64_t due = 0;
    TIMERPROC proc = nullptr;
};

struct WindowRecord {
    HWND handle = nullptr;
    std::string className;
    UINT classStyle = 0;
    WNDPROC proc = nullptr;
    LONG_PTR userData = 0;
    std::string title;
    DWORD style = 0;
    DWORD exStyle = 0;
    HWND parent = nullptr;
    std::vector<HWND> children;  // front to back
    // Top-level: screen position; child: position in the parent's client area.
    int x = 0, y = 0, width = 0, height = 0;
    bool visible = false;
    bool enabled = true;
    bool minimized = false;
    std::thread::id thread;
    bool hasUpdate = false;
    RECT update;
    bool erasePending = false;
    // Top-level windows own the pixels of their whole client area (children draw into it): 32-bit
    // B, G, R, X, rows top-down.
    std::vector<uint32_t> surface;
    int surfaceWidth = 0, surfaceHeight = 0;
    std::map<uintptr_t, Timer> timers;
    bool destroyed = false;
};

struct ClassRecord {
    UINT style = 0;
    WNDPROC proc = nullptr;
    HICON icon = nullptr;
    HCURSOR cursor = nullptr;
    HBRUSH background = nullptr;
};

struct Manager {
    std::recursive_mutex mutex;
    std::map<uintptr_t, std::unique_ptr<WindowRecord>> windows;
    std::vector<HWND> topLevel;  // z-order, front first
    std::map<std::string, ClassRecord> classes;
    std::map<std::thread::id, std::deque<MSG>> queues;
    uintptr_t nextHandle = 0x1000;
    HWND active = nullptr;
    HWND focus = nullptr;
    HWND capture = nullptr;
    HWND lastPainted = nullptr;
    DWORD lastMessageTime = 0;
    // SetWindowPos calls that made a window topmost or not (os::testing reads them).
    std::vector<std::pair<HWND, bool>> topmostRequests;
};

Manager& Get();
using Lock = std::unique_lock<std::recursive_mutex>;
inline Lock Locked() {
    return Lock(Get().mutex);
}

// Null for a handle that is not a live window. Call with the lock held.
WindowRecord* Find(HWND window);
// The top-level ancestor (the window itself when it has no parent).
WindowRecord* TopLevelOf(WindowRecord* w);
// Offset of the window's client origin within its top-level window's surface.
POINT OffsetInTopLevel(const WindowRecord* w);
// Screen position of the window's client origin.
POINT ScreenOrigin(const WindowRecord* w);
// Whether the window and all its ancestors are visible.
bool IsShowing(const WindowRecord* w);
// Clip of the window within its top-level surface (intersection with every ancestor), in surface
// coordinates.
RECT ClipInTopLevel(const WindowRecord* w);
// Resizes a top-level window's surface, keeping the pixels that still fit.
void ResizeSurface(WindowRecord* w);
// Tells the back end that part of a top-level surface changed.
void PresentRect(WindowRecord* top, const RECT& surfaceRect);
void Post(WindowRecord* w, UINT message, WPARAM wParam, LPARAM lParam);
// Makes the top-level window active (null: none of ours), sending WM_ACTIVATE to the old and the new,
// each naming the other. Call without the lock.
void Activate(HWND top, WORD how);
// The deepest visible child of w under a point in w's client coordinates (w itself when none).
HWND ChildAt(WindowRecord* w, POINT clientPoint);
// Adds r, clipped to the client area, to the window's update box (with an erase when asked); the second
// form adds the whole window and every descendant. Call with the lock held.
void AddUpdate(WindowRecord* w, const RECT& r, bool erase);
void InvalidateAll(WindowRecord* w, bool erase);

}  // namespace os::wm
