// An interface file's action on a placement tool: executed, it marks the tool's outline as changed (the
// layer changed its placements behind the tool's back). Any other target is left alone.
#pragma once

#include "core/actions/VoActionStreamable.h"

class VoChangePlacementAction : public VoActionStreamable {
public:
    VO_CLASS_NAME("VoChangePlacementAction")
    void Execute(void* sender, VoID type, int32_t id, VoActionData* data) override;
    VoActionStreamable* Clone() const override { return new VoChangePlacementAction(*this); }
};
