// The colour stop's palette answer: a confirmed colour recolours the stop that owns the action and has
// its slider send the list.
#pragma once

#include "core/actions/VoAction.h"

class VoColorThumb;

class VoThumbColorAction : public VoAction {
public:
    VO_CLASS_NAME("VoThumbColorAction")

    explicit VoThumbColorAction(VoColorThumb* owner = nullptr) : owner_(owner) {}

    // Colour payloads only; nothing without an owner.
    void Execute(void* sender, VoID type, int32_t id, VoActionData* data) override;

private:
    VoColorThumb* owner_;
};
