// Picks among all placements by their frames and sends the menu's choice to the owning layer as a
// picture-source payload on ("SourceAction", "SourceID").
#pragma once

#include "tools/source/VoSourcePickTool.h"

class VoGetSourcePlacementTool : public VoSourcePickTool {
public:
    VO_CLASS_NAME("VoGetSourcePlacementTool")

    VoView* Clone() override;
    bool ApplyActionData(VoID type, int32_t id, VoActionData* data) override;
    void MouseDown(const CP_Point& where, VoDocumentView* view) override;
    // Acts on the placement under the release; nothing when there is none.
    void MouseUp(const CP_Point& where, VoDocumentView* view) override;
    bool GetOverlayRect(VoDocumentView* view, VoRect& area) override;
    int32_t FindSourceAt(const VoPoint& documentPoint) override;

protected:
    void BuildHighlight(VoDocumentView* view) override;
};
