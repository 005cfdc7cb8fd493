/*
 * Registers the concrete view actions and turns each into calls on its target view, which Execute
 * finds by casting the action's target, or which the typed base passes on together with a checked
 * payload.
 */
#include "ui/views/VoViewActions.h"

#include "core/registry/ClassRegistry.h"

VO_REGISTER_CLASS(VoSetSkinWithSkinAction)
VO_REGISTER_CLASS(VoSetSkinAction)
VO_REGISTER_CLASS(VoInvalViewAction)
VO_REGISTER_CLASS(VoRedrawViewAction)
VO_REGISTER_CLASS(VoRemoveSubViewsViewAction)
VO_REGISTER_CLASS(VoAddViewAction)

void VoTargetViewAction::Execute(void*, VoID, int32_t, VoActionData* data) {
    if (auto* view = dynamic_cast<VoView*>(GetTarget())) Act(*view, data);
}

void VoSetSkinWithSkinAction::Act(VoView& target, VoActionData*) {
    target.SetSkinTiles(tiles_.Get());
    target.Redraw();
}

void VoSetSkinAction::Act(VoView& target, VoSkinActionData& skin) {
    // The payload carries ids, so each is wrapped in a skin member, in the same order; a payload
    // without ids leaves the target with no tiles.
    VoSkinTiles tiles;
    for (VoID id : skin.GetSkinTiles())
        tiles.PushBack(VoSkinMember(id));
    target.SetSkinTiles(tiles);
    target.Redraw();
}

void VoInvalViewAction::Act(VoView& target, VoActionData*) {
    target.InvalidateAll();
}

void VoRedrawViewAction::Act(VoView& target, VoActionData*) {
    target.Refresh(true);
}

void VoRemoveSubViewsViewAction::Act(VoView& target, VoActionData*) {
    target.RemoveAllSubViews();
}

void VoAddViewAction::Act(VoView& target, VoViewActionData& carried) {
    const VoSmartPtr<VoView> view = carried.GetView();
    // A payload without a view adds nothing.
    if (view) target.AddSubView(view, false);
}
