// Interface-file action: a number payload (32-bit integer, or a float truncated) becomes the target
// control's label, for dialogs that show values they do not edit.
#pragma once

#include <string>

#include "core/actions/VoActionStreamable.h"
#include "core/actions/VoTypedAction.h"

class VoSetCtrlNumberAction : public VoTypedAction<VoKinds<VoInt32ActionData, VoFloatActionData>> {
public:
    VO_CLASS_NAME("VoSetCtrlNumberAction")
    void Take(void* sender, VoInt32ActionData& payload) override;
    void Take(void* sender, VoFloatActionData& payload) override;
    VoActionStreamable* Clone() const override { return new VoSetCtrlNumberAction(*this); }

private:
    void Show(const std::string& text);
};
