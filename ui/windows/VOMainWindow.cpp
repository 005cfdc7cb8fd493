/*
 * Joins a native OS window and a root view in one object: the window half brings size, paint
 * requests and activation, the view half the tree drawn in the client area. Drawing takes two
 * steps: InvalidateRect draws the tree into an offscreen image and asks the OS to paint, and
 * PaintRect copies that image to the screen. Sizes travel in a circle: SetSize asks the OS for a
 * window size, and Resized carries the resulting client size to the image and the root view.
 * ReadFrom creates both the OS window and the image, so methods that need either one test for it
 * first. SaveLocation records place, size and shown state in the preferences under the view's ID.
 */
#include "ui/windows/VOMainWindow.h"

#include <algorithm>

#include "core/registry/ClassRegistry.h"
#include "core/settings/VoGlobals.h"
#include "core/settings/VoSettingsRecords.h"
#include "core/streaming/VoStream.h"
#include "image/core/VoTypedImage.h"
#include "os/Gdi.h"
#include "os/GdiBitmaps.h"
#include "os/Window.h"
#include "platform/CP_Desktop.h"
#include "ui/windows/VOAppWindow.h"
#include "ui/windows/VOMainWindowPoints.h"

VO_REGISTER_CLASS(VOMainWindow)

namespace {

using namespace main_window;

constexpr PxRgba64 kOpaqueWhite{0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF};
constexpr PxRgba64 kTransparentWhite{0xFFFF, 0xFFFF, 0xFFFF, 0};
// Win32's WS_EX_TRANSPARENT, which ReadFrom adds to the extended style when transparent_ is set.
constexpr uint32_t kExTransparent = 0x20;
constexpr uint32_t kExTopmost = 0x8;

// A bare pointer that holds no reference, so it must be reset before the window it names is gone.
// Null is valid: the topmost registration in this class is then skipped.
VOAppWindow* gAppWindow = nullptr;

}  // namespace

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

// The mouse and the capture let go first, then the subviews, and idling stops before the idle
// items are cleared, so no pass can run over a list being emptied.
VOMainWindow::~VOMainWindow() {
    VoView::ClearViewUnderMouse();
    capture_ = nullptr;
    VoView::OnDetached();
    VoView::RemoveAllSubViews();
    StopIdling();
    idleItems_.Clear();
    // The application window does not register with itself, so it has nothing to take out here.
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
    // Builds the record an OS window is created from out of the streamed properties. The slots
    // must match those WriteTo reads back: moreFlags[0] is zoomable, moreFlags[1] growable.
    // Coordinates are cut to 16 bits because the platform's points and sizes are that narrow.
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

// The view half is read first because the window record takes its position and size from it. The
// OS window and the offscreen image must exist before OnAttached, which may size the window and so
// reach both.
void VOMainWindow::ReadFrom(VoStream& stream) {
    VoView::ReadFrom(stream);
    const VoPoint size = VoView::GetSize();
    CP_View::ResizeFrame(CP_Size(Cut16(size.x), Cut16(size.y)));
    CP_WindowInfo info = MakeWindowInfo();
    if (stream.GetVersion() < 1.0f) {
        // Old streams carry the window fields positionally after the view's; the minimum size stays
        // the platform's default.
        info.minimumSize = CP_WindowInfo(CP_WindowInfo::kDocument).minimumSize;
        // These reads are positional: each consumes its bytes, so neither their order nor their
        // widths can change without shifting every field after them.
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
        // Copied back so that later users of the properties, such as IsTopmostStyle, see the same
        // state whichever stream version was read.
        winStyle_ = info.style;
        winExtStyle_ = info.exStyle;
        // The detour through uint16_t stops sign extension: a style code of -1 is stored as
        // 0x0000FFFF, not 0xFFFFFFFF.
        macStyle_ = static_cast<uint32_t>(static_cast<uint16_t>(info.styleCode));
        zoomable_ = info.moreFlags[0] != 0;
        growable_ = info.moreFlags[1] != 0;
        layer_ = static_cast<CP_E_WINDOW_LAYER>(info.kind);
        eraseOnUpdate_ = info.erase != 0;
    }
    // Only the creation record gets the flag here; winExtStyle_ stays as it was read.
    if (transparent_.Get()) info.exStyle |= kExTransparent;
    // An OS window that already exists is kept, and the record built above is then not applied to
    // it.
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

// The live window may have changed since it was read, so its state is copied into the properties
// before the view half writes. Without an OS window the properties go out as they stand.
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
        // Room for 255 bytes and the terminator, which bounds the title that can be stored.
        char title[256] = {};
        CP_Window::GetTitle(title, sizeof(title));
        title_ = VoString(title);
    }
    VoView::WriteTo(stream);
}

// Copies the properties and also the running state: drag, capture, focus chain, key handlers and
// the offscreen image. It creates no OS window and leaves out shownOnce_, suppressSave_ and the
// idle items, which belong to one window alone. A new property has to be added here or clones lose
// it.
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

// A subclass with state of its own needs its own Clone, as VOAppWindow has; this one would return
// a plain VOMainWindow.
VoView* VOMainWindow::Clone() {
    auto* copy = new VOMainWindow();
    copy->CopyWindowPart(*this);
    return copy;
}

// --- placement

bool VOMainWindow::IsTopmostStyle() const {
    // Tests the property, not the live window's style, so it also answers before an OS window
    // exists.
    return (winExtStyle_.Get() & kExTopmost) != 0;
}

// Does nothing without a desktop. An 800 x 600 window in a 1920 x 1040 work area goes to (560,
// 220).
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
    // Filling the work area wins over centring, but needs a desktop; without one the next branches
    // decide.
    if (fillScreen_.Get() && desktop) {
        CP_Window::MoveTo(CP_Point(0, 0), false);
        SetSizeFromRect(CP_Rect(0, 0, desktop->GetWorkAreaWidth(), desktop->GetWorkAreaHeight()), false,
                        true);
    } else if (centerView_.Get()) {
        CenterInWorkArea();
    } else {
        VoView::OnAttached();
        // Takes the size the OS window really has, which may differ from the streamed one.
        if (HasOSWindow())
            SetSizeFromRect(CP_Rect(0, 0, CP_Window::GetWidth(), CP_Window::GetHeight()), false, true);
    }
    // Tested after the branches above, so it moves the window whichever of them placed it.
    if (macCenter_.Get()) CenterInWorkArea();
    // Only the last branch above calls VoView::OnAttached, so after the others the children are
    // told here. The loop walks a copy of the list, since a child may change the list while it
    // attaches.
    if (!IsAttached())
        for (const auto& child : VoViewList(SubViews()))
            if (child) child->OnAttached();
    RefreshActions();
}

// Right and bottom are exclusive here: (0, 0, 800, 600) gives 800 x 600.
void VOMainWindow::SetSizeFromRect(const CP_Rect& rect, bool redraw, bool childRedraw) {
    SetSize(CP_Size(Cut16(rect.right - rect.left), Cut16(rect.bottom - rect.top)), redraw, childRedraw);
}

// The root view takes the size as asked, the OS window the size clamped to its limits. If the two
// differ and the window changes, Resized then sets the view to the real client size.
void VOMainWindow::SetSize(const CP_Size& size, bool redraw, bool childRedraw) {
    VoView::SetSize(size, redraw, childRedraw);
    if (!HasOSWindow()) return;
    const CP_Size& lo = GetMinimumSize();
    const CP_Size& hi = GetMaximumSize();
    const CP_Size clamped(std::clamp(size.width, lo.width, hi.width),
                          std::clamp(size.height, lo.height, hi.height));
    // The window already has this size, so no OS call is made and no Resized follows from here.
    if (clamped.width == CP_Window::GetWidth() && clamped.height == CP_Window::GetHeight()) return;
    // SetWindowPos takes the outer size while the clamped one is the client's, so the frame is
    // added.
    const CP_Point frame = GetFrameThickness();
    // The OS reports the new size back through Resized, which sizes the root view to the client.
    os::SetWindowPos(GetFrameWindow(), nullptr, 0, 0, clamped.width + frame.h, clamped.height + frame.v,
                     os::SWP_NOMOVE | os::SWP_NOZORDER | os::SWP_NOACTIVATE);
}

// Moves the OS window only; the root view stays at (0, 0) of the client.
void VOMainWindow::SetPosition(const VoPoint& point, bool redraw) {
    CP_Window::MoveTo(ToCPPoint(point), redraw);
    SaveLocation();
}

int32_t VOMainWindow::Resized(int16_t width, int16_t height) {
    CP_Window::Resized(width, height);
    if (offscreenImage_ && (offscreenImage_->GetWidth() != width || offscreenImage_->GetHeight() != height))
        offscreenImage_->Resize(std::max<int32_t>(0, width), std::max<int32_t>(0, height), true,
                                VoResampleMode{}, &kTransparentWhite);
    // Drawing is held while the tree takes its new size, so that one Refresh at the end replaces
    // the partial paints.
    VoView::SuspendDrawing();
    // The OS layer's windows have no frame: the root view takes the client size as it is.
    VoView::SetSize(CP_Size(width, height), false, false);
    VoView::ClearDrawingSuspension();
    // While a sizing is still under way, the refresh is left out.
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
    // Must be read before CP_Window::Show, which makes the window visible and the test false.
    const bool firstShow = HasOSWindow() && !os::IsWindowVisible(GetFrameWindow()) && !shownOnce_;
    CP_Window::Show();
    VoView::Show(redraw);
    // The first show of an OS window reports its size, which builds the tree and paints it.
    if (firstShow) {
        shownOnce_ = true;
        Resized(CP_Window::GetWidth(), CP_Window::GetHeight());
    }
    // Taking the window out first keeps one that ReadFrom has already registered from being
    // entered twice.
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

// Both halves must be shown; InvalidateRect and PaintRect do nothing otherwise.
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

// Null until the OS window exists, whereas GetWin returns this object in either case.
VoView* VOMainWindow::GetHostWindow() const {
    return HasOSWindow() ? const_cast<VOMainWindow*>(this) : nullptr;
}

VoView* VOMainWindow::GetWin() const {
    return const_cast<VOMainWindow*>(this);
}

// --- painting

void VOMainWindow::Draw(VoImage* target, VoView* owner, const VoRect& area) {
    VoView::Draw(target, owner, area);
    // A move that did not go through SetPosition is recorded at the next draw. This stays cheap
    // because SaveLocation marks the preferences dirty only on a change.
    SaveLocation();
}

void VOMainWindow::DrawContent(const VoRect& rect) {
    // White under the area drawn alone: the rest of the offscreen keeps what is on the screen, which the
    // colour dialog picks from and an uncovered window is painted back from.
    if (offscreenImage_) {
        // The area is inclusive, so its limits are width - 1 and height - 1: in an image 800 wide,
        // a right edge of 900 becomes 799. An area wholly outside ends up with left above right,
        // or top above bottom, and is not filled.
        const VoRect area(std::max(rect.left, 0), std::max(rect.top, 0),
                          std::min(rect.right, offscreenImage_->GetWidth() - 1),
                          std::min(rect.bottom, offscreenImage_->GetHeight() - 1));
        if (area.left <= area.right && area.top <= area.bottom)
            offscreenImage_->FillRect(area, kOpaqueWhite, true, false, nullptr);
    }
    VoView::DrawContent(rect);
}

// Gives an inclusive rectangle with the grabbed point under the mouse. At (100, 80), with a grab
// offset of (10, 5) and a 32 x 32 image, it is (90, 75, 121, 106). Without an image, right and
// bottom fall one short of left and top, which makes it empty.
VoRect VOMainWindow::DragImageRect(const VoPoint& at) const {
    const int32_t w = dragImage_ ? dragImage_->GetWidth() : 0, h = dragImage_ ? dragImage_->GetHeight() : 0;
    const int32_t x = at.x - grabOffset_.x, y = at.y - grabOffset_.y;
    return VoRect(x, y, x + w - 1, y + h - 1);
}

// Draws at once into the offscreen image and then has the OS paint from it. A hidden window
// returns early, leaving the image as it was.
void VOMainWindow::InvalidateRect(const CP_Rect& rect, bool erase) {
    if (!IsVisible()) return;
    const VoRect r = VoRect::ConstructFromShortRect(rect);
    if (erase && offscreenImage_) offscreenImage_->FillRect(r, kOpaqueWhite, true, false, nullptr);
    if (offscreenImage_) Draw(offscreenImage_.Get(), this, r);
    // Order matters: the tree is drawn already, the drop target adds its marking over it, and the
    // drag image goes on last so that it lies on top.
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

// Only tells the OS that the area needs no more painting; no pixels are copied.
void VOMainWindow::FlushRectToParent(const CP_Rect& rect) {
    if (!HasOSWindow()) return;
    const os::RECT r{rect.left, rect.top, rect.right, rect.bottom};
    os::ValidateRect(GetFrameWindow(), &r);
}

// Paints the region's whole bounding box; parts outside the region get the same offscreen content.
void VOMainWindow::DrawSelf(const CP_Region& region) {
    const CP_Rect box = region.GetBounds();
    PaintRect(VoRect(box.left, box.top, box.right, box.bottom));
}

// Right and bottom are exclusive here, unlike in DrawContent, so they are limited to the full
// width and height.
void VOMainWindow::PaintRect(const VoRect& rect) {
    if (!IsVisible() || !offscreenImage_) return;
    // The copy below hands the OS 4 bytes per pixel, so an image of another pixel type is not
    // painted.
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
    // Uses the canvas's device context if there is one, otherwise borrows one from the window.
    // Only a borrowed one is released at the end.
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
    // A view without an ID has no key to be stored under. suppressSave_ is set while ReadFrom puts
    // the root view at (0, 0).
    if (VoView::GetID() == 0 || !HasOSWindow() || suppressSave_) return;
    VoGlobals* g = VoGlobals::Get();
    if (!g) return;
    const CP_Rect outer = GetWindowRectangle();
    const VoPoint size = VoView::GetSize();
    // Frames are 0 here: the stored rectangle is the window's, and reopening keeps the client size.
    const VoRect frame(outer.left, outer.top, outer.left + size.x, outer.top + size.y);
    const bool shown = IsShownFlag();
    // An existing record is updated in place, and the preferences become dirty only if the frame
    // or the shown state differs. With no record, or one of another type, a new one is stored
    // below.
    if (auto* loc = dynamic_cast<VoWindowLocation*>(g->FindPreference(VoView::GetID()))) {
        if (loc->IsShown() != shown || !(loc->GetFrame() == frame)) g->SetDirty();
        loc->SetShown(shown);
        loc->SetFrame(frame);
        return;
    }
    // The smart pointer keeps the new record alive until SetPreference has returned.
    VoSmartPtr<VoWindowLocation> loc(new VoWindowLocation(frame, shown));
    g->SetPreference(VoView::GetID(), loc.Get());
}

// One record holds place, size and shown state, so SaveSize and SavePosition both write all of it.
void VOMainWindow::SaveSize() {
    SaveLocation();
}

void VOMainWindow::SavePosition() {
    SaveLocation();
}

// --- idle

void VOMainWindow::AddIdleItem(VoIdleItem* item) {
    // Goes through the virtual IdleItems, so a subclass can supply another list, as VOAppWindow
    // does.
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
    // The copy holds a reference to each view, so one that is removed during the pass stays alive
    // until the loop ends. Membership is tested last, right before the call.
    for (const auto& view : idlers)
        if (view && view->IsIdleDue(tick) && view->IsInIdleList()) view->OnIdle(tick);
    // Copied only after the idle views have run, so tool-tip views they added or removed are
    // already taken into account.
    const std::vector<VoSmartPtr<VoView>> tips = VoView::ToolTipList();
    for (const auto& view : tips)
        if (view && view->IsToolTipDue(tick) && view->IsInToolTipList()) view->OnToolTipIdle(tick);
    IdleItems().RunPass();
}
