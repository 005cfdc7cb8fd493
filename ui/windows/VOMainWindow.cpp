#include "ui/windows/VOMainWindow.h"

#include <algorithm>
#include <cctype>

#include "core/registry/ClassRegistry.h"
#include "core/settings/VoGlobals.h"
#include "core/settings/VoKeyBinding.h"
#include "core/settings/VoSettingsRecords.h"
#include "core/streaming/VoStream.h"
#include "image/core/VoTypedImage.h"
#include "os/Gdi.h"
#include "os/GdiBitmaps.h"
#include "os/Input.h"
#include "os/Window.h"
#include "platform/CP_Desktop.h"
#include "ui/scroll/VoScrollerView.h"
#include "ui/windows/VOAppWindow.h"
#include "ui/windows/VoKeyNames.h"

VO_REGISTER_CLASS(VOMainWindow)

namespace {

constexpr PxRgba64 kOpaqueWhite{0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF};
constexpr PxRgba64 kTransparentWhite{0xFFFF, 0xFFFF, 0xFFFF, 0};
constexpr uint32_t kExTransparent = 0x20;
constexpr uint32_t kExTopmost = 0x8;
constexpr VoID kKeyBindings = FourCC("KEYB");

// Never destroyed: a focus view left at exit must not be released after the globals it reaches.
VoSmartPtr<VoView>& FocusView() {
    static auto* held = new VoSmartPtr<VoView>();
    return *held;
}

VOAppWindow* gAppWindow = nullptr;

int16_t Cut16(int32_t v) {
    return static_cast<int16_t>(v);
}

CP_Rect MainToCP(const VoRect& r) {
    return CP_Rect(Cut16(r.left), Cut16(r.top), Cut16(r.right), Cut16(r.bottom));
}

VoPoint MainToVo(const CP_Point& p) {
    return VoPoint(p.h, p.v);
}

CP_Point ToCPPoint(const VoPoint& p) {
    return CP_Point(Cut16(p.x), Cut16(p.y));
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

VOAppWindow* VOMainWindow::GetAppWindowOfModule() {
    return gAppWindow;
}

void VOMainWindow::SetAppWindowOfModule(VOAppWindow* window) {
    gAppWindow = window;
}

VOMainWindow::VOMainWindow() : CP_Window(CP_WindowInfo(CP_WindowInfo::kDocument), false) {
    // The window is owned through the count of its view part, never deleted by closing.
    SetDeleteOnClose(false);
}

VOMainWindow::~VOMainWindow() {
    VoView::ClearViewUnderMouse();
    capture_ = nullptr;
    VoView::OnDetached();
    VoView::RemoveAllSubViews();
    StopIdling();
    idleItems_.Clear();
    if (gAppWindow && static_cast<VOMainWindow*>(gAppWindow) != this) VOAppWindow::RemoveTopmostWindow(this);
    offscreenImage_ = nullptr;
    keyHandlers_.clear();
    focusChain_.clear();
    dragImage_ = nullptr;
    dragPayload_ = nullptr;
    dropTarget_ = nullptr;
}

// --- streaming

CP_WindowInfo VOMainWindow::MakeWindowInfo() const {
    CP_WindowInfo info(CP_WindowInfo::kDocument);
    const VoPoint pos = VoView::GetPosition(), size = VoView::GetSize();
    info.location = CP_Point(Cut16(pos.x), Cut16(pos.y));
    info.size = CP_Size(Cut16(size.x), Cut16(size.y));
    info.style = winStyle_.Get();
    info.exStyle = winExtStyle_.Get();
    info.styleCode = static_cast<int16_t>(macStyle_.Get());
    info.moreFlags[0] = zoomable_.Get() ? 1 : 0;
    info.moreFlags[1] = growable_.Get() ? 1 : 0;
    info.kind = static_cast<uint8_t>(layer_.Get());
    info.erase = eraseOnUpdate_.Get() ? 1 : 0;
    const VoPoint minimum = minWindowSize_.Get();
    info.minimumSize = CP_Size(Cut16(minimum.x), Cut16(minimum.y));
    return info;
}

void VOMainWindow::ReadFrom(VoStream& stream) {
    VoView::ReadFrom(stream);
    const VoPoint size = VoView::GetSize();
    CP_View::ResizeFrame(CP_Size(Cut16(size.x), Cut16(size.y)));
    CP_WindowInfo info = MakeWindowInfo();
    if (stream.GetVersion() < 1.0f) {
        // Old streams carry the window fields positionally after the view's; the minimum size stays
        // the platform's default.
        info.minimumSize = CP_WindowInfo(CP_WindowInfo::kDocument).minimumSize;
        info.style = stream.ReadUInt32();
        info.exStyle = stream.ReadUInt32();
        info.styleCode = static_cast<int16_t>(stream.ReadUInt32());
        info.moreFlags[0] = stream.ReadBool() ? 1 : 0;
        info.moreFlags[1] = stream.ReadBool() ? 1 : 0;
        info.kind = stream.ReadUChar();
        info.erase = stream.ReadBool() ? 1 : 0;
        transparent_ = stream.ReadBool();
        title_ = stream.ReadString();
        fillScreen_ = stream.ReadUChar() != 0;
        winStyle_ = info.style;
        winExtStyle_ = info.exStyle;
        macStyle_ = static_cast<uint32_t>(static_cast<uint16_t>(info.styleCode));
        zoomable_ = info.moreFlags[0] != 0;
        growable_ = info.moreFlags[1] != 0;
        layer_ = static_cast<CP_E_WINDOW_LAYER>(info.kind);
        eraseOnUpdate_ = info.erase != 0;
    }
    if (transparent_.Get()) info.exStyle |= kExTransparent;
    if (!HasOSWindow()) {
        SetWindowInfo(info);
        CreateOSWindow(info, title_.Get().c_str(), false);
    }
    // The root view sits at (0, 0) of the client; the saved location must not take that position.
    suppressSave_ = true;
    VoView::SetPosition(VoPoint(0, 0), false);
    suppressSave_ = false;
    offscreenImage_ =
        VoSmartPtr<VoImage>(new VoTypedImage<PxRgbaBytes>(std::max(0, size.x), std::max(0, size.y)));
    offscreenImage_->Fill(kOpaqueWhite);
    OnAttached();
    StartIdling();
    if (gAppWindow && static_cast<VOMainWindow*>(gAppWindow) != this && IsTopmostStyle())
        VOAppWindow::AddTopmostWindow(this);
}

void VOMainWindow::WriteTo(VoStream& stream) {
    if (HasOSWindow()) {
        const CP_WindowInfo& info = GetInfo();
        winStyle_ = info.style;
        // The record keeps WS_EX_TRANSPARENT when "Transparent" added it.
        winExtStyle_ = info.exStyle;
        macStyle_ = static_cast<uint32_t>(static_cast<uint16_t>(info.styleCode));
        zoomable_ = info.moreFlags[0] != 0;
        growable_ = info.moreFlags[1] != 0;
        layer_ = static_cast<CP_E_WINDOW_LAYER>(info.kind);
        eraseOnUpdate_ = info.erase != 0;
        char title[256] = {};
        CP_Window::GetTitle(title, sizeof(title));
        title_ = VoString(title);
    }
    VoView::WriteTo(stream);
}

void VOMainWindow::CopyWindowPart(const VOMainWindow& s) {
    CopyViewPart(s);
    macCenter_ = s.macCenter_;
    winStyle_ = s.winStyle_;
    winExtStyle_ = s.winExtStyle_;
    macStyle_ = s.macStyle_;
    zoomable_ = s.zoomable_;
    growable_ = s.growable_;
    layer_ = s.layer_;
    eraseOnUpdate_ = s.eraseOnUpdate_;
    transparent_ = s.transparent_;
    centerView_ = s.centerView_;
    title_ = s.title_;
    fillScreen_ = s.fillScreen_;
    minWindowSize_ = s.minWindowSize_;
    dragging_ = s.dragging_;
    dragPosition_ = s.dragPosition_;
    firstMove_ = s.firstMove_;
    grabOffset_ = s.grabOffset_;
    dragKind_ = s.dragKind_;
    dropHighlight_ = s.dropHighlight_;
    dragPayload_ = s.dragPayload_;
    dragImage_ = s.dragImage_;
    dropTarget_ = s.dropTarget_;
    capture_ = s.capture_;
    focusChain_ = s.focusChain_;
    keyHandlers_ = s.keyHandlers_;
    offscreenImage_ = s.offscreenImage_;
    inputBlocked_ = s.inputBlocked_;
}

VoView* VOMainWindow::Clone() {
    auto* copy = new VOMainWindow();
    copy->CopyWindowPart(*this);
    return copy;
}

// --- placement

bool VOMainWindow::IsTopmostStyle() const {
    return (winExtStyle_.Get() & kExTopmost) != 0;
}

void VOMainWindow::CenterInWorkArea() {
    CP_Desktop* desktop = CP_Desktop::Get();
    if (!desktop) return;
    const VoPoint size = VoView::GetSize();
    // Halves truncate toward zero: a window 3 px wider than the work area sits at -1.
    SetPosition(
        VoPoint((desktop->GetWorkAreaWidth() - size.x) / 2, (desktop->GetWorkAreaHeight() - size.y) / 2),
        true);
}

void VOMainWindow::OnAttached() {
    if (!VoView::IsVisible()) CP_Window::Hide();
    CP_Desktop* desktop = CP_Desktop::Get();
    if (fillScreen_.Get() && desktop) {
        CP_Window::MoveTo(CP_Point(0, 0), false);
        SetSizeFromRect(CP_Rect(0, 0, desktop->GetWorkAreaWidth(), desktop->GetWorkAreaHeight()), false,
                        true);
    } else if (centerView_.Get()) {
        CenterInWorkArea();
    } else {
        VoView::OnAttached();
        if (HasOSWindow())
            SetSizeFromRect(CP_Rect(0, 0, CP_Window::GetWidth(), CP_Window::GetHeight()), false, true);
    }
    if (macCenter_.Get()) CenterInWorkArea();
    if (!IsAttached())
        for (const auto& child : VoViewList(SubViews()))
            if (child) child->OnAttached();
    RefreshActions();
}

void VOMainWindow::SetSizeFromRect(const CP_Rect& rect, bool redraw, bool childRedraw) {
    SetSize(CP_Size(Cut16(rect.right - rect.left), Cut16(rect.bottom - rect.top)), redraw, childRedraw);
}

void VOMainWindow::SetSize(const CP_Size& size, bool redraw, bool childRedraw) {
    VoView::SetSize(size, redraw, childRedraw);
    if (!HasOSWindow()) return;
    const CP_Size& lo = GetMinimumSize();
    const CP_Size& hi = GetMaximumSize();
    const CP_Size clamped(std::clamp(size.width, lo.width, hi.width),
                          std::clamp(size.height, lo.height, hi.height));
    if (clamped.width == CP_Window::GetWidth() && clamped.height == CP_Window::GetHeight()) return;
    const CP_Point frame = GetFrameThickness();
    // The OS reports the new size back through Resized, which sizes the root view to the client.
    os::SetWindowPos(GetFrameWindow(), nullptr, 0, 0, clamped.width + frame.h, clamped.height + frame.v,
                     os::SWP_NOMOVE | os::SWP_NOZORDER | os::SWP_NOACTIVATE);
}

void VOMainWindow::SetPosition(const VoPoint& point, bool redraw) {
    CP_Window::MoveTo(ToCPPoint(point), redraw);
    SaveLocation();
}

int32_t VOMainWindow::Resized(int16_t width, int16_t height) {
    CP_Window::Resized(width, height);
    if (offscreenImage_ && (offscreenImage_->GetWidth() != width || offscreenImage_->GetHeight() != height))
        offscreenImage_->Resize(std::max<int32_t>(0, width), std::max<int32_t>(0, height), true,
                                VoResampleMode{}, &kTransparentWhite);
    VoView::SuspendDrawing();
    // The OS layer's windows have no frame: the root view takes the client size as it is.
    VoView::SetSize(CP_Size(width, height), false, false);
    VoView::ClearDrawingSuspension();
    if (!CP_Window::IsSizing()) VoView::Refresh(true);
    return 0;
}

// --- showing

void VOMainWindow::Show() {
    CP_Window::Show();
}

void VOMainWindow::Hide() {
    CP_Window::Hide();
}

void VOMainWindow::Show(bool redraw) {
    const bool firstShow = HasOSWindow() && !os::IsWindowVisible(GetFrameWindow()) && !shownOnce_;
    CP_Window::Show();
    VoView::Show(redraw);
    // The first show of an OS window reports its size, which builds the tree and paints it.
    if (firstShow) {
        shownOnce_ = true;
        Resized(CP_Window::GetWidth(), CP_Window::GetHeight());
    }
    if (gAppWindow && static_cast<VOMainWindow*>(gAppWindow) != this && IsTopmostStyle()) {
        VOAppWindow::RemoveTopmostWindow(this);
        VOAppWindow::AddTopmostWindow(this);
    }
}

void VOMainWindow::Hide(bool redraw) {
    CP_Window::Hide();
    VoView::Hide(redraw);
    if (gAppWindow && static_cast<VOMainWindow*>(gAppWindow) != this && IsTopmostStyle())
        VOAppWindow::RemoveTopmostWindow(this);
}

bool VOMainWindow::IsVisible() const {
    return VoView::IsVisible() && CP_Window::IsVisible();
}

void VOMainWindow::Activate() {
    CP_Window::Activate();
}

void VOMainWindow::Deactivate() {
    CP_Window::Deactivate();
}

void VOMainWindow::Enable() {
    CP_Window::Enable();
    VoView::Enable();
}

void VOMainWindow::Disable() {
    CP_Window::Disable();
    VoView::Disable();
}

VoView* VOMainWindow::GetHostWindow() const {
    return HasOSWindow() ? const_cast<VOMainWindow*>(this) : nullptr;
}

VoView* VOMainWindow::GetWin() const {
    return const_cast<VOMainWindow*>(this);
}

// --- painting

void VOMainWindow::Draw(VoImage* target, VoView* owner, const VoRect& area) {
    VoView::Draw(target, owner, area);
    SaveLocation();
}

void VOMainWindow::DrawContent(const VoRect& rect) {
    // White under the area drawn alone: the rest of the offscreen keeps what is on the screen, which the
    // colour dialog picks from and an uncovered window is painted back from.
    if (offscreenImage_) {
        const VoRect area(std::max(rect.left, 0), std::max(rect.top, 0),
                          std::min(rect.right, offscreenImage_->GetWidth() - 1),
                          std::min(rect.bottom, offscreenImage_->GetHeight() - 1));
        if (area.left <= area.right && area.top <= area.bottom)
            offscreenImage_->FillRect(area, kOpaqueWhite, true, false, nullptr);
    }
    VoView::DrawContent(rect);
}

VoRect VOMainWindow::DragImageRect(const VoPoint& at) const {
    const int32_t w = dragImage_ ? dragImage_->GetWidth() : 0, h = dragImage_ ? dragImage_->GetHeight() : 0;
    const int32_t x = at.x - grabOffset_.x, y = at.y - grabOffset_.y;
    return VoRect(x, y, x + w - 1, y + h - 1);
}

void VOMainWindow::InvalidateRect(const CP_Rect& rect, bool erase) {
    if (!IsVisible()) return;
    const VoRect r = VoRect::ConstructFromShortRect(rect);
    if (erase && offscreenImage_) offscreenImage_->FillRect(r, kOpaqueWhite, true, false, nullptr);
    if (offscreenImage_) Draw(offscreenImage_.Get(), this, r);
    if (dragging_ && dragImage_ && offscreenImage_) {
        if (dropTarget_)
            dropTarget_->DragHook(dragKind_, offscreenImage_.Get(), dragPayload_,
                                  ToCPPoint(dropTarget_->RootToLocal(dragPosition_)));
        const VoRect whole(0, 0, dragImage_->GetWidth() - 1, dragImage_->GetHeight() - 1);
        offscreenImage_->CompositeRectFrom(
            dragImage_.Get(), whole,
            VoPoint(dragPosition_.x - grabOffset_.x, dragPosition_.y - grabOffset_.y), 0.5f);
    }
    // The OS counts right and bottom exclusive; the paint happens before this returns.
    const os::RECT dirty{r.left, r.top, r.right + 1, r.bottom + 1};
    os::InvalidateRect(GetFrameWindow(), &dirty, eraseOnUpdate_.Get() ? os::TRUE : os::FALSE);
    os::UpdateWindow(GetFrameWindow());
}

void VOMainWindow::FlushRectToParent(const CP_Rect& rect) {
    if (!HasOSWindow()) return;
    const os::RECT r{rect.left, rect.top, rect.right, rect.bottom};
    os::ValidateRect(GetFrameWindow(), &r);
}

void VOMainWindow::DrawSelf(const CP_Region& region) {
    const CP_Rect box = region.GetBounds();
    PaintRect(VoRect(box.left, box.top, box.right, box.bottom));
}

void VOMainWindow::PaintRect(const VoRect& rect) {
    if (!IsVisible() || !offscreenImage_) return;
    auto* image = dynamic_cast<VoTypedImage<PxRgbaBytes>*>(offscreenImage_.Get());
    if (!image) return;
    const int32_t iw = image->GetWidth(), ih = image->GetHeight();
    const int32_t left = std::max(0, rect.left), top = std::max(0, rect.top);
    const int32_t right = std::min(iw, rect.right), bottom = std::min(ih, rect.bottom);
    if (right <= left || bottom <= top) return;
    os::BITMAPINFO info;
    // A shrunk offscreen keeps its longer rows: the bitmap's width is its row length, not its width.
    info.bmiHeader.biWidth = image->GetRowBytes() / 4;
    info.bmiHeader.biHeight = -ih;  // rows top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = os::BI_RGB;
    info.bmiHeader.biXPelsPerMeter = 4000;
    info.bmiHeader.biYPelsPerMeter = 4000;
    os::HDC dc = GetCanvas() ? GetCanvas()->GetDeviceContext() : nullptr;
    const bool own = dc == nullptr;
    if (own) dc = os::GetDC(GetFrameWindow());
    // The layer's source row counts from the top of a top-down bitmap: the same rectangle the OS copies.
    os::SetDIBitsToDevice(dc, left, top, static_cast<os::DWORD>(right - left),
                          static_cast<os::DWORD>(bottom - top), left, top, 0, static_cast<os::UINT>(ih),
                          image->GetPixelBuffer(), &info, 0);
    if (own) os::ReleaseDC(GetFrameWindow(), dc);
}

// --- location

void VOMainWindow::SaveLocation() {
    if (VoView::GetID() == 0 || !HasOSWindow() || suppressSave_) return;
    VoGlobals* g = VoGlobals::Get();
    if (!g) return;
    const CP_Rect outer = GetWindowRectangle();
    const VoPoint size = VoView::GetSize();
    // Frames are 0 here: the stored rectangle is the window's, and reopening keeps the client size.
    const VoRect frame(outer.left, outer.top, outer.left + size.x, outer.top + size.y);
    const bool shown = IsShownFlag();
    if (auto* loc = dynamic_cast<VoWindowLocation*>(g->FindPreference(VoView::GetID()))) {
        if (loc->IsShown() != shown || !(loc->GetFrame() == frame)) g->SetDirty();
        loc->SetShown(shown);
        loc->SetFrame(frame);
        return;
    }
    VoSmartPtr<VoWindowLocation> loc(new VoWindowLocation(frame, shown));
    g->SetPreference(VoView::GetID(), loc.Get());
}

void VOMainWindow::SaveSize() {
    SaveLocation();
}

void VOMainWindow::SavePosition() {
    SaveLocation();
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
    char text[2] = {static_cast<char>(code), 0};
    AdjustKeyCase(text);
    const auto c = static_cast<uint16_t>(static_cast<unsigned char>(text[0]));
    bool taken = false;
    if (VoSmartPtr<VoView> focus = VisibleFocus()) taken = focus->OnKeyDown(c, name);
    if (!taken) taken = OfferKeyHandlers(c, name, true);
    if (!taken) taken = OfferKeyBindings(c, name, true);
    return taken;
}

bool VOMainWindow::OnKeyUp(uint16_t code, const VoString& name) {
    char text[2] = {static_cast<char>(code), 0};
    AdjustKeyCase(text);
    const auto c = static_cast<uint16_t>(static_cast<unsigned char>(text[0]));
    bool taken = false;
    if (VoSmartPtr<VoView> focus = VisibleFocus()) taken = focus->OnKeyUp(c, name);
    if (!taken) taken = OfferKeyHandlers(c, name, false);
    if (!taken) taken = OfferKeyBindings(c, name, false);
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

// --- idle

void VOMainWindow::AddIdleItem(VoIdleItem* item) {
    IdleItems().Add(item);
}

void VOMainWindow::RemoveIdleItem(VoIdleItem* item) {
    IdleItems().Remove(item);
}

void VOMainWindow::SpendTime(const CP_Event&) {
    ProcessIdle();
}

void VOMainWindow::ProcessIdle() {
    uint32_t tick = CurrentTick();
    // Views may join or leave the lists while they are called: walk a copy, and skip a view that has
    // left since the copy was made.
    const std::vector<VoSmartPtr<VoView>> idlers = VoView::IdleList();
    for (const auto& view : idlers)
        if (view && view->IsIdleDue(tick) && view->IsInIdleList()) view->OnIdle(tick);
    const std::vector<VoSmartPtr<VoView>> tips = VoView::ToolTipList();
    for (const auto& view : tips)
        if (view && view->IsToolTipDue(tick) && view->IsInToolTipList()) view->OnToolTipIdle(tick);
    IdleItems().RunPass();
}
