/*
 * Gives panes their shared behaviour: state changes, drawing, geometry and message handling. A
 * window message enters through WindowProc, which finds the object in the window's user data and
 * calls its HandleMessage; from there it fans out to virtual handlers. Painting runs from Paint to
 * Draw, which puts the pane's own content between two lists of drawers. Panes share one
 * process-wide focus pane, so FocusDraw sets up a canvas only when the focus changes, and code
 * that needs a fresh setup must call ForgetFocus first. Geometry changes invalidate the pane
 * before and after the fields change, because Refresh works from the current fields.
 */
#include "platform/CP_Pane.h"

#include <algorithm>

#include "os/Gdi.h"
#include "os/MessageQueue.h"
#include "platform/CP_ColorTrait.h"
#include "platform/CP_M_Commander.h"
#include "platform/CP_View.h"
#include "platform/CP_Window.h"

namespace {
// The pane whose canvas was last set up by FocusDraw; not owned.
CP_Pane* g_focusPane = nullptr;
// The brush last answered by CtlColor, shared by all panes. The next CtlColor or the destruction
// of a pane deletes it.
os::HBRUSH g_controlBrush = nullptr;
// Lower limits for a pane stretched by AdaptToParentResize.
constexpr int16_t kMinimumWidth = 1;
constexpr int16_t kMinimumHeight = 1;

// The low word is the horizontal and the high word the vertical position. The casts to int16_t
// keep the sign: a word of 0xFFFF becomes -1, not 65535.
CP_Point PointFromLParam(os::LPARAM lParam) {
    return CP_Point(static_cast<int16_t>(os::LOWORD(static_cast<uintptr_t>(lParam))),
                    static_cast<int16_t>(os::HIWORD(static_cast<uintptr_t>(lParam))));
}
}  // namespace

// A pane asked to be visible starts latent, not on, and turns on through Show or ResumeVisible. No
// OS window is made here, so window_ stays null until SetWindowHandle. The port origin is the
// negated location: (10, 20) gives (-10, -20).
CP_Pane::CP_Pane(const CP_PaneInfo& info, CP_Pane* parent)
    : canvas_(new CP_Canvas()),
      id_(info.id),
      origin_(info.location),
      portOrigin_(static_cast<int16_t>(-info.location.h), static_cast<int16_t>(-info.location.v)),
      size_(info.size),
      bindLeft_(info.bindLeft),
      bindTop_(info.bindTop),
      bindRight_(info.bindRight),
      bindBottom_(info.bindBottom),
      visible_(info.visible ? kLatent : kOff),
      active_(kLatent),
      enabled_(kOn),
      initialOrigin_(info.location),
      initialSize_(info.size) {
    // During construction this virtual call reaches CP_Pane's own PutInside, not an override.
    // parent_ is still null here, so PutInside does not return early.
    if (parent) PutInside(parent, false);
}

// Drops the references taken on traits and drawers and deletes the canvas. The OS window itself is
// not destroyed. Virtual calls made from here reach the CP_Pane versions, since the derived parts
// are already gone.
CP_Pane::~CP_Pane() {
    if (g_controlBrush) {
        if (window_)
            if (os::HDC dc = os::GetDC(window_)) {
                // GDI does not delete a brush that is selected in a device context, so a stock
                // brush takes its place first.
                os::SelectObject(dc, os::GetStockObject(os::WHITE_BRUSH));
                os::ReleaseDC(window_, dc);
            }
        os::DeleteObject(g_controlBrush);
        g_controlBrush = nullptr;
    }
    if (colorTrait_) colorTrait_->Release();
    if (textTrait_) textTrait_->Release();
    bool visible = IsVisible();
    for (auto* list : {&preDrawers_, &postDrawers_}) {
        while (!list->empty()) {
            CP_PaneDrawer* d = list->back();
            // Taken off the list before the calls below, so the list never holds a drawer whose
            // reference has been given up.
            list->pop_back();
            if (visible) {
                FocusDraw(nullptr);
                d->PaneChanged(this);
            }
            d->Release();
        }
    }
    // Must follow the loop above, because its FocusDraw can make this pane the focus again. A
    // stale pointer would make FocusDraw skip the setup for a later pane at the same address.
    if (g_focusPane == this) g_focusPane = nullptr;
    delete canvas_;
    canvas_ = nullptr;
    // Clears the link only if the window still exists and still points here; it may have been
    // given to another object. WindowProc then falls back to the default procedure.
    if (window_ && os::IsWindow(window_) && FromWindow(window_) == this)
        os::SetWindowLongA(window_, os::GWL_USERDATA, 0);
}

// The new trait gains its reference before the old one loses its own, so setting the same trait
// again cannot destroy it in between. Null clears the trait. Nothing is redrawn.
void CP_Pane::SetColorTrait(CP_ColorTrait* trait) {
    if (trait) trait->AddRef();
    if (colorTrait_) colorTrait_->Release();
    colorTrait_ = trait;
}

void CP_Pane::SetTextTrait(CP_TextTrait* trait) {
    if (trait) trait->AddRef();
    if (textTrait_) textTrait_->Release();
    textTrait_ = trait;
}

// Drawers run in the order they were added. One added twice is drawn twice and holds two
// references, both released by the destructor.
void CP_Pane::AddPreDrawer(CP_PaneDrawer* drawer) {
    drawer->AddRef();
    preDrawers_.push_back(drawer);
}

void CP_Pane::AddPostDrawer(CP_PaneDrawer* drawer) {
    drawer->AddRef();
    postDrawers_.push_back(drawer);
}

// Makes the next FocusDraw of any pane set up its canvas again.
void CP_Pane::ForgetFocus() {
    g_focusPane = nullptr;
}
CP_Pane* CP_Pane::GetFocusPane() {
    return g_focusPane;
}

// The cast adjusts nothing, so the user data must have been stored as a CP_Pane pointer, not as a
// pointer to a derived or other type.
CP_Pane* CP_Pane::FromWindow(os::HWND window) {
    return reinterpret_cast<CP_Pane*>(os::GetWindowLongA(window, os::GWL_USERDATA));
}

os::LRESULT CP_Pane::WindowProc(os::HWND window, os::UINT message, os::WPARAM wParam, os::LPARAM lParam) {
    // The cast gives null both for a window with no object and for an object that is not a
    // CP_Window; both go to the default procedure. This includes messages sent during window
    // creation, before the user data is set.
    if (auto* w = dynamic_cast<CP_Window*>(FromWindow(window)))
        return w->HandleMessage(window, message, wParam, lParam);
    return os::DefWindowProcA(window, message, wParam, lParam);
}

CP_Point CP_Pane::ConvertPoint(os::HWND window, const CP_Point& point, bool toScreen) {
    os::POINT p{point.h, point.v};
    if (toScreen)
        os::ClientToScreen(window, &p);
    else
        os::ScreenToClient(window, &p);
    // The system works in 32 bits; the result is cut to the 16 bits of a CP_Point.
    return CP_Point(static_cast<int16_t>(p.x), static_cast<int16_t>(p.y));
}

CP_Rect CP_Pane::ConvertRect(os::HWND window, const CP_Rect& rect, bool toScreen) {
    CP_Point tl = ConvertPoint(window, CP_Point(rect.left, rect.top), toScreen);
    CP_Point br = ConvertPoint(window, CP_Point(rect.right, rect.bottom), toScreen);
    return CP_Rect(tl.h, tl.v, br.h, br.v);
}

int32_t CP_Pane::FillClient(os::HWND window, os::HDC dc, const CP_RGBColor& color) {
    os::RECT r;
    os::GetClientRect(window, &r);
    os::HBRUSH brush = os::CreateSolidBrush(color.ToColorRef());
    os::FillRect(dc, &r, brush);
    os::DeleteObject(brush);
    return 1;
}

CP_Point CP_Pane::LocalToGlobal(const CP_Point& point) const {
    return ConvertPoint(window_, point, true);
}
CP_Rect CP_Pane::LocalToGlobal(const CP_Rect& rect) const {
    return ConvertRect(window_, rect, true);
}

// The base ignores the parent and just negates the origin. MoveTo calls it last, so an override
// has the final say over the port origin.
void CP_Pane::UpdatePortOrigin(CP_Pane*) {
    portOrigin_ = CP_Point(static_cast<int16_t>(-origin_.h), static_cast<int16_t>(-origin_.v));
}

// Sides are 0 left, 1 top and 2 right; any other number means bottom.
bool CP_Pane::IsBound(int side) const {
    switch (side) {
        case 0:
            return bindLeft_ != 0;
        case 1:
            return bindTop_ != 0;
        case 2:
            return bindRight_ != 0;
        default:
            return bindBottom_ != 0;
    }
}

// Tri-state flags.
void CP_Pane::Activate() {
    if (active_ == kOn) return;
    if (ParentVisible()) {
        active_ = kOn;
        ActivateSelf();
    } else {
        active_ = kLatent;
    }
}

// Also turns a latent pane off, so DeactivateSelf can run for a pane that was not on. The flag
// changes after the hook, which still sees the old state.
void CP_Pane::Deactivate() {
    if (active_ == kOff) return;
    DeactivateSelf();
    active_ = kOff;
}

// Only a latent pane comes back; one explicitly turned off stays off. The parent is not checked
// here, so the caller must know that it is visible.
void CP_Pane::ResumeActive() {
    if (active_ != kLatent) return;
    active_ = kOn;
    ActivateSelf();
}

void CP_Pane::SuspendActive() {
    if (active_ != kOn) return;
    active_ = kLatent;
    DeactivateSelf();
}

// Without a visible parent the pane only becomes latent, even if it was off.
void CP_Pane::Show() {
    if (visible_ == kOn) return;
    if (!ParentVisible()) {
        visible_ = kLatent;
        return;
    }
    // The flag and the OS window must both be on before Refresh, which does nothing while
    // IsVisible is false.
    visible_ = kOn;
    if (window_) os::ShowWindow(window_, os::SW_SHOWNORMAL);
    FocusDraw(nullptr);
    Refresh();
    ShowSelf();
}

void CP_Pane::Hide() {
    if (visible_ == kOff) return;
    FocusDraw(nullptr);
    // Must come before HideSelf and the flag change: once the pane is invisible, Refresh would
    // invalidate nothing.
    Refresh();
    HideSelf();
    visible_ = kOff;
}

void CP_Pane::ResumeVisible() {
    if (visible_ != kLatent) return;
    visible_ = kOn;
    ShowSelf();
}

void CP_Pane::SuspendVisible() {
    if (visible_ != kOn) return;
    visible_ = kLatent;
    HideSelf();
}

// Follows the same pattern as Activate: latent until the parent is visible, then completed by
// ResumeEnabled.
void CP_Pane::Enable() {
    if (enabled_ == kOn) return;
    if (ParentVisible()) {
        enabled_ = kOn;
        EnableSelf();
    } else {
        enabled_ = kLatent;
    }
}

void CP_Pane::Disable() {
    if (enabled_ == kOff) return;
    DisableSelf();
    enabled_ = kOff;
}

void CP_Pane::ResumeEnabled() {
    if (enabled_ != kLatent) return;
    enabled_ = kOn;
    EnableSelf();
}

void CP_Pane::SuspendEnabled() {
    if (enabled_ != kOn) return;
    enabled_ = kLatent;
    DisableSelf();
}

// Tells the drawers that the pane has appeared, post-drawers before pre-drawers. The focus is set
// again for each one, since a drawer may have moved it to another pane.
void CP_Pane::ShowSelf() {
    if (window_) os::ShowWindow(window_, os::SW_SHOWNORMAL);
    for (auto* list : {&postDrawers_, &preDrawers_})
        for (CP_PaneDrawer* d : *list) {
            FocusDraw(nullptr);
            d->PaneChanged(this);
        }
}

void CP_Pane::HideSelf() {
    if (window_) os::ShowWindow(window_, os::SW_HIDE);
}

void CP_Pane::EnableSelf() {
    if (window_) os::EnableWindow(window_, os::TRUE);
}

void CP_Pane::DisableSelf() {
    if (window_) os::EnableWindow(window_, os::FALSE);
}

// Needs a window, the flag on and the system's agreement. IsWindowVisible also looks at the parent
// windows, so a pane that is on inside a hidden window counts as invisible.
bool CP_Pane::IsVisible() const {
    return window_ && os::IsWindowVisible(window_) && visible_ == kOn;
}

// Drawing.
void CP_Pane::FocusDraw(CP_Canvas* canvas) {
    if (g_focusPane == this) return;
    g_focusPane = this;
    (canvas ? canvas : canvas_)->FocusOn(this, colorTrait_);
}

// Pre-drawers end up beneath the content and post-drawers on top. Only DrawSelf gets the region;
// the drawers do not.
void CP_Pane::Draw(const CP_Region& region) {
    if (!IsVisible()) return;
    FocusDraw(nullptr);
    for (CP_PaneDrawer* d : preDrawers_)
        d->DrawOn(canvas_, this);
    DrawSelf(region);
    for (CP_PaneDrawer* d : postDrawers_)
        d->DrawOn(canvas_, this);
}

void CP_Pane::UpdateNow() {
    if (window_) os::UpdateWindow(window_);
}

// Climbs the parents until an override answers; a chain with none ends in null.
CP_Pane* CP_Pane::GetContainingWindow() {
    return parent_ ? parent_->GetContainingWindow() : nullptr;
}

// While the port origin is the negated origin the two cancel out: origin (10, 20) with port origin
// (-10, -20) gives a frame starting at (0, 0).
CP_Rect CP_Pane::GetFrame() const {
    CP_Rect r(origin_, size_);
    r.Offset(portOrigin_.h, portOrigin_.v);
    return r;
}

// Takes the nearest own background going up the parents, and the system window colour if none has
// one.
void CP_Pane::GetBackgroundColor(CP_RGBColor& color) const {
    if (ownBackground_)
        color = background_;
    else if (parent_)
        parent_->GetBackgroundColor(color);
    else
        color.SetFromColorRef(os::GetSysColor(os::COLOR_WINDOW));
}

void CP_Pane::Refresh() {
    if (IsVisible()) RefreshRect(CP_Rect(0, 0, GetWidth(), GetHeight()));
}

// Passed up unchanged, with no conversion of coordinates. Without a parent nothing happens, so an
// override further up has to do the invalidating.
void CP_Pane::RefreshRegion(const CP_Region& region) {
    if (parent_) parent_->RefreshRegion(region);
}

// Only marks the area, in client coordinates, and has its background erased; painting follows with
// WM_PAINT, or at once through UpdateNow. Unlike Refresh it does not check visibility.
void CP_Pane::RefreshRect(const CP_Rect& rect) {
    if (!window_) return;
    os::RECT r{rect.left, rect.top, rect.right, rect.bottom};
    os::InvalidateRect(window_, &r, os::TRUE);
}

// Geometry.
void CP_Pane::MoveTo(const CP_Point& point, bool redraw) {
    if (point == origin_) return;
    bool visibleRedraw = redraw && IsVisible();
    if (visibleRedraw) {
        // FocusDraw would otherwise return early if this pane already holds the focus.
        ForgetFocus();
        FocusDraw(nullptr);
        Refresh();
    }
    origin_ = point;
    portOrigin_ = CP_Point(static_cast<int16_t>(-point.h), static_cast<int16_t>(-point.v));
    UpdatePortOrigin(parent_);
    // The zero width and height are ignored because of SWP_NOSIZE.
    if (window_)
        os::SetWindowPos(window_, nullptr, point.h, point.v, 0, 0,
                         os::SWP_NOSIZE | os::SWP_NOZORDER | os::SWP_NOACTIVATE);
    if (visibleRedraw) Refresh();
}

// Changes only the origin field; the port origin and the OS window stay as they are. MoveTo
// updates all three.
void CP_Pane::MoveBy(const CP_Point& delta) {
    if (delta.h == 0 && delta.v == 0) return;
    Refresh();
    origin_ += delta;
    Refresh();
}

// Invalidates the old area, then the new one, so both shrinking and growing are covered. The OS
// window is not resized here; AdaptToParentResize does that itself.
void CP_Pane::ResizeFrame(const CP_Size& size) {
    if (size == size_) return;
    Refresh();
    size_ = size;
    Refresh();
}

void CP_Pane::SetFrame(const CP_Rect& rect, bool redraw) {
    // The difference turns the wanted corner into a step: from origin (10, 10) to a corner at (30,
    // 15) the step is (20, 5).
    MoveBy(CP_Point(rect.left, rect.top) - origin_);
    ResizeFrame(CP_Size(rect.Width(), rect.Height()));
    if (redraw && IsVisible()) {
        FocusDraw(nullptr);
        Refresh();
    }
}

// Each axis is decided on its own. With dw 20, a pane 100 wide bound left and right becomes 120
// wide, one bound only on the right moves 20 to the right, and one not bound on the right stays
// put. Top and bottom work likewise with dh.
void CP_Pane::AdaptToParentResize(int16_t dw, int16_t dh) {
    int16_t width = size_.width, height = size_.height;
    int16_t moveH = 0, moveV = 0;
    bool stretch = false;
    if (bindRight_) {
        if (bindLeft_) {
            width = static_cast<int16_t>(width + dw);
            stretch = true;
        } else {
            moveH = dw;
        }
    }
    if (bindBottom_) {
        if (bindTop_) {
            height = static_cast<int16_t>(height + dh);
            stretch = true;
        } else {
            moveV = dh;
        }
    }
    if (stretch) {
        // Keeps a shrinking parent from driving the size to zero or below: width 30 with dw -50
        // gives -20, which becomes 1.
        CP_Size next(std::max(kMinimumWidth, width), std::max(kMinimumHeight, height));
        ResizeFrame(next);
        if (window_)
            os::SetWindowPos(window_, nullptr, 0, 0, next.width, next.height,
                             os::SWP_NOMOVE | os::SWP_NOZORDER | os::SWP_NOACTIVATE);
    }
    if (moveH || moveV) {
        CP_Point target(static_cast<int16_t>(origin_.h + moveH), static_cast<int16_t>(origin_.v + moveV));
        MoveTo(target, true);
        // size_ already holds the result of the stretch above, so a pane that stretches on one
        // axis and moves on the other keeps its new size.
        if (window_) os::MoveWindow(window_, target.h, target.v, size_.width, size_.height, os::TRUE);
    }
}

// An axis moves only if neither of its sides is bound: dh 10 shifts an unbound pane by -10, while
// a pane bound on the left or right stays where it is. ScrolledBy runs in either case.
void CP_Pane::ParentScrolled(int16_t dh, int16_t dv) {
    int16_t moveH = (!bindLeft_ && !bindRight_) ? static_cast<int16_t>(-dh) : 0;
    int16_t moveV = (!bindTop_ && !bindBottom_) ? static_cast<int16_t>(-dv) : 0;
    if (moveH || moveV) {
        CP_Point target(static_cast<int16_t>(origin_.h + moveH), static_cast<int16_t>(origin_.v + moveV));
        MoveTo(target, true);
        if (window_) os::MoveWindow(window_, target.h, target.v, size_.width, size_.height, os::TRUE);
    }
    ScrolledBy(dh, dv);
}

// Draws through another canvas's device context by lending it to the pane's own canvas for the
// duration. Origin and size are saved because an override of DrawSelfInto may change them.
void CP_Pane::DrawInto(const CP_Region& region, CP_Canvas* canvas, uint32_t flags) {
    CP_Point savedOrigin = origin_;
    CP_Size savedSize = size_;
    os::HDC savedDC = canvas_->GetDeviceContext();
    canvas_->SetDeviceContext(canvas ? canvas->GetDeviceContext() : nullptr);
    ForgetFocus();
    FocusDraw(canvas);
    DrawSelfInto(region, flags);
    canvas_->SetDeviceContext(savedDC);
    // The canvas had no context before, so it is left without one again.
    if (!savedDC) canvas_->ReleaseDeviceContext();
    origin_ = savedOrigin;
    size_ = savedSize;
    portOrigin_ = CP_Point(static_cast<int16_t>(-origin_.h), static_cast<int16_t>(-origin_.v));
}

// Null detaches the pane. A parent that is not a CP_View is only linked and keeps no list of its
// panes. The old area is refreshed first, while the old link still stands. The recursive flag
// matters only to RemoveSubPane.
void CP_Pane::PutInside(CP_Pane* newParent, bool recursive) {
    if (newParent == parent_) return;
    if (parent_) {
        Refresh();
        if (auto* view = dynamic_cast<CP_View*>(parent_)) view->RemoveSubPane(this, recursive, false);
    }
    parent_ = newParent;
    if (auto* view = dynamic_cast<CP_View*>(newParent)) view->AddSubPane(this);
}

void CP_Pane::RegisterPaneClass() {
    os::WNDCLASSA wc;
    // Windows without this style never receive WM_LBUTTONDBLCLK, which HandleMessage turns into
    // DoubleClick.
    wc.style = os::CS_DBLCLKS;
    wc.lpfnWndProc = os::DefWindowProcA;
    wc.cbWndExtra = 4;
    wc.lpszClassName = "CP_Pane";
    os::RegisterClassA(&wc);
}

int32_t CP_Pane::Paint(os::HWND window, os::HDC dc) {
    os::PAINTSTRUCT ps;
    // Needed even when a context is passed in: it supplies the area to paint and validates it,
    // without which WM_PAINT would keep coming.
    os::HDC paintDC = os::BeginPaint(window, &ps);
    canvas_->SetDeviceContext(dc ? dc : paintDC);
    CP_Region region(static_cast<int16_t>(ps.rcPaint.left), static_cast<int16_t>(ps.rcPaint.top),
                     static_cast<int16_t>(ps.rcPaint.right), static_cast<int16_t>(ps.rcPaint.bottom));
    Draw(region);
    // The canvas must let go of the context before EndPaint gives it back to the system.
    canvas_->ReleaseDeviceContext();
    os::EndPaint(window, &ps);
    return 0;
}

// Prefers the colour trait, then the direct parent's own background, then the system window
// colour. Grandparents are not asked.
int32_t CP_Pane::EraseBackground(os::HWND window, os::HDC dc, os::LPARAM) {
    CP_RGBColor color(os::GetSysColor(os::COLOR_WINDOW));
    if (colorTrait_)
        color = colorTrait_->background;
    else if (parent_ && parent_->HasOwnBackground())
        color = parent_->GetOwnBackgroundColor();
    return FillClient(window, dc, color);
}

// The system uses the returned brush after this call ends, so it stays in g_controlBrush until the
// next call replaces it. A parent without its own background gives white. With no trait, parent or
// window the answer is null.
os::HBRUSH CP_Pane::CtlColor(os::HWND, os::UINT, os::HDC dc, os::HWND) {
    CP_RGBColor color;
    bool have = true;
    if (colorTrait_)
        color = colorTrait_->background;
    else if (parent_)
        color = parent_->HasOwnBackground() ? parent_->GetOwnBackgroundColor() : CP_RGBColor::kWhite;
    else if (window_)
        color = background_;
    else
        have = false;
    if (g_controlBrush) os::DeleteObject(g_controlBrush);
    g_controlBrush = nullptr;
    if (!have) return nullptr;
    os::SetBkColor(dc, color.ToColorRef());
    if (textTrait_) os::SetTextColor(dc, textTrait_->text.ToColorRef());
    g_controlBrush = os::CreateSolidBrush(color.ToColorRef());
    return g_controlBrush;
}

// Most cases return directly. The mouse cases break out instead, so that a previous window
// procedure, if there is one, also gets the message and its answer wins.
int32_t CP_Pane::HandleMessage(os::HWND window, os::UINT message, os::WPARAM wParam, os::LPARAM lParam) {
    // For scroll and colour messages lParam holds the control's window handle, so the call goes to
    // the control's own pane rather than this one. A window's built-in scroll bar sends zero,
    // which finds no object.
    auto controlObject = [](os::LPARAM control) { return FromWindow(reinterpret_cast<os::HWND>(control)); };
    int32_t result = kNotHandled;
    switch (message) {
        case os::WM_PAINT:
            return Paint(window, reinterpret_cast<os::HDC>(wParam));
        // Erasing is left unhandled here; EraseBackground is not called from this method.
        case os::WM_ERASEBKGND:
            return kNotHandled;
        case os::WM_DRAWITEM:
            // The item record's control window is not carried here: no native controls exist.
            return kNotHandled;
        case os::WM_NOTIFY:
        case os::WM_HSCROLL:
        case os::WM_VSCROLL: {
            CP_Pane* object = controlObject(lParam);
            if (!object) return kNotHandled;
            if (message == os::WM_NOTIFY) return object->Notify(window, wParam, lParam);
            if (message == os::WM_HSCROLL) return object->HScroll(window, wParam, lParam);
            return object->VScroll(window, wParam, lParam);
        }
        case os::WM_CTLCOLOREDIT:
        case os::WM_CTLCOLORBTN:
        case os::WM_CTLCOLORSTATIC: {
            CP_Pane* object = controlObject(lParam);
            if (!object) return kNotHandled;
            return static_cast<int32_t>(reinterpret_cast<intptr_t>(object->CtlColor(
                window, message, reinterpret_cast<os::HDC>(wParam), reinterpret_cast<os::HWND>(lParam))));
        }
        case os::WM_COMMAND: {
            // A zero lParam means a menu or accelerator command, whose number is in the low word.
            if (!lParam) {
                CP_M_Commander* target = CP_M_Commander::GetTarget();
                if (!target) return kNotHandled;
                return static_cast<int16_t>(target->ObeyCommand(os::LOWORD(wParam)));
            }
            // Code 0 is a plain click. The message still goes on to the previous procedure
            // afterwards.
            if (os::HIWORD(wParam) == 0)
                if (auto* view = dynamic_cast<CP_View*>(controlObject(lParam))) view->SecondaryClick(nullptr);
            return previousProc_ ? static_cast<int32_t>(
                                       os::CallWindowProcA(previousProc_, window, message, wParam, lParam))
                                 : kNotHandled;
        }
        case os::WM_MOUSEMOVE:
            result = MouseMove(window, message, lParam);
            break;
        case os::WM_LBUTTONDOWN:
            result = MouseDown(window, wParam, lParam);
            break;
        case os::WM_LBUTTONUP:
            result = MouseUp(window, wParam, lParam);
            break;
        case os::WM_RBUTTONDOWN:
            result = RightDown(window, wParam, lParam);
            break;
        case os::WM_RBUTTONUP:
            result = RightUp(window, wParam, lParam);
            break;
        case os::WM_LBUTTONDBLCLK: {
            CP_Event event;
            event.what = event.message = message;
            event.window = window;
            event.wParam = wParam;
            event.lParam = lParam;
            event.where = PointFromLParam(lParam);
            DoubleClick(event, event.where, os::LOWORD(wParam));
            // Returning here keeps a double click from the previous procedure, unlike the other
            // mouse messages.
            return 0;
        }
        default:
            return previousProc_ ? static_cast<int32_t>(
                                       os::CallWindowProcA(previousProc_, window, message, wParam, lParam))
                                 : kNotHandled;
    }
    // Native controls keep their own mouse behaviour.
    if (previousProc_)
        return static_cast<int32_t>(os::CallWindowProcA(previousProc_, window, message, wParam, lParam));
    // Reached only by mouse messages without a previous procedure. The base handlers answer -1,
    // which is not the same as kNotHandled.
    return result;
}
