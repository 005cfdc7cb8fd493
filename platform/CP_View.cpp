/*
 * Implements a pane that owns a list of sub-panes and shows a scrollable image. State changes,
 * moves and resizes are applied to the view through CP_Pane and passed on to the sub-panes through
 * ForSubPanes. ScrollTo and KeepScrollInRange end in ScrollImageBy, which limits the step and
 * updates the scroll position, image origin and port origin together. The mouse handlers unpack
 * the window messages and call the click hooks, taking the capture on a press and releasing it
 * afterwards.
 */
#include "platform/CP_View.h"

#include <algorithm>
#include <cstdlib>

#include "platform/CP_ST_DCCanvas.h"

namespace {
CP_Point PointFromLParam(os::LPARAM lParam) {
    // The int16_t casts keep the sign: with the mouse captured, a point left of the window arrives
    // as 0xFFFF and must become -1.
    return CP_Point(static_cast<int16_t>(os::LOWORD(static_cast<uintptr_t>(lParam))),
                    static_cast<int16_t>(os::HIWORD(static_cast<uintptr_t>(lParam))));
}
}  // namespace

CP_View::CP_View(const CP_PaneInfo& info, CP_Pane* parent)
    : CP_Pane(info, parent), imageOrigin_(info.location) {
    SetPortOrigin(CP_Point(static_cast<int16_t>(-imageOrigin_.h), static_cast<int16_t>(-imageOrigin_.v)));
    // During construction this runs CP_View's own ScrollTo, even when a derived class overrides
    // it.
    ScrollTo(0, 0, false);
}

CP_View::~CP_View() {
    ClearSubPanes();
}

void CP_View::ClearSubPanes() {
    if (!subPanes_) return;
    // Each pane leaves the list before it is deleted, so the list never holds a dangling pointer.
    // Sub-views are emptied first; their destructors then find no list and return at once.
    while (!subPanes_->empty()) {
        CP_Pane* p = subPanes_->front();
        subPanes_->pop_front();
        if (auto* v = dynamic_cast<CP_View*>(p)) v->ClearSubPanes();
        p->SetParentLink(nullptr);
        delete p;
    }
    delete subPanes_;
    subPanes_ = nullptr;
}

void CP_View::AddSubPane(CP_Pane* pane) {
    if (!pane) return;
    if (!subPanes_) subPanes_ = new std::list<CP_Pane*>();
    // A duplicate entry would make ClearSubPanes delete the same pane twice.
    if (std::find(subPanes_->begin(), subPanes_->end(), pane) == subPanes_->end()) subPanes_->push_back(pane);
    if (pane->GetWindowHandle() && GetWindowHandle()) {
        os::SetParent(pane->GetWindowHandle(), GetWindowHandle());
        os::BringWindowToTop(GetWindowHandle());
    }
}

// With recursive, a sub-view also loses and deletes its own sub-panes. Without destroy, the pane
// itself lives on, unlinked, and the caller must look after it.
void CP_View::RemoveSubPane(CP_Pane* pane, bool recursive, bool destroy) {
    if (!pane) return;
    if (recursive)
        if (auto* v = dynamic_cast<CP_View*>(pane)) v->ClearSubPanes();
    if (subPanes_) subPanes_->remove(pane);
    pane->SetParentLink(nullptr);
    if (destroy) delete pane;
}

// Tri-state propagation: turning on resumes the sub-panes, turning off suspends them first.
void CP_View::Activate() {
    CP_Pane::Activate();
    // The state is read after the base call, because only a view that really came on may resume
    // its sub-panes.
    if (GetActiveState() == kOn) ForSubPanes([](CP_Pane* p) { p->ResumeActive(); });
}
void CP_View::ResumeActive() {
    CP_Pane::ResumeActive();
    if (GetActiveState() == kOn) ForSubPanes([](CP_Pane* p) { p->ResumeActive(); });
}
void CP_View::SuspendActive() {
    if (GetActiveState() != kOn) return;
    ForSubPanes([](CP_Pane* p) { p->SuspendActive(); });
    CP_Pane::SuspendActive();
}
void CP_View::Deactivate() {
    if (GetActiveState() != kOn) return;
    ForSubPanes([](CP_Pane* p) { p->SuspendActive(); });
    CP_Pane::Deactivate();
}
void CP_View::Show() {
    CP_Pane::Show();
    if (GetVisibleState() == kOn) ForSubPanes([](CP_Pane* p) { p->ResumeVisible(); });
}
void CP_View::ResumeVisible() {
    CP_Pane::ResumeVisible();
    if (GetVisibleState() == kOn) ForSubPanes([](CP_Pane* p) { p->ResumeVisible(); });
}
void CP_View::SuspendVisible() {
    if (GetVisibleState() != kOn) return;
    ForSubPanes([](CP_Pane* p) { p->SuspendVisible(); });
    CP_Pane::SuspendVisible();
}
void CP_View::Hide() {
    // Stops only at kOff, so a view that is merely suspended still reaches CP_Pane::Hide.
    if (GetVisibleState() == kOff) return;
    ForSubPanes([](CP_Pane* p) { p->SuspendVisible(); });
    CP_Pane::Hide();
}
void CP_View::Enable() {
    CP_Pane::Enable();
    if (GetEnabledState() == kOn) ForSubPanes([](CP_Pane* p) { p->ResumeEnabled(); });
}
void CP_View::ResumeEnabled() {
    CP_Pane::ResumeEnabled();
    if (GetEnabledState() == kOn) ForSubPanes([](CP_Pane* p) { p->ResumeEnabled(); });
}
void CP_View::SuspendEnabled() {
    if (GetEnabledState() != kOn) return;
    ForSubPanes([](CP_Pane* p) { p->SuspendEnabled(); });
    CP_Pane::SuspendEnabled();
}
void CP_View::Disable() {
    if (GetEnabledState() != kOn) return;
    ForSubPanes([](CP_Pane* p) { p->SuspendEnabled(); });
    CP_Pane::Disable();
}

void CP_View::Draw(const CP_Region& region) {
    if (!IsVisible()) return;
    FocusDraw(nullptr);
    // The region is cut to the view's own frame: for a width of 100, a region from 80 to 200
    // leaves 80 to 100.
    CP_Region local(0, 0, GetWidth(), GetHeight());
    local.Intersect(region);
    if (HasOwnBackground()) GetCanvas()->SetBackColor(GetOwnBackgroundColor());
    CP_Pane::Draw(local);
}

void CP_View::MoveBy(const CP_Point& delta) {
    if (delta.h == 0 && delta.v == 0) return;
    CP_Pane::MoveBy(delta);
    ForSubPanes([&](CP_Pane* p) { p->MoveBy(delta); });
}

void CP_View::DrawInto(const CP_Region& region, CP_Canvas* canvas, uint32_t flags) {
    FocusDraw(canvas);
    DrawSelfInto(region, flags);
    ForSubPanes([&](CP_Pane* p) {
        p->FocusDraw(canvas);
        p->DrawInto(region, canvas, flags);
    });
}

void CP_View::ResizeFrame(const CP_Size& size) {
    // The old size must be read before the base call replaces it; growing from 100 to 120 passes
    // 20 on.
    CP_Size old = GetSize();
    CP_Pane::ResizeFrame(size);
    int16_t dw = static_cast<int16_t>(size.width - old.width),
            dh = static_cast<int16_t>(size.height - old.height);
    ForSubPanes([&](CP_Pane* p) { p->AdaptToParentResize(dw, dh); });
}

void CP_View::ScrolledBy(int16_t dh, int16_t dv) {
    // Scrolling further into the image moves its contents the opposite way: dh 10 shifts the
    // sub-panes by -10.
    CP_Point delta(static_cast<int16_t>(-dh), static_cast<int16_t>(-dv));
    ForSubPanes([&](CP_Pane* p) { p->MoveBy(delta); });
}

void CP_View::SetImageSize(const CP_Size& size) {
    imageSize_ = size;
    // Lets an enclosing view react to the new size; the base SubViewImageChanged does nothing.
    if (auto* parent = dynamic_cast<CP_View*>(GetParent())) parent->SubViewImageChanged(this);
}

void CP_View::MoveAllTo(const CP_Point& point) {
    MoveTo(point, true);
    ForSubPanes([&](CP_Pane* p) { p->MoveTo(point, false); });
}

void CP_View::ScrollTo(int16_t h, int16_t v, bool redraw) {
    CP_Point origin = GetOrigin();
    // Turns an absolute target into a step. With origin 10 and image origin -20 the image is
    // already scrolled by 30, so h 50 gives a step of -20 - 10 + 50 = 20.
    ScrollImageBy(static_cast<int16_t>(imageOrigin_.h - origin.h + h),
                  static_cast<int16_t>(imageOrigin_.v - origin.v + v), redraw);
}

namespace {
// Limits a step so that the position stays between 0 and image - frame. From position 20, a step
// of -30 becomes -20; with image 200 and frame 150 the limit is 50, so a step of 50 becomes 30. An
// image smaller than its frame allows no forward step.
int16_t ClampScroll(int16_t d, int16_t position, int16_t image, int16_t frame) {
    if (d < 0) {
        if (position < 1) return 0;
        if (-d > position) return static_cast<int16_t>(-position);
    } else if (d > 0) {
        int limit = image - frame;
        if (position + d > limit) return static_cast<int16_t>(std::max(0, limit - position));
    }
    return d;
}
}  // namespace

void CP_View::ScrollImageBy(int16_t dh, int16_t dv, bool redraw) {
    dh = ClampScroll(dh, scrollPosition_.h, imageSize_.width, GetWidth());
    dv = ClampScroll(dv, scrollPosition_.v, imageSize_.height, GetHeight());
    if (dh == 0 && dv == 0) return;
    scrollPosition_.Offset(dh, dv);
    bool show = redraw && IsVisible();
    if (show) {
        // Shifting pixels pays only while part of the old picture stays in the frame; a larger
        // step redraws everything.
        if (std::abs(dh) < GetWidth() && std::abs(dv) < GetHeight())
            ScrollContents(dh, dv);
        else
            Refresh();
    }
    // The image origin moves against the scroll position, so their sum stays constant while
    // scrolling, and the port origin stays its negation.
    imageOrigin_.Offset(static_cast<int16_t>(-dh), static_cast<int16_t>(-dv));
    SetPortOrigin(CP_Point(static_cast<int16_t>(-imageOrigin_.h), static_cast<int16_t>(-imageOrigin_.v)));
    ForSubPanes([&](CP_Pane* p) { p->ParentScrolled(dh, dv); });
    if (show) UpdateNow();
}

void CP_View::KeepScrollInRange(bool redraw) {
    if (!keepInRange_) return;
    CP_Point target = scrollPosition_;
    CP_Point origin = GetOrigin();
    // Catches empty space beyond the image's end. With image 200, frame 150, origin 0 and image
    // origin -80, 150 exceeds 120, so the target becomes 50.
    if (origin.h + GetWidth() > imageOrigin_.h + imageSize_.width)
        target.h = static_cast<int16_t>(std::max(0, imageSize_.width - GetWidth()));
    if (origin.v + GetHeight() > imageOrigin_.v + imageSize_.height)
        target.v = static_cast<int16_t>(std::max(0, imageSize_.height - GetHeight()));
    if (target != scrollPosition_) ScrollTo(target.h, target.v, redraw);
}

// Only walks down the tree of views; an override has to do any work with the argument.
void CP_View::ForEachSubView(intptr_t argument) {
    ForSubPanes([&](CP_Pane* p) {
        if (auto* v = dynamic_cast<CP_View*>(p)) v->ForEachSubView(argument);
    });
}

void CP_View::ScrollContents(int16_t dh, int16_t dv) {
    os::HWND w = GetWindowHandle();
    if (!w) return;
    os::RECT client;
    os::GetClientRect(w, &client);
    // Pixels move against the scroll direction, and the uncovered strip is invalidated and erased
    // for the repaint.
    os::ScrollWindowEx(w, -dh, -dv, nullptr, &client, nullptr, nullptr, os::SW_INVALIDATE | os::SW_ERASE);
    // Comes before UpdateWindow, which paints synchronously before it returns.
    ForgetFocus();
    os::UpdateWindow(w);
}

int32_t CP_View::MouseDown(os::HWND, os::WPARAM, os::LPARAM lParam) {
    // Activating before the test lets the click that wakes the view count as a click too. If the
    // view still is not active afterwards, the press is ignored.
    if (GetActiveState() != kOn) Activate();
    if (IsEnabled() && IsActive() && IsVisible()) {
        CP_ST_DCCanvas scoped(this);
        os::SetCapture(GetWindowHandle());
        ClickDown(PointFromLParam(lParam));
        // Set again after the hook, so an override of ClickDown need not call the base version.
        buttonDown_ = 1;
    }
    return 0;
}

int32_t CP_View::MouseUp(os::HWND, os::WPARAM, os::LPARAM lParam) {
    if (IsEnabled() && IsActive() && IsVisible()) {
        ClickUp(PointFromLParam(lParam));
        os::ReleaseCapture();
        buttonDown_ = 0;
    }
    return 0;
}

int32_t CP_View::MouseMove(os::HWND, os::WPARAM, os::LPARAM lParam) {
    MouseMoved(PointFromLParam(lParam));
    return 0;
}

int32_t CP_View::RightDown(os::HWND, os::WPARAM, os::LPARAM lParam) {
    // Unlike MouseDown, this does not activate the view: a right press on an inactive view is
    // ignored.
    if (IsEnabled() && IsActive() && IsVisible()) {
        CP_ST_DCCanvas scoped(this);
        os::SetCapture(GetWindowHandle());
        CP_Point p = PointFromLParam(lParam);
        SecondaryClick(&p);
        // Shared with the left button, so IsButtonDown reports either one.
        buttonDown_ = 1;
    }
    return 0;
}

int32_t CP_View::RightUp(os::HWND, os::WPARAM, os::LPARAM lParam) {
    if (IsEnabled() && IsActive() && IsVisible()) {
        CP_ST_DCCanvas scoped(this);
        SecondaryClickUp(PointFromLParam(lParam));
        os::ReleaseCapture();
        buttonDown_ = 0;
    }
    return 0;
}
