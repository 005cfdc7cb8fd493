/*
 * Supplies the lookup, geometry and surface upkeep that the window manager rests on. One Manager
 * owns the window records, and each walk up the tree resolves parent handles again through Find.
 * Those walks yield screen positions and clips, while changed pixels go to a replaceable display
 * back end. Nothing here takes the lock, so callers hold it for the call and for as long as they
 * use a returned record.
 */
#include "os/WindowManager.h"

#include <algorithm>

#include "os/Display.h"

namespace os {

namespace {
DisplayBackend* g_backend = nullptr;
}

DisplayBackend* GetDisplayBackend() {
    return g_backend;
}
// The pointer is kept but not owned; null turns presenting off.
void SetDisplayBackend(DisplayBackend* backend) {
    g_backend = backend;
}

namespace wm {

Manager& Get() {
    static Manager manager;
    return manager;
}

WindowRecord* Find(HWND window) {
    Manager& m = Get();
    auto it = m.windows.find(reinterpret_cast<uintptr_t>(window));
    // A destroyed record can still sit in the map, so it is treated as absent.
    if (it == m.windows.end() || it->second->destroyed) return nullptr;
    return it->second.get();
}

WindowRecord* TopLevelOf(WindowRecord* w) {
    while (w && w->parent) {
        WindowRecord* p = Find(w->parent);
        if (!p) break;
        w = p;
    }
    return w;
}

POINT OffsetInTopLevel(const WindowRecord* w) {
    POINT p;
    // Stops before adding the top-level window's own position: a child at (10, 20) in a window at
    // (300, 200) gives (10, 20), while ScreenOrigin gives (310, 220).
    while (w && w->parent) {
        p.x += w->x;
        p.y += w->y;
        w = Find(w->parent);
    }
    return p;
}

POINT ScreenOrigin(const WindowRecord* w) {
    POINT p;
    while (w) {
        p.x += w->x;
        p.y += w->y;
        w = w->parent ? Find(w->parent) : nullptr;
    }
    return p;
}

bool IsShowing(const WindowRecord* w) {
    while (w) {
        if (!w->visible) return false;
        w = w->parent ? Find(w->parent) : nullptr;
    }
    return true;
}

RECT ClipInTopLevel(const WindowRecord* w) {
    RECT clip{0, 0, w->width, w->height};
    POINT off = OffsetInTopLevel(w);
    clip.left += off.x;
    clip.right += off.x;
    clip.top += off.y;
    clip.bottom += off.y;
    const WindowRecord* p = w->parent ? Find(w->parent) : nullptr;
    while (p) {
        POINT po = OffsetInTopLevel(p);
        RECT pr{po.x, po.y, po.x + p->width, po.y + p->height};
        IntersectRect(&clip, &clip, &pr);
        p = p->parent ? Find(p->parent) : nullptr;
    }
    return clip;
}

void ResizeSurface(WindowRecord* w) {
    int nw = std::max(0, w->width), nh = std::max(0, w->height);
    if (nw == w->surfaceWidth && nh == w->surfaceHeight) return;
    std::vector<uint32_t> next(static_cast<size_t>(nw) * static_cast<size_t>(nh), 0x00FFFFFFu);
    int cw = std::min(nw, w->surfaceWidth), ch = std::min(nh, w->surfaceHeight);
    // Copied row by row because the row length changes: going from 100 to 150 wide, row 2 moves
    // from offset 200 to 300.
    for (int y = 0; y < ch; ++y)
        std::copy_n(w->surface.begin() + static_cast<ptrdiff_t>(y) * w->surfaceWidth, cw,
                    next.begin() + static_cast<ptrdiff_t>(y) * nw);
    w->surface.swap(next);
    w->surfaceWidth = nw;
    w->surfaceHeight = nh;
}

void PresentRect(WindowRecord* top, const RECT& surfaceRect) {
    if (g_backend && top && !top->parent) g_backend->Present(top->handle, surfaceRect);
}

}  // namespace wm
}  // namespace os
