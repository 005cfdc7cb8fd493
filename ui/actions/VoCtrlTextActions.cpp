/*
 * Changes the text of a control or menu item, taken from a payload, the string table or the
 * action's own streamed string. Each Act casts the target to the class it needs and leaves any
 * other kind untouched. The two actions with a plain string stream it after the base members, so
 * reading must keep that order.
 */
#include "ui/actions/VoCtrlTextActions.h"

#include "core/actions/TakePayload.h"

#include "core/registry/ClassRegistry.h"
#include "core/settings/VoGlobals.h"
#include "core/streaming/VoStream.h"
#include "ui/controls/VoCtrl.h"
#include "ui/menus/VoMenuItem.h"

VO_REGISTER_CLASS(VoCtrlStringMemberAction)
VO_REGISTER_CLASS(VoMenuToggleAction)
VO_REGISTER_CLASS(VoCtrlBoolTextToggleAction)
VO_REGISTER_CLASS(VoControlTextAction)

void VoCtrlStringMemberAction::Execute(void* sender, VoID type, int32_t id, VoActionData* data) {
    // The cast yields the address of the complete object, so the test compares whole objects and
    // not base parts.
    if (sender == dynamic_cast<void*>(this)) return;
    VoViewMemberAction::Execute(sender, type, id, data);
}

void VoCtrlStringMemberAction::Act(VoView& target, VoActionData* data, bool) {
    auto* ctrl = dynamic_cast<VoCtrl*>(&target);
    if (!ctrl) return;
    // Without a text the control keeps its own.
    TakeOptional<VoStringActionData>(Pair().type, Pair().id, data, [&](VoStringActionData& text) {
        ctrl->SetText(text.GetString(), false);
        ctrl->Redraw();
    });
}

void VoCtrlBoolTextToggleAction::Act(VoView& target, VoActionData*, bool value) {
    auto* ctrl = dynamic_cast<VoCtrl*>(&target);
    if (!ctrl) return;
    // Id 0 or absent globals leave the text empty, which clears the control instead of keeping its
    // old text.
    const VoID id = value ? trueText_.Get() : falseText_.Get();
    VoString text;
    if (id != 0)
        if (VoGlobals* globals = VoGlobals::Get()) text = globals->GetString(id);
    ctrl->SetText(text, false);
}

void VoMenuToggleAction::WriteTo(VoStream& stream) {
    VoViewMemberAction::WriteTo(stream);
    stream.WriteString(toggleText_);
}

void VoMenuToggleAction::ReadFrom(VoStream& stream) {
    VoViewMemberAction::ReadFrom(stream);
    toggleText_ = stream.ReadString();
}

void VoMenuToggleAction::Act(VoView& target, VoActionData*, bool) {
    auto* item = dynamic_cast<VoMenuItem*>(&target);
    if (!item) return;
    const VoString current = item->GetText();
    // The shown text is the only state. With toggle text "Hide", an item showing "Show" saves
    // "Show" and becomes "Hide"; the next run finds "Hide" and restores "Show".
    if (current == toggleText_) {
        item->SetText(item->GetSavedText(), false);
        return;
    }
    // Saved before the text is replaced, or there would be nothing to go back to.
    item->SetSavedText(current);
    item->SetText(toggleText_, false);
}

VoControlTextAction::VoControlTextAction(VoView* target, VoID type, int32_t id, const VoString& text,
                                         bool afterColon)
    : VoViewMemberAction(kNoTests), text_(text) {
    SetTarget(target);
    SetActionType(type);
    SetActionID(id);
    afterColon_ = afterColon;
}

void VoControlTextAction::WriteTo(VoStream& stream) {
    VoViewMemberAction::WriteTo(stream);
    stream.WriteString(text_);
}

void VoControlTextAction::ReadFrom(VoStream& stream) {
    VoViewMemberAction::ReadFrom(stream);
    text_ = stream.ReadString();
}

void VoControlTextAction::Act(VoView& target, VoActionData*, bool) {
    auto* ctrl = dynamic_cast<VoCtrl*>(&target);
    if (!ctrl) return;
    VoString text = text_;
    const VoString& current = ctrl->GetText();
    const size_t colon = current.find(':');
    if (afterColon_.Get() && colon != VoString::npos) {
        // For "Size: 10" and the text "12", the colon is at 4 and keep goes from 5 to 6 past the
        // space, giving "Size: 12". The bound check covers a text that ends at its colon.
        size_t keep = colon + 1;
        if (keep < current.size() && current[keep] == ' ') ++keep;
        text = current.substr(0, keep) + text_;
    }
    ctrl->SetText(text, false);
    ctrl->Redraw();
}
