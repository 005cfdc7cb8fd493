// The placement tool on the sub-placements: the transform that a placement's settings keep inside it
// (the photo layer's picture within its frame). Handles, drags, cursors and outlines work on those;
// indexes, selection, adding and removing still work on the placements of the list.
#pragma once

#include "tools/placement/VoPlacementTool.h"

class VoSubPlacementTool : public VoPlacementTool {
public:
    VO_CLASS_NAME("VoSubPlacementTool")

    VoView* Clone() override;
    VoSimpleTransform* GetLastPlacement() override;
    // The selected placement's sub-placement first, whatever the Control key; then from the last.
    VoSimpleTransform* FindPlacementAt(VoDocumentView* view, const CP_Point& where, int32_t& index,
                                       bool preferSelected) override;
    VoSimpleTransform* GetSelectedPlacement() override;
    VoSimpleTransform* GetPlacementAt(int32_t index) override;

    // The sub-placement a placement's settings hold, or null.
    static VoSimpleTransform* SubPlacementOf(VoPlacement* placement);
};
