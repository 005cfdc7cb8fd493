// Value-binding actions that controls and preferences register in code for their own pair: each writes
// the value of every payload sent on the pair into a variable it borrows, marks its owner dirty and
// redraws its view when the payload asks for an update, and may answer data requests with the value.
#pragma once

#include "core/actions/VoAction.h"
#include "core/actions/VoActionTarget.h"
#include "core/actions/VoDirty.h"
#include "core/actions/VoTypedAction.h"

// The step after an update: the dirty object changed as a whole, then the view redrawn.
void VoMarkUpdated(VoDirty* dirty, VoActionTarget* view);

class VoFloatMemberAction : public VoTypedAction<VoFloatActionData, VoAction> {
public:
    VO_CLASS_NAME("VoFloatMemberAction")
    explicit VoFloatMemberAction(float* variable) : variable_(variable) {}
    VoFloatMemberAction(float* variable, VoActionTarget* view, VoDirty* dirty, bool suppliesData)
        : variable_(variable), view_(view), dirty_(dirty), suppliesData_(suppliesData) {}

    void Take(void* sender, VoFloatActionData& payload) override;
    VoSmartPtr<VoActionData> GetData(void* sender, VoID type, int32_t id) override;

    VoActionTarget* GetView() const { return view_; }
    float* GetVariable() const { return variable_; }
    VoDirty* GetDirtyObject() const { return dirty_; }

protected:
    // Whether the send came from the bound view itself (compared as whole objects).
    bool FromOwnView(void* sender) const;

private:
    float* variable_;
    VoActionTarget* view_ = nullptr;
    VoDirty* dirty_ = nullptr;
    bool suppliesData_ = false;
};
