// Passes the float (or integer) sent on a pair to a control's value setter, unless the control itself
// sent it.
#pragma once

#include "core/actions/VoAction.h"

// What the action asks of the control: take a value, and whether to send it on.
class VoFloatValueSetter {
public:
    virtual ~VoFloatValueSetter() = default;
    virtual void SetFloatValue(float value, bool send) = 0;
};

class VoFloatValueSetAction : public VoAction {
public:
    VO_CLASS_NAME("VoFloatValueSetAction")
    VoFloatValueSetAction(void* owner, VoFloatValueSetter* setter, bool flag)
        : control_(owner), setter_(setter), flag_(flag) {}

    void Execute(void* sender, VoID type, int32_t id, VoActionData* data) override;

private:
    void* control_;
    VoFloatValueSetter* setter_;
    bool flag_;
};
