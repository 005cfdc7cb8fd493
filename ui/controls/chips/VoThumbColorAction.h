// The colour stop's palette answer: a confirmed colour recolours the stop that owns the action and has
// its slider send the list.
#pragma once

#include "core/actions/VoAction.h"
#include "core/actions/VoTypedAction.h"

class VoColorThumb;

class VoThumbColorAction : public VoTypedAction<VoColorActionData, VoAction> {
public:
    VO_CLASS_NAME("VoThumbColorAction")

    explicit VoThumbColorAction(VoColorThumb* owner = nullptr) : owner_(owner) {}

    // Colour payloads only; nothing without an owner.
    void Take(void* sender, VoColorActionData& payload) override;

private:
    VoColorThumb* owner_;
};
