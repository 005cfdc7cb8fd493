/*
 * Moves, resizes and redraws the view an action is bound to, after the base class has found that
 * view and run its tests. The new place or size comes either from streamed members or from the
 * payload. Actions that read a payload hand Pair() to TakeOptional, which works because Execute
 * stores the running pair before it calls Act.
 */
#include "ui/actions/VoPlacementActions.h"

#include "core/actions/TakePayload.h"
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
    // Visibility is read before hiding, so a view that was hidden is moved without ever being
    // shown.
    const bool visible = target.IsVisible();
    if (visible) target.Hide(true);
    target.SetPosition(location, true);
    if (visible) target.Show(true);
}

void VoMoveMemberAction::Act(VoView& target, VoActionData*, bool) {
    VoMoveMemberTo(target, location_.Get());
}

void VoMoveMemberCheckBoolAction::Act(VoView& target, VoActionData* data, bool) {
    // A true boolean moves it to the true location; none, false or another kind to the false one.
    bool on = false;
    TakeOptional<VoBoolActionData>(Pair().type, Pair().id, data,
                                   [&](VoBoolActionData& flag) { on = flag.GetBool(); });
    VoMoveMemberTo(target, on ? trueLocation_.Get() : falseLocation_.Get());
}

void VoUpdateLocationAction::Act(VoView& target, VoActionData* data, bool) {
    // Without a point the view stays.
    TakeOptional<VoPointActionData>(Pair().type, Pair().id, data, [&](VoPointActionData& point) {
        const VoPoint p = point.GetPoint();
        // The casts keep the low 16 bits as a signed value: 300 stays 300, while 40000 becomes
        // -25536.
        target.SetPosition(VoPoint(static_cast<int16_t>(p.x), static_cast<int16_t>(p.y)), false);
    });
}

void VoSetSizeAction::Act(VoView& target, VoActionData* data, bool) {
    // Without a size the view keeps its own.
    TakeOptional<VoSizeActionData>(Pair().type, Pair().id, data, [&](VoSizeActionData& size) {
        target.SetSize(size.GetSize(), true, true);
    });
}

void VoRedrawRectAction::Act(VoView& target, VoActionData*, bool) {
    target.RedrawRect(target.GetLocalBounds(), true);
}

void VoResizeAction::WriteTo(VoStream& stream) {
    // The base members come first, then width, then height; ReadFrom relies on exactly this order.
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
    // The wanted size is 16-bit, so the view's size is cut the same way before comparing; an equal
    // size ends here without a redraw.
    if (static_cast<int16_t>(now.x) == size_.width && static_cast<int16_t>(now.y) == size_.height) return;
    // Taken before SetSize, since afterwards the bounds would already be the new ones.
    const VoRect old = target.GetLocalBounds();
    target.SetSize(size_, true, false);
    // Bounds are inclusive, so right - left is one less than the width: from 100 wide the
    // difference is 99, so 99 does not count as shrunk and 98 does.
    const bool shrunk = size_.width < old.right - old.left || size_.height < old.bottom - old.top;
    if (shrunk)
        if (VoView* parent = target.GetParent()) parent->Redraw();
}
