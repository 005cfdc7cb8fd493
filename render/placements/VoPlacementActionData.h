// The placement tool's payload after an edit: the index of the selected placement and the placement as
// it was when the button went down (its settings a clone of the source's).
#pragma once

#include "core/actions/VoActionData.h"
#include "render/placements/VoPlacement.h"

class VoPlacementActionData : public VoInt32ActionData {
public:
    explicit VoPlacementActionData(int32_t index = 0, bool update = true) : VoInt32ActionData(index, update) {}
    // The transform and a clone of the settings (when there are some); the Selected flag stays.
    virtual void SetPlacement(const VoPlacement& placement) {
        placement_.transform = placement.transform;
        if (placement.auxData) placement.auxData->Clone(placement_.auxData);
    }
    virtual VoPlacement& GetPlacement() { return placement_; }

private:
    VoPlacement placement_;
};
