// The main window's input: the mouse routed to the captured view, a drag or the view tree, the focus
// chain and its cycling, and keys offered to the focus view, the key handlers and the key bindings.
#include <algorithm>
#include <cctype>

#include "core/settings/VoGlobals.h"
#include "core/settings/VoKeyBinding.h"
#include "os/Input.h"
#include "os/Window.h"
#include "ui/scroll/VoScrollerView.h"
#include "ui/windows/VOMainWindow.h"
#include "ui/windows/VOMainWindowPoints.h"
#include "ui/windows/VoKeyNames.h"

namespace {

using namespace main_window;

constexpr VoID kKeyBindings = FourCC("KEYB");

// Never destroyed: a focus view left at exit must not be released after the globals it reaches.
VoSmartPtr<VoView>& FocusView() {
    static auto* held = new VoSmartPtr<VoView>();
    return *held;
}

// A new counted reference to a view (the caller keeps its own).
VoSmartPtr<VoView> MainHeld(VoView* view) {
    VoSmartPtr<VoView> ref;
    ref = view;
    return ref;
}

bool ShiftDown() {
    if (VoGlobals* g = VoGlobals::Get()) return g->IsShiftDown();
    return (os::GetKeyState(os::VK_SHIFT) & 0x8000) != 0;
}

template <class List>
bool Listed(const List& list, const VoView* view) {
    return std::any_of(list.begin(), list.end(), [view](const auto& v) { return v.Get() == view; });
}

// The wheel scrolls the innermost scroller under the point that can scroll, a step per notch (120),
// down the way the mouse finds the views under a point.
void TurnWheelAt(VoView& root, const CP_Point& p, int delta) {
    VoScrollerView* scroller = nullptr;
    VoView* view = &root;
    VoView* deepest = nullptr;
    VoPoint at = MainToVo(p);
    while (view) {
        deepest = view;
        if (auto* s = dynamic_cast<VoScrollerView*>(view); s && s->IsScrollable()) scroller = s;
        VoView* under = nullptr;
        for (const auto& child : view->SubViews()) {
            if (!child || !child->IsVisible()) continue;
            const VoPoint local = child->ParentToLocal(at);
            if (!child->ContainsPoint(ToCPPoint(local), true)) continue;
            under = child.Get();
            at = local;
            break;
        }
        view = under;
    }
    if (delta == 0) return;
    // The view under the pointer first (a number field steps once a notch of 120), then the scroller.
    const int notches = delta > 0 ? std::max(1, delta / 120) : std::min(-1, delta / 120);
    if (deepest && deepest != &root && deepest->OnWheel(notches)) return;
    if (!scroller) return;
    for (int steps = std::max(1, std::abs(delta) / 120); steps > 0; --steps)
        delta > 0 ? scroller->ScrollUp() : scroller->ScrollDown();
}

}  // namespace

VoView* VOMainWindow::GetFocusView() {
    return FocusView().Get();
}

void VOMainWindow::ClearFocusView() {
    FocusView() = nullptr;
}

// --- mouse

void VOMainWindow::DispatchTo(VoView* view, VoMouseEvent event, const CP_Point& p) {
    if (!view) return;
    // The view may leave the tree while it handles the event.
    VoSmartPtr<VoView> held = MainHeld(view);
    // In the order of VoMouseEvent.
    using Dispatch = void (VoView::*)(const CP_Point&);
    static constexpr Dispatch kDispatch[] = {
        &VoView::DispatchMouseDoubleClick, &VoView::DispatchMouseDown,      &VoView::DispatchMouseUp,
        &VoView::DispatchMouseMove,        &VoView::DispatchRightMouseDown, &VoView::DispatchRightMouseUp};
    (view->*kDispatch[static_cast<size_t>(event)])(p);
}

void VOMainWindow::ClickDown(const CP_Point& p) {
    CP_View::ClickDown(p);
    RouteMouse(VoMouseEvent::Down, p);
}

void VOMainWindow::ClickUp(const CP_Point& p) {
    CP_View::ClickUp(p);
    RouteMouse(VoMouseEvent::Up, p);
}

void VOMainWindow::MouseMoved(const CP_Point& p) {
    RouteMouse(VoMouseEvent::Move, p);
}

void VOMainWindow::SecondaryClick(const CP_Point* p) {
    CP_View::SecondaryClick(p);
    if (p) RouteMouse(VoMouseEvent::RightDown, *p);
}

void VOMainWindow::SecondaryClickUp(const CP_Point& p) {
    CP_View::SecondaryClickUp(p);
    RouteMouse(VoMouseEvent::RightUp, p);
}

void VOMainWindow::DoubleClick(const CP_Event&, const CP_Point& p, uint16_t) {
    RouteMouse(VoMouseEvent::DoubleClick, p);
}

void VOMainWindow::RouteMouse(VoMouseEvent event, const CP_Point& p) {
    RouteToTree(event, p);
}

bool VOMainWindow::RouteToCapture(VoMouseEvent event, const CP_Point& p) {
    if (!capture_) return false;
    // A capture view that has left this window's tree releases the capture; the event goes on.
    if (capture_->GetHostWindow() != static_cast<const VoView*>(this)) {
        capture_ = nullptr;
        return false;
    }
    VoSmartPtr<VoView> view = capture_;
    DispatchTo(view.Get(), event, ToCPPoint(view->RootToLocal(MainToVo(p))));
    return true;
}

void VOMainWindow::RouteToTree(VoMouseEvent event, const CP_Point& p) {
    if (RouteDrag(event, p)) return;
    if (inputBlocked_) return;
    if (RouteToCapture(event, p)) return;
    if (ContainsPoint(p, true)) DispatchTo(this, event, p);
}

void VOMainWindow::FindDropTargetAt(const CP_Point& p) {
    dropTarget_ = nullptr;
    for (const auto& child : VoViewList(SubViews())) {
        if (!child || !child->IsEnabled() || !child->IsVisible()) continue;
        const CP_Point local = ToCPPoint(child->ParentToLocal(MainToVo(p)));
        if (!child->ContainsPoint(local, true)) continue;
        VoSmartPtr<VoView> found;
        child->FindDropTarget(found, dragKind_, local);
        if (found) {
            dropTarget_ = found;
            return;
        }
    }
}

bool VOMainWindow::RouteDrag(VoMouseEvent event, const CP_Point& p) {
    if (!dragging_) return false;
    switch (event) {
        case VoMouseEvent::Move: {
            if (firstMove_) {
                dragPosition_ = MainToVo(p);
                firstMove_ = false;
            }
            VoRect area = DragImageRect(dragPosition_);
            dragPosition_ = MainToVo(p);
            area.Union(DragImageRect(dragPosition_));
            FindDropTargetAt(p);
            area.Union(dropHighlight_);
            if (dropTarget_) {
                dropTarget_->GetWindowFrame(dropHighlight_, dragKind_,
                                            ToCPPoint(dropTarget_->RootToLocal(MainToVo(p))));
                area.Union(dropHighlight_);
            }
            InvalidateRect(MainToCP(area), false);
            return true;
        }
        case VoMouseEvent::Up: {
            if (VoSmartPtr<VoView> target = dropTarget_)
                target->DropHook(dragKind_, dragPayload_, ToCPPoint(target->RootToLocal(MainToVo(p))));
            dragPosition_ = MainToVo(p);
            VoRect area = DragImageRect(dragPosition_);
            area.Union(dropHighlight_);
            dragging_ = false;
            dropTarget_ = nullptr;
            InvalidateRect(MainToCP(area), false);
            dropHighlight_ = VoRect::kEmpty;
            // The release then goes where a release goes, whether or not input is blocked.
            if (!RouteToCapture(event, p) && ContainsPoint(p, true)) DispatchTo(this, event, p);
            return true;
        }
        case VoMouseEvent::DoubleClick:
        case VoMouseEvent::RightUp:
            dragging_ = false;
            return true;
        default:
            return true;  // presses are dropped while dragging
    }
}

void VOMainWindow::BeginDrag(int32_t kind, const VoSmartPtr<CP_M_ReferenceCounted>& payload,
                             const VoSmartPtr<VoImage>& image, const VoPoint& grabOffset) {
    dragKind_ = kind;
    dragPayload_ = payload;
    dragImage_ = image;
    grabOffset_ = grabOffset;
    dragging_ = true;
    firstMove_ = true;
}

void VOMainWindow::CaptureMouseFor(VoView* view) {
    if (view) capture_ = MainHeld(view);
}

void VOMainWindow::ReleaseMouseFor(VoView* view) {
    if (capture_.Get() == view) capture_ = nullptr;
}

// --- focus

void VOMainWindow::SetFocus(VoView* view) {
    VoSmartPtr<VoView>& focus = FocusView();
    if (focus.Get() == view) return;
    if (VoSmartPtr<VoView> old = focus) old->OnLoseFocus();
    focus = view ? MainHeld(view) : nullptr;
    if (view) view->OnGetFocus();
}

void VOMainWindow::AddToFocusChain(const VoSmartPtr<VoView>& view, bool focusNow) {
    if (!view) return;
    focusChain_.push_back(view);
    // A field that joins while out of sight (the preset name of a hidden panel column) must not keep
    // the focus: it would take the letters the tool keys listen for.
    if (focusNow && view->IsVisible()) SetFocus(view.Get());
}

void VOMainWindow::RemoveFromFocusChain(VoView* view) {
    if (!view) return;
    VoSmartPtr<VoView> held = MainHeld(view);
    view->OnLoseFocus();
    if (FocusView().Get() == view) FocusView() = nullptr;
    auto it = std::find_if(focusChain_.begin(), focusChain_.end(),
                           [view](const auto& v) { return v.Get() == view; });
    if (it != focusChain_.end()) focusChain_.erase(it);
}

void VOMainWindow::CycleFocus(bool backwards) {
    const int n = static_cast<int>(focusChain_.size());
    if (n == 0) return;
    VoSmartPtr<VoView>& focus = FocusView();
    // The position Tab last reached, while it still holds the focus view: a view listed twice is then
    // visited at both of its places.
    int i = -1;
    if (focus && focusPosition_ < focusChain_.size() && focusChain_[focusPosition_].Get() == focus.Get())
        i = static_cast<int>(focusPosition_);
    for (int k = 0; k < n && i < 0; ++k)
        if (focus && focusChain_[static_cast<size_t>(k)].Get() == focus.Get()) i = k;
    if (n == 1 || i < 0) {
        if (VoSmartPtr<VoView> old = focus) old->OnLoseFocus();
        VoSmartPtr<VoView> first = focusChain_.front();
        first->OnGetFocus();
        focus = first;
        focusPosition_ = 0;
        return;
    }
    VoSmartPtr<VoView> old = focus;
    old->OnLoseFocus();
    int k = i;
    do {
        k += backwards ? -1 : 1;
        if (k >= n) k = 0;
        if (k < 0) k = n - 1;
    } while (k != i && !(focusChain_[static_cast<size_t>(k)]->IsVisible() &&
                         focusChain_[static_cast<size_t>(k)]->IsEnabled()));
    VoSmartPtr<VoView> next = focusChain_[static_cast<size_t>(k)];
    next->OnGetFocus();
    focus = next;
    focusPosition_ = static_cast<size_t>(k);
}

void VOMainWindow::AddKeyHandler(const VoSmartPtr<VoView>& view) {
    VoSmartPtr<VoView> handler = view ? view : MainHeld(this);
    if (!Listed(keyHandlers_, handler.Get())) keyHandlers_.push_back(handler);
}

void VOMainWindow::RemoveKeyHandler(VoView* view) {
    VoView* handler = view ? view : this;
    auto it = std::find_if(keyHandlers_.begin(), keyHandlers_.end(),
                           [handler](const auto& v) { return v.Get() == handler; });
    if (it != keyHandlers_.end()) keyHandlers_.erase(it);
}

// --- keys

void VOMainWindow::AdjustKeyCase(char* text) {
    if (!text) return;
    const bool shift = ShiftDown();
    for (; *text; ++text) {
        const auto c = static_cast<unsigned char>(*text);
        *text = static_cast<char>(shift ? std::toupper(c) : std::tolower(c));
    }
}

// The focus view while it can be seen: a field hidden since it was clicked (its panel closed) takes no
// keys.
VoSmartPtr<VoView> VOMainWindow::VisibleFocus() {
    VoSmartPtr<VoView> focus = FocusView();
    if (focus && !focus->IsVisible()) return nullptr;
    return focus;
}

bool VOMainWindow::OfferKeyHandlers(uint16_t code, const VoString& name, bool down) {
    for (const auto& view : std::vector<VoSmartPtr<VoView>>(keyHandlers_))
        if (view && (down ? view->OnKeyDownQuery(code, name) : view->OnKeyUpQuery(code, name))) return true;
    return false;
}

bool VOMainWindow::OfferKeyBindings(uint16_t code, const VoString& name, bool down) {
    if (inputBlocked_) return false;
    VoGlobals* g = VoGlobals::Get();
    auto* bindings = g ? dynamic_cast<VoKeyBinding*>(g->FindPreference(kKeyBindings)) : nullptr;
    if (!bindings) return false;
    return down ? bindings->KeyDown(code, name.c_str()) : bindings->KeyUp(code, name.c_str());
}

bool VOMainWindow::OnKeyDown(uint16_t code, const VoString& name) {
    if (name == "Tab") {
        CycleFocus(ShiftDown());
        return true;
    }
    return OfferKey(code, name, true);
}

bool VOMainWindow::OnKeyUp(uint16_t code, const VoString& name) {
    return OfferKey(code, name, false);
}

// The key in the case the shift state gives it.
bool VOMainWindow::OfferKey(uint16_t code, const VoString& name, bool down) {
    char text[2] = {static_cast<char>(code), 0};
    AdjustKeyCase(text);
    const auto c = static_cast<uint16_t>(static_cast<unsigned char>(text[0]));
    bool taken = false;
    if (VoSmartPtr<VoView> focus = VisibleFocus())
        taken = down ? focus->OnKeyDown(c, name) : focus->OnKeyUp(c, name);
    if (!taken) taken = OfferKeyHandlers(c, name, down);
    if (!taken) taken = OfferKeyBindings(c, name, down);
    return taken;
}

int32_t VOMainWindow::HandleMessage(os::HWND window, os::UINT message, os::WPARAM wParam, os::LPARAM lParam) {
    const bool closeBox =
        message == os::WM_CLOSE || (message == os::WM_SYSCOMMAND && (wParam & 0xFFF0) == os::SC_CLOSE);
    if (closeBox && closeRequest_) {
        const std::function<void()> request = closeRequest_;
        request();
        return 0;
    }
    if (message == os::WM_MOUSEWHEEL) {
        // The point comes in screen coordinates, the turn in the high word (120 a notch, away positive).
        os::POINT at{static_cast<int16_t>(os::LOWORD(static_cast<uintptr_t>(lParam))),
                     static_cast<int16_t>(os::HIWORD(static_cast<uintptr_t>(lParam)))};
        os::ScreenToClient(window, &at);
        if (!inputBlocked_)
            TurnWheelAt(*this, CP_Point(Cut16(at.x), Cut16(at.y)),
                        static_cast<int16_t>(os::HIWORD(static_cast<uintptr_t>(wParam))));
        return 0;
    }
    const bool down = message == os::WM_KEYDOWN || message == os::WM_SYSKEYDOWN;
    const bool up = message == os::WM_KEYUP || message == os::WM_SYSKEYUP;
    if (!down && !up) return CP_Window::HandleMessage(window, message, wParam, lParam);
    const VoString name = KeyNameFromKeyData(lParam);
    const uint16_t c = KeyCharacter(wParam);
    if (down)
        OnKeyDown(c, name);
    else
        OnKeyUp(c, name);
    return 0;
}
