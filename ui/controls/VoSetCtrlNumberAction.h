// Interface-file action: a number payload (32-bit integer, or a float truncated) becomes the target
// control's label, for dialogs that show values they do not edit.
#pragma once

#include "core/actions/VoActionStreamable.h"

class VoSetCtrlNumberAction : public VoActionStreamable {
public:
    VO_CLASS_NAME("VoSetCtrlNumberAction")
    void Execute(void* sender, VoID type, int32_t id, VoActionData* data) override;
    VoActionStreamable* Clone() const override { return new VoSetCtrlNumberAction(*this); }
};
