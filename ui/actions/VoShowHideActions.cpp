/*
 * Switches the visible, enabled and dimmed state of the bound view. The base class has already
 * stopped executions by self guard or boolean gate, so the bodies hold just the state change.
 * Actions built with the boolean choice use the payload's value; the others leave it unused.
 * Several compare the present state first and so skip a needless change, while others call the
 * view unconditionally.
 */
#include "ui/actions/VoShowHideActions.h"

#include "core/registry/ClassRegistry.h"
#include "core/settings/VoGlobals.h"
#include "core/settings/VoPreferenceObj.h"
#include "core/streaming/VoStream.h"
#include "ui/actions/VoUpdateIdleItem.h"

VO_REGISTER_CLASS(VoShowMemberDelayAction)
VO_REGISTER_CLASS(VoShowMemberAction)
VO_REGISTER_CLASS(VoHideMemberAction)
VO_REGISTER_CLASS(VoHideMemberNoRedrawAction)
VO_REGISTER_CLASS(VoShowMemberNoRedrawAction)
VO_REGISTER_CLASS(VoHideDisableMemberAction)
VO_REGISTER_CLASS(VoHideViewAction)
VO_REGISTER_CLASS(VoShowEnableMemberAction)
VO_REGISTER_CLASS(VoShowHideMemberAction)
VO_REGISTER_CLASS(VoShowHideTrueCheckMemberAction)
VO_REGISTER_CLASS(VoShowHideSubviewAction)
VO_REGISTER_CLASS(VoEnableMemberAction)
VO_REGISTER_CLASS(VoDisableMemberAction)
VO_REGISTER_CLASS(VoDisableToggleAction)
VO_REGISTER_CLASS(VoEnableToggleAction)
VO_REGISTER_CLASS(VoUnDimAction)
VO_REGISTER_CLASS(VoDimAction)
VO_REGISTER_CLASS(VoDimToggleAction)
VO_REGISTER_CLASS(VoUnDimToggleAction)
VO_REGISTER_CLASS(VoHideMemberCheckPrefAction)
VO_REGISTER_CLASS(VoSetDimCheckBoolAction)

void VoShowMemberAction::Act(VoView& target, VoActionData*, bool) {
    if (!target.IsVisible()) target.Show(true);
}

void VoShowMemberNoRedrawAction::Act(VoView& target, VoActionData*, bool) {
    target.Show(false);
}

void VoShowMemberDelayAction::Act(VoView& target, VoActionData*, bool) {
    VoView* parent = target.GetParent();
    // This test comes before the visibility test, so a view without a parent gets Show(true) even
    // when it is already visible.
    if (!parent) {
        target.Show(true);
        return;
    }
    // A visible child queues nothing, so repeated executions do not pile up idle items for the
    // parent.
    if (target.IsVisible()) return;
    target.Show(false);
    VoSmartPtr<VoIdleItem> item(new VoUpdateIdleItem(parent));
    AddIdleItem(item.Get());
}

void VoHideMemberAction::Act(VoView& target, VoActionData*, bool) {
    target.Hide(true);
}

void VoHideMemberNoRedrawAction::Act(VoView& target, VoActionData*, bool) {
    target.Hide(false);
}

void VoHideViewAction::Act(VoView& target, VoActionData*, bool) {
    target.Hide(true);
}

void VoHideDisableMemberAction::Act(VoView& target, VoActionData*, bool) {
    target.Hide(true);
    target.Disable();
}

void VoShowEnableMemberAction::Act(VoView& target, VoActionData*, bool) {
    target.Show(true);
    target.Enable();
}

void VoShowHideMemberAction::Act(VoView& target, VoActionData*, bool) {
    // Only the present state decides; a payload, even a false boolean, toggles like any other.
    if (target.IsVisible())
        target.Hide(true);
    else
        target.Show(true);
}

void VoShowHideTrueCheckMemberAction::Act(VoView& target, VoActionData*, bool value) {
    // Acts only where value and visibility differ: true on a visible view and false on a hidden
    // one do nothing.
    if (value && !target.IsVisible())
        target.Show(true);
    else if (!value && target.IsVisible())
        target.Hide(true);
}

void VoShowHideSubviewAction::WriteTo(VoStream& stream) {
    VoViewMemberAction::WriteTo(stream);
    // Follows the base members, and ReadFrom must take it at the same place.
    stream.WriteID(subViewId_);
}

void VoShowHideSubviewAction::ReadFrom(VoStream& stream) {
    VoViewMemberAction::ReadFrom(stream);
    subViewId_ = stream.ReadID();
}

void VoShowHideSubviewAction::Act(VoView& target, VoActionData*, bool value) {
    // The id is looked up anew on each execution, so the subview may come and go; when it is not
    // found nothing happens.
    VoView* sub = target.FindSubView(subViewId_);
    if (!sub) return;
    if (value)
        sub->Show(true);
    else
        sub->Hide(true);
}

void VoHideMemberCheckPrefAction::Act(VoView& target, VoActionData*, bool) {
    // Hiding comes first and does not depend on the settings: without globals, or with a
    // preference that is not a boolean one, the view is still hidden.
    target.Hide(true);
    VoGlobals* globals = VoGlobals::Get();
    if (!globals) return;
    if (auto* pref = dynamic_cast<VoBoolPreferenceObj*>(globals->FindPreference(prefId_.Get())))
        pref->SetValue(false);
}

void VoEnableMemberAction::Act(VoView& target, VoActionData*, bool) {
    target.Enable();
}

void VoDisableMemberAction::Act(VoView& target, VoActionData*, bool) {
    target.Disable();
}

void VoDisableToggleAction::Act(VoView& target, VoActionData*, bool value) {
    // Already in the wanted state when both agree, so neither Enable nor Disable is called.
    if (target.IsEnabled() == value) return;
    if (value)
        target.Enable();
    else
        target.Disable();
}

void VoEnableToggleAction::Act(VoView& target, VoActionData*, bool value) {
    // The wanted state is the opposite of value, so differing means done: true on a disabled view
    // returns, true on an enabled one disables it.
    if (target.IsEnabled() != value) return;
    if (value)
        target.Disable();
    else
        target.Enable();
}

void VoUnDimAction::Act(VoView& target, VoActionData*, bool) {
    if (target.IsDim()) target.SetDim(false);
}

void VoDimAction::Act(VoView& target, VoActionData*, bool) {
    if (!target.IsDim()) target.SetDim(true);
}

void VoDimToggleAction::Act(VoView& target, VoActionData*, bool value) {
    // The wanted dim state is !value: true on a dimmed view compares true with false and undims
    // it, and true on an undimmed one does nothing.
    if (target.IsDim() != !value) target.SetDim(!value);
}

void VoUnDimToggleAction::Act(VoView& target, VoActionData*, bool value) {
    if (target.IsDim() != value) target.SetDim(value);
}

void VoSetDimCheckBoolAction::Act(VoView& target, VoActionData*, bool value) {
    // Sets both states without looking at the present ones, so a view that is dimmed but enabled
    // ends up consistent.
    target.SetDim(!value);
    if (value)
        target.Enable();
    else
        target.Disable();
}
