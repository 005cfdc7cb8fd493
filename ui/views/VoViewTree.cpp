// The view tree: attachment, children, activation, actions, saved location, lists and coordinates.
#include <algorithm>

#include "core/actions/VoActionHandler.h"
#include "core/idle/VoIdleItem.h"
#include "core/idle/VoIdleList.h"
#include "core/settings/VoGlobals.h"
#include "core/settings/VoPreferenceObj.h"
#include "core/settings/VoSettingsRecords.h"
#include "image/core/VoTypedImage.h"
#include "ui/views/VoView.h"
#include "ui/views/VoWindowActivation.h"

namespace {

// A plain flag for all views, not a count: the last SetActionRefresh call decides, so nested
// callers must put back the value they found.
bool gActionRefresh = true;
// A count rather than a flag because SetActive nests through the children; the inner calls must
// not end the outer pass.
int gWindowActivationDepth = 0;
// Both lists hold references, so a listed view stays alive until it is taken out. The inIdleList_
// and inToolTipList_ flags of the view must change together with them.
std::vector<VoSmartPtr<VoView>> gIdleList;
std::vector<VoSmartPtr<VoView>> gToolTipList;

constexpr PxRgba64 kTransparentWhite{0xFFFF, 0xFFFF, 0xFFFF, 0};

}  // namespace

// The post-attach call: once, on the first idle pass after the attachment. A view taken out before then
// takes the item out with it (DetachFromParent), so a removed panel is neither kept nor called.
class VoPostDrawIdleItem : public VoIdleItem {
public:
    explicit VoPostDrawIdleItem(VoView* view) : VoIdleItem(0, CurrentTick()) {
        view_ = view;
        // The link goes both ways: the item keeps the view alive, and postDraw_ lets the view find
        // and cancel its item.
        view->postDraw_ = this;
    }
    ~VoPostDrawIdleItem() override { Forget(); }
    void Fire() override {
        // The local reference keeps the view alive through the call. The link is cut first, so a
        // behaviour that attaches the view again during RunPostBehaviors can queue a new item.
        VoSmartPtr<VoView> view = view_;
        Forget();
        if (view) view->RunPostBehaviors();
    }

private:
    void Forget() {
        // Clears the link only while it still names this item; an old item destroyed late must not
        // cut off a newer one.
        if (view_ && view_->postDraw_ == this) view_->postDraw_ = nullptr;
    }
    VoSmartPtr<VoView> view_;
};

namespace {

template <class List>
void AppendOnce(List& list, VoView* view) {
    for (const auto& v : list)
        if (v.Get() == view) return;
    VoSmartPtr<VoView> ref;
    ref = view;
    list.push_back(ref);
}

template <class List>
void RemoveFirst(List& list, VoView* view) {
    auto it = std::find_if(list.begin(), list.end(), [view](const auto& v) { return v.Get() == view; });
    if (it != list.end()) list.erase(it);
}

template <class List, class Match>
void RemoveAll(List& list, Match match) {
    // The survivors are swapped in before the old list is destroyed, so whatever runs when a
    // removed element is released already sees the finished list.
    List kept;
    for (const auto& e : list)
        if (!match(e)) kept.push_back(e);
    list.swap(kept);
}

int16_t TreeCut16(int32_t v) {
    // Keeps the low 16 bits and does not clamp: 70000 becomes 4464 and 40000 becomes -25536.
    return static_cast<int16_t>(v);
}

}  // namespace

void VoView::SetActionRefresh(bool on) {
    gActionRefresh = on;
}
bool VoView::GetActionRefresh() {
    return gActionRefresh;
}
const std::vector<VoSmartPtr<VoView>>& VoView::IdleList() {
    // This is the live list. A view that starts or stops idling during a walk changes the vector,
    // so a caller that runs view code from its loop should walk a copy.
    return gIdleList;
}
const std::vector<VoSmartPtr<VoView>>& VoView::ToolTipList() {
    return gToolTipList;
}
void VoView::ClearIdleLists() {
    // Swapped out first: a view released here may leave a list from its destructor.
    std::vector<VoSmartPtr<VoView>> idle, tips;
    idle.swap(gIdleList);
    tips.swap(gToolTipList);
    // With the flag cleared a view can join again later; left set, AddToIdleList would return
    // early and the view would get no more idle passes.
    for (const auto& v : idle)
        if (v) v->inIdleList_ = false;
    for (const auto& v : tips)
        if (v) v->inToolTipList_ = false;
}

// --- children and attachment

void VoView::AddSubView(const VoSmartPtr<VoView>& child, bool refresh) {
    if (!child) return;
    // The new list takes its reference before AttachToParent, which may remove the child from an
    // earlier parent and drop the reference held there.
    subViews_.Get().push_back(child);
    child->AttachToParent(this, refresh);
    if (refresh) Refresh(true);
}

void VoView::RemoveSubView(VoView* child) {
    if (!child) return;
    ForgetViewUnderMouseIn(child);
    VoViewList& list = subViews_.Get();
    auto it = std::find_if(list.begin(), list.end(), [child](const auto& v) { return v.Get() == child; });
    if (it == list.end()) return;
    VoSmartPtr<VoView> held = *it;  // the child lives until it has been told
    list.erase(it);
    held->DetachFromParent(this);
}

void VoView::RemoveSubViewByID(VoID id) {
    ForgetViewUnderMouseIn(this);
    VoViewList& list = subViews_.Get();
    for (;;) {
        // The search starts afresh after each removal because erase invalidates the iterators. All
        // direct children with this ID go, but deeper views are not searched.
        auto it =
            std::find_if(list.begin(), list.end(), [id](const auto& v) { return v && v->GetID() == id; });
        if (it == list.end()) return;
        VoSmartPtr<VoView> held = *it;
        list.erase(it);
        held->DetachFromParent(this);
    }
}

void VoView::RemoveAllSubViews() {
    ForgetViewUnderMouseIn(this);
    VoViewList children;
    // The member list is already empty when the children are told, and the local list keeps them
    // alive until the loop is done.
    children.swap(subViews_.Get());
    for (const VoSmartPtr<VoView>& child : children)
        if (child) child->DetachFromParent(this);
}

void VoView::AttachToParent(VoView* parent, bool) {
    // The old parent's RemoveSubView ends in DetachFromParent, which clears parent_ and cancels a
    // pending post-attach item. The new parent must therefore be stored after it.
    if (parent_ && parent_ != parent) parent_->RemoveSubView(this);
    parent_ = parent;
    if (deactivated_) Activate();
    // A subtree put together outside a window stops here. When its top view is later attached
    // under a window, OnAttached, RefreshActions and the post-attach call go down to the children
    // from there.
    if (GetHostWindow()) {
        OnAttached();
        RefreshActions();
        if (!postDraw_) {
            VoSmartPtr<VoIdleItem> item(new VoPostDrawIdleItem(this));
            AddIdleItem(item.Get());
        }
    }
}

void VoView::DetachFromParent(VoView*) {
    // Detaching does not deactivate: OnDetached and the removal of the action recipients come from
    // Deactivate, which is a separate call.
    parent_ = nullptr;
    // The list's reference may be the view's last: the item goes after the list has let go of it.
    if (!postDraw_) return;
    VoSmartPtr<VoIdleItem> pending;
    pending = postDraw_;
    // Cleared before the item is removed, so the item's destructor finds no link to undo. When
    // pending goes at the end, the view may go with it unless the caller holds a reference; touch
    // no member after that.
    postDraw_ = nullptr;
    RemoveIdleItem(pending.Get());
}

void VoView::ChildChanged(VoView* child) {
    // The argument is handed up unchanged, so a distant ancestor learns which view was resized and
    // not which of its own children it lies in.
    if (parent_) parent_->ChildChanged(child);
}

// --- activation

void VoView::OnDetached() {
    // The loop walks a copy, since a behaviour may add or remove behaviours while it is being
    // called. An entry removed during the walk is still called. The other copied lists in these
    // methods serve the same purpose.
    for (const auto& b : VoBehaviorList(behaviors_.Get()))
        if (b) b->OnDetached();
    for (const auto& c : VoViewList(subViews_.Get()))
        if (c) c->OnDetached();
}

void VoView::Deactivate() {
    // AttachToParent reads this flag and calls Activate when the view is put back into a tree.
    deactivated_ = true;
    OnDetached();
    UnregisterActions();
    ReleaseOffscreen();
    StopToolTip();
    // StopToolTip returns early when the tooltip is not running, so the hide message and the reset
    // of the stages are asked for separately.
    HideToolTip();
    for (const auto& c : VoViewList(subViews_.Get()))
        if (c) c->Deactivate();
}

void VoView::Activate() {
    deactivated_ = false;
    // Restores the offscreen image and the action recipients but not the tooltip, which needs a
    // new StartToolTip. OnAttached is left to AttachToParent, which calls it after this.
    UpdateOffscreen();
    RegisterActions();
    for (const auto& c : VoViewList(subViews_.Get()))
        if (c) c->Activate();
}

void VoView::UpdateOffscreen() {
    if (!(GetDrawType() & kVoDrawOffscreen)) {
        offscreen_ = nullptr;
        return;
    }
    const VoPoint size = size_.Get();
    const int32_t w = std::max(0, size.x), h = std::max(0, size.y);
    // An image of the right size is kept with its pixels. Negative sizes were raised to zero
    // above, so -5 by 20 asks for a 0 by 20 image.
    if (offscreen_ && offscreen_->GetWidth() == w && offscreen_->GetHeight() == h) return;
    VoSmartPtr<VoImage> image(new VoTypedImage<PxRgbaBytes>(w, h));
    offscreen_ = image;
}

void VoView::ReleaseOffscreen() {
    offscreen_ = nullptr;
}

void VoView::RegisterActions() {
    for (const VoSmartPtr<VoActionStreamable>& a : actions_.Get()) {
        if (!a) continue;
        a->SetTarget(this);
        // An action with type or ID zero still gets its target, but is not entered with the
        // handler.
        if (a->GetActionType() != 0 && a->GetActionID() != 0)
            VoActionHandler::Get().AddRecipient(a, this, VoFilePair(*a));
    }
}

void VoView::UnregisterActions() {
    for (const VoSmartPtr<VoActionStreamable>& a : actions_.Get())
        if (a) VoActionHandler::Get().RemoveRecipient(this, VoFilePair(*a));
}

void VoView::RefreshActions() {
    if (!gActionRefresh) return;
    // The view's own action needs only a type here; an ID of zero is passed on as it is.
    if (actionType_.Get() != 0)
        VoActionHandler::Get().Refresh(this, VoFilePair(actionType_.Get(), actionId_.Get()));
    for (const auto& a : VoActionList(actions_.Get()))
        if (a) a->Refresh(a->GetActionType(), a->GetActionID());
    for (const auto& c : VoViewList(subViews_.Get()))
        if (c) c->RefreshActions();
}

void VoView::RunPostBehaviors() {
    for (const auto& b : VoBehaviorList(behaviors_.Get()))
        if (b) b->OnPost();
    for (const auto& c : VoViewList(subViews_.Get()))
        if (c) c->RunPostBehaviors();
}

void VoView::AddAction(const VoSmartPtr<VoActionStreamable>& action) {
    if (!action) return;
    action->SetTarget(this);
    VoActionHandler::Get().AddRecipient(action, this, VoFilePair(*action));
    actions_.Get().push_back(action);
}

void VoView::RemoveAction(const VoSmartPtr<VoActionStreamable>& action) {
    VoActionList& list = actions_.Get();
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& a) { return a.Get() == action.Get(); });
    if (it == list.end()) return;
    // The handler is told before the erase, because action may refer to the list's own element.
    // After the erase that reference would name the next action or nothing.
    VoActionHandler::Get().RemoveRecipient(this, VoFilePair(*action));
    list.erase(it);
}

VoSmartPtr<VoActionStreamable> VoView::FindAction(VoID type, int32_t id) const {
    // Both numbers must match, the first hit wins, and the actions of child views are not
    // searched.
    for (const auto& a : actions_.Get())
        if (a && a->GetActionType() == type && a->GetActionID() == id) return a;
    return nullptr;
}

// --- saved location

VoWindowLocation* VoView::FindLocation() const {
    // A pane ID of zero means the view has no saved place. The cast also gives null for a
    // preference of another type, so callers must test the result.
    if (paneId_.Get() == 0 || !VoGlobals::Get()) return nullptr;
    return dynamic_cast<VoWindowLocation*>(VoGlobals::Get()->FindPreference(paneId_.Get()));
}

void VoView::OnAttached() {
    if (VoWindowLocation* loc = FindLocation()) {
        const VoRect r = loc->GetFrame();
        // The flag is taken first: resizing saves "Shown" and would overwrite it.
        const bool visible = loc->IsShown();
        // Set before the size and position calls, because each of them writes shown_ into the
        // saved record. Otherwise the view's default would replace the saved flag.
        shown_ = visible;
        // A saved span of zero or less would leave an empty view; keep the view's own size then.
        if (r.right - r.left > 0 && r.bottom - r.top > 0)
            SetSize(CP_Size{TreeCut16(r.right - r.left), TreeCut16(r.bottom - r.top)}, false, false);
        SetPosition(VoPoint(TreeCut16(r.left), TreeCut16(r.top)), false);
        // shown_ is already false; the call is made for the behaviours' OnHide and for the redraw.
        if (!visible) Hide(true);
    }
    attached_ = true;
    for (const auto& b : VoBehaviorList(behaviors_.Get()))
        if (b) b->OnAttached();
    for (const auto& c : VoViewList(subViews_.Get()))
        if (c) c->OnAttached();
}

void VoView::StoreLocation(const VoRect& frame) {
    VoWindowLocation* loc = FindLocation();
    if (!loc) return;
    // The comparison must come before the two setters, or it would find no difference. Storing an
    // unchanged place leaves the settings clean.
    if (loc->IsShown() != shown_.Get() || !(loc->GetFrame() == frame)) VoGlobals::Get()->SetDirty();
    loc->SetShown(shown_.Get());
    loc->SetFrame(frame);
}

void VoView::SaveLocation() {
    const VoPoint p = pos_.Get(), s = size_.Get();
    // Saved frames end one past the last pixel: x 10 and width 200 give right 210, and OnAttached
    // gets 200 back as right minus left. SetSizeFromRect counts the last pixel in and must not be
    // fed such a frame.
    StoreLocation(VoRect(p.x, p.y, p.x + s.x, p.y + s.y));
}

void VoView::SaveSize() {
    VoWindowLocation* loc = FindLocation();
    if (!loc) return;
    const VoRect r = loc->GetFrame();
    const VoPoint s = size_.Get();
    // Keeps the saved corner and replaces the span: a saved 10 to 110 with a new width of 150
    // becomes 10 to 160. OnAttached relies on this, as it resizes before it has set the position.
    StoreLocation(VoRect(r.left, r.top, r.left + s.x, r.top + s.y));
}

void VoView::SavePosition() {
    VoWindowLocation* loc = FindLocation();
    if (!loc) return;
    const VoRect r = loc->GetFrame();
    const VoPoint p = pos_.Get();
    // Keeps the saved span and moves the corner: 10 to 110 moved to 40 becomes 40 to 140.
    StoreLocation(VoRect(p.x, p.y, p.x + (r.right - r.left), p.y + (r.bottom - r.top)));
}

// --- size and position

void VoView::SetSize(const CP_Size& size, bool redraw, bool childRedraw) {
    // The first behaviour that returns true takes over the resize and the later ones are not
    // asked. SaveSize still runs, so a size the behaviour has set itself is recorded.
    bool vetoed = false;
    for (const auto& b : VoBehaviorList(behaviors_.Get()))
        if (b && b->OnSetSize(size, redraw, childRedraw)) {
            vetoed = true;
            break;
        }
    if (!vetoed) {
        // Taken before size_ changes, since the children work out their new places from both
        // bounds. The right and bottom edges are the last pixels, so a width of 100 gives 99.
        const CP_Rect oldBounds(0, 0, TreeCut16(GetWidth() - 1), TreeCut16(GetHeight() - 1));
        const int32_t w = std::max<int32_t>(0, size.width), h = std::max<int32_t>(0, size.height);
        if (offscreen_) offscreen_->Resize(w, h, true, VoResampleMode{}, &kTransparentWhite);
        size_ = VoPoint(size.width, size.height);
        const CP_Rect newBounds(0, 0, TreeCut16(size.width - 1), TreeCut16(size.height - 1));
        // The children are fitted after size_ is stored and before the parent hears of it, so an
        // ancestor that reacts finds the subtree already laid out.
        for (const auto& c : VoViewList(subViews_.Get()))
            if (c) c->ParentResized(oldBounds, newBounds, childRedraw);
        if (parent_) parent_->ChildChanged(this);
        if (!clickMaskTiles_.Get().Empty()) BuildClickMask();
        if (redraw) Redraw();
    }
    SaveSize();
}

void VoView::SetSizeFromRect(const CP_Rect& rect, bool redraw, bool childRedraw) {
    for (const auto& b : VoBehaviorList(behaviors_.Get()))
        if (b && b->OnSetFrame(rect, redraw, childRedraw)) {
            SaveSize();
            return;
        }
    // A rectangle with equal edges is refused as well, so the smallest width accepted is 2, from
    // left 10 and right 11. The view then keeps its size and nothing is saved.
    if (rect.right - rect.left <= 0 || rect.bottom - rect.top <= 0) return;
    // Both edges belong to the rectangle: left 10 and right 109 give 100. Only the size is used;
    // the view does not move to the rectangle's corner.
    const int32_t w = rect.right - rect.left + 1, h = rect.bottom - rect.top + 1;
    const CP_Rect oldBounds(0, 0, TreeCut16(GetWidth() - 1), TreeCut16(GetHeight() - 1));
    if (offscreen_ && (offscreen_->GetWidth() != w || offscreen_->GetHeight() != h))
        offscreen_->Resize(w, h, true, VoResampleMode{}, &kTransparentWhite);
    size_ = VoPoint(w, h);
    const CP_Rect newBounds(0, 0, TreeCut16(w - 1), TreeCut16(h - 1));
    for (const auto& c : VoViewList(subViews_.Get()))
        if (c) c->ParentResized(oldBounds, newBounds, childRedraw);
    if (parent_) parent_->ChildChanged(this);
    if (!clickMaskTiles_.Get().Empty()) BuildClickMask();
    if (redraw) Redraw();
    SaveSize();
}

void VoView::SetPosition(const VoPoint& point, bool redraw) {
    pos_ = point;
    if (redraw) InvalidateAll();
    SavePosition();
}

// --- showing and enabling

void VoView::Show(bool redraw) {
    bool taken = false;
    for (const auto& b : VoBehaviorList(behaviors_.Get()))
        if (b && b->OnShow(redraw)) {
            taken = true;
            break;
        }
    if (!taken) {
        const bool wasShown = shown_.Get();
        shown_ = true;
        // IsVisible reads shown_, so it must be asked after the flag is set. It also keeps a view
        // inside a hidden parent from drawing.
        if (redraw && IsVisible() && !wasShown) Redraw();
    }
    // Saved whether or not a behaviour took the request.
    SaveLocation();
}

void VoView::Hide(bool redraw) {
    bool taken = false;
    for (const auto& b : VoBehaviorList(behaviors_.Get()))
        if (b && b->OnHide(redraw)) {
            taken = true;
            break;
        }
    if (!taken) {
        // The earlier state is not checked as it is in Show: OnAttached clears shown_ before it
        // calls Hide and still needs the redraw.
        shown_ = false;
        // The invalidation lets the parent repaint the area without the view.
        if (redraw) Redraw();
    }
    SaveLocation();
}

bool InWindowActivationPass() {
    return gWindowActivationDepth > 0;
}

void VoView::SetActive(bool active) {
    windowActive_ = active;
    // The destructor lowers the count on every way out, including an exception from a child, so
    // InWindowActivationPass cannot stay true.
    struct Pass {
        Pass() { ++gWindowActivationDepth; }
        ~Pass() { --gWindowActivationDepth; }
    } pass;
    for (const auto& c : VoViewList(subViews_.Get()))
        if (c) c->SetActive(active);
}

bool VoView::IsVisible() const {
    // A view's own flag is not enough: one hidden ancestor hides everything below it, while the
    // flags below stay as they were and count again once it is shown.
    return shown_.Get() && (!parent_ || parent_->IsVisible());
}

void VoView::Enable() {
    for (const auto& b : VoBehaviorList(behaviors_.Get()))
        if (b && b->OnEnable()) return;
    enabled_ = true;
}

void VoView::Disable() {
    for (const auto& b : VoBehaviorList(behaviors_.Get()))
        if (b && b->OnDisable()) return;
    enabled_ = false;
}

bool VoView::IsEnabled() const {
    return enabled_.Get() && (!parent_ || parent_->IsEnabled());
}

// --- behaviours and adorners

void VoView::AddBehavior(const VoSmartPtr<VoBehavior>& behavior) {
    // Order in the list is priority: the earlier behaviour is asked first, and its true answer
    // keeps size, show and enable requests from the later ones.
    if (behavior) behaviors_.Get().push_back(behavior);
}

void VoView::RemoveBehavior(VoBehavior* behavior) {
    VoBehaviorList& list = behaviors_.Get();
    auto it =
        std::find_if(list.begin(), list.end(), [behavior](const auto& b) { return b.Get() == behavior; });
    if (it != list.end()) list.erase(it);
}

void VoView::RemoveBehaviorsByID(VoID id) {
    RemoveAll(behaviors_.Get(), [id](const auto& b) { return b && b->GetID() == id; });
}

void VoView::AddPreAdorner(const VoSmartPtr<VoAdorner>& adorner) {
    if (adorner) preAdorners_.Get().push_back(adorner);
}

void VoView::AddPostAdorner(const VoSmartPtr<VoAdorner>& adorner) {
    if (adorner) postAdorners_.Get().push_back(adorner);
}

void VoView::RemovePreAdorner(VoAdorner* adorner) {
    RemoveAll(preAdorners_.Get(), [adorner](const auto& a) { return a.Get() == adorner; });
}

void VoView::RemovePreAdornersByID(VoID id) {
    RemoveAll(preAdorners_.Get(), [id](const auto& a) { return a && a->GetID() == id; });
}

void VoView::RemovePostAdorner(VoAdorner* adorner) {
    RemoveAll(postAdorners_.Get(), [adorner](const auto& a) { return a.Get() == adorner; });
}

void VoView::RemovePostAdornersByID(VoID id) {
    RemoveAll(postAdorners_.Get(), [id](const auto& a) { return a && a->GetID() == id; });
}

VoAdorner* VoView::FindAdorner(VoID id) const {
    // Looks through the view's own adorners first, those before those after, then down the
    // children in order. The pointer carries no reference and is good only while the adorner stays
    // in its list.
    for (const auto& a : preAdorners_.Get())
        if (a && a->GetID() == id) return a.Get();
    for (const auto& a : postAdorners_.Get())
        if (a && a->GetID() == id) return a.Get();
    for (const auto& c : subViews_.Get())
        if (c)
            if (VoAdorner* found = c->FindAdorner(id)) return found;
    return nullptr;
}

// --- idle and tooltip lists

void VoView::StartIdle() {
    // idling_ records that idling was asked for, inIdleList_ that the view really is in the list.
    idling_ = true;
    AddToIdleList();
}

void VoView::StopIdle() {
    idling_ = false;
    RemoveFromIdleList();
}

void VoView::OnIdle(uint32_t& tick) {
    for (const auto& b : VoBehaviorList(behaviors_.Get()))
        if (b && b->OnIdle(&tick)) break;
    lastIdleTick_ = tick;
}

void VoView::AddToIdleList() {
    if (inIdleList_) return;
    AppendOnce(gIdleList, this);
    inIdleList_ = true;
}

void VoView::RemoveFromIdleList() {
    if (!inIdleList_) return;
    // The flag goes first: the list may hold the last reference, and the view must not be written
    // to once that is released.
    inIdleList_ = false;
    RemoveFirst(gIdleList, this);
}

void VoView::StartToolTip() {
    // Set even when the preference keeps the view out of the list, so that StopToolTip still sends
    // its hide message.
    toolTipRunning_ = true;
    AddToToolTipList();
}

void VoView::StopToolTip() {
    if (!toolTipRunning_) return;
    toolTipRunning_ = false;
    RemoveFromToolTipList();
    HideToolTip();
}

void VoView::AddToToolTipList() {
    VoGlobals* g = VoGlobals::Get();
    auto* on = g ? dynamic_cast<VoBoolPreferenceObj*>(g->FindPreference(FourCC("ToTp"))) : nullptr;
    // Without settings, without this preference, or with it off, the view does not join. The
    // preference is read only on joining; turning it off later does not take listed views out.
    if (!on || !on->GetValue() || inToolTipList_) return;
    AppendOnce(gToolTipList, this);
    inToolTipList_ = true;
}

void VoView::RemoveFromToolTipList() {
    if (!inToolTipList_) return;
    inToolTipList_ = false;
    RemoveFirst(gToolTipList, this);
}

// --- bounds and coordinates

VoRect VoView::GetLocalBounds() const {
    return VoRect(0, 0, TreeCut16(GetWidth() - 1), TreeCut16(GetHeight() - 1));
}

VoRect VoView::ClipToBounds(const VoRect& rect) const {
    const VoRect b = GetLocalBounds();
    // With bounds 0 to 99, a rectangle from 120 to 150 becomes left 120 and right 99, which the
    // next test reports as empty. Equal edges are still one pixel wide and pass.
    VoRect r(std::max(rect.left, 0), std::max(rect.top, 0), std::min(rect.right, b.right),
             std::min(rect.bottom, b.bottom));
    // Wholly outside: an empty rectangle, which the drawing skips (all zeros would be the corner pixel).
    if (r.left > r.right || r.top > r.bottom) return VoRect::kEmpty;
    return r;
}

VoRect VoView::GetVisibleBounds() const {
    VoRect b = GetLocalBounds();
    // Climbs through all ancestors. A view 50 wide at x 80 in a parent 100 wide sees the parent's
    // 0 to 99 as -80 to 19, which leaves 0 to 19 visible.
    if (parent_) b.IntersectWith(RectParentToLocal(parent_->GetVisibleBounds()));
    return b;
}

namespace {
// Places wrap around as the 32-bit sums they are: an interface file may hold any 32-bit number, and a
// view far out of sight must not overflow.
int32_t Plus(int32_t a, int32_t b) {
    // Signed overflow is undefined in C++, so the sum is made unsigned. Because both helpers wrap,
    // Minus with the same offset gives back what Plus started from.
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
int32_t Minus(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}
VoRect Moved(const VoRect& r, const VoPoint& d, int32_t (*by)(int32_t, int32_t)) {
    return VoRect(by(r.left, d.x), by(r.top, d.y), by(r.right, d.x), by(r.bottom, d.y));
}
}  // namespace

VoRect VoView::RectLocalToParent(const VoRect& r) const {
    return Moved(r, pos_.Get(), Plus);
}
VoRect VoView::RectParentToLocal(const VoRect& r) const {
    return Moved(r, pos_.Get(), Minus);
}
VoPoint VoView::LocalToParent(const VoPoint& p) const {
    return VoPoint(Plus(p.x, pos_.Get().x), Plus(p.y, pos_.Get().y));
}
VoPoint VoView::ParentToLocal(const VoPoint& p) const {
    return VoPoint(Minus(p.x, pos_.Get().x), Minus(p.y, pos_.Get().y));
}

// A root view returns the value unchanged; the window classes end the window chain themselves.
VoRect VoView::RectLocalToRoot(const VoRect& r) const {
    // Adds one position per level and leaves out the root's own. For a view at 10 in a panel at 30
    // under the root, x 5 becomes 15 and then 45.
    return parent_ ? parent_->RectLocalToRoot(RectLocalToParent(r)) : r;
}
VoRect VoView::RectRootToLocal(const VoRect& r) const {
    // Undoes the climb from the outside in: the parent converts first, then this view subtracts
    // its position, so 45 becomes 15 and then 5.
    return parent_ ? RectParentToLocal(parent_->RectRootToLocal(r)) : r;
}
VoPoint VoView::LocalToRoot(const VoPoint& p) const {
    return parent_ ? parent_->LocalToRoot(LocalToParent(p)) : p;
}
VoPoint VoView::RootToLocal(const VoPoint& p) const {
    return parent_ ? ParentToLocal(parent_->RootToLocal(p)) : p;
}
VoRect VoView::RectLocalToWindow(const VoRect& r) const {
    // A chain of its own instead of a call to RectLocalToRoot, so a class further up can end it at
    // another level. Keep the four window forms in step, or a round trip will not return to its
    // start.
    return parent_ ? parent_->RectLocalToWindow(RectLocalToParent(r)) : r;
}
VoRect VoView::RectWindowToLocal(const VoRect& r) const {
    return parent_ ? RectParentToLocal(parent_->RectWindowToLocal(r)) : r;
}
VoPoint VoView::LocalToWindow(const VoPoint& p) const {
    return parent_ ? parent_->LocalToWindow(LocalToParent(p)) : p;
}
VoPoint VoView::WindowToLocal(const VoPoint& p) const {
    return parent_ ? ParentToLocal(parent_->WindowToLocal(p)) : p;
}
