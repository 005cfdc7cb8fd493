// Ties a float variable of a control to an action pair: payloads sent on the pair by others are written
// into the variable; an update redraws the bound view and marks its dirty holder. Built and registered
// by the code that owns the variable, never read from a file.
#pragma once

#include "core/actions/VoAction.h"

class VoView;
class VoDirty;

class VoFloatMemberAction : public VoAction {
public:
    VO_CLASS_NAME("VoFloatMemberAction")

    explicit VoFloatMemberAction(float* variable) : variable_(variable) {}
    VoFloatMemberAction(float* variable, VoView* view, VoDirty* dirty, bool suppliesData)
        : variable_(variable), view_(view), dirty_(dirty), suppliesData_(suppliesData) {}

    void Execute(void* sender, VoID type, int32_t id, VoActionData* data) override;
    // The variable's value with Update set, only when the action supplies data.
    VoSmartPtr<VoActionData> GetData(void* sender, VoID type, int32_t id) override;

    VoView* GetView() const { return view_; }
    float* GetVariable() const { return variable_; }

protected:
    // Whether the send came from the bound view itself.
    bool FromOwnView(void* sender) const;

private:
    float* variable_ = nullptr;  // borrowed: the owner unregisters the action first
    VoView* view_ = nullptr;
    VoDirty* dirty_ = nullptr;
    bool suppliesData_ = false;
};
