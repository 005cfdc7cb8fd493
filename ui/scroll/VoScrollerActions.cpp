/*
 * Passes incoming actions on to the view they are attached to. Execute and Take look the target up
 * afresh by dynamic_cast on every call and leave it alone when the cast fails; the scroller
 * actions leave the offset arithmetic to VoScrollerView. Some actions also tell other recipients
 * through a type and id pair held in their members. The float payloads sent from here have the
 * update flag set, which VoScrollerVerticalAction reads as a report and not as a command.
 */
#include "ui/scroll/VoScrollerActions.h"

#include "core/actions/VoActionHandler.h"
#include "core/registry/ClassRegistry.h"
#include "core/streaming/VoStream.h"
#include "ui/scroll/VoScrollerView.h"

VO_REGISTER_CLASS(VoScrollerUpAction)
VO_REGISTER_CLASS(VoScrollerDownAction)
VO_REGISTER_CLASS(VoScrollerLeftAction)
VO_REGISTER_CLASS(VoScrollerRightAction)
VO_REGISTER_CLASS(VoScrollerVerticalAction)
VO_REGISTER_CLASS(VoScrollerHorizontalAction)
VO_REGISTER_CLASS(VoCheckScrollableAction)
VO_REGISTER_CLASS(VoChangeIncAction)
VO_REGISTER_CLASS(VoSetScrollToZeroAction)
VO_REGISTER_CLASS(VoSetScrollToMaxAction)
VO_REGISTER_CLASS(VoCheckToSetToZeroAction)
VO_REGISTER_CLASS(VoShowSubviewAction)
VO_REGISTER_CLASS(VoResizeScrollViewAction)
VO_REGISTER_CLASS(VoSwitchSubViewAction)
VO_REGISTER_CLASS(VoSetIncAmountAction)

namespace {

// Null when there is no target or it is some other kind of view, so callers test the result before
// use.
VoScrollerView* Scroller(const VoActionStreamable& action) {
    return dynamic_cast<VoScrollerView*>(action.GetTarget());
}

VoView* TargetView(const VoActionStreamable& action) {
    return dynamic_cast<VoView*>(action.GetTarget());
}

// Pairs left at 0 reach nobody (see the scroller's own sends).
void Send(void* sender, VoID type, int32_t id, VoActionData* data) {
    if (type != 0) VoActionHandler::Get().SendActionFrom(sender, VoFilePair(type, id), data);
}

// Unlike Send, this names no sender. The payload stays in a smart pointer until the send has
// returned.
void SendFloat(VoID type, int32_t id, float value) {
    if (type == 0) return;
    VoSmartPtr<VoFloatActionData> data(new VoFloatActionData(value, true));
    VoActionHandler::Get().SendAction(VoFilePair(type, id), data.Get());
}

}  // namespace

// The scrollability test belongs here because ScrollUp does not make it itself.
void VoScrollerUpAction::Execute(void*, VoID, int32_t, VoActionData*) {
    if (VoScrollerView* s = Scroller(*this); s && s->IsScrollable()) s->ScrollUp();
}

void VoScrollerDownAction::Execute(void*, VoID, int32_t, VoActionData*) {
    if (VoScrollerView* s = Scroller(*this); s && s->IsScrollable()) s->ScrollDown();
}

void VoScrollerLeftAction::Execute(void*, VoID, int32_t, VoActionData*) {
    if (VoScrollerView* s = Scroller(*this)) s->ScrollLeft();
}

void VoScrollerRightAction::Execute(void*, VoID, int32_t, VoActionData*) {
    if (VoScrollerView* s = Scroller(*this)) s->ScrollRight();
}

void VoScrollerVerticalAction::Take(void* sender, VoFloatActionData& value) {
    VoScrollerView* s = Scroller(*this);
    // The scroller's own report of where it stands, sent to its slider on the same pair, moves nothing.
    if (s && sender != s && s->IsScrollable() && !value.GetUpdate())
        s->SetVerticalFraction(value.GetValue() / 100.0f);
}

// Sliders speak in percent, the scroller in fractions: 25 becomes 0.25, which puts content 500
// wide in a scroller 300 wide at x = -50.
void VoScrollerHorizontalAction::Take(void*, VoFloatActionData& value) {
    if (VoScrollerView* s = Scroller(*this)) s->SetHorizontalFraction(value.GetValue() / 100.0f);
}

void VoCheckScrollableAction::Execute(void*, VoID, int32_t, VoActionData*) {
    if (VoScrollerView* s = Scroller(*this)) s->CheckScrollable();
}

void VoChangeIncAction::WriteTo(VoStream& stream) {
    VoActionStreamable::WriteTo(stream);
    stream.WriteInt32(amount_, "IncAmount");
}

// The base members come first, in the order WriteTo puts them.
void VoChangeIncAction::ReadFrom(VoStream& stream) {
    VoActionStreamable::ReadFrom(stream);
    // Goes through the setter because that also sets hasAmount_, without which Execute does
    // nothing.
    SetIncAmount(stream.ReadInt32());
}

// The sign of the amount does not affect steps: the scroller takes the absolute value and sets the
// sign by direction.
void VoChangeIncAction::Execute(void*, VoID, int32_t, VoActionData*) {
    if (VoScrollerView* s = Scroller(*this); s && hasAmount_) s->SetIncAmount(amount_);
}

void VoSetScrollToZeroAction::Execute(void*, VoID, int32_t, VoActionData*) {
    VoScrollerView* s = Scroller(*this);
    if (!s) return;
    s->ScrollToZero();
    SendFloat(zeroType_.Get(), zeroId_.Get(), 0.0f);
    // ScrollToZero moves the content with invalidation off, so the repaint has to be asked for
    // here.
    s->Redraw();
}

void VoSetScrollToMaxAction::Execute(void*, VoID, int32_t, VoActionData*) {
    VoScrollerView* s = Scroller(*this);
    if (!s) return;
    s->ScrollToMax();
    SendFloat(maxType_.Get(), maxId_.Get(), 100.0f);
    s->Redraw();
}

// The qualified call runs the base version directly; an unqualified one would dispatch back to
// this method without end. A scroller without a scrolled view also counts as not scrollable:
// nothing moves then, but the zero pair is still sent.
void VoCheckToSetToZeroAction::Execute(void* sender, VoID type, int32_t id, VoActionData* data) {
    if (VoScrollerView* s = Scroller(*this); s && !s->IsScrollable())
        VoSetScrollToZeroAction::Execute(sender, type, id, data);
}

void VoShowSubviewAction::Execute(void* sender, VoID, int32_t, VoActionData* data) {
    VoView* target = TargetView(*this);
    if (!target) return;
    // Sent before the tests below, so the pair goes out even when the view is not shown.
    Send(this, sendType_.Get(), static_cast<int32_t>(sendId_.Get()), nullptr);
    // Not a payload taken: a button's notice or any other kind shows the view, only a false boolean not.
    auto* flag = dynamic_cast<VoBoolActionData*>(data);
    if (sender == static_cast<void*>(target) || (flag && !flag->GetBool())) return;
    // A view already visible is left alone; for a scroller, Show would also send its enable or
    // disable pair again.
    if (!target->IsVisible()) target->Show(true);
}

void VoResizeScrollViewAction::Execute(void*, VoID, int32_t, VoActionData*) {
    VoView* target = TargetView(*this);
    if (!target) return;
    // The width stays as it is and the height is cut to 16 bits. Resizing comes before the send,
    // so recipients find the new size.
    target->SetSize(CP_Size{target->GetWidth(), static_cast<int16_t>(resizeHeight_.Get())}, false, false);
    Send(this, sendType_.Get(), static_cast<int32_t>(sendId_.Get()), nullptr);
}

// A false payload ends it at once. Otherwise the order is fixed: first the general pair, then the
// rewind, the slider's zero and last the sub-view's pair, which shares its type with the first. A
// missing target or 'PANE' scroller skips only the rewind.
void VoSwitchSubViewAction::Take(void*, VoBoolActionData& flag) {
    if (!flag.GetBool()) return;
    const VoID type = sendType_.Get();
    Send(this, type, static_cast<int32_t>(sendId_.Get()), nullptr);
    if (VoView* target = TargetView(*this))
        if (auto* pane = dynamic_cast<VoScrollerView*>(target->FindAncestor(FourCC("PANE"))))
            pane->ScrollToZero();
    VoSmartPtr<VoFloatActionData> zero(new VoFloatActionData(0.0f, true));
    Send(this, sliderZeroType_.Get(), static_cast<int32_t>(sliderZeroId_.Get()), zero.Get());
    Send(this, type, static_cast<int32_t>(subViewId_.Get()), nullptr);
}

// Has no guard for an amount that was never set: the member's default of 20 is applied then.
void VoSetIncAmountAction::Execute(void*, VoID, int32_t, VoActionData*) {
    if (VoScrollerView* s = Scroller(*this)) s->SetIncAmount(incAmount_.Get());
}
