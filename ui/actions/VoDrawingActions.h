// Member actions about what the view draws: its skin tiles and its offscreen picture.
#pragma once

#include "ui/actions/VoViewMemberAction.h"
#include "ui/skins/VoStreamingSkinTiles.h"

// Gives the view a copy of "SkinTiles", then, with "Redraw", refreshes it.
class VoSetSkinTilesAction : public VoViewMemberAction {
public:
    VO_MEMBER_ACTION_BODY(VoSetSkinTilesAction)
    VoSetSkinTilesAction() : VoViewMemberAction(kSelfGuard) {}
    VoSkinTiles& Tiles() { return tiles_.Get(); }
    bool GetRedraw() const { return redraw_.Get(); }

protected:
    void Act(VoView& target, VoActionData* data, bool value) override;

private:
    VoStreamingSkinTiles tiles_{this, "SkinTiles"};
    VoMemberTemplate<bool> redraw_{this, "Redraw", true};
};

// Answers data requests with the view's offscreen picture; executing does nothing.
class VoGetDrawImageMemberAction : public VoViewMemberAction {
public:
    VO_MEMBER_ACTION_BODY(VoGetDrawImageMemberAction)
    VoGetDrawImageMemberAction() : VoViewMemberAction(kNoTests) {}
    VoSmartPtr<VoActionData> GetData(void* sender, VoID type, int32_t id) override;

protected:
    void Act(VoView&, VoActionData*, bool) override {}
};
