/*
 * Changes the label or state of the control an action is attached to. VoSetCtrlTextAction picks
 * the text, merges it with the current label and leaves the repaint to Finish, which its subclass
 * replaces with a queued update of the parent.
 */
#include "ui/controls/VoSetCtrlTextAction.h"

#include "core/actions/TakePayload.h"
#include "core/actions/VoActionData.h"
#include "core/idle/VoIdleList.h"
#include "core/registry/ClassRegistry.h"
#include "core/settings/VoGlobals.h"
#include "ui/actions/VoUpdateIdleItem.h"
#include "ui/controls/VoCtrl.h"

VO_REGISTER_CLASS(VoSetControlTextAction)
VO_REGISTER_CLASS(VoSetCtrlTextAction)
VO_REGISTER_CLASS(VoSetCtrlTextNoRedrawAction)
VO_REGISTER_CLASS(VoSetCtrlNormalAction)

namespace {

VoCtrl* TargetControl(const VoActionStreamable& action) {
    return dynamic_cast<VoCtrl*>(action.GetTarget());
}

}  // namespace

void VoSetControlTextAction::Take(void*, VoStringActionData& text) {
    VoCtrl* control = TargetControl(*this);
    if (!control) return;
    control->SetText(text.GetString(), false);
    control->Redraw();
}

void VoSetCtrlTextAction::ReadFrom(VoStream& stream) {
    VoActionStreamable::ReadFrom(stream);
    if (textId_.Get() == 0) return;
    // Looked up once, at reading; Execute reuses the stored text.
    if (const VoGlobals* g = VoGlobals::Get()) text_ = g->GetString(textId_.Get());
}

VoString VoSetCtrlTextAction::Replaced(const VoString& current, const VoString& text, bool afterColon) {
    // With afterColon, "Size: 12" and the text "15" give "Size: 15": the colon is at 4, the space
    // moves the end to 6, and six characters are kept. Without a colon the whole label is
    // replaced.
    const size_t colon = afterColon ? current.find(':') : VoString::npos;
    if (colon == VoString::npos) return text;
    size_t end = colon + 1;
    if (end < current.size() && current[end] == ' ') ++end;
    return current.substr(0, end) + text;
}

void VoSetCtrlTextAction::Execute(void* sender, VoID type, int32_t id, VoActionData* data) {
    // A control's own message does not rewrite its own label.
    if (!MayAct(sender) || SenderIsTarget(sender)) return;
    VoCtrl* control = TargetControl(*this);
    if (!control) return;
    // A text sent replaces the action's own; none, or another kind, leaves the action's own.
    VoString text = text_;
    TakeOptional<VoStringActionData>(type, id, data,
                                     [&](VoStringActionData& sent) { text = sent.GetString(); });
    // Passing false keeps SetText from redrawing, so that Finish alone decides how the change is
    // shown.
    control->SetText(Replaced(control->GetText(), text, afterColon_.Get()), false);
    Finish(*control);
}

void VoSetCtrlTextAction::Finish(VoCtrl& control) {
    control.Redraw();
}

void VoSetCtrlTextNoRedrawAction::Finish(VoCtrl& control) {
    VoView* parent = control.GetParent();
    // Without a parent the label is still changed, but no update is queued.
    if (!parent) return;
    VoSmartPtr<VoIdleItem> job(new VoUpdateIdleItem(parent));
    AddIdleItem(job.Get());
}

void VoSetCtrlNormalAction::Execute(void*, VoID, int32_t, VoActionData*) {
    VoCtrl* control = TargetControl(*this);
    if (!control) return;
    // The state must change before the redraw, which picks skin and label colour from it.
    control->SetCtrlState(kVoCtrlNormal);
    control->Redraw();
}
