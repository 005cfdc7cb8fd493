/*
 * Hands skin tiles to a view, or fetches its offscreen picture as a payload.
 */
#include "ui/actions/VoDrawingActions.h"

#include "core/registry/ClassRegistry.h"
#include "ui/actions/VoImageActionData.h"

VO_REGISTER_CLASS(VoGetDrawImageMemberAction)
VO_REGISTER_CLASS(VoSetSkinTilesAction)

void VoSetSkinTilesAction::Act(VoView& target, VoActionData*, bool) {
    target.SetSkinTiles(tiles_.Get());
    if (redraw_.Get()) target.Refresh(true);
}

VoSmartPtr<VoActionData> VoGetDrawImageMemberAction::GetData(void*, VoID, int32_t) {
    VoView* target = TargetView();
    // Without a target the requester gets no payload at all, not one with a null picture.
    if (!target) return nullptr;
    return VoSmartPtr<VoActionData>(new VoImageActionData(target->GetOffscreen(), true));
}
