// Passes the float (or integer) sent on a pair to a control's value setter, unless the control itself
// sent it.
#pragma once

#include "core/actions/VoAction.h"
#include "core/actions/VoTypedAction.h"

// What the action asks of the control: take a value, and whether to send it on.
class VoFloatValueSetter {
public:
    virtual ~VoFloatValueSetter() = default;
    virtual void SetFloatValue(float value, bool send) = 0;
};

class VoFloatValueSetAction : public VoTypedAction<VoKinds<VoFloatActionData, VoInt32ActionData>, VoAction> {
public:
    VO_CLASS_NAME("VoFloatValueSetAction")
    VoFloatValueSetAction(void* owner, VoFloatValueSetter* setter, bool flag)
        : control_(owner), setter_(setter), flag_(flag) {}

    void Take(void* sender, VoFloatActionData& payload) override;
    void Take(void* sender, VoInt32ActionData& payload) override;

private:
    void Set(void* sender, float value);

    void* control_;
    VoFloatValueSetter* setter_;
    bool flag_;
};
