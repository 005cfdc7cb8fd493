/*
 * Turns native input from a display back end into asynchronous key state and posted window
 * messages. Mouse events are routed to the capture window or the child under the pointer, keys and
 * characters to the focus window or else the active one. Key state is updated before the message
 * is built, because the message's flags are read back from it. The window manager's lock guards
 * window records and click state; functions that activate a window first leave their locked block
 * and find records again by handle.
 */
#include "os/DisplayInput.h"

#include <cstdlib>

#include "os/Display.h"
#include "os/DropFiles.h"
#include "os/Input.h"
#include "os/KeyState.h"
#include "os/Timing.h"
#include "os/Window.h"
#include "os/WindowManager.h"

namespace os::input {

using wm::Find;
using wm::Locked;
using wm::WindowRecord;

namespace {
// Describes the last press that could start a double click. It is read and written under the
// window manager's lock.
struct ClickState {
    HWND window = nullptr;
    UINT button = 0;
    DWORD time = 0;
    POINT point;
    bool armed = false;  // the last press may become a double click
};
ClickState& Clicks() {
    static ClickState c;
    return c;
}

// A window takes input only if it and all its ancestors are enabled. Null gives true, so callers
// test the record first.
bool EnabledChain(WindowRecord* w) {
    for (; w; w = w->parent ? Find(w->parent) : nullptr)
        if (!w->enabled) return false;
    return true;
}

// Reads the current state, so a button's own flag is set in its press message and already clear in
// its release.
WPARAM MouseKeys() {
    WPARAM k = 0;
    if (keys::IsAsyncDown(VK_LBUTTON)) k |= MK_LBUTTON;
    if (keys::IsAsyncDown(VK_RBUTTON)) k |= MK_RBUTTON;
    if (keys::IsAsyncDown(VK_MBUTTON)) k |= MK_MBUTTON;
    if (keys::IsAsyncDown(VK_SHIFT)) k |= MK_SHIFT;
    if (keys::IsAsyncDown(VK_CONTROL)) k |= MK_CONTROL;
    return k;
}

// Finds the window that gets a mouse message at a point of `top` and that point in its coordinates.
HWND Route(HWND top, int x, int y, POINT& client, POINT& screen) {
    // On failure client is left unset, so callers must check the target before using it.
    WindowRecord* t = Find(top);
    if (!t) return nullptr;
    screen = wm::ScreenOrigin(t);
    screen.x += x;
    screen.y += y;
    SetCursorPos(screen.x, screen.y);
    // Capture wins over the window under the pointer, so client coordinates can be negative or
    // beyond the window. With top at (100, 100) and a point of (10, 10), the screen point is (110,
    // 110); for a target at (105, 108) client is (5, 2).
    HWND target = wm::Get().capture;
    if (!target) target = wm::ChildAt(t, POINT{x, y});
    WindowRecord* w = Find(target);
    if (!w) return nullptr;
    POINT o = wm::ScreenOrigin(w);
    client = POINT{screen.x - o.x, screen.y - o.y};
    return target;
}
}  // namespace

void MouseMove(HWND top, int x, int y) {
    auto lock = Locked();
    POINT client, screen;
    HWND target = Route(top, x, y, client, screen);
    WindowRecord* w = Find(target);
    if (!w || !EnabledChain(w)) return;
    wm::Post(w, WM_MOUSEMOVE, MouseKeys(), MAKELPARAM(client.x, client.y));
}

void MouseButton(HWND top, int x, int y, Button button, bool down) {
    int vk = button == Button::Left ? VK_LBUTTON : button == Button::Right ? VK_RBUTTON : VK_MBUTTON;
    // Recorded before any early return; otherwise a release over a disabled window would leave the
    // button marked as held.
    keys::SetAsync(vk, down);
    HWND target, activate = nullptr;
    {
        // The lock ends with this block, so wm::Activate below runs without it.
        auto lock = Locked();
        POINT client, screen;
        target = Route(top, x, y, client, screen);
        WindowRecord* w = Find(target);
        if (!w || !EnabledChain(w)) return;
        WindowRecord* t = wm::TopLevelOf(w);
        if (down && t && wm::Get().active != t->handle) activate = t->handle;
    }
    if (activate) wm::Activate(activate, WA_CLICKACTIVE);
    auto lock = Locked();
    // Looked up anew by handle: the window may be gone after the activation, and the earlier
    // pointer must not be used.
    WindowRecord* w = Find(target);
    if (!w) return;
    POINT client, screen;
    Route(top, x, y, client, screen);
    UINT base = button == Button::Left    ? WM_LBUTTONDOWN
                : button == Button::Right ? WM_RBUTTONDOWN
                                          : WM_MBUTTONDOWN;
    // Win32 numbers each button's messages in a row: press, release, double click. For the left
    // button these are 0x201, 0x202 and 0x203.
    UINT message = down ? base : base + 1;
    if (down) {
        ClickState& c = Clicks();
        DWORD now = GetTickCount();
        // The second press must hit the same window with the same button, in time and near the
        // first; a metric of 4 allows 2 pixels either way. The unsigned tick difference stays
        // right when the counter wraps.
        bool isDouble = (w->classStyle & CS_DBLCLKS) && button != Button::Middle && c.armed &&
                        c.window == target && c.button == base && now - c.time <= GetDoubleClickTime() &&
                        std::abs(screen.x - c.point.x) <= GetSystemMetrics(SM_CXDOUBLECLK) / 2 &&
                        std::abs(screen.y - c.point.y) <= GetSystemMetrics(SM_CYDOUBLECLK) / 2;
        if (isDouble) {
            message = base + 2;
            // Disarmed so that a third quick press counts as a single click, which then arms a new
            // pair.
            c.armed = false;
        } else {
            c = ClickState{target, base, now, screen, true};
        }
    }
    wm::Post(w, message, MouseKeys(), MAKELPARAM(client.x, client.y));
}

void MouseWheel(HWND top, int x, int y, int delta) {
    auto lock = Locked();
    POINT client, screen;
    Route(top, x, y, client, screen);
    // The wheel goes to the focus window, not to the one under the pointer. Route is called here
    // for the screen point and the cursor position.
    HWND target = wm::Get().focus ? wm::Get().focus : top;
    WindowRecord* w = Find(target);
    if (!w || !EnabledChain(w)) return;
    // The signed delta travels in the high word: -120 becomes 0xFF88. Unlike the other mouse
    // messages, this one carries screen coordinates.
    WPARAM wp = (MouseKeys() & 0xFFFF) | (static_cast<WPARAM>(static_cast<WORD>(delta)) << 16);
    wm::Post(w, WM_MOUSEWHEEL, wp, MAKELPARAM(screen.x, screen.y));
}

void Key(int vk, bool down, bool extended) {
    // Must be read before SetAsync, as it tells an auto-repeat from a first press in bit 30 below.
    bool wasDown = keys::IsAsyncDown(vk);
    keys::SetAsync(vk, down);
    // The generic code is kept in step with the sided ones, because MouseKeys and the Alt and
    // Control tests below read the generic state.
    if (vk == VK_LSHIFT || vk == VK_RSHIFT) keys::SetAsync(VK_SHIFT, down);
    if (vk == VK_LCONTROL || vk == VK_RCONTROL) keys::SetAsync(VK_CONTROL, down);
    if (vk == VK_LMENU || vk == VK_RMENU) keys::SetAsync(VK_MENU, down);
    auto lock = Locked();
    wm::Manager& m = wm::Get();
    WindowRecord* w = Find(m.focus ? m.focus : m.active);
    if (!w || !EnabledChain(w)) return;
    // The message names the generic modifier; the scan code keeps the side.
    const UINT scan = KeyScanCode(vk, extended);
    if (vk == VK_LSHIFT || vk == VK_RSHIFT) vk = VK_SHIFT;
    if (vk == VK_LCONTROL || vk == VK_RCONTROL) vk = VK_CONTROL;
    if (vk == VK_LMENU || vk == VK_RMENU) vk = VK_MENU;
    bool alt = keys::IsAsyncDown(VK_MENU);
    // VK_F1 + 9 is F10, a system key even without Alt. Alt with Control is not a system
    // combination. The test for VK_MENU keeps the release of Alt a system message, although alt is
    // already false by then.
    bool system = (alt && !keys::IsAsyncDown(VK_CONTROL)) || vk == VK_F1 + 9 || vk == VK_MENU;
    UINT message = down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
    // Repeat count 1, scan code from bit 16, extended key in 24, Alt in 29, previous state in 30,
    // release in 31. With scan code 0x1E and no Alt, a first press gives 0x001E0001 and its
    // release 0xC01E0001.
    uint32_t data = 1u | ((scan & 0xFFu) << 16) | ((scan & 0x100u) ? 1u << 24 : 0u) | (alt ? 1u << 29 : 0u) |
                    ((down ? wasDown : true) ? 1u << 30 : 0u) | (down ? 0u : 1u << 31);
    wm::Post(w, message, static_cast<WPARAM>(vk), static_cast<LPARAM>(data));
}

void Character(unsigned char c) {
    auto lock = Locked();
    wm::Manager& m = wm::Get();
    WindowRecord* w = Find(m.focus ? m.focus : m.active);
    if (!w || !EnabledChain(w)) return;
    wm::Post(w, WM_CHAR, c, 1);
}

void CloseRequest(HWND top) {
    auto lock = Locked();
    if (WindowRecord* w = Find(top)) wm::Post(w, WM_CLOSE, 0, 0);
}

void FocusChanged(HWND top) {
    HWND active = nullptr;
    {
        auto lock = Locked();
        WindowRecord* w = Find(top);
        // A disabled window takes no activation: when a window manager raised and focused it on a click,
        // the window that disabled it (a modal one, the active window) is brought back in front of it.
        if (w && !w->enabled) active = wm::Get().active;
    }
    // The lock is released by now. When top is itself the active window although disabled, nothing
    // is done.
    if (!active)
        wm::Activate(top, WA_ACTIVE);
    else if (active != top)
        BringWindowToTop(active);
}

void Resized(HWND top, int width, int height) {
    RECT r;
    // The rectangle is not used; the call only tests that the window still exists.
    if (!GetWindowRect(top, &r)) return;
    SetWindowPos(top, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Moved(HWND top, int x, int y) {
    SetWindowPos(top, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
}

void Exposed(HWND top) {
    auto lock = Locked();
    WindowRecord* w = Find(top);
    // Only a top-level window is presented, and always its whole surface.
    if (w && !w->parent) wm::PresentRect(w, RECT{0, 0, w->surfaceWidth, w->surfaceHeight});
}

void DropFiles(HWND top, int x, int y, const std::vector<std::string>& internalPaths) {
    auto lock = Locked();
    WindowRecord* t = Find(top);
    if (!t || internalPaths.empty()) return;
    WindowRecord* w = Find(wm::ChildAt(t, POINT{x, y}));
    // Climbs from the child under the point to the nearest window that accepts files. The drop
    // handle is created only once such a window is found, so none is left without a receiver.
    while (w && !(w->exStyle & WS_EX_ACCEPTFILES))
        w = w->parent ? Find(w->parent) : nullptr;
    if (!w) return;
    POINT o = wm::ScreenOrigin(w), to = wm::ScreenOrigin(t);
    // Goes from top's coordinates through the screen to the receiver's: top at (100, 100),
    // receiver at (120, 130) and a drop at (50, 50) give (30, 20).
    POINT client{to.x + x - o.x, to.y + y - o.y};
    HDROP drop = CreateDropHandle(internalPaths, client);
    wm::Post(w, WM_DROPFILES, reinterpret_cast<WPARAM>(drop), 0);
}

// Forgets the last press, so the next one cannot complete a double click.
void ResetState() {
    auto lock = Locked();
    Clicks() = ClickState{};
}

}  // namespace os::input
