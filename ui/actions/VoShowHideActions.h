// Member actions that show, hide, enable, disable and dim their view.
#pragma once

#include "ui/actions/VoViewMemberAction.h"

constexpr uint8_t kSG = VoViewMemberAction::kSelfGuard | VoViewMemberAction::kBoolGate;
constexpr uint8_t kSB = VoViewMemberAction::kSelfGuard | VoViewMemberAction::kBoolChoice;
constexpr uint8_t kS = VoViewMemberAction::kSelfGuard;

// Shows a hidden view, redrawing.
VO_MEMBER_ACTION(VoShowMemberAction, kSG)
VO_MEMBER_ACTION(VoShowMemberNoRedrawAction, kSG)
// Without a parent shows at once; a hidden child is shown undrawn and its parent invalidated at the
// next idle pass.
VO_MEMBER_ACTION(VoShowMemberDelayAction, kSG)
VO_MEMBER_ACTION(VoHideMemberAction, kSG)
VO_MEMBER_ACTION(VoHideMemberNoRedrawAction, kSG)
VO_MEMBER_ACTION(VoHideViewAction, kS)
VO_MEMBER_ACTION(VoHideDisableMemberAction, kS)
VO_MEMBER_ACTION(VoShowEnableMemberAction, kS)
VO_MEMBER_ACTION(VoShowHideMemberAction, kS)
// True shows a hidden view, false hides a shown one.
VO_MEMBER_ACTION(VoShowHideTrueCheckMemberAction, kSB)
VO_MEMBER_ACTION(VoEnableMemberAction, kS)
VO_MEMBER_ACTION(VoDisableMemberAction, kS)
// Enabled follows the value.
VO_MEMBER_ACTION(VoDisableToggleAction, kSB)
// Enabled follows the negated value.
VO_MEMBER_ACTION(VoEnableToggleAction, kSB)
VO_MEMBER_ACTION(VoUnDimAction, kSG)
VO_MEMBER_ACTION(VoDimAction, kSG)
// Dimmed when false.
VO_MEMBER_ACTION(VoDimToggleAction, kSB)
// Dimmed when true.
VO_MEMBER_ACTION(VoUnDimToggleAction, kSB)
// False dims and disables, true undims and enables.
VO_MEMBER_ACTION(VoSetDimCheckBoolAction, kSB)

// Shows (true) or hides (false) the first descendant of its view with the sub-view id, depth first.
// The id follows the named members as one four-character code.
class VoShowHideSubviewAction : public VoViewMemberAction {
public:
    VO_MEMBER_ACTION_BODY(VoShowHideSubviewAction)
    VoShowHideSubviewAction() : VoViewMemberAction(kSB) {}
    void WriteTo(VoStream& stream) override;
    void ReadFrom(VoStream& stream) override;
    VoID GetSubViewID() const { return subViewId_; }
    void SetSubViewID(VoID id) { subViewId_ = id; }

protected:
    void Act(VoView& target, VoActionData* data, bool value) override;

private:
    VoID subViewId_ = 0;
};

// Hides its view, then turns the boolean preference "PrefID" off.
class VoHideMemberCheckPrefAction : public VoViewMemberAction {
public:
    VO_MEMBER_ACTION_BODY(VoHideMemberCheckPrefAction)
    VoHideMemberCheckPrefAction() : VoViewMemberAction(kSG) {}
    VoID GetPrefID() const { return prefId_.Get(); }

protected:
    void Act(VoView& target, VoActionData* data, bool value) override;

private:
    VoIDMember prefId_{this, "PrefID", 0};
};
