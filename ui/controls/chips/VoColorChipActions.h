// Interface-file actions on a colour chip: open its palette, or give it a colour from another pair.
#pragma once

#include "core/actions/VoActionStreamable.h"
#include "core/actions/VoTypedAction.h"

// Any payload: the target chip opens its palette.
class VoColorChipActivateAction : public VoActionStreamable {
public:
    VO_CLASS_NAME("VoColorChipActivateAction")
    void Execute(void* sender, VoID type, int32_t id, VoActionData* data) override;
    VoActionStreamable* Clone() const override { return new VoColorChipActivateAction(*this); }
};

// A colour payload becomes the target chip's colour; nothing is sent and the dirty flag stays.
class VoSetColorChipColorAction : public VoTypedAction<VoColorActionData, VoActionStreamable> {
public:
    VO_CLASS_NAME("VoSetColorChipColorAction")
    void Take(void* sender, VoColorActionData& payload) override;
    VoActionStreamable* Clone() const override { return new VoSetColorChipColorAction(*this); }
};
