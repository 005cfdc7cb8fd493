/*
 * Scrolls by changing the position of one descendant view: offset 0 shows its start, and negative
 * offsets bring later parts into sight. Steps, fractions and jumps read the geometry through
 * ContentExtent, work out an offset and hand it to MoveContent; only the steps and Rewind then
 * report a percent. The descendant is looked up by id, and GetScrolledView checks on each use that
 * it is still in the subtree. CheckScrollable compares sizes and sends the enable or disable pair.
 * VoAutomaticScroller drives the same steps from idle calls while it is attached.
 */
#include "ui/scroll/VoScrollerView.h"

#include <cmath>
#include <cstdlib>

#include "core/actions/VoActionHandler.h"
#include "core/actions/VoActionStreamable.h"
#include "core/registry/ClassRegistry.h"
#include "core/streaming/VoStream.h"

VO_REGISTER_CLASS(VoScrollerView)
VO_REGISTER_CLASS(VoAutomaticScroller)

namespace {

// Keeps the low 16 bits, so values outside -32768 to 32767 wrap: 40000 becomes -25536.
int16_t Cut16(int32_t v) {
    return static_cast<int16_t>(v);
}

// A pair left at 0 reaches nobody: the preference objects that a file leaves without a pair are
// registered for (0, 0) and would take the value.
void SendTrue(VoID type, int32_t id) {
    if (type == 0) return;
    VoSmartPtr<VoBoolActionData> data(new VoBoolActionData(true, true));
    VoActionHandler::Get().SendAction(VoFilePair(type, id), data.Get());
}

}  // namespace

// The handler's entries were made with this object's address, so they have to go before the object
// does. In a destructor the virtual call reaches this class's own version, not an override.
VoScrollerView::~VoScrollerView() {
    if (passActionsRegistered_) UnregisterPassActions();
}

// Called from the constructor, where an override in a derived class is not reached. It only clears
// the fields and does not unregister, so registered pass actions must be removed first.
void VoScrollerView::ResetScrollState() {
    scrolled_ = nullptr;
    upPassType_ = 0;
    upPassId_ = 0;
    downPassId_ = 0;
    downPassType_ = 0;
    passActionsRegistered_ = false;
}

// Shared by both Clone methods, so a new member has to be added here or copies lose it.
void VoScrollerView::CopyScrollerPart(const VoScrollerView& s) {
    CopyViewPart(s);
    horz_ = s.horz_;
    vert_ = s.vert_;
    viewToScrollId_ = s.viewToScrollId_;
    disableHorzType_ = s.disableHorzType_;
    disableHorzId_ = s.disableHorzId_;
    disableVertType_ = s.disableVertType_;
    disableVertId_ = s.disableVertId_;
    enableHorzType_ = s.enableHorzType_;
    enableHorzId_ = s.enableHorzId_;
    enableVertType_ = s.enableVertType_;
    enableVertId_ = s.enableVertId_;
    vertValType_ = s.vertValType_;
    vertValId_ = s.vertValId_;
    horzValType_ = s.horzValType_;
    horzValId_ = s.horzValId_;
    incAmount_ = s.incAmount_;
    noCheckSubView_ = s.noCheckSubView_;
    zeroId_ = s.zeroId_;
    zeroType_ = s.zeroType_;
    upPassType_ = s.upPassType_;
    upPassId_ = s.upPassId_;
    downPassId_ = s.downPassId_;
    downPassType_ = s.downPassType_;
    // The copy's registrations are its own to make; its scrolled view is in its own subtree.
    passActionsRegistered_ = false;
    // Comes last because the search needs the view part and viewToScrollId_ already copied.
    if (s.scrolled_) FindScrolledView();
}

VoView* VoScrollerView::Clone() {
    auto* copy = new VoScrollerView();
    copy->CopyScrollerPart(*this);
    return copy;
}

// Gives null when no descendant has the id; the scrolling methods then do nothing.
void VoScrollerView::FindScrolledView() {
    scrolled_ = FindSubView(viewToScrollId_.Get());
}

VoView* VoScrollerView::GetScrolledView() const {
    // The reference holds nothing: a view that has left the subtree is no longer scrolled.
    return scrolled_ && ContainsView(scrolled_) ? scrolled_ : nullptr;
}

// Dereferences the scrolled view without a test: callers make sure first that GetScrolledView is
// not null.
VoScrollerView::Extent VoScrollerView::ContentExtent() const {
    const VoView* v = GetScrolledView();
    const VoPoint p = v->GetPosition();
    return {Cut16(p.x), Cut16(p.y), v->GetWidth(), v->GetHeight()};
}

void VoScrollerView::MoveContent(int32_t x, int32_t y, bool invalidate) {
    if (VoView* v = GetScrolledView()) v->SetPosition(VoPoint(Cut16(x), Cut16(y)), invalidate);
}

// Names this scroller as the sender, by which VoScrollerVerticalAction recognises the scroller's
// own report and ignores it.
void VoScrollerView::SendPercent(VoID type, int32_t id, float percent, bool update) {
    if (type == 0) return;
    VoSmartPtr<VoFloatActionData> data(new VoFloatActionData(percent, update));
    VoActionHandler::Get().SendActionFrom(this, VoFilePair(type, id), data.Get());
}

// --- steps

bool VoScrollerView::ScrollUp() {
    // The increment's sign records the last direction, positive for up and left, negative for down
    // and right. It is set even when there is nothing to scroll.
    incAmount_ = std::abs(incAmount_.Get());
    if (!GetScrolledView()) return false;
    const Extent e = ContentExtent();
    const int32_t inc = incAmount_.Get();
    // Stops at the start: with an increment of 20, y = -50 goes to -30, but y = -10 goes to 0 and
    // not to 10.
    MoveContent(e.x, e.y + inc > 0 ? 0 : e.y + inc, false);
    SendPercent(vertValType_.Get(), vertValId_.Get(), GetVerticalPercent(), false);
    InvalidateAll();
    return true;
}

bool VoScrollerView::ScrollDown() {
    incAmount_ = -std::abs(incAmount_.Get());
    if (!GetScrolledView()) return false;
    const Extent e = ContentExtent();
    const int32_t inc = incAmount_.Get();
    // Stops where the content's bottom meets the scroller's. With height 100, content 250 and a
    // step of -20, y = -140 would leave the bottom at 90, so y becomes 100 - 250 = -150. Content
    // shorter than the scroller would be pushed down to its bottom edge, so callers test
    // IsScrollable first.
    MoveContent(e.x, e.y + e.h + inc < GetHeight() ? GetHeight() - e.h : e.y + inc, false);
    SendPercent(vertValType_.Get(), vertValId_.Get(), GetVerticalPercent(), false);
    InvalidateAll();
    return true;
}

bool VoScrollerView::ScrollLeft() {
    incAmount_ = std::abs(incAmount_.Get());
    if (!GetScrolledView()) return false;
    const Extent e = ContentExtent();
    // No clamp: the last step may pass the start.
    if (e.x <= 0) MoveContent(e.x + incAmount_.Get(), e.y, true);
    SendPercent(horzValType_.Get(), horzValId_.Get(), GetHorizontalPercent(), true);
    InvalidateAll();
    return true;
}

bool VoScrollerView::ScrollRight() {
    incAmount_ = -std::abs(incAmount_.Get());
    if (!GetScrolledView()) return false;
    const Extent e = ContentExtent();
    // Not clamped either: with width 100 and content 250 the end is x = -150, and a step of 20
    // from -140 gives -160. The next call finds x below -150 and moves nothing.
    if (e.x >= GetWidth() - e.w) MoveContent(e.x + incAmount_.Get(), e.y, true);
    SendPercent(horzValType_.Get(), horzValId_.Get(), GetHorizontalPercent(), true);
    InvalidateAll();
    return true;
}

// The share of the hidden height that lies above the scroller: content 250 in height 100 leaves
// 150 to travel, so y = -75 gives 50.
float VoScrollerView::GetVerticalPercent() const {
    if (!GetScrolledView()) return 0.0f;
    const Extent e = ContentExtent();
    const float range = static_cast<float>(e.h - GetHeight());
    // A content exactly as high as the scroller has nowhere to go.
    return range == 0.0f ? 0.0f : 100.0f * static_cast<float>(-e.y) / range;
}

float VoScrollerView::GetHorizontalPercent() const {
    if (!GetScrolledView()) return 0.0f;
    const Extent e = ContentExtent();
    const int16_t range = Cut16(e.w - GetWidth());
    return range == 0 ? 0.0f : 100.0f * static_cast<float>(-e.x) / static_cast<float>(range);
}

// Reports no percent, so a slider that sets the position gets no echo.
bool VoScrollerView::SetVerticalFraction(float f) {
    if (!GetScrolledView()) return false;
    const Extent e = ContentExtent();
    const float d = static_cast<float>(e.h - GetHeight());
    // A fraction above 1 leaves longer content where it is, as does a NaN, for which the
    // comparison is false. The offset is truncated toward zero: a range of 151 at 0.5 gives 75.5
    // and so y = -75.
    if (d * f <= d) MoveContent(e.x, -static_cast<int32_t>(std::trunc(d * f)), false);
    InvalidateRect(CP_Rect(0, 0, GetWidth(), GetHeight()), true);
    return true;
}

bool VoScrollerView::SetHorizontalFraction(float f) {
    if (!GetScrolledView()) return false;
    const Extent e = ContentExtent();
    const int16_t d = Cut16(e.w - GetWidth());
    const float product = static_cast<float>(d) * f;
    // Converting a NaN to an integer is undefined, and here the conversion comes before the range
    // comparison, so NaN has to be ruled out first.
    if (!std::isnan(product)) {
        const int16_t t = Cut16(static_cast<int32_t>(std::trunc(product)));
        if (t <= d) MoveContent(-t, e.y, false);
    }
    InvalidateRect(CP_Rect(0, 0, GetWidth(), GetHeight()), true);
    return true;
}

// Only the directions switched on are reset; the other offset is kept. The extent is read again
// for the second move so that it keeps the x the first has just set.
void VoScrollerView::ScrollToZero() {
    if (!GetScrolledView()) return;
    if (horz_.Get()) MoveContent(0, ContentExtent().y, false);
    if (vert_.Get()) MoveContent(ContentExtent().x, 0, false);
}

// The far end is scroller size minus content size: content 250 in height 100 ends at y = -150.
void VoScrollerView::ScrollToMax() {
    if (!GetScrolledView()) return;
    if (horz_.Get()) MoveContent(GetWidth() - ContentExtent().w, ContentExtent().y, false);
    if (vert_.Get()) MoveContent(ContentExtent().x, GetHeight() - ContentExtent().h, false);
}

// The lookup comes first because the content may have been replaced, and the percents are worked
// out after the move so that they tell the new position.
void VoScrollerView::Rewind() {
    FindScrolledView();
    ScrollToZero();
    SendPercent(vertValType_.Get(), vertValId_.Get(), GetVerticalPercent(), false);
    SendPercent(horzValType_.Get(), horzValId_.Get(), GetHorizontalPercent(), false);
    CheckScrollable();
    InvalidateAll();
}

// Content exactly as large as the scroller does not scroll. When both directions are on, only the
// height decides.
bool VoScrollerView::IsScrollable() const {
    if (!GetScrolledView()) return false;
    const Extent e = ContentExtent();
    if (vert_.Get()) return e.h > GetHeight();
    if (horz_.Get()) return e.w > GetWidth();
    return false;
}

// Follows the same precedence: a vertical scroller never sends the horizontal pairs. Without a
// scrolled view the disable pair goes out.
void VoScrollerView::CheckScrollable() {
    if (vert_.Get()) {
        if (IsScrollable())
            SendTrue(enableVertType_.Get(), enableVertId_.Get());
        else
            SendTrue(disableVertType_.Get(), disableVertId_.Get());
    } else if (horz_.Get()) {
        if (IsScrollable()) {
            SendTrue(enableHorzType_.Get(), enableHorzId_.Get());
        } else {
            // Only the horizontal case sends this pair, ahead of the disable pair and without a
            // payload.
            if (zeroType_.Get() != 0)
                VoActionHandler::Get().SendActionFrom(this, VoFilePair(zeroType_.Get(), zeroId_.Get()),
                                                      nullptr);
            SendTrue(disableHorzType_.Get(), disableHorzId_.Get());
        }
    }
}

// --- pass actions

bool VoScrollerView::ReceivePassedAction(VoID, int32_t id, VoActionData*) {
    // If both ids are equal, the action counts as up.
    const bool up = id == upPassId_;
    if (!up && id != downPassId_) return false;
    // Looked up again on each action, so a view added or exchanged since the last lookup is found.
    FindScrolledView();
    if (IsScrollable()) up ? ScrollUp() : ScrollDown();
    // A known id counts as handled even when the content had no room to move.
    return true;
}

void VoScrollerView::RegisterPassActions() {
    VoActionHandler& handler = VoActionHandler::Get();
    handler.AddRecipient(VoSmartPtr<VoAction>(new VoPassAction(this, upPassType_, upPassId_)), this,
                         VoFilePair(upPassType_, upPassId_));
    handler.AddRecipient(VoSmartPtr<VoAction>(new VoPassAction(this, downPassType_, downPassId_)), this,
                         VoFilePair(downPassType_, downPassId_));
    passActionsRegistered_ = true;
}

// Removes by the pairs as they stand now, so the pass ids and types must not change between
// registering and unregistering.
void VoScrollerView::UnregisterPassActions() {
    VoActionHandler::Get().RemoveRecipient(this, VoFilePair(upPassType_, upPassId_));
    VoActionHandler::Get().RemoveRecipient(this, VoFilePair(downPassType_, downPassId_));
    passActionsRegistered_ = false;
}

// --- notifications

void VoScrollerView::OnAttached() {
    VoView::OnAttached();
    CheckScrollable();
}

void VoScrollerView::Show(bool redraw) {
    VoView::Show(redraw);
    CheckScrollable();
}

void VoScrollerView::ParentResized(const CP_Rect& oldBounds, const CP_Rect& newBounds, bool redraw) {
    VoView::ParentResized(oldBounds, newBounds, redraw);
    // The check runs while this member is true, which is its default. A new size can change
    // whether the content fits.
    if (noCheckSubView_.Get()) CheckScrollable();
}

void VoScrollerView::ChildChanged(VoView* child) {
    VoView::ChildChanged(child);
    // The null test matters: without a scrolled view, a null child would otherwise compare equal
    // to it.
    if (noCheckSubView_.Get() && child && child == GetScrolledView()) CheckScrollable();
}

// --- streaming

void VoScrollerView::WriteTo(VoStream& stream) {
    VoView::WriteTo(stream);
    if (stream.GetVersion() >= 1.0f) return;
    stream.WriteBool(horz_.Get(), "Horz");
    stream.WriteBool(vert_.Get(), "Vert");
    stream.WriteID(viewToScrollId_.Get(), "ViewToScrollID");
    stream.WriteID(disableHorzType_.Get(), "DisableHorzType");
    stream.WriteInt32(disableHorzId_.Get(), "DisableHorzID");
    stream.WriteID(enableHorzType_.Get(), "EnableHorzType");
    stream.WriteInt32(enableHorzId_.Get(), "EnableHorzID");
    stream.WriteID(disableVertType_.Get(), "DisableVertType");
    stream.WriteInt32(disableVertId_.Get(), "DisableVertID");
    stream.WriteID(enableVertType_.Get(), "EnableVertType");
    stream.WriteInt32(enableVertId_.Get(), "EnableVertID");
    stream.WriteInt16(Cut16(incAmount_.Get()), "IncAmount");
    stream.WriteID(vertValType_.Get(), "");
    stream.WriteInt32(vertValId_.Get(), "");
    stream.WriteID(horzValType_.Get(), "");
    stream.WriteInt32(horzValId_.Get(), "");
}

void VoScrollerView::ReadFrom(VoStream& stream) {
    VoView::ReadFrom(stream);
    if (stream.GetVersion() < 1.0f) {
        horz_ = stream.ReadBool();
        vert_ = stream.ReadBool();
        viewToScrollId_ = stream.ReadID();
        disableHorzType_ = stream.ReadID();
        disableHorzId_ = stream.ReadInt32();
        enableHorzType_ = stream.ReadID();
        enableHorzId_ = stream.ReadInt32();
        disableVertType_ = stream.ReadID();
        disableVertId_ = stream.ReadInt32();
        enableVertType_ = stream.ReadID();
        enableVertId_ = stream.ReadInt32();
        // Stored as 16 bits; the widening keeps the sign that the last step left in the increment.
        incAmount_ = static_cast<int32_t>(stream.ReadInt16());
        vertValType_ = stream.ReadID();
        vertValId_ = stream.ReadInt32();
        horzValType_ = stream.ReadID();
        horzValId_ = stream.ReadInt32();
    }
    // Id 0 names no view, so there is nothing to look up or put back to the start.
    if (viewToScrollId_.Get() == 0) return;
    FindScrolledView();
    ScrollToZero();
}

// --- the automatic scroller

VoView* VoAutomaticScroller::Clone() {
    auto* copy = new VoAutomaticScroller();
    copy->CopyScrollerPart(*this);
    return copy;
}

void VoAutomaticScroller::OnIdle(uint32_t& tick) {
    VoScrollerView::OnIdle(tick);
    // Made negative before the test below, so that the test looks at the same step ScrollDown
    // would take.
    SetIncAmount(-std::abs(GetIncAmount()));
    if (!GetScrolledView()) return;
    const Extent e = ContentExtent();
    // Starts over when the next step would bring the bottom above the scroller's lower edge. With
    // height 100, content 250 and a step of -20, y = -120 rolls on to -140; there the bottom would
    // land at 90, so y returns to 0. Content that fits stays at 0.
    if (e.y + e.h + GetIncAmount() < GetHeight())
        MoveContent(e.x, 0, false);
    else
        ScrollDown();
}

void VoAutomaticScroller::DetachFromParent(VoView* oldParent) {
    VoScrollerView::DetachFromParent(oldParent);
    // Ends the idle calls and with them the idle list's hold on this view; OnAttached starts them
    // again.
    StopIdle();
}

void VoAutomaticScroller::OnAttached() {
    VoScrollerView::OnAttached();
    StartIdle();
}
