#include "ui/actions/VoPlacementActions.h"

#include "core/actions/VoSizeActionData.h"
#include "core/registry/ClassRegistry.h"
#include "core/streaming/VoStream.h"

VO_REGISTER_CLASS(VoUpdateLocationAction)
VO_REGISTER_CLASS(VoRedrawRectAction)
VO_REGISTER_CLASS(VoSetSizeAction)
VO_REGISTER_CLASS(VoResizeAction)
VO_REGISTER_CLASS(VoMoveAction)
VO_REGISTER_CLASS(VoMoveMemberCheckBoolAction)
VO_REGISTER_CLASS(VoMoveMemberAction)

void VoMoveAction::Act(VoView& target, VoActionData*, bool) {
    target.SetPosition(point_.Get(), false);
    if (VoView* parent = target.GetParent()) parent->Refresh(true);
}

void VoMoveMemberTo(VoView& target, const VoPoint& location) {
    if (target.GetPosition() == location) return;
    const bool visible = target.IsVisible();
    if (visible) target.Hide(true);
    target.SetPosition(location, true);
    if (visible) target.Show(true);
}

void VoMoveMemberAction::Act(VoView& target, VoActionData*, bool) {
    VoMoveMemberTo(target, location_.Get());
}

void VoMoveMemberCheckBoolAction::Act(VoView& target, VoActionData* data, bool) {
    auto* flag = dynamic_cast<VoBoolActionData*>(data);
    VoMoveMemberTo(target, flag && flag->GetBool() ? trueLocation_.Get() : falseLocation_.Get());
}

void VoUpdateLocationAction::Act(VoView& target, VoActionData* data, bool) {
    auto* point = dynamic_cast<VoPointActionData*>(data);
    if (!point) return;
    const VoPoint p = point->GetPoint();
    target.SetPosition(VoPoint(static_cast<int16_t>(p.x), static_cast<int16_t>(p.y)), false);
}

void VoSetSizeAction::Act(VoView& target, VoActionData* data, bool) {
    if (auto* size = dynamic_cast<VoSizeActionData*>(data)) target.SetSize(size->GetSize(), true, true);
}

void VoRedrawRectAction::Act(VoView& target, VoActionData*, bool) {
    target.RedrawRect(target.GetLocalBounds(), true);
}

void VoResizeAction::WriteTo(VoStream& stream) {
    VoViewMemberAction::WriteTo(stream);
    stream.WriteInt16(size_.width, "ResizeWidth");
    stream.WriteInt16(size_.height, "ResizeHeight");
}

void VoResizeAction::ReadFrom(VoStream& stream) {
    VoViewMemberAction::ReadFrom(stream);
    size_.width = stream.ReadInt16();
    size_.height = stream.ReadInt16();
}

void VoResizeAction::Act(VoView& target, VoActionData*, bool) {
    const VoPoint now = target.GetSize();
    if (static_cast<int16_t>(now.x) == size_.width && static_cast<int16_t>(now.y) == size_.height) return;
    const VoRect old = target.GetLocalBounds();
    target.SetSize(size_, true, false);
    const bool shrunk = size_.width < old.right - old.left || size_.height < old.bottom - old.top;
    if (shrunk)
        if (VoView* parent = target.GetParent()) parent->Redraw();
}
