// Binds a 64-bit colour (a colour chip's) to a pair: sends on the pair set the colour, mark the owner
// dirty when they ask for an update, and redraw the view every time, so a chip shows a colour sent
// silently too.
#pragma once

#include "core/actions/VoFloatMemberAction.h"

class VoColorMemberAction : public VoAction {
public:
    VO_CLASS_NAME("Set a color member")
    VoColorMemberAction(PxRgba64* variable, VoActionTarget* view, VoDirty* dirty, bool suppliesData)
        : variable_(variable), view_(view), dirty_(dirty), suppliesData_(suppliesData) {}

    void Execute(void* sender, VoID type, int32_t id, VoActionData* data) override;
    VoSmartPtr<VoActionData> GetData(void* sender, VoID type, int32_t id) override;

private:
    PxRgba64* variable_;
    VoActionTarget* view_;
    VoDirty* dirty_;
    bool suppliesData_;
};
