// Interface-file actions that make check-box menu items a radio group: each item carries one for the
// pairs of the others, and an item announcing "on" turns the target off, sending its own "off" or not.
#pragma once

#include "core/actions/VoActionStreamable.h"

// The target turned off announces it.
class VoCheckMenuRadioAction : public VoActionStreamable {
public:
    VO_CLASS_NAME("VoCheckMenuRadioAction")
    void Execute(void* sender, VoID type, int32_t id, VoActionData* data) override;
    VoActionStreamable* Clone() const override { return new VoCheckMenuRadioAction(*this); }
};

// The target turns off silently.
class VoUnCheckMenuRadioAction : public VoActionStreamable {
public:
    VO_CLASS_NAME("VoUnCheckMenuRadioAction")
    void Execute(void* sender, VoID type, int32_t id, VoActionData* data) override;
    VoActionStreamable* Clone() const override { return new VoUnCheckMenuRadioAction(*this); }
};
