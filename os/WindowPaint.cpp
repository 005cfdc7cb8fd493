// The update region of a window and its painting: the invalid area kept as one bounding box, the
// erase it asks for, and the paint that takes both.
#include "os/Window.h"

#include "os/Gdi.h"
#include "os/LatencyTrace.h"
#include "os/MessageQueue.h"
#include "os/WindowManager.h"

namespace os {

using wm::AddUpdate;
using wm::Find;
using wm::Locked;
using wm::WindowRecord;

namespace wm {

void AddUpdate(WindowRecord* w, const RECT& r, bool erase) {
    RECT client{0, 0, w->width, w->height};
    RECT clipped;
    if (!IntersectRect(&clipped, &r, &client)) return;
    trace::Mark("invalidate", clipped.left, clipped.top, clipped.right, clipped.bottom);
    if (w->hasUpdate)
        UnionRect(&w->update, &w->update, &clipped);
    else
        w->update = clipped;
    w->hasUpdate = true;
    if (erase) w->erasePending = true;
}

void InvalidateAll(WindowRecord* w, bool erase) {
    AddUpdate(w, RECT{0, 0, w->width, w->height}, erase);
    for (HWND c : w->children)
        if (WindowRecord* cw = Find(c)) InvalidateAll(cw, erase);
}

}  // namespace wm

BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase) {
    auto lock = Locked();
    WindowRecord* w = Find(window);
    if (!w) return FALSE;
    if (rect)
        AddUpdate(w, *rect, erase != FALSE);
    else
        AddUpdate(w, RECT{0, 0, w->width, w->height}, erase != FALSE);
    return TRUE;
}

BOOL ValidateRect(HWND window, const RECT* rect) {
    auto lock = Locked();
    WindowRecord* w = Find(window);
    if (!w) return FALSE;
    if (!w->hasUpdate) return TRUE;
    // The update region is kept as its bounding box: a partial validation shrinks it only where the
    // validated rectangle covers a whole side.
    RECT u = w->update;
    if (!rect ||
        (rect->left <= u.left && rect->top <= u.top && rect->right >= u.right && rect->bottom >= u.bottom)) {
        w->hasUpdate = false;
        w->erasePending = false;
        w->update = RECT{};
        return TRUE;
    }
    if (rect->top <= u.top && rect->bottom >= u.bottom) {
        if (rect->left <= u.left && rect->right > u.left)
            u.left = rect->right;
        else if (rect->right >= u.right && rect->left < u.right)
            u.right = rect->left;
    } else if (rect->left <= u.left && rect->right >= u.right) {
        if (rect->top <= u.top && rect->bottom > u.top)
            u.top = rect->bottom;
        else if (rect->bottom >= u.bottom && rect->top < u.bottom)
            u.bottom = rect->top;
    }
    w->update = u;
    return TRUE;
}

BOOL GetUpdateRect(HWND window, RECT* rect, BOOL) {
    auto lock = Locked();
    WindowRecord* w = Find(window);
    if (!w || !w->hasUpdate) {
        if (rect) *rect = RECT{};
        return FALSE;
    }
    if (rect) *rect = w->update;
    return TRUE;
}

BOOL UpdateWindow(HWND window) {
    {
        auto lock = Locked();
        WindowRecord* w = Find(window);
        if (!w) return FALSE;
        if (!w->hasUpdate || !wm::IsShowing(w)) return TRUE;
    }
    SendMessageA(window, WM_PAINT, 0, 0);
    return TRUE;
}

HDC BeginPaint(HWND window, PAINTSTRUCT* paint) {
    if (!paint) return nullptr;
    RECT area;
    bool erase, had;
    {
        auto lock = Locked();
        WindowRecord* w = Find(window);
        if (!w) return nullptr;
        had = w->hasUpdate;
        area = had ? w->update : RECT{};
        erase = w->erasePending;
        w->hasUpdate = false;
        w->erasePending = false;
        w->update = RECT{};
    }
    trace::Mark("begin paint", area.left, area.top, area.right, area.bottom);
    HDC dc = GetDC(window);
    // Drawing is clipped to the invalid area; painting with nothing invalid (an immediate update) may
    // draw anywhere in the window.
    if (had) IntersectClipRect(dc, area.left, area.top, area.right, area.bottom);
    paint->hdc = dc;
    paint->rcPaint = area;
    paint->fErase = FALSE;
    if (erase)
        paint->fErase = SendMessageA(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) ? FALSE : TRUE;
    return dc;
}

BOOL EndPaint(HWND window, const PAINTSTRUCT* paint) {
    if (!paint || !paint->hdc) return FALSE;
    ReleaseDC(window, paint->hdc);
    return TRUE;
}

}  // namespace os
