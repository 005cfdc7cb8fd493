/*
 * Ties one OS window to the pane tree and the command chain. CreateOSWindow has the desktop make
 * the window and puts CP_Pane::WindowProc in front of its old procedure; HandleMessage and
 * DefaultHandler answer messages and share HandleWindowMessage for the common ones. Sizes reported
 * by the OS go to Resized, which stores the client size, recomputes the regions and passes the
 * difference on to the sub-panes. Deactivate keeps the command target in savedTarget_ and Activate
 * restores it. Close requests become kCloseCommand, which may delete the object.
 */
#include "platform/CP_Window.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "os/DropFiles.h"
#include "os/Gdi.h"
#include "os/MessageQueue.h"
#include "platform/CP_Application.h"
#include "platform/CP_ColorTrait.h"
#include "platform/CP_Desktop.h"
#include "platform/CP_MenuBar.h"

namespace {
// Set between WM_ENTERSIZEMOVE and WM_EXITSIZEMOVE (or the next WM_MOVE).
bool g_sizing = false;

// Works on its own copy, so the caller's record keeps its bind flags.
CP_PaneInfo BoundOnAllSides(CP_PaneInfo info) {
    info.bindLeft = info.bindTop = info.bindRight = info.bindBottom = 1;
    return info;
}
}  // namespace

bool CP_Window::IsSizing() {
    return g_sizing;
}

// The view base is built from the copy bound on all sides, while info_ keeps the record as given.
// savedTarget_ starts as the window itself, so the first Activate makes the window the target
// unless a Deactivate has saved another. Without createNow there is no OS window yet, and methods
// that test frameWindow_ do nothing.
CP_Window::CP_Window(const CP_WindowInfo& info, bool createNow, const char* title,
                     CP_M_Commander* superCommander)
    : CP_View(BoundOnAllSides(info)), CP_M_Commander(superCommander), info_(info), savedTarget_(this) {
    RegisterPaneClass();
    SetActiveState(kOff);
    SetEnabledState(kOn);
    SetBackgroundColor(CP_RGBColor(
        os::GetSysColor(info.kind == CP_WindowInfo::kPlain ? os::COLOR_BTNFACE : os::COLOR_WINDOW)));
    if (createNow) {
        // During construction this call reaches CP_Window's own version, not an override in a
        // derived class.
        CreateOSWindow(info_, title, false);
        FocusDraw(nullptr);
    }
}

CP_Window::~CP_Window() {
    // Sub-panes that are commanders hand their duty to this window's commander part, which must still
    // be there: they go first.
    ClearSubPanes();
    // The target must not stay on an object that is going away. Duty passes to the super
    // commander, or to the application commander when there is none; if that is this very window,
    // no switch is made.
    if (GetTarget() == static_cast<CP_M_Commander*>(this)) {
        CP_M_Commander* next = GetSuperCommander() ? GetSuperCommander() : GetApplicationCommander();
        if (next != this) SwitchTarget(next);
    }
    if (frameWindow_) {
        CP_Desktop* desktop = CP_Desktop::Get();
        if (desktop) {
            desktop->RemoveDocumentWindow(this);
            desktop->ForgetWindow(frameWindow_);
        }
        // Messages sent while the window goes must not reach this half-destroyed object.
        os::SetWindowLongA(frameWindow_, os::GWL_USERDATA, 0);
        os::ShowWindow(frameWindow_, os::SW_HIDE);
        CP_View::Hide();
        os::SendMessageA(os::GetParent(frameWindow_), os::WM_DESTROY,
                         reinterpret_cast<os::WPARAM>(frameWindow_), 0);
        os::DestroyWindow(frameWindow_);
        SetWindowHandle(nullptr);
        frameWindow_ = nullptr;
    }
    // The window owns its key target, see SetKeyTarget.
    delete keyTarget_;
    keyTarget_ = nullptr;
}

// Without a desktop, or when the desktop makes no window, frameWindow_ stays null and nothing else
// is set up.
void CP_Window::CreateOSWindow(const CP_WindowInfo& info, const char* title, bool) {
    CP_Desktop* desktop = CP_Desktop::Get();
    if (!desktop) return;
    os::HWND w = desktop->CreateOSWindow(this, info, title);
    if (!w) return;
    SetWindowHandle(w);
    // Must be set before MoveTo and ComputeRegions, which return at once while it is null.
    frameWindow_ = w;
    MoveTo(info.location, false);
    // SetWindowLongA returns the procedure it replaces. It is kept because HandleMessage passes
    // system commands on to it.
    SetPreviousProc(reinterpret_cast<os::WNDPROC>(
        os::SetWindowLongA(w, os::GWL_WNDPROC, reinterpret_cast<os::LONG_PTR>(&CP_Pane::WindowProc))));
    // The class has two bases and the stored integer carries no type, so the pointer is converted
    // to CP_Pane first; whoever reads it back must cast to that same type.
    os::SetWindowLongA(w, os::GWL_USERDATA, reinterpret_cast<os::LONG_PTR>(static_cast<CP_Pane*>(this)));
    ComputeRegions();
    desktop->RegisterWindow(this, w);
    desktop->PlaceWindow(this, info.placement);
}

// Both regions are relative to the outer top-left corner: structure_ covers the whole window,
// content_ the client area moved in by the frame. With a frame thickness of (8, 27) the content
// starts at (4, 19). Call this after each change of size, since GetWidth and GetHeight read
// content_ and not the OS window.
void CP_Window::ComputeRegions() {
    if (!frameWindow_) return;
    os::RECT outer, client;
    os::GetWindowRect(frameWindow_, &outer);
    os::GetClientRect(frameWindow_, &client);
    structure_.SetRect(0, 0, static_cast<int16_t>(outer.right - outer.left),
                       static_cast<int16_t>(outer.bottom - outer.top));
    CP_Point frame = GetFrameThickness();
    int16_t dh = static_cast<int16_t>(frame.h / 2), dv = static_cast<int16_t>(frame.v - frame.h);
    content_.SetRect(dh, dv, static_cast<int16_t>(client.right + dh),
                     static_cast<int16_t>(client.bottom + dv));
}

// Total non-client space, both sides added together, or zero without a window. A client rectangle
// starts at 0,0, so its right and bottom are its width and height: an outer size of 408 by 327
// around a client of 400 by 300 gives (8, 27).
CP_Point CP_Window::GetFrameThickness() const {
    if (!frameWindow_) return CP_Point();
    os::RECT outer, client;
    os::GetWindowRect(frameWindow_, &outer);
    os::GetClientRect(frameWindow_, &client);
    return CP_Point(static_cast<int16_t>((outer.right - outer.left) - client.right),
                    static_cast<int16_t>((outer.bottom - outer.top) - client.bottom));
}

CP_Rect CP_Window::GetWindowRectangle() const {
    os::RECT r{};
    os::GetWindowRect(frameWindow_, &r);
    return CP_Rect(r);
}

void CP_Window::GetTitle(char* buffer, int size) const {
    // Copies at most 256 bytes including the terminator, however large the buffer is.
    os::GetWindowTextA(frameWindow_, buffer, std::min(size, 256));
}

CP_Point CP_Window::LocalToGlobal(const CP_Point& point) const {
    return ConvertPoint(frameWindow_, point, true);
}
CP_Rect CP_Window::LocalToGlobal(const CP_Rect& rect) const {
    return ConvertRect(frameWindow_, rect, true);
}
CP_Point CP_Window::GlobalToLocal(const CP_Point& point) const {
    return ConvertPoint(frameWindow_, point, false);
}
CP_Rect CP_Window::GlobalToLocal(const CP_Rect& rect) const {
    return ConvertRect(frameWindow_, rect, false);
}

int16_t CP_Window::GetWidth() const {
    return content_.GetWidth();
}
int16_t CP_Window::GetHeight() const {
    return content_.GetHeight();
}

// Asks the OS for the current client rectangle, whereas GetWidth and GetHeight give the size found
// by the last ComputeRegions.
CP_Rect CP_Window::GetFrame() const {
    os::RECT r{};
    os::GetClientRect(frameWindow_, &r);
    return CP_Rect(r);
}

void CP_Window::RefreshRegion(const CP_Region& region) {
    // info_.erase decides whether the invalidated area gets its background erased before the next
    // paint.
    if (frameWindow_) os::InvalidateRgn(frameWindow_, region.GetHandle(), info_.erase ? os::TRUE : os::FALSE);
}

void CP_Window::RefreshRect(const CP_Rect& rect) {
    if (!frameWindow_) return;
    os::RECT r{rect.left, rect.top, rect.right, rect.bottom};
    os::InvalidateRect(frameWindow_, &r, info_.erase ? os::TRUE : os::FALSE);
}

bool CP_Window::IsVisible() const {
    return frameWindow_ && os::IsWindowVisible(frameWindow_);
}

void CP_Window::Show() {
    if (IsVisible()) return;
    SetVisibleState(kOn);
    if (CP_Desktop* desktop = CP_Desktop::Get()) desktop->ShowAndActivate(this);
    ComputeRegions();
    CP_View::Show();
}

void CP_Window::Hide() {
    CP_View::Hide();
    if (CP_Desktop* desktop = CP_Desktop::Get()) desktop->HideWindow(this);
    Deactivate();
}

// A hidden window is shown first, as raising it alone would not make it visible.
void CP_Window::Select() {
    if (!IsVisible()) Show();
    os::BringWindowToTop(frameWindow_);
}

// Does nothing unless the window is visible and its state is kOff, so a repeated activation does
// not switch the target again.
void CP_Window::Activate() {
    if (GetActiveState() != kOff || !IsVisible()) return;
    SetActiveState(kOn);
    ActivateSelf();
    CP_View::Activate();
    if (savedTarget_) SwitchTarget(savedTarget_);
}

// Searches depth first for the pane that is the current target and returns null when it lies
// outside this view. Panes and commanders are separate base classes, so only a dynamic_cast can
// tell whether a pane is also a commander.
CP_M_Commander* CP_Window::FindTargetSubPane(const CP_View* view) const {
    const auto* panes = view->GetSubPanes();
    if (!panes) return nullptr;
    for (CP_Pane* p : *panes) {
        if (auto* c = dynamic_cast<CP_M_Commander*>(p); c && c == GetTarget()) return c;
        if (auto* v = dynamic_cast<CP_View*>(p))
            if (CP_M_Commander* c = FindTargetSubPane(v)) return c;
    }
    return nullptr;
}

// Remembers where commands were going before handing the target to the super commander. A sub-pane
// holding the target is saved first, then the window itself; if the target was elsewhere, the
// super commander is saved. The choice must come before SwitchTarget, which changes what GetTarget
// returns.
void CP_Window::Deactivate() {
    if (!IsActive()) return;
    if (CP_M_Commander* sub = FindTargetSubPane(this))
        savedTarget_ = sub;
    else if (GetTarget() == static_cast<CP_M_Commander*>(this))
        savedTarget_ = this;
    else
        savedTarget_ = GetSuperCommander();
    if (GetSuperCommander()) SwitchTarget(GetSuperCommander());
    CP_View::Deactivate();
}

// BeginPaint supplies the device context and clears the pending update area, so the OS stops
// asking for this paint. Only the bounding rectangle of that area is drawn. The canvas must let go
// of the context before EndPaint, after which it is no longer valid.
void CP_Window::UpdateNow() {
    if (!frameWindow_) return;
    os::PAINTSTRUCT ps;
    os::HDC dc = os::BeginPaint(frameWindow_, &ps);
    GetCanvas()->SetDeviceContext(dc);
    CP_Region region(static_cast<int16_t>(ps.rcPaint.left), static_cast<int16_t>(ps.rcPaint.top),
                     static_cast<int16_t>(ps.rcPaint.right), static_cast<int16_t>(ps.rcPaint.bottom));
    CP_View::Draw(region);
    GetCanvas()->ReleaseDeviceContext();
    os::EndPaint(frameWindow_, &ps);
}

// Returns false only when the super commander refuses. With deleteOnClose_ set, the object is gone
// when this returns true, so a caller must not touch the window afterwards. Without a super
// commander nobody is asked and nothing is deleted.
bool CP_Window::AttemptClose() {
    CP_M_Commander* super = GetSuperCommander();
    if (!super) return true;
    if (!super->AllowClose(this)) return false;
    if (deleteOnClose_) delete this;
    return true;
}

int32_t CP_Window::ObeyCommand(int32_t command) {
    if (command == kCloseCommand) {
        // The object may be deleted by this call, which is why a constant is returned and no
        // member is read after it.
        AttemptClose();
        return 0;
    }
    return CP_M_Commander::ObeyCommand(command);
}

void CP_Window::FindCommandStatus(int32_t command) {
    if (command == kCloseCommand) {
        if (CP_MenuBar* bar = CP_MenuBar::Get()) bar->EnableCommand(command);
        return;
    }
    CP_M_Commander::FindCommandStatus(command);
}

// Tab (9) and Return (13) go to the key target while the window is enabled. Its answer is final: a
// false result is not followed by the commander's own handling.
bool CP_Window::HandleKey(char character, intptr_t data) {
    if (IsEnabled() && (character == 9 || character == 13) && keyTarget_)
        return keyTarget_->HandleTargetKey(character, data);
    return CP_M_Commander::HandleKey(character, data);
}

// Takes ownership and deletes the previous target. Setting the same pointer again keeps it alive,
// and null removes the target.
void CP_Window::SetKeyTarget(CP_KeyTarget* target) {
    if (keyTarget_ != target) delete keyTarget_;
    keyTarget_ = target;
}

void CP_Window::MoveTo(const CP_Point& globalPoint, bool redraw) {
    if (!frameWindow_) return;
    os::RECT r;
    os::GetWindowRect(frameWindow_, &r);
    // MoveWindow sets position and size together, so the present outer size is passed back
    // unchanged.
    os::MoveWindow(frameWindow_, globalPoint.h, globalPoint.v, r.right - r.left, r.bottom - r.top, os::TRUE);
    globalPosition_ = globalPoint;
    ComputeRegions();
    if (redraw && IsVisible()) Refresh();
}

void CP_Window::SetSizeLimits(const CP_Size& minimum, const CP_Size& maximum, bool) {
    info_.minimumSize = minimum;
    // The maximum is raised to at least the minimum, because std::clamp is undefined when its
    // bounds are reversed. A minimum width of 200 with a maximum of 150 gives 200 for both.
    info_.maximumSize =
        CP_Size(std::max(maximum.width, minimum.width), std::max(maximum.height, minimum.height));
    CP_Size size(GetWidth(), GetHeight());
    if (size.width < info_.minimumSize.width || size.height < info_.minimumSize.height ||
        size.width > info_.maximumSize.width || size.height > info_.maximumSize.height)
        SetClampedSize(size);
}

// The limits apply to the client area but SetWindowPos takes the outer size, so the frame is
// added: a client width of 200 with a frame of 8 asks for 208. SWP_NOMOVE makes the two zero
// coordinates ignored.
void CP_Window::SetClampedSize(const CP_Size& size) {
    CP_Size clamped(std::clamp(size.width, info_.minimumSize.width, info_.maximumSize.width),
                    std::clamp(size.height, info_.minimumSize.height, info_.maximumSize.height));
    CP_Point frame = GetFrameThickness();
    os::SetWindowPos(frameWindow_, nullptr, 0, 0, clamped.width + frame.h, clamped.height + frame.v,
                     os::SWP_NOMOVE | os::SWP_NOZORDER | os::SWP_NOACTIVATE);
    ResizeFrame(clamped);
}

void CP_Window::ResizeFrame(const CP_Size& size) {
    CP_View::ResizeFrame(size);
    ComputeRegions();
    if (IsVisible()) Refresh();
}

// Takes the new client size. The old size must be read before SetSizeField replaces it, since the
// sub-panes are told only the difference: going from 400 by 300 to 420 by 290 passes them 20 and
// -10.
int32_t CP_Window::Resized(int16_t width, int16_t height) {
    CP_Size old = GetSize();
    if (IsVisible()) Refresh();
    SetSizeField(CP_Size(width, height));
    ComputeRegions();
    if (IsVisible()) Refresh();
    if (const auto* panes = GetSubPanes()) {
        // The loop runs over a copy so that a pane changing the list while it adapts does not
        // upset the iteration.
        std::list<CP_Pane*> copy = *panes;
        for (CP_Pane* p : copy)
            p->AdaptToParentResize(static_cast<int16_t>(width - old.width),
                                   static_cast<int16_t>(height - old.height));
    }
    ComputeRegions();
    if (IsVisible()) Refresh();
    return 0;
}

// The colour trait wins, then the window's own background, then the system colour for its kind.
int32_t CP_Window::EraseBackground(os::HWND window, os::HDC dc, os::LPARAM) {
    CP_RGBColor color;
    if (GetColorTrait())
        color = GetColorTrait()->background;
    else if (HasOwnBackground())
        color = GetOwnBackgroundColor();
    else
        color.SetFromColorRef(
            os::GetSysColor(info_.kind == CP_WindowInfo::kPlain ? os::COLOR_BTNFACE : os::COLOR_WINDOW));
    return FillClient(window, dc, color);
}

int32_t CP_Window::SizingMessage(os::LPARAM lParam) {
    // The OS passes the proposed outer rectangle by address, and changes written into it alter the
    // drag itself.
    auto* r = reinterpret_cast<os::RECT*>(lParam);
    if (!r) return 1;
    CP_Point frame = GetFrameThickness();
    int border = frame.h, title = frame.v;
    int16_t width = static_cast<int16_t>(r->right - r->left),
            height = static_cast<int16_t>(r->bottom - r->top);
    if (width < info_.minimumSize.width) r->right = r->left + info_.minimumSize.width + 2 * border;
    if (height < info_.minimumSize.height) r->bottom = r->top + info_.minimumSize.height + 2 * border + title;
    if (width > info_.maximumSize.width) r->right = r->left + info_.maximumSize.width + 2 * border;
    if (height > info_.maximumSize.height) r->bottom = r->top + info_.maximumSize.height + 2 * border + title;
    return 1;
}

int32_t CP_Window::HandleMessage(os::HWND window, os::UINT message, os::WPARAM wParam, os::LPARAM lParam) {
    switch (message) {
        case os::WM_MOVE:
            // The flag is shared by all windows. After a move clears it, WM_SIZE is acted on at
            // once again and WM_EXITSIZEMOVE has no held-back size to apply.
            g_sizing = false;
            return CP_Pane::kNotHandled;
        case os::WM_SIZE: {
            int16_t h = static_cast<int16_t>(os::HIWORD(static_cast<uintptr_t>(lParam)));
            // While the flag is set, sizes are held back and WM_EXITSIZEMOVE applies the final one
            // in a single step. A height of zero is left alone, so the sub-panes are not squeezed
            // to nothing.
            if (g_sizing || h == 0) return CP_Pane::kNotHandled;
            return Resized(static_cast<int16_t>(os::LOWORD(static_cast<uintptr_t>(lParam))), h);
        }
        case os::WM_ACTIVATE: {
            CP_Desktop* desktop = CP_Desktop::Get();
            // lParam names the window on the other side of the change. It is activated when this
            // one goes inactive and deactivated when this one becomes active.
            CP_Window* other =
                desktop ? desktop->FindPlatformWindow(reinterpret_cast<os::HWND>(lParam)) : nullptr;
            if (other) {
                if (os::LOWORD(wParam) == os::WA_INACTIVE)
                    other->Activate();
                else
                    other->Deactivate();
            }
            return 0;
        }
        case os::WM_CLOSE:
            return ObeyCommand(kCloseCommand);
        case os::WM_SYSCOMMAND:
            // The OS uses the low four bits of a system command internally, so they are masked off
            // before comparing: 0xF063 becomes 0xF060.
            if ((wParam & 0xFFF0) == os::SC_CLOSE) return ObeyCommand(kCloseCommand);
            if ((wParam & 0xFFF0) == os::SC_KEYMENU) return CP_Pane::kNotHandled;
            return GetPreviousProc() ? static_cast<int32_t>(os::CallWindowProcA(GetPreviousProc(), window,
                                                                                message, wParam, lParam))
                                     : CP_Pane::kNotHandled;
        case os::WM_ERASEBKGND:
        case os::WM_CHAR:
        case os::WM_INITMENU:
        case os::WM_INITMENUPOPUP:
        case os::WM_CTLCOLOREDIT:
        case os::WM_CTLCOLORBTN:
        case os::WM_CTLCOLORSTATIC:
        case os::WM_DROPFILES:
            // WM_INITMENU and WM_INITMENUPOPUP have no case there, so they come back as
            // kNotHandled unless an override takes them.
            return HandleWindowMessage(window, message, wParam, lParam);
        case os::WM_SIZING:
            return SizingMessage(lParam);
        case os::WM_ENTERSIZEMOVE:
            g_sizing = true;
            return CP_Pane::kNotHandled;
        case os::WM_EXITSIZEMOVE:
            if (g_sizing) {
                g_sizing = false;
                os::RECT r;
                os::GetClientRect(window, &r);
                Resized(static_cast<int16_t>(r.right), static_cast<int16_t>(r.bottom));
            }
            return CP_Pane::kNotHandled;
        default:
            return CP_View::HandleMessage(window, message, wParam, lParam);
    }
}

int32_t CP_Window::HandleWindowMessage(os::HWND window, os::UINT message, os::WPARAM wParam,
                                       os::LPARAM lParam) {
    switch (message) {
        case os::WM_ERASEBKGND:
            // The surface keeps what was drawn before: a window asked to erase is erased, also outside
            // a frame drag, so invalidated areas never show stale pixels.
            return EraseBackground(window, reinterpret_cast<os::HDC>(wParam), lParam);
        case os::WM_CHAR: {
            // The event lives on the stack, so the address passed to KeyDown is valid only during
            // that call.
            CP_Event event;
            event.what = event.message = message;
            event.window = window;
            event.wParam = wParam;
            event.lParam = lParam;
            return static_cast<uint8_t>(
                KeyDown(static_cast<char>(wParam), reinterpret_cast<intptr_t>(&event)));
        }
        case os::WM_CTLCOLOREDIT:
        case os::WM_CTLCOLORBTN:
        case os::WM_CTLCOLORSTATIC:
            return CP_View::HandleMessage(window, message, wParam, lParam);
        case os::WM_DROPFILES: {
            auto drop = reinterpret_cast<os::HDROP>(wParam);
            // The index 0xFFFFFFFF asks for the number of files instead of a name.
            os::UINT count = os::DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0);
            for (os::UINT i = 0; i < count; ++i) {
                // The first call returns the length without the terminator, hence the extra byte;
                // the resize below cuts it off again. A name of 8 characters is read into 9 bytes
                // and ends up 8 long.
                std::string name(os::DragQueryFileA(drop, i, nullptr, 0) + 1, '\0');
                os::DragQueryFileA(drop, i, name.data(), static_cast<os::UINT>(name.size()));
                name.resize(std::strlen(name.c_str()));
                OpenDroppedFile(CP_FileSpec(name));
            }
            // Frees the drop data, so it must follow the last DragQueryFileA.
            os::DragFinish(drop);
            return -1;
        }
        default:
            return CP_Pane::kNotHandled;
    }
}

// The file is ignored when the application commander is not a CP_Application.
void CP_Window::OpenDroppedFile(const CP_FileSpec& spec) {
    if (auto* application = dynamic_cast<CP_Application*>(GetApplicationCommander()))
        application->OpenDroppedFile(spec);
}

int32_t CP_Window::DefaultHandler(os::HWND window, os::UINT message, os::WPARAM wParam, os::LPARAM lParam) {
    switch (message) {
        case os::WM_SIZE: {
            Resized(static_cast<int16_t>(os::LOWORD(static_cast<uintptr_t>(lParam))),
                    static_cast<int16_t>(os::HIWORD(static_cast<uintptr_t>(lParam))));
            // The MDI child procedure has to see WM_SIZE as well, so the message is passed on
            // after the panes have adapted.
            return static_cast<int32_t>(os::DefMDIChildProcA(window, message, wParam, lParam));
        }
        case os::WM_CLOSE:
            return ObeyCommand(kCloseCommand);
        case os::WM_COMMAND: {
            // A zero lParam means a menu or accelerator command, whose number goes to the current
            // target. Otherwise lParam is the control that sent it: notification code 2 goes to
            // its pane object, and other codes are sent back to the control itself.
            if (!lParam) {
                CP_M_Commander* target = GetTarget();
                if (target) return target->ObeyCommand(os::LOWORD(wParam));
                return static_cast<int32_t>(os::DefMDIChildProcA(window, message, wParam, lParam));
            }
            auto control = reinterpret_cast<os::HWND>(lParam);
            if (os::HIWORD(wParam) == 2) {
                if (CP_Pane* object = FromWindow(control)) return object->ControlNotify(wParam, control);
                return 0;
            }
            os::SendMessageA(control, message, wParam, lParam);
            return 0;
        }
        case os::WM_MDIACTIVATE: {
            CP_Desktop* desktop = CP_Desktop::Get();
            if (desktop) {
                // The losing window goes first. Its Deactivate reads the current target to save it
                // and then switches to the super commander; run second, it would take the target
                // away from the window just activated.
                if (CP_Window* losing = desktop->FindPlatformWindow(reinterpret_cast<os::HWND>(wParam)))
                    losing->Deactivate();
                if (CP_Window* gaining = desktop->FindPlatformWindow(reinterpret_cast<os::HWND>(lParam)))
                    gaining->Activate();
            }
            return 0;
        }
        case os::WM_ERASEBKGND:
        case os::WM_CHAR:
        case os::WM_INITMENU:
        case os::WM_INITMENUPOPUP:
        case os::WM_CTLCOLOREDIT:
        case os::WM_CTLCOLORBTN:
        case os::WM_CTLCOLORSTATIC:
        case os::WM_DROPFILES:
            return HandleWindowMessage(window, message, wParam, lParam);
        default:
            return CP_View::HandleMessage(window, message, wParam, lParam);
    }
}
