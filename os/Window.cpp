/*
 * Keeps a Win32-style window tree in the records of wm::Get() and implements creation,
 * destruction, stacking, activation, focus, capture, geometry and hit testing over it. Calls
 * resolve a handle with Find under Locked(), change the record, let the lock go and then send the
 * messages that follow from the change. A handler may destroy or alter windows, so code that goes
 * on after a message looks the handle up again instead of keeping a record pointer. Sibling lists
 * run front to back, and a child's position is relative to its parent. Top-level windows have a
 * surface of their own and are reported to the display backend when one is present.
 */
#include "os/Window.h"

#include <algorithm>
#include <cstring>

#include "os/Display.h"
#include "os/Gdi.h"
#include "os/MessageQueue.h"
#include "os/WindowManager.h"

namespace os {

using wm::Find;
using wm::Locked;
using wm::AddUpdate;
using wm::InvalidateAll;
using wm::WindowRecord;

namespace {

// The desktop window: a fixed handle outside the range of real windows.
HWND DesktopHandle() {
    return reinterpret_cast<HWND>(static_cast<uintptr_t>(0x10));
}

// The screen when there is no display backend, and the value a backend's answer is written over
// when there is one.
RECT HeadlessScreen() {
    return RECT{0, 0, 1280, 1024};
}

RECT ScreenRect() {
    RECT r = HeadlessScreen();
    if (DisplayBackend* b = GetDisplayBackend()) b->GetScreenRect(r);
    return r;
}

// Hands out the live list, not a copy, so callers hold the lock while they edit it. The choice
// follows w->parent as it is now, so a window must be taken out of its old list before its parent
// changes.
std::vector<HWND>& SiblingList(WindowRecord* w) {
    if (w->parent)
        if (WindowRecord* p = Find(w->parent)) return p->children;
    return wm::Get().topLevel;
}

// Moves the window to the front of its siblings; topmost windows stay above the others.
void RaiseInList(WindowRecord* w) {
    std::vector<HWND>& list = SiblingList(w);
    list.erase(std::remove(list.begin(), list.end(), w->handle), list.end());
    auto pos = list.begin();
    // A topmost window goes to the very front; another one goes behind the leading run of topmost
    // windows. With T topmost, raising B in [T, A, B] gives [T, B, A].
    if (!(w->exStyle & WS_EX_TOPMOST))
        while (pos != list.end()) {
            WindowRecord* s = Find(*pos);
            if (!s || !(s->exStyle & WS_EX_TOPMOST)) break;
            ++pos;
        }
    list.insert(pos, w->handle);
}

HWND TopLevelHandle(HWND window) {
    auto lock = Locked();
    WindowRecord* w = wm::TopLevelOf(Find(window));
    return w ? w->handle : nullptr;
}

// Sends WM_ACTIVATE to the new and the old active window, each naming the other.
void ChangeActive(HWND next, WORD how) {
    HWND old;
    {
        auto lock = Locked();
        wm::Manager& m = wm::Get();
        // A null next is allowed and leaves no window active or focused; a handle that is no
        // window changes nothing.
        if (next && !Find(next)) return;
        // Activating the active window again sends no messages and leaves the focus on whatever
        // child has it.
        if (m.active == next) return;
        old = m.active;
        m.active = next;
        // Focus lands on the top-level window itself. SetFocus relies on this order: it activates
        // first and then puts the focus on the child it was asked for.
        m.focus = next;
        if (WindowRecord* w = Find(next)) {
            RaiseInList(w);
            if (DisplayBackend* b = GetDisplayBackend()) b->WindowRaised(next);
        }
    }
    // The window gaining activation hears of it first: its handler lets the losing window note which
    // of its sub-panes had the command target before the other window's activation moves the target.
    if (next && IsWindow(next)) SendMessageA(next, WM_ACTIVATE, how, reinterpret_cast<LPARAM>(old));
    // Checked again because the handler that just ran may have destroyed the old window.
    if (old && IsWindow(old)) SendMessageA(old, WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(next));
}

// The first visible top-level window other than the given one, front to back.
HWND NextActivatable(HWND except) {
    auto lock = Locked();
    for (HWND h : wm::Get().topLevel) {
        if (h == except) continue;
        WindowRecord* w = Find(h);
        // Hidden and disabled windows are passed over. When none qualifies, the null result makes
        // ChangeActive clear the activation.
        if (w && w->visible && w->enabled) return h;
    }
    return nullptr;
}

// Destroys a window and everything below it. WM_DESTROY reaches a parent before its children and
// WM_NCDESTROY after them, so a parent can still use its children in the first and finds them gone
// in the second.
void DestroyTree(HWND window) {
    std::vector<HWND> children;
    {
        auto lock = Locked();
        WindowRecord* w = Find(window);
        if (!w) return;
        // A copy, because each child takes itself out of w->children as it is destroyed.
        children = w->children;
    }
    SendMessageA(window, WM_DESTROY, 0, 0);
    for (HWND c : children)
        DestroyTree(c);
    SendMessageA(window, WM_NCDESTROY, 0, 0);
    auto lock = Locked();
    wm::Manager& m = wm::Get();
    // Looked up afresh, since the handlers ran without the lock and may already have destroyed
    // this window.
    WindowRecord* w = Find(window);
    if (!w) return;
    if (!w->parent)
        if (DisplayBackend* b = GetDisplayBackend()) b->WindowDestroyed(window);
    std::vector<HWND>& list = SiblingList(w);
    list.erase(std::remove(list.begin(), list.end(), window), list.end());
    // No handle to the dead window may stay behind as focus, capture or active window.
    if (m.focus == window) m.focus = nullptr;
    if (m.capture == window) m.capture = nullptr;
    if (m.active == window) m.active = nullptr;
    // The record is marked, not erased from the table here, so a record pointer still held further
    // up the call stack is not freed by this step.
    w->destroyed = true;
    w->surface.clear();
    // clear() alone would keep the pixel buffer's capacity for as long as the record stays.
    w->surface.shrink_to_fit();
    w->timers.clear();
}

// Shared by both registration calls. Fails with 0 on an empty name or one already registered; a
// class without a procedure gets DefWindowProcA, so window creation can copy the procedure
// unchecked.
ATOM Register(const char* name, UINT style, WNDPROC proc, HICON icon, HCURSOR cursor, HBRUSH background) {
    if (!name || !*name) return 0;
    auto lock = Locked();
    auto& classes = wm::Get().classes;
    if (classes.count(name)) return 0;
    classes[name] = wm::ClassRecord{style, proc ? proc : DefWindowProcA, icon, cursor, background};
    // The first class registered yields 0xC001. The number tells the caller that registration
    // worked; windows find their class by name.
    return static_cast<ATOM>(0xC000 + classes.size());
}

// Reads the geometry once under the lock and sends afterwards, so WM_SIZE carries the size from
// before the WM_MOVE handler ran, even if that handler resized the window.
void SendSizeAndMove(HWND window, bool moved, bool sized) {
    int x = 0, y = 0, w = 0, h = 0;
    {
        auto lock = Locked();
        WindowRecord* r = Find(window);
        if (!r) return;
        x = r->x;
        y = r->y;
        w = r->width;
        h = r->height;
    }
    if (moved) SendMessageA(window, WM_MOVE, 0, MAKELPARAM(x, y));
    if (sized) SendMessageA(window, WM_SIZE, SIZE_RESTORED, MAKELPARAM(w, h));
}

}  // namespace

ATOM RegisterClassA(const WNDCLASSA* wc) {
    if (!wc) return 0;
    return Register(wc->lpszClassName, wc->style, wc->lpfnWndProc, wc->hIcon, wc->hCursor, wc->hbrBackground);
}

ATOM RegisterClassExA(const WNDCLASSEXA* wc) {
    if (!wc) return 0;
    return Register(wc->lpszClassName, wc->style, wc->lpfnWndProc, wc->hIcon, wc->hCursor, wc->hbrBackground);
}

BOOL UnregisterClassA(const char* className, HINSTANCE) {
    if (!className) return FALSE;
    auto lock = Locked();
    // Existing windows keep the style and procedure copied at creation, but the background brush
    // is looked up by class name at each default erase, so they lose that.
    return wm::Get().classes.erase(className) ? TRUE : FALSE;
}

HWND CreateWindowExA(DWORD exStyle, const char* className, const char* title, DWORD style, int x, int y,
                     int width, int height, HWND parent, HMENU, HINSTANCE, void*) {
    HWND handle;
    {
        auto lock = Locked();
        wm::Manager& m = wm::Get();
        if (!className) return nullptr;
        auto cls = m.classes.find(className);
        if (cls == m.classes.end()) return nullptr;
        WindowRecord* p = nullptr;
        // The desktop as parent means the same as none: the window becomes top-level.
        if (parent && parent != DesktopHandle()) {
            p = Find(parent);
            if (!p) return nullptr;
        }
        // CW_USEDEFAULT in x alone decides for both coordinates, whatever y holds, and width
        // decides for height in the same way.
        if (x == CW_USEDEFAULT) x = y = 0;
        if (width == CW_USEDEFAULT) width = height = 0;
        auto rec = std::make_unique<WindowRecord>();
        handle = reinterpret_cast<HWND>(m.nextHandle);
        // The counter moves on with each window, so the handle of a destroyed one is not handed
        // out again here.
        m.nextHandle += 0x10;
        rec->handle = handle;
        rec->className = className;
        rec->classStyle = cls->second.style;
        rec->proc = cls->second.proc;
        rec->title = title ? title : "";
        // Visibility lives in the record's visible flag alone. The style bit is stripped here and
        // put back by GetWindowLongA, so the two cannot disagree.
        rec->style = style & ~WS_VISIBLE;
        rec->exStyle = exStyle;
        rec->parent = p ? parent : nullptr;
        rec->x = x;
        rec->y = y;
        rec->width = std::max(0, width);
        rec->height = std::max(0, height);
        rec->enabled = !(style & WS_DISABLED);
        rec->thread = std::this_thread::get_id();
        // Taken before the move below empties rec; the table owns the record from then on.
        WindowRecord* w = rec.get();
        m.windows[reinterpret_cast<uintptr_t>(handle)] = std::move(rec);
        if (p) {
            // A new child starts in front of its siblings, as RaiseInList does for a top-level
            // window without the topmost style.
            p->children.insert(p->children.begin(), handle);
        } else {
            RaiseInList(w);
            wm::ResizeSurface(w);
            // The backend is told last, when the record is in the table and its surface has been
            // sized.
            if (DisplayBackend* b = GetDisplayBackend()) b->WindowCreated(handle);
        }
    }
    SendMessageA(handle, WM_CREATE, 0, 0);
    // The WM_CREATE handler may have destroyed the window; its return value is not looked at.
    if (!IsWindow(handle)) return nullptr;
    // Shown after WM_CREATE, so the handler sets up a window that is not yet visible, and
    // ShowWindow brings the invalidation and activation with it.
    if (style & WS_VISIBLE) ShowWindow(handle, SW_SHOW);
    return handle;
}

BOOL DestroyWindow(HWND window) {
    {
        auto lock = Locked();
        if (!Find(window)) return FALSE;
    }
    bool wasActive = GetActiveWindow() == window;
    // Activation moves on while the window still exists, so it can still receive its WM_ACTIVATE
    // with WA_INACTIVE.
    if (wasActive) ChangeActive(NextActivatable(window), WA_ACTIVE);
    DestroyTree(window);
    return TRUE;
}

BOOL IsWindow(HWND window) {
    auto lock = Locked();
    return Find(window) ? TRUE : FALSE;
}

// Returns the previous value. A 0 is ambiguous: it may be the old value, a handle that is no
// window or an unsupported index.
LONG_PTR SetWindowLongA(HWND window, int index, LONG_PTR value) {
    auto lock = Locked();
    WindowRecord* w = Find(window);
    if (!w) return 0;
    LONG_PTR old = 0;
    switch (index) {
        case GWL_USERDATA:
            old = w->userData;
            w->userData = value;
            break;
        case GWL_WNDPROC:
            old = reinterpret_cast<LONG_PTR>(w->proc);
            // A null procedure is ignored, yet the current one is still returned.
            if (value) w->proc = reinterpret_cast<WNDPROC>(value);
            break;
        case GWL_STYLE:
            old = static_cast<LONG_PTR>(w->style);
            // WS_VISIBLE is dropped from the new style, so showing and hiding goes through
            // ShowWindow, which also invalidates and tells the backend.
            w->style = static_cast<DWORD>(value) & ~WS_VISIBLE;
            break;
        case GWL_EXSTYLE:
            old = static_cast<LONG_PTR>(w->exStyle);
            // Stores the bits and nothing more: a changed WS_EX_TOPMOST neither moves the window
            // now nor reaches the backend, and counts for stacking from the next raise on.
            w->exStyle = static_cast<DWORD>(value);
            break;
        default:
            return 0;
    }
    return old;
}

LONG_PTR GetWindowLongA(HWND window, int index) {
    auto lock = Locked();
    WindowRecord* w = Find(window);
    if (!w) return 0;
    switch (index) {
        case GWL_USERDATA:
            return w->userData;
        case GWL_WNDPROC:
            return reinterpret_cast<LONG_PTR>(w->proc);
        case GWL_STYLE:
            return static_cast<LONG_PTR>(w->style | (w->visible ? WS_VISIBLE : 0u));
        case GWL_EXSTYLE:
            return static_cast<LONG_PTR>(w->exStyle);
        default:
            return 0;
    }
}

LONG_PTR SetWindowLongPtrA(HWND window, int index, LONG_PTR value) {
    return SetWindowLongA(window, index, value);
}
LONG_PTR GetWindowLongPtrA(HWND window, int index) {
    return GetWindowLongA(window, index);
}

LRESULT DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_PAINT: {
            // Runs the begin and end pair even with nothing to draw: by Win32 convention that
            // validates the update region, without which the paint request would keep coming back.
            PAINTSTRUCT ps;
            BeginPaint(window, &ps);
            EndPaint(window, &ps);
            return 0;
        }
        case WM_ERASEBKGND: {
            HBRUSH brush = nullptr;
            {
                auto lock = Locked();
                WindowRecord* w = Find(window);
                if (!w) return 0;
                auto cls = wm::Get().classes.find(w->className);
                if (cls != wm::Get().classes.end()) brush = cls->second.background;
            }
            // 0 tells the sender that the background was not erased; 1 below says that it was.
            if (!brush) return 0;
            RECT r;
            GetClientRect(window, &r);
            FillRect(reinterpret_cast<HDC>(wParam), &r, brush);
            return 1;
        }
        case WM_CLOSE:
            DestroyWindow(window);
            return 0;
        case WM_SYSCOMMAND:
            // The low four bits of a system command are reserved in Win32, so 0xF063 still counts
            // as SC_CLOSE (0xF060). Going through WM_CLOSE lets the window's own procedure
            // decline.
            if ((wParam & 0xFFF0) == SC_CLOSE) SendMessageA(window, WM_CLOSE, 0, 0);
            return 0;
        default:
            return 0;
    }
}

LRESULT DefMDIChildProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(window, message, wParam, lParam);
}

LRESULT CallWindowProcA(WNDPROC proc, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return proc ? proc(window, message, wParam, lParam) : 0;
}

int GetWindowTextA(HWND window, char* buffer, int size) {
    if (!buffer || size <= 0) return 0;
    auto lock = Locked();
    WindowRecord* w = Find(window);
    if (!w) {
        buffer[0] = 0;
        return 0;
    }
    // The size includes the terminator: "Report" with a size of 4 yields "Rep" and returns 3.
    int n = static_cast<int>(std::min<size_t>(w->title.size(), static_cast<size_t>(size - 1)));
    std::memcpy(buffer, w->title.data(), static_cast<size_t>(n));
    buffer[n] = 0;
    return n;
}

BOOL SetWindowTextA(HWND window, const char* text) {
    {
        auto lock = Locked();
        WindowRecord* w = Find(window);
        if (!w) return FALSE;
        w->title = text ? text : "";
        if (!w->parent)
            if (DisplayBackend* b = GetDisplayBackend()) b->WindowTitleChanged(window);
    }
    return TRUE;
}

int GetClassNameA(HWND window, char* buffer, int size) {
    if (!buffer || size <= 0) return 0;
    auto lock = Locked();
    WindowRecord* w = Find(window);
    // Unlike GetWindowTextA, an unknown window leaves the buffer untouched, so callers must check
    // for 0 before reading it.
    if (!w) return 0;
    int n = static_cast<int>(std::min<size_t>(w->className.size(), static_cast<size_t>(size - 1)));
    std::memcpy(buffer, w->className.data(), static_cast<size_t>(n));
    buffer[n] = 0;
    return n;
}

// Updates the record under the lock and notes in flags which messages are due, then sends them
// unlocked. Returns whether the window was visible before, not whether the call worked.
BOOL ShowWindow(HWND window, int command) {
    bool wasVisible, activate = false, deactivate = false, sizeMessage = false;
    HWND top = nullptr;
    {
        auto lock = Locked();
        WindowRecord* w = Find(window);
        if (!w) return FALSE;
        wasVisible = w->visible;
        bool topLevel = !w->parent;
        top = w->handle;
        switch (command) {
            case SW_HIDE:
                w->visible = false;
                deactivate = topLevel && wm::Get().active == window;
                // A hidden window must not go on receiving the captured mouse.
                if (wm::Get().capture == window) wm::Get().capture = nullptr;
                break;
            case SW_MINIMIZE:
            case SW_SHOWMINIMIZED:
                w->visible = true;
                // WM_SIZE is due just when the state flips; minimizing a minimized window sends
                // none.
                sizeMessage = !w->minimized;
                w->minimized = true;
                break;
            // Shows without activating, and leaves a minimized window minimized.
            case SW_SHOWNOACTIVATE:
            case SW_SHOWNA:
                w->visible = true;
                break;
            // Any command not named above, SW_SHOW included, also restores a minimized window and
            // activates a top-level one.
            default:
                w->visible = true;
                sizeMessage = w->minimized;
                w->minimized = false;
                activate = topLevel;
                break;
        }
        if (w->visible && !wasVisible) InvalidateAll(w, true);
        if (w->visible != wasVisible && topLevel)
            if (DisplayBackend* b = GetDisplayBackend()) b->WindowVisibilityChanged(window, w->visible);
    }
    if (sizeMessage) {
        bool minimized = IsIconic(window);
        RECT r;
        GetClientRect(window, &r);
        // Minimized reports a size of 0 by 0, though the record keeps its real width and height
        // for the restore.
        SendMessageA(window, WM_SIZE, minimized ? SIZE_MINIMIZED : SIZE_RESTORED,
                     minimized ? 0 : MAKELPARAM(r.right, r.bottom));
    }
    // The window is already marked hidden and is also excluded by name, so activation goes to
    // another window or to none.
    if (deactivate) ChangeActive(NextActivatable(window), WA_ACTIVE);
    if (activate) ChangeActive(top, WA_ACTIVE);
    return wasVisible ? TRUE : FALSE;
}

BOOL IsWindowVisible(HWND window) {
    auto lock = Locked();
    WindowRecord* w = Find(window);
    return w && wm::IsShowing(w) ? TRUE : FALSE;
}

// Returns whether the window was disabled before the call, so a caller can put the earlier state
// back.
BOOL EnableWindow(HWND window, BOOL enable) {
    bool wasDisabled;
    {
        auto lock = Locked();
        WindowRecord* w = Find(window);
        if (!w) return FALSE;
        wasDisabled = !w->enabled;
        w->enabled = enable != FALSE;
        if (!w->enabled && wm::Get().capture == window) wm::Get().capture = nullptr;
        // WM_ENABLE is sent on a real change alone. Enabling an enabled window compares false with
        // false and returns here.
        if (wasDisabled == !w->enabled) return wasDisabled ? TRUE : FALSE;
    }
    SendMessageA(window, WM_ENABLE, enable ? 1 : 0, 0);
    return wasDisabled ? TRUE : FALSE;
}

BOOL IsWindowEnabled(HWND window) {
    auto lock = Locked();
    WindowRecord* w = Find(window);
    return w && w->enabled ? TRUE : FALSE;
}

BOOL IsIconic(HWND window) {
    auto lock = Locked();
    WindowRecord* w = Find(window);
    return w && w->minimized ? TRUE : FALSE;
}

HWND GetParent(HWND window) {
    auto lock = Locked();
    WindowRecord* w = Find(window);
    return w ? w->parent : nullptr;
}

// Moves a window between parents, or to and from the top level. Its x and y are kept as numbers
// and from then on count from the new parent's origin.
HWND SetParent(HWND window, HWND parent) {
    auto lock = Locked();
    WindowRecord* w = Find(window);
    if (!w) return nullptr;
    if (parent == DesktopHandle()) parent = nullptr;
    WindowRecord* np = parent ? Find(parent) : nullptr;
    if (parent && !np) return nullptr;
    // Climbs from the new parent to the root. If B is a child of A, putting A under B meets A on
    // the way up and is refused; such a loop would never let parent walks end.
    for (WindowRecord* a = np; a; a = a->parent ? Find(a->parent) : nullptr)
        if (a == w) return nullptr;  // would make a cycle
    HWND old = w->parent;
    // Fetched while w->parent still names the old parent, as SiblingList goes by that field.
    std::vector<HWND>& list = SiblingList(w);
    list.erase(std::remove(list.begin(), list.end(), window), list.end());
    bool wasTop = !w->parent;
    w->parent = np ? parent : nullptr;
    if (np) {
        np->children.insert(np->children.begin(), window);
        if (wasTop) {
            // A child has no surface or backend window of its own, so both go although the window
            // itself lives on.
            w->surface.clear();
            w->surfaceWidth = w->surfaceHeight = 0;
            if (DisplayBackend* b = GetDisplayBackend()) b->WindowDestroyed(window);
        }
    } else {
        RaiseInList(w);
        wm::ResizeSurface(w);
        // A window that was already top-level is known to the backend and must not be announced
        // twice.
        if (!wasTop)
            if (DisplayBackend* b = GetDisplayBackend()) b->WindowCreated(window);
    }
    // A former top-level window reports the desktop as its old parent, which keeps null for
    // failure.
    return old ? old : DesktopHandle();
}

HWND GetWindow(HWND window, UINT relation) {
    auto lock = Locked();
    WindowRecord* w = Find(window);
    if (!w) return nullptr;
    if (relation == GW_CHILD) return w->children.empty() ? nullptr : w->children.front();
    if (relation == GW_OWNER) return nullptr;
    std::vector<HWND>& list = SiblingList(w);
    auto it = std::find(list.begin(), list.end(), window);
    if (it == list.end() || list.empty()) return nullptr;
    // The list runs front to back, so GW_HWNDFIRST is the frontmost sibling and GW_HWNDNEXT the
    // one just behind.
    switch (relation) {
        case GW_HWNDFIRST:
            return list.front();
        case GW_HWNDLAST:
            return list.back();
        case GW_HWNDNEXT:
            return it + 1 == list.end() ? nullptr : *(it + 1);
        case GW_HWNDPREV:
            return it == list.begin() ? nullptr : *(it - 1);
        default:
            return nullptr;
    }
}

HWND GetDesktopWindow() {
    return DesktopHandle();
}

HWND GetTopWindow(HWND parent) {
    auto lock = Locked();
    if (!parent || parent == DesktopHandle())
        return wm::Get().topLevel.empty() ? nullptr : wm::Get().topLevel.front();
    WindowRecord* w = Find(parent);
    return w && !w->children.empty() ? w->children.front() : nullptr;
}

BOOL BringWindowToTop(HWND window) {
    bool topLevel;
    {
        auto lock = Locked();
        WindowRecord* w = Find(window);
        if (!w) return FALSE;
        RaiseInList(w);
        topLevel = !w->parent;
        if (topLevel)
            if (DisplayBackend* b = GetDisplayBackend()) b->WindowRaised(window);
    }
    // A hidden window is raised in the order but not activated.
    if (topLevel && IsWindowVisible(window)) ChangeActive(window, WA_ACTIVE);
    return TRUE;
}

HWND SetActiveWindow(HWND window) {
    HWND old = GetActiveWindow();
    HWND top = TopLevelHandle(window);
    // A child handle stands for its top-level window. Null is let through and clears the
    // activation, while a handle that resolves to nothing is refused.
    if (window && !top) return nullptr;
    ChangeActive(top, WA_ACTIVE);
    return old;
}

HWND GetActiveWindow() {
    auto lock = Locked();
    return wm::Get().active;
}

BOOL SetForegroundWindow(HWND window) {
    if (!IsWindow(window)) return FALSE;
    SetActiveWindow(window);
    return TRUE;
}

HWND GetForegroundWindow() {
    return GetActiveWindow();
}

HWND SetFocus(HWND window) {
    HWND old;
    {
        auto lock = Locked();
        if (window && !Find(window)) return nullptr;
        // Read before any activation, because ChangeActive overwrites the focus with the top-level
        // window and the real loser would then miss WM_KILLFOCUS.
        old = wm::Get().focus;
    }
    if (old == window) return old;
    HWND top = TopLevelHandle(window);
    if (top && top != GetActiveWindow()) ChangeActive(top, WA_ACTIVE);
    {
        auto lock = Locked();
        // Written after the activation, so it replaces the focus ChangeActive set as well as one
        // chosen by an activation handler.
        wm::Get().focus = window;
    }
    if (old && IsWindow(old)) SendMessageA(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(window), 0);
    if (window) SendMessageA(window, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
    return old;
}

HWND GetFocus() {
    auto lock = Locked();
    return wm::Get().focus;
}

HWND SetCapture(HWND window) {
    auto lock = Locked();
    HWND old = wm::Get().capture;
    // Null or an unknown handle leaves the present capture alone; letting go takes ReleaseCapture.
    if (Find(window)) wm::Get().capture = window;
    return old;
}

BOOL ReleaseCapture() {
    auto lock = Locked();
    wm::Get().capture = nullptr;
    return TRUE;
}

HWND GetCapture() {
    auto lock = Locked();
    return wm::Get().capture;
}

// Applies position, size and stacking in one locked step, then shows or hides, then sends WM_MOVE
// and WM_SIZE for what really changed. Each part is skipped when its SWP_NO flag is set.
BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags) {
    bool moved = false, sized = false;
    {
        auto lock = Locked();
        WindowRecord* w = Find(window);
        if (!w) return FALSE;
        // In the parent's coordinates, kept so that the parent can repaint the area the window
        // leaves.
        RECT oldRect{w->x, w->y, w->x + w->width, w->y + w->height};
        if (!(flags & SWP_NOMOVE) && (x != w->x || y != w->y)) {
            w->x = x;
            w->y = y;
            moved = true;
        }
        if (!(flags & SWP_NOSIZE)) {
            // Clamped before the comparison, so a width of -5 on a window of width 0 is no change
            // and sends no WM_SIZE.
            width = std::max(0, width);
            height = std::max(0, height);
            if (width != w->width || height != w->height) {
                w->width = width;
                w->height = height;
                sized = true;
            }
        }
        if (!(flags & SWP_NOZORDER)) {
            if (insertAfter == HWND_TOPMOST || insertAfter == HWND_NOTOPMOST) {
                const bool topmost = insertAfter == HWND_TOPMOST;
                // The style bit must change before RaiseInList below, which places the window by
                // it: a window losing the bit ends up behind those that remain topmost.
                if (topmost)
                    w->exStyle |= WS_EX_TOPMOST;
                else
                    w->exStyle &= ~WS_EX_TOPMOST;
                wm::Get().topmostRequests.emplace_back(window, topmost);
                if (!w->parent)
                    if (DisplayBackend* b = GetDisplayBackend()) b->WindowTopmostChanged(window, topmost);
            }
            if (insertAfter == HWND_BOTTOM) {
                std::vector<HWND>& list = SiblingList(w);
                list.erase(std::remove(list.begin(), list.end(), window), list.end());
                list.push_back(window);
            } else {
                // Any insertAfter other than HWND_BOTTOM raises the window, a particular sibling's
                // handle included.
                RaiseInList(w);
            }
        }
        // The surface takes its new size before the whole window is invalidated for repainting.
        if (sized && !w->parent) wm::ResizeSurface(w);
        if ((moved || sized) && !(flags & SWP_NOREDRAW)) {
            if (sized) InvalidateAll(w, true);
            if (w->parent)
                if (WindowRecord* p = Find(w->parent)) AddUpdate(p, oldRect, true);
        }
        if ((moved || sized) && !w->parent)
            if (DisplayBackend* b = GetDisplayBackend()) b->WindowGeometryChanged(window);
    }
    // SWP_NOACTIVATE picks the command that shows without activating or restoring.
    if (flags & SWP_SHOWWINDOW) ShowWindow(window, (flags & SWP_NOACTIVATE) ? SW_SHOWNA : SW_SHOW);
    if (flags & SWP_HIDEWINDOW) ShowWindow(window, SW_HIDE);
    SendSizeAndMove(window, moved, sized);
    return TRUE;
}

BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint) {
    // The null insertAfter has no effect, as SWP_NOZORDER skips the stacking step.
    return SetWindowPos(window, nullptr, x, y, width, height,
                        SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0u : SWP_NOREDRAW));
}

// Client area and window have the same size here, as GetWindowRect uses the same width and height:
// no frame or caption is subtracted.
BOOL GetClientRect(HWND window, RECT* rect) {
    if (!rect) return FALSE;
    auto lock = Locked();
    if (window == DesktopHandle()) {
        RECT s = ScreenRect();
        *rect = RECT{0, 0, s.right - s.left, s.bottom - s.top};
        return TRUE;
    }
    WindowRecord* w = Find(window);
    if (!w) return FALSE;
    *rect = RECT{0, 0, w->width, w->height};
    return TRUE;
}

BOOL GetWindowRect(HWND window, RECT* rect) {
    if (!rect) return FALSE;
    auto lock = Locked();
    if (window == DesktopHandle()) {
        *rect = ScreenRect();
        return TRUE;
    }
    WindowRecord* w = Find(window);
    if (!w) return FALSE;
    POINT o = wm::ScreenOrigin(w);
    *rect = RECT{o.x, o.y, o.x + w->width, o.y + w->height};
    return TRUE;
}

namespace {
// Moves a point by the window's screen origin, forward (client to screen) or back.
BOOL Translate(HWND window, POINT* point, int sign) {
    if (!point) return FALSE;
    auto lock = Locked();
    // The desktop's client and screen coordinates are one and the same, so the point stays as it
    // is.
    if (window == DesktopHandle()) return TRUE;
    WindowRecord* w = Find(window);
    if (!w) return FALSE;
    POINT o = wm::ScreenOrigin(w);
    // With the window's origin at (100, 50), client (5, 5) becomes screen (105, 55), and a sign of
    // -1 takes it back.
    point->x += sign * o.x;
    point->y += sign * o.y;
    return TRUE;
}
}  // namespace

BOOL ClientToScreen(HWND window, POINT* point) {
    return Translate(window, point, 1);
}
BOOL ScreenToClient(HWND window, POINT* point) {
    return Translate(window, point, -1);
}

namespace wm {
// Lets code outside this file reach ChangeActive, which has internal linkage.
void Activate(HWND top, WORD how) {
    ChangeActive(top, how);
}

// Finds the deepest visible window under a point given in w's client coordinates, or w itself when
// no child covers it. The front sibling wins where two overlap; right and bottom edges lie
// outside. The caller holds the lock.
HWND ChildAt(WindowRecord* w, POINT clientPoint) {
    for (HWND c : w->children) {
        WindowRecord* cw = Find(c);
        if (!cw || !cw->visible) continue;
        if (clientPoint.x >= cw->x && clientPoint.x < cw->x + cw->width && clientPoint.y >= cw->y &&
            clientPoint.y < cw->y + cw->height)
            return ChildAt(cw, POINT{clientPoint.x - cw->x, clientPoint.y - cw->y});
    }
    return w->handle;
}
}  // namespace wm

using wm::ChildAt;

HWND WindowFromPoint(POINT point) {
    auto lock = Locked();
    for (HWND h : wm::Get().topLevel) {
        WindowRecord* w = Find(h);
        if (!w || !w->visible || w->minimized) continue;
        // For a window at (100, 100) with a child at (10, 20), the screen point (115, 125) becomes
        // (15, 25) in the window and (5, 5) in the child.
        if (point.x >= w->x && point.x < w->x + w->width && point.y >= w->y && point.y < w->y + w->height)
            return ChildAt(w, POINT{point.x - w->x, point.y - w->y});
    }
    return nullptr;
}

BOOL SystemParametersInfoA(UINT action, UINT, void* pvParam, UINT) {
    // The work area is the one query answered; every other action fails and leaves the caller's
    // memory alone.
    if (action != SPI_GETWORKAREA || !pvParam) return FALSE;
    RECT r = HeadlessScreen();
    if (DisplayBackend* b = GetDisplayBackend()) b->GetWorkArea(r);
    *static_cast<RECT*>(pvParam) = r;
    return TRUE;
}

int GetSystemMetrics(int index) {
    RECT s = ScreenRect();
    switch (index) {
        case SM_CXSCREEN:
            return s.right - s.left;
        case SM_CYSCREEN:
            return s.bottom - s.top;
        case SM_CXDOUBLECLK:
        case SM_CYDOUBLECLK:
            return 4;
        // An unsupported index yields 0, which a caller cannot tell from a real metric of zero.
        default:
            return 0;
    }
}

}  // namespace os
