// Member actions that move, size and redraw their view.
#pragma once

#include "core/streaming/members/VoMemberTemplates.h"
#include "ui/actions/VoViewMemberAction.h"

// Puts the view at "MovePoint" without redrawing, then refreshes the parent.
class VoMoveAction : public VoViewMemberAction {
public:
    VO_MEMBER_ACTION_BODY(VoMoveAction)
    VoMoveAction() : VoViewMemberAction(kNoTests) {}
    VoPoint GetMovePoint() const { return point_.Get(); }

protected:
    void Act(VoView& target, VoActionData* data, bool value) override;

private:
    VoStreamingArrayTemplate<VoPoint> point_{this, "MovePoint", VoPoint(0, 0)};
};

// Moves a view to a new place, hiding it meanwhile so both places are redrawn; nothing when it is there.
void VoMoveMemberTo(VoView& target, const VoPoint& location);

class VoMoveMemberAction : public VoViewMemberAction {
public:
    VO_MEMBER_ACTION_BODY(VoMoveMemberAction)
    VoMoveMemberAction() : VoViewMemberAction(kNoTests) {}
    VoPoint GetLocation() const { return location_.Get(); }

protected:
    void Act(VoView& target, VoActionData* data, bool value) override;

private:
    VoStreamingArrayTemplate<VoPoint> location_{this, "Location", VoPoint(0, 0)};
};

// To "TrueLocation" on a true boolean, else (false, another payload, none) to "FalseLocation".
class VoMoveMemberCheckBoolAction : public VoViewMemberAction {
public:
    VO_MEMBER_ACTION_BODY(VoMoveMemberCheckBoolAction)
    VoMoveMemberCheckBoolAction() : VoViewMemberAction(kNoTests) {}
    VoPoint GetTrueLocation() const { return trueLocation_.Get(); }
    VoPoint GetFalseLocation() const { return falseLocation_.Get(); }

protected:
    void Act(VoView& target, VoActionData* data, bool value) override;

private:
    VoStreamingArrayTemplate<VoPoint> trueLocation_{this, "TrueLocation", VoPoint(0, 0)};
    VoStreamingArrayTemplate<VoPoint> falseLocation_{this, "FalseLocation", VoPoint(0, 0)};
};

// A point payload becomes the view's place, each coordinate cut to a signed 16-bit value.
VO_MEMBER_ACTION(VoUpdateLocationAction, kSelfGuard)
// A size payload becomes the view's size, redrawn, the children told.
VO_MEMBER_ACTION(VoSetSizeAction, kNoTests)
// Redraws the view's whole area.
VO_MEMBER_ACTION(VoRedrawRectAction, kSelfGuard)

// Gives the view its own size; a shrink by more than one pixel redraws the parent too. The size follows
// the named members as "ResizeWidth" and "ResizeHeight".
class VoResizeAction : public VoViewMemberAction {
public:
    VO_MEMBER_ACTION_BODY(VoResizeAction)
    VoResizeAction() : VoViewMemberAction(kSelfGuard | kBoolGate) {}
    void WriteTo(VoStream& stream) override;
    void ReadFrom(VoStream& stream) override;
    CP_Size GetResizeSize() const { return size_; }
    void SetResizeSize(const CP_Size& size) { size_ = size; }

protected:
    void Act(VoView& target, VoActionData* data, bool value) override;

private:
    CP_Size size_;
};
