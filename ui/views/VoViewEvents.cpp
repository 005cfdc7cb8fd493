// Events in the view tree: mouse dispatch to the deepest view, enter and leave with the shared view under
// the mouse, child notices, capture and focus requests climbing to the window, keys, commands, z-order,
// finding views, linked views and the in-window drag hooks.
#include <algorithm>

#include "core/actions/VoActionHandler.h"
#include "ui/cursors/VoSkinCursorBuilder.h"
#include "ui/messages/UiMessages.h"
#include "ui/views/VoIDData.h"
#include "ui/views/VoView.h"

namespace {

// Never destroyed: a view left under the mouse at exit must not be released after the globals its
// destructor reaches.
VoSmartPtr<VoView>& ViewUnderMouse() {
    static auto* held = new VoSmartPtr<VoView>();
    return *held;
}

VoPoint ToVo(const CP_Point& p) {
    return VoPoint(p.h, p.v);
}
CP_Point EventsToCP(const VoPoint& p) {
    return CP_Point(static_cast<int16_t>(p.x), static_cast<int16_t>(p.y));
}

using PointHook = bool (VoBehavior::*)(const CP_Point&);
using KeyHook = bool (VoBehavior::*)(uint16_t, const VoString&);

// Offers the point to the behaviours in list order; true when one took it.
bool Offer(const VoView& view, PointHook hook, const CP_Point& p) {
    // The list is copied, so a behaviour may change the view's behaviours from inside its hook.
    // Those after the one that took the point are not asked.
    for (const auto& b : VoBehaviorList(view.Behaviors()))
        if (b && ((*b).*hook)(p)) return true;
    return false;
}

bool OfferKey(const VoView& view, KeyHook hook, uint16_t code, const VoString& name) {
    for (const auto& b : VoBehaviorList(view.Behaviors()))
        if (b && ((*b).*hook)(code, name)) return true;
    return false;
}

void PostHelp(VoID id) {
    // The smart pointer holds the data for the length of the send.
    VoSmartPtr<VoIDData> data(new VoIDData(id));
    VoActionHandler::Get().SendAction(help_msg::kShow, data.Get());
}

}  // namespace

VoView* VoView::GetViewUnderMouse() {
    return ViewUnderMouse().Get();
}

void VoView::ClearViewUnderMouse() {
    ViewUnderMouse() = nullptr;
}

void VoView::ForgetViewUnderMouseIn(const VoView* root) {
    VoView* under = ViewUnderMouse().Get();
    // Covers the root itself and its descendants; a view elsewhere in the tree stays recorded as
    // under the mouse.
    if (under && root->ContainsView(under)) ViewUnderMouse() = nullptr;
}

// --- mouse dispatch

VoView* VoView::ChildAt(const CP_Point& p, CP_Point& local) const {
    // A view that took the capture with CaptureMouse keeps the events for itself, even over a
    // child.
    if (capturing_) return nullptr;
    // The first child in the list wins where siblings overlap, since it is drawn last and so lies
    // on top. The local point is meaningful only when a child is returned, because misses
    // overwrite it too.
    for (const auto& child : subViews_.Get()) {
        if (!child || !child->IsEnabled() || !child->IsVisible()) continue;
        local = EventsToCP(child->ParentToLocal(ToVo(p)));
        if (child->ContainsPoint(local, true)) return child.Get();
    }
    return nullptr;
}

// One step of the descent: the child holding the point gets the same dispatch; otherwise the behaviours,
// then the view's own handler. The child is held while it handles the event, which may take it out of
// the tree.
#define VO_VIEW_DISPATCH(Dispatch, Hook)                  \
    void VoView::Dispatch(const CP_Point& p) {            \
        CP_Point local;                                   \
        if (VoView* child = ChildAt(p, local)) {          \
            VoSmartPtr<VoView> held;                      \
            held = child;                                 \
            child->Dispatch(local);                       \
            return;                                       \
        }                                                 \
        if (!Offer(*this, &VoBehavior::Hook, p)) Hook(p); \
    }

// Each dispatch converts the point on the way down, so a handler gets it in its own coordinates:
// (50, 40) over a child placed at (30, 10) arrives there as (20, 30).
VO_VIEW_DISPATCH(DispatchMouseDoubleClick, OnMouseDoubleClick)
VO_VIEW_DISPATCH(DispatchMouseDown, OnMouseDown)
VO_VIEW_DISPATCH(DispatchMouseUp, OnMouseUp)
VO_VIEW_DISPATCH(DispatchMouseMove, OnMouseMove)
VO_VIEW_DISPATCH(DispatchRightMouseDown, OnRightMouseDown)
VO_VIEW_DISPATCH(DispatchRightMouseUp, OnRightMouseUp)

#undef VO_VIEW_DISPATCH

bool VoView::ContainsPoint(const CP_Point& p, bool useClickMask) const {
    // Valid points run from 0 to size minus one: in a view 100 wide, 99 is inside and 100 is not.
    // An empty view contains no point.
    if (p.h < 0 || p.v < 0 || p.h > GetWidth() - 1 || p.v > GetHeight() - 1) return false;
    const VoImage* mask = clickMask_.Get();
    if (!useClickMask || !mask) return true;
    // The mask is read at the view's own coordinates without scaling, so a point beyond the mask's
    // edge misses.
    if (!mask->Contains(p.h, p.v)) return false;
    PxRgbaBytes px;
    mask->GetPixelRgbaBytes(&px, p.h, p.v);
    // The integer average must reach 1, so near-black pixels count as holes: (1, 1, 0) gives 2 / 3
    // = 0 and misses, while (1, 1, 1) gives 1 and hits.
    return (int(px.r) + px.g + px.b) / 3 != 0;
}

void VoView::UpdateCursor(const CP_Point&) {
    SetArrowCursor();
}

// --- own handlers and child notices

void VoView::OnMouseDown(const CP_Point& p) {
    doubleClick_ = false;
    // Clearing this lets OnMouseMove report drags for the new press, since a right press leaves it
    // set after its release.
    rightButton_ = false;
    lastMousePoint_ = p;
    pressPoint_ = p;
    mouseDown_ = true;
    // The parent gets the point in its own coordinates, along with the view that was pressed.
    if (parent_) parent_->ChildMouseDown(EventsToCP(LocalToParent(ToVo(p))), this);
    StopToolTip();
    HideToolTip();
}

void VoView::OnMouseDoubleClick(const CP_Point& p) {
    doubleClick_ = true;
    lastMousePoint_ = p;
    pressPoint_ = p;
    if (parent_) parent_->ChildMouseDoubleClick(EventsToCP(LocalToParent(ToVo(p))), this);
}

void VoView::OnMouseUp(const CP_Point& p) {
    mouseDown_ = false;
    if (parent_) parent_->ChildMouseUp(EventsToCP(LocalToParent(ToVo(p))), this);
}

void VoView::OnMouseDrag(const CP_Point& p) {
    lastMousePoint_ = p;
}

void VoView::OnRightMouseDown(const CP_Point&) {
    mouseDown_ = true;
    // Keeps OnMouseMove from treating moves during this press as drags.
    rightButton_ = true;
}

void VoView::OnRightMouseUp(const CP_Point&) {
    mouseDown_ = false;
}

void VoView::ChildMouseDown(const CP_Point& p, VoView* child) {
    // Passes the notice on up, converting the point at each level while the child stays the view
    // where the event began.
    if (parent_) parent_->ChildMouseDown(EventsToCP(LocalToParent(ToVo(p))), child);
}

void VoView::ChildMouseUp(const CP_Point& p, VoView* child) {
    if (parent_) parent_->ChildMouseUp(EventsToCP(LocalToParent(ToVo(p))), child);
}

void VoView::ChildMouseDoubleClick(const CP_Point& p, VoView* child) {
    if (parent_) parent_->ChildMouseDoubleClick(EventsToCP(LocalToParent(ToVo(p))), child);
}

void VoView::OnMouseMove(const CP_Point& p) {
    VoSmartPtr<VoView>& under = ViewUnderMouse();
    // Enter and leave are worked out here, from moves, so a behaviour that takes OnMouseMove keeps
    // this view from noticing the change.
    if (under.Get() != this) {
        if (under) {
            // A separate reference keeps the old view alive while its leave handlers run, even if
            // one of them clears the shared view under the mouse.
            VoSmartPtr<VoView> left = under;
            // The old view may sit anywhere in the tree, so the point goes through root
            // coordinates to reach its local ones.
            const CP_Point there = EventsToCP(left->RootToLocal(LocalToRoot(ToVo(p))));
            if (!Offer(*left, &VoBehavior::OnMouseLeave, there)) left->OnMouseLeave(there);
        }
        if (!Offer(*this, &VoBehavior::OnMouseEnter, p)) OnMouseEnter(p);
        // Set after the enter handlers, which therefore still see the previous view as the one
        // under the mouse.
        ViewUnderMouse() = this;
    }
    UpdateCursor(p);
    // A left press gives drags, a right press gives nothing, and with no button down the position
    // is recorded if the view has a table id.
    if (mouseDown_ && !rightButton_) {
        if (!Offer(*this, &VoBehavior::OnMouseDrag, p)) OnMouseDrag(p);
    } else if (!mouseDown_ && tableId_.Get() != 0) {
        mousePosition_ = ToVo(p);
    }
}

void VoView::OnMouseEnter(const CP_Point& p) {
    // A non-zero table id takes the place of the help id and is what starts the tooltip; other
    // views only post their help id.
    if (tableId_.Get() != 0) {
        PostHelp(tableId_.Get());
        toolTipArmed_ = true;
        StartToolTip();
    } else {
        PostHelp(helpId_);
    }
    UpdateCursor(p);
}

void VoView::OnMouseLeave(const CP_Point&) {
    if (tableId_.Get() == 0) return;
    // Puts the help back to the view's general id, undoing what OnMouseEnter posted for the table
    // id.
    PostHelp(helpId_);
    StopToolTip();
}

// --- capture, focus and key handlers

void VoView::CaptureMouse() {
    // Beyond the request that climbs to the window, this sets the flag that makes ChildAt pass
    // over the children. RequestCapture sends the same request and leaves the children reachable.
    CaptureMouseFor(this);
    capturing_ = true;
}

void VoView::ReleaseMouse() {
    ReleaseMouseFor(this);
    capturing_ = false;
}

void VoView::RequestCapture() {
    CaptureMouseFor(this);
}

void VoView::RequestRelease() {
    ReleaseMouseFor(this);
}

void VoView::CaptureMouseFor(VoView* view) {
    // The requesting view is handed up unchanged; without a parent the request ends here.
    if (parent_) parent_->CaptureMouseFor(view);
}

void VoView::ReleaseMouseFor(VoView* view) {
    if (parent_) parent_->ReleaseMouseFor(view);
}

void VoView::SetFocusable(bool focusable) {
    focusable_ = focusable;
    // Reaches the whole subtree, overriding what each descendant had set for itself.
    for (const auto& c : VoViewList(subViews_.Get()))
        if (c) c->SetFocusable(focusable);
}

void VoView::AddToFocusChain(const VoSmartPtr<VoView>& view, bool flag) {
    if (parent_) parent_->AddToFocusChain(view, flag);
}

void VoView::RemoveFromFocusChain(VoView* view) {
    if (parent_) parent_->RemoveFromFocusChain(view);
}

void VoView::SetFocus(VoView* view) {
    // Null stands for the view first asked: it is filled in on the first step, so the views above
    // receive the requester and not themselves.
    if (parent_) parent_->SetFocus(view ? view : this);
}

void VoView::OnLoseFocus() {
    for (const auto& b : VoBehaviorList(behaviors_.Get()))
        if (b && b->OnLoseFocus()) break;
    // Runs even when a behaviour took the notice, since that only breaks the loop.
    focus_ = false;
}

// A window that does not override these would ask itself again: nothing is done then.
void VoView::AddKeyHandler(const VoSmartPtr<VoView>& view) {
    VoView* win = GetWin();
    if (!win || win == this) return;
    VoSmartPtr<VoView> handler = view;
    // Null stands for this view.
    if (!handler) handler = this;
    win->AddKeyHandler(handler);
}

void VoView::RemoveKeyHandler(VoView* view) {
    VoView* win = GetWin();
    if (!win || win == this) return;
    win->RemoveKeyHandler(view ? view : this);
}

// --- keys and commands

bool VoView::OnKeyDown(uint16_t code, const VoString& name) {
    // The behaviours' answer is not passed on: the key is reported as not taken either way. The
    // query forms below do return it.
    OfferKey(*this, &VoBehavior::OnKeyDown, code, name);
    return false;
}

bool VoView::OnKeyUp(uint16_t code, const VoString& name) {
    OfferKey(*this, &VoBehavior::OnKeyUp, code, name);
    return false;
}

bool VoView::OnKeyDownQuery(uint16_t code, const VoString& name) {
    return OfferKey(*this, &VoBehavior::OnKeyDownQuery, code, name);
}

bool VoView::OnKeyUpQuery(uint16_t code, const VoString& name) {
    return OfferKey(*this, &VoBehavior::OnKeyUpQuery, code, name);
}

void VoView::HandleOwnCommand(uint32_t command) {
    // A local copy, so a behaviour that writes through the pointer does not change the pane id.
    // The pointer is valid only during the call.
    VoID id = paneId_.Get();
    HandleCommand(command, this, &id);
}

void VoView::HandleCommand(uint32_t command, VoView* sender, VoID* id) {
    // The command climbs until a behaviour takes it, with the sender and id still those of the
    // view where it started.
    for (const auto& b : VoBehaviorList(behaviors_.Get()))
        if (b && b->OnCommand(command, sender, id)) return;
    if (parent_) parent_->HandleCommand(command, sender, id);
}

// --- order and finding

void VoView::MoveToFirst() {
    if (parent_) parent_->MoveSubViewFirst(this);
}

void VoView::MoveToLast() {
    if (parent_) parent_->MoveSubViewLast(this);
}

void VoView::MoveSubViewFirst(VoView* child) {
    VoViewList& list = subViews_.Get();
    auto it = std::find_if(list.begin(), list.end(), [child](const auto& v) { return v.Get() == child; });
    // Splicing relinks the list node without copying the pointer. The first place is the topmost,
    // both for drawing and for mouse hits; nothing is redrawn here, so the caller must see to
    // that.
    if (it != list.end()) list.splice(list.begin(), list, it);
}

void VoView::MoveSubViewLast(VoView* child) {
    VoViewList& list = subViews_.Get();
    auto it = std::find_if(list.begin(), list.end(), [child](const auto& v) { return v.Get() == child; });
    if (it != list.end()) list.splice(list.end(), list, it);
}

VoView* VoView::FindSubView(VoID id) const {
    for (const auto& child : subViews_.Get()) {
        if (!child) continue;
        // Searches depth first: with children A and B and a grandchild C under A, the order is A,
        // C, B, and the first match wins if ids repeat. The view itself is not tested.
        if (child->GetID() == id) return child.Get();
        if (VoView* found = child->FindSubView(id)) return found;
    }
    return nullptr;
}

VoView* VoView::FindAncestor(VoID id) const {
    if (!parent_) return nullptr;
    // Gives the nearest ancestor with the id; the view's own id is not tested.
    if (parent_->GetID() == id) return parent_;
    return parent_->FindAncestor(id);
}

bool VoView::ContainsView(const VoView* view) const {
    // A view contains itself. The match is by address, so null is never found.
    if (view == this) return true;
    for (const auto& child : subViews_.Get())
        if (child && child->ContainsView(view)) return true;
    return false;
}

bool VoView::ContainsViewID(VoID id) const {
    if (GetID() == id) return true;
    for (const auto& child : subViews_.Get())
        if (child && child->ContainsViewID(id)) return true;
    return false;
}

void VoView::AddLinkedView(VoView* view) {
    for (const auto& v : linkedViews_)
        if (v.Get() == view) return;
    VoSmartPtr<VoView> ref;
    ref = view;
    linkedViews_.push_back(ref);
}

void VoView::RemoveLinkedView(VoView* view) {
    auto it = std::find_if(linkedViews_.begin(), linkedViews_.end(),
                           [view](const auto& v) { return v.Get() == view; });
    if (it != linkedViews_.end()) linkedViews_.erase(it);
}

void VoView::RemoveLinkedViewByID(VoID id) {
    // Removes the first entry with the id; others that share it stay.
    auto it = std::find_if(linkedViews_.begin(), linkedViews_.end(),
                           [id](const auto& v) { return v && v->GetID() == id; });
    if (it != linkedViews_.end()) linkedViews_.erase(it);
}

// --- dragging

VoSmartPtr<VoView>& VoView::FindDropTarget(VoSmartPtr<VoView>& out, int32_t kind, const CP_Point& p) {
    for (const auto& child : VoViewList(subViews_.Get())) {
        if (!child || !child->IsEnabled() || !child->IsVisible()) continue;
        const CP_Point local = EventsToCP(child->ParentToLocal(ToVo(p)));
        if (!child->ContainsPoint(local, true)) continue;
        VoSmartPtr<VoView> answer;
        // Unlike mouse dispatch, a child that holds the point but gives no target does not end the
        // search, and the siblings behind it are tried. This view never names itself, so with no
        // answer from a child the result is null.
        if (child->FindDropTarget(answer, kind, local)) {
            out = answer;
            return out;
        }
    }
    out = nullptr;
    return out;
}

// Without a view under the mouse there is no point to leave with: only the flags are cleared.
void VoView::CancelCapture(const CP_Point& p) {
    if (VoView* under = ViewUnderMouse().Get())
        OnMouseLeave(EventsToCP(under->RootToLocal(LocalToRoot(ToVo(p)))));
    capturing_ = false;
    mouseDown_ = false;
}

void VoView::BeginDrag(int32_t kind, const VoSmartPtr<CP_M_ReferenceCounted>& payload,
                       const VoSmartPtr<VoImage>& image, const VoPoint& grabOffset) {
    // Cleared in each view the request climbs through, so later moves are not also handled as
    // ordinary drags until the next press.
    mouseDown_ = false;
    if (parent_) parent_->BeginDrag(kind, payload, image, grabOffset);
}

VoRect& VoView::GetWindowFrame(VoRect& out, int32_t, const CP_Point&) {
    // The kind and point are not used: the answer is the root frame for any of them, returned
    // through the caller's own rectangle.
    out = GetRootFrame();
    return out;
}
