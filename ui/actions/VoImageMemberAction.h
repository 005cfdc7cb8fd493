// Binds an image reference to a pair: sends on the pair replace the image (shared through its count),
// mark the owner dirty and redraw the view when they ask for an update; with the supplies-data flag it
// answers data requests with the image it holds.
#pragma once

#include "core/actions/VoFloatMemberAction.h"
#include "core/actions/VoTypedAction.h"
#include "image/core/VoImage.h"
#include "platform/VoSmartPtr.h"
#include "ui/actions/VoImageActionData.h"

class VoImageMemberAction : public VoTypedAction<VoImageActionData, VoAction> {
public:
    VO_CLASS_NAME("VoImageMemberAction")
    VoImageMemberAction(VoSmartPtr<VoImage>* variable, VoActionTarget* view, VoDirty* dirty,
                        bool suppliesData)
        : variable_(variable), view_(view), dirty_(dirty), suppliesData_(suppliesData) {}

    void Take(void* sender, VoImageActionData& payload) override;
    VoSmartPtr<VoActionData> GetData(void* sender, VoID type, int32_t id) override;

private:
    VoSmartPtr<VoImage>* variable_;
    VoActionTarget* view_;
    VoDirty* dirty_;
    bool suppliesData_;
};
