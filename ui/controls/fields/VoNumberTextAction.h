// Interface-file actions that set number fields from outside: an integer (or truncated float) value, a
// float value, and the decimal field's typing switch.
#pragma once

#include "core/actions/VoActionStreamable.h"
#include "core/actions/VoTypedAction.h"

// VoNumberText::SetValue with an integer payload, or a float one truncated toward zero; not when the
// field itself sent it.
class VoNumberTextAction : public VoTypedAction<VoKinds<VoInt32ActionData, VoFloatActionData>> {
public:
    VO_CLASS_NAME("VoNumberTextAction")
    void Take(void* sender, VoInt32ActionData& payload) override;
    void Take(void* sender, VoFloatActionData& payload) override;
    VoActionStreamable* Clone() const override { return new VoNumberTextAction(*this); }
};

// VoFloatEditText::SetFloatValue with a float payload; not when the field itself sent it.
class VoFloatTextAction : public VoTypedAction<VoFloatActionData, VoActionStreamable> {
public:
    VO_CLASS_NAME("VoFloatTextAction")
    void Take(void* sender, VoFloatActionData& payload) override;
    VoActionStreamable* Clone() const override { return new VoFloatTextAction(*this); }
};

// VoFloatEditText::SetTurnedOn with a boolean payload, whoever sent it.
class VoFloatTextSetTurnedOn : public VoTypedAction<VoBoolActionData, VoActionStreamable> {
public:
    VO_CLASS_NAME("VoFloatTextSetTurnedOn")
    void Take(void* sender, VoBoolActionData& payload) override;
    VoActionStreamable* Clone() const override { return new VoFloatTextSetTurnedOn(*this); }
};
