/*
 * Gives floating, pop-up and modal windows their activation, mouse handling, key offers and focus
 * chain. Activation swaps the skin and hands the focus back to the view that had it when the
 * window was last left. A mouse press decides between moving and resizing, and the drags that
 * follow keep to it. Keys go to the registered views in order until one takes them; a modal window
 * then tries its default or cancel button. Reading a plain window also opens it in the application
 * window, while pop-up and modal windows are read without being opened.
 */
#include "ui/windows/VoWin.h"

#include <algorithm>

#include "core/registry/ClassRegistry.h"
#include "core/settings/VoGlobals.h"
#include "core/streaming/VoStream.h"
#include "ui/controls/VoCtrl.h"
#include "ui/controls/fields/VoNoWrapEditText.h"
#include "ui/windows/VOAppWindow.h"

VO_REGISTER_CLASS(VoWin)
VO_REGISTER_CLASS(VoPopupWin)
VO_REGISTER_CLASS(VoModalWin)

namespace {

// A counted reference can be made from a bare pointer, even from this, because separate references
// to one view share its count.
VoSmartPtr<VoView> Held(VoView* view) {
    VoSmartPtr<VoView> ref;
    ref = view;
    return ref;
}

using ViewList = std::vector<VoSmartPtr<VoView>>;

// Removes one entry per call, so a view listed twice stays listed once. Dropping the last
// reference can destroy the view, whose clean-up may come back to this list; the local reference
// puts that off until the erase is complete.
void EraseFirst(ViewList& list, const VoView* view) {
    auto it = std::find_if(list.begin(), list.end(), [view](const auto& v) { return v.Get() == view; });
    if (it == list.end()) return;
    VoSmartPtr<VoView> held = *it;  // the entry goes before its reference
    list.erase(it);
}

int16_t Cut16(int32_t v) {
    return static_cast<int16_t>(v);
}

}  // namespace

VoWin::~VoWin() {
    VoView::ClearViewUnderMouse();
    // The views let go of the window as it goes (a text field leaves its focus chain and redraws):
    // cut them off first, so that nothing reaches the window half destroyed.
    for (const auto& child : SubViews())
        if (child) child->SetParent(nullptr);
    // Runs after the children are cut off. Clearing the lists may then destroy views that only
    // this window still held.
    OnDetached();
    focusList_.clear();
    keyViews_.clear();
    rememberedFocus_ = nullptr;
}

// Used by the Clone methods of all three window classes, each of which creates its own type first.
// A new member of the window has to be added here to reach any of them.
void VoWin::CopyWinPart(const VoWin& s) {
    CopyViewPart(s);
    activeSkin_ = s.activeSkin_;
    resizeWin_ = s.resizeWin_;
    resizeRightOffset_ = s.resizeRightOffset_;
    resizeBottomOffset_ = s.resizeBottomOffset_;
    centerOffset_ = s.centerOffset_;
    resizeStyle_ = s.resizeStyle_;
    minWindowSize_ = s.minWindowSize_;
    inactiveSkin_ = s.inactiveSkin_;
    resizing_ = s.resizing_;
    rememberedFocus_ = s.rememberedFocus_;
    focusList_ = s.focusList_;
    keyViews_ = s.keyViews_;
}

VoView* VoWin::Clone() {
    auto* copy = new VoWin();
    copy->CopyWinPart(*this);
    return copy;
}

// --- streaming

void VoWin::WriteTo(VoStream& stream) {
    VoView::WriteTo(stream);
    // ReadWinPart expects the active skin directly after the view part in these versions.
    if (stream.GetVersion() < 1.0f) activeSkin_.Get().WriteTo(stream, "ActiveSkin");
}

// Reads the window without opening it, which is why modal windows call this and not
// VoWin::ReadFrom.
void VoWin::ReadWinPart(VoStream& stream) {
    VoView::ReadFrom(stream);
    if (stream.GetVersion() < 1.0f) activeSkin_.Get().ReadFrom(stream);
    // The tiles just read are the inactive look; they are kept now because activation replaces
    // them.
    inactiveSkin_ = GetSkinTiles();
}

void VoWin::ReadFrom(VoStream& stream) {
    ReadWinPart(stream);
    // Without an application window there is nothing to open in.
    VoGlobals* globals = VoGlobals::Get();
    VOAppWindow* app = globals ? globals->GetAppWindow() : nullptr;
    if (!app) return;
    // Opening is part of reading, so a caller that wants the window closed has to take it out
    // again, as LoadToolTipWindow does.
    app->AddFloatingWindow(Held(this));
    Refresh(true);
}

// --- activation

void VoWin::SetActive(bool active) {
    // A repeated call must stop here: a second deactivation would replace the remembered focus
    // with whatever has the focus by then.
    if (active == IsActive()) return;
    // A window skinned in code has no inactive skin read: the tiles it has before it first comes to the
    // front are that skin. One without tiles of its own for the front keeps its skin there.
    if (active && inactiveSkin_.Empty()) inactiveSkin_ = GetSkinTiles();
    if (!active)
        SetSkinTiles(inactiveSkin_);
    else if (!activeSkin_.Get().Empty())
        SetSkinTiles(activeSkin_.Get());
    if (!active) {
        rememberedFocus_ = Held(VOMainWindow::GetFocusView());
    } else if (VoSmartPtr<VoView> focus = rememberedFocus_) {
        // Emptied before the focus moves, so the view is restored once; the local reference keeps
        // it alive meanwhile.
        rememberedFocus_ = nullptr;
        focus->SetFocus();
    }
    VoView::SetActive(active);
    Redraw();
}

// --- moving and resizing

bool VoWin::InGrip(const CP_Point& p) const {
    if (!resizeWin_.Get()) return false;
    const int32_t w = GetWidth(), h = GetHeight();
    // In a window of 200 x 100 with both offsets 16, style 1 takes the corner right of 184 and
    // below 84. Style 2 takes a strip at the bottom centre, from 92 to 108 across and from 84
    // down, shifted sideways by the centre offset.
    switch (resizeStyle_.Get()) {
        case 1:
            return p.h > w - resizeRightOffset_.Get() && p.v > h - resizeBottomOffset_.Get();
        case 2: {
            const double c = centerOffset_.Get().x + w * 0.5, a = resizeRightOffset_.Get() * 0.5;
            return c - a <= p.h && p.h <= c + a && p.v >= h - resizeBottomOffset_.Get();
        }
        default:
            return false;
    }
}

void VoWin::OnMouseDown(const CP_Point& p) {
    VoView::OnMouseDown(p);
    // Decided once per press, so a drag that starts in the grip keeps resizing even when the
    // pointer leaves it. The capture keeps the drag coming when the pointer leaves the window.
    resizing_ = InGrip(p);
    CaptureMouse();
}

void VoWin::OnMouseDrag(const CP_Point& p) {
    if (resizing_) {
        const int32_t style = resizeStyle_.Get();
        if (style == 1 || style == 2) {
            // The pointer's local position is the new size, as the top-left corner stays put.
            // Style 2 changes only the height, apart from raising the width to its minimum. With a
            // minimum of 120 x 40, a pointer at (150, 6) gives 150 x 40 in style 1.
            const VoPoint least = minWindowSize_.Get();
            const int32_t oldW = GetWidth(), oldH = GetHeight();
            const int32_t w = style == 1 ? std::max<int32_t>(std::max<int32_t>(p.h, 10), least.x)
                                         : std::max<int32_t>(oldW, least.x);
            const int32_t h = std::max<int32_t>(std::max<int32_t>(p.v, 10), least.y);
            SetSize(CP_Size(Cut16(w), Cut16(h)), true, false);
            // Covers the old and the new size together, so that the strip given up by shrinking is
            // repainted as well.
            InvalidateRect(CP_Rect(0, 0, Cut16(std::max(oldW, w)), Cut16(std::max(oldH, h))), true);
        }
    } else if (p != GetLastMousePoint()) {
        const VoRect before = GetFrame();
        const CP_Point press = GetPressPoint();
        // Moves the window by the pointer's distance from the press: pressed at (10, 5) and now at
        // (14, 9), the origin moves by (4, 4), which puts the pointer back over the point it
        // pressed.
        SetPosition(LocalToParent(VoPoint(p.h - press.h, p.v - press.v)), false);
        const VoRect after = GetFrame();
        // The parent repaints the area spanning both frames, so nothing of the window stays at its
        // old place.
        if (VoView* parent = GetParent())
            parent->InvalidateRect(
                CP_Rect(Cut16(std::min(before.left, after.left)), Cut16(std::min(before.top, after.top)),
                        Cut16(std::max(before.right, after.right) + 2),
                        Cut16(std::max(before.bottom, after.bottom) + 2)),
                true);
        SaveLocation();
        VoView::OnMouseDrag(p);
    }
    SaveLocation();
}

void VoWin::OnMouseUp(const CP_Point& p) {
    VoView::OnMouseUp(p);
    ReleaseMouse();
}

// --- keys and focus

void VoWin::AddKeyHandler(const VoSmartPtr<VoView>& view) {
    // Null stands for the window itself, here and in RemoveKeyHandler. A view added twice is
    // offered each key twice and needs two removals.
    keyViews_.push_back(view ? view : Held(this));
}

void VoWin::RemoveKeyHandler(VoView* view) {
    EraseFirst(keyViews_, view ? view : this);
}

bool VoWin::OfferKeyViews(uint16_t code, const VoString& name, bool down) {
    // Goes through a copy of the list, because a handler may add or remove views; the copy's
    // references also keep them alive. Calling the window's own override from here would lead back
    // into this loop without end.
    for (const auto& v : ViewList(keyViews_)) {
        if (!v) continue;
        // The window itself in its own list is offered through the view's query, not this one.
        const bool taken =
            v.Get() == this ? (down ? VoView::OnKeyDownQuery(code, name) : VoView::OnKeyUpQuery(code, name))
                            : (down ? v->OnKeyDownQuery(code, name) : v->OnKeyUpQuery(code, name));
        if (taken) return true;
    }
    return false;
}

bool VoWin::OnKeyDownQuery(uint16_t code, const VoString& name) {
    return OfferKeyViews(code, name, true);
}

bool VoWin::OnKeyUpQuery(uint16_t code, const VoString& name) {
    return OfferKeyViews(code, name, false);
}

void VoWin::AddToFocusChain(const VoSmartPtr<VoView>& view, bool focusNow) {
    if (!view) return;
    // The order of adding is the order FocusNext follows.
    focusList_.push_back(view);
    if (focusNow) view->SetFocus();
}

void VoWin::RemoveFromFocusChain(VoView* view) {
    if (!view) return;
    // Held because clearing the focus and the entry may drop the last references. The view is told
    // that it loses the focus even when it does not have it.
    VoSmartPtr<VoView> held = Held(view);
    view->OnLoseFocus();
    if (VOMainWindow::GetFocusView() == view) VOMainWindow::ClearFocusView();
    EraseFirst(focusList_, view);
}

void VoWin::FocusNext(bool) {
    if (focusList_.empty()) return;
    VoView* focus = VOMainWindow::GetFocusView();
    auto it = std::find_if(focusList_.begin(), focusList_.end(),
                           [focus](const auto& v) { return v.Get() == focus; });
    // Moves forward only and wraps round: with A, B, C in the chain and C focused, A is next. A
    // focus outside the chain, or none, also leads to the first view.
    VoSmartPtr<VoView> next = focusList_.front();
    if (focus && it != focusList_.end() && focusList_.size() > 1) {
        ++it;
        next = it == focusList_.end() ? focusList_.front() : *it;
    }
    next->SetFocus();
}

// --- pop-up windows

void VoPopupWin::WriteTo(VoStream& stream) {
    // Goes past VoWin to the view, so no active skin is written; reading does the same and expects
    // none.
    VoView::WriteTo(stream);
}

void VoPopupWin::ReadFrom(VoStream& stream) {
    VoView::ReadFrom(stream);
}

VoView* VoPopupWin::Clone() {
    auto* copy = new VoPopupWin();
    copy->CopyWinPart(*this);
    return copy;
}

void VoPopupWin::OnMouseDown(const CP_Point& p) {
    // The three mouse methods skip VoWin's handling, so a pop-up is not moved or resized by
    // dragging and takes no capture here.
    VoView::OnMouseDown(p);
}

void VoPopupWin::OnMouseUp(const CP_Point& p) {
    VoView::OnMouseUp(p);
}

void VoPopupWin::OnMouseDrag(const CP_Point& p) {
    VoView::OnMouseDrag(p);
}

void VoPopupWin::SetActive(bool active) {
    // The flag alone: the pop-up's views, skin and focus stay as they are.
    if (active != IsActive()) VoView::SetActiveFlagOnly(active);
}

// --- modal windows

void VoModalWin::SetActive(bool active) {
    // Runs first because it may give the focus back to a view of this dialog, which the search
    // below then finds.
    VoWin::SetActive(active);
    if (!active) return;
    VoView* focus = VOMainWindow::GetFocusView();
    // A focus view that is this window or lies anywhere inside it keeps the focus.
    for (VoView* v = focus; v; v = v->GetParent())
        if (v == this) {
            // Focused as it came, before its text: the name offered is selected, so typing replaces it.
            if (auto* field = dynamic_cast<VoNoWrapEditText*>(focus)) field->SelectAll();
            return;
        }
    // Otherwise the first enabled view of the focus chain takes it.
    for (const auto& field : FocusList())
        if (field && field->IsEnabled()) {
            field->SetFocus();
            return;
        }
    // With no such view, an outside focus is still ended, so that typing does not go on behind the
    // dialog. The reference is taken before the clearing, which may release the view.
    if (focus) {
        VoSmartPtr<VoView> held = Held(focus);
        VOMainWindow::ClearFocusView();
        held->OnLoseFocus();
    }
}

bool VoModalWin::OnKeyDownQuery(uint16_t code, const VoString& name) {
    // Registered views come first, so a field that takes Enter for itself keeps it from the
    // buttons.
    if (VoWin::OnKeyDownQuery(code, name)) return true;
    const bool enter = name == "Enter" || name == "Num Enter";
    if (!enter && name != "Esc") return false;
    // The buttons the dialog files name: OK or Save, and Cancel.
    static constexpr VoID kDefaults[] = {FourCC("DLOK"), FourCC("DLSV")};
    static constexpr VoID kCancels[] = {FourCC("DLCA"), FourCC("CANC")};
    VoSmartPtr<VoModalWin> self;
    self = this;  // the button's action may close the dialog
    // Tries two ids in order and presses the first button that is enabled and visible; a disabled
    // OK lets Save have its turn. False means nothing was pressed.
    auto press = [this](const VoID* panes) {
        for (size_t i = 0; i < 2; ++i)
            if (auto* button = dynamic_cast<VoActionCtrl*>(FindSubView(panes[i]));
                button && button->IsEnabled() && button->IsVisible()) {
                button->Press();
                return true;
            }
        return false;
    };
    // Escape falls back to OK only when neither cancel id is present; a Cancel that is merely
    // disabled leaves Escape without effect.
    if (press(enter ? kDefaults : kCancels)) return true;
    // A dialog whose one way out is its OK (About, a notice) closes by it on Escape too.
    return !enter && !FindSubView(kCancels[0]) && !FindSubView(kCancels[1]) && press(kDefaults);
}

bool VoModalWin::DragRectInForce() const {
    // A rectangle without width or height sets no limit, and the whole window can then be dragged.
    const VoRect& r = dragRect_.Get();
    return r.right - r.left > 0 && r.bottom - r.top > 0;
}

namespace {
// All four edges count as inside: a range of 0 to 10 holds 10 but not 11.
bool Holds(const VoRect& r, const CP_Point& p) {
    return p.h >= r.left && p.h <= r.right && p.v >= r.top && p.v <= r.bottom;
}
}  // namespace

void VoModalWin::OnMouseDown(const CP_Point& p) {
    if (!Holds(GetLocalBounds(), p)) return;
    // Such a press never reaches VoWin, so it captures nothing and the drags after it are ignored.
    if (DragRectInForce() && !Holds(dragRect_.Get(), p)) return;
    VoWin::OnMouseDown(p);
    dragging_ = true;
}

void VoModalWin::OnMouseDrag(const CP_Point& p) {
    if (DragRectInForce() && !dragging_) return;
    VoWin::OnMouseDrag(p);
}

void VoModalWin::OnMouseUp(const CP_Point& p) {
    if (!DragRectInForce() || Holds(dragRect_.Get(), p))
        VoWin::OnMouseUp(p);
    else if (dragging_)
        ReleaseMouse();  // the press took the capture; a release outside the area still ends it
    dragging_ = false;
}

void VoModalWin::WriteTo(VoStream& stream) {
    // Calls the view's method and not VoWin's, which would write the active skin a second time in
    // old versions.
    VoView::WriteTo(stream);
    if (stream.GetVersion() >= 1.0f) return;
    // The order the legacy reader takes: the active skin, then the four sides.
    GetActiveSkin().WriteTo(stream, "ActiveSkin");
    const VoRect& r = dragRect_.Get();
    stream.WriteInt32(r.left, "DragRectL");
    stream.WriteInt32(r.top, "DragRectT");
    stream.WriteInt32(r.right, "DragRectR");
    stream.WriteInt32(r.bottom, "DragRectB");
}

void VoModalWin::ReadFrom(VoStream& stream) {
    ReadWinPart(stream);
    if (stream.GetVersion() < 1.0f) {
        // Separate declarations fix the order of the reads; as arguments of one constructor call
        // in parentheses they could run in any order.
        const int32_t l = stream.ReadInt32(), t = stream.ReadInt32();
        const int32_t r = stream.ReadInt32(), b = stream.ReadInt32();
        dragRect_ = VoRect(l, t, r, b);
    }
    Refresh(true);
}

void VoModalWin::Assign(const VoModalWin& other) {
    CopyWinPart(other);
    // The drag in progress is left out here; Clone copies it separately.
    dragRect_ = other.dragRect_;
}

VoView* VoModalWin::Clone() {
    auto* copy = new VoModalWin();
    copy->Assign(*this);
    copy->dragging_ = dragging_;
    return copy;
}
