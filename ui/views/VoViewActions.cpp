#include "ui/views/VoViewActions.h"

#include "core/registry/ClassRegistry.h"
#include "document/layers/VoSkinActionData.h"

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

void VoSetSkinAction::Act(VoView& target, VoActionData* data) {
    auto* skin = dynamic_cast<VoSkinActionData*>(data);
    if (!skin) return;
    VoSkinTiles tiles;
    for (VoID id : skin->GetSkinTiles())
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

void VoAddViewAction::Act(VoView& target, VoActionData* data) {
    auto* carried = dynamic_cast<VoViewActionData*>(data);
    if (!carried) return;
    const VoSmartPtr<VoView> view = carried->GetView();
    if (view) target.AddSubView(view, false);
}
