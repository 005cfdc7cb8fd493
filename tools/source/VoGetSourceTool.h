// Picks among the placements whose settings are a picture source, by the source's own outline, and
// writes the menu's choice straight into that source; the owning layer is then told on
// ("SourceAction", "SourceID") with no payload.
#pragma once

#include "tools/source/VoSourcePickTool.h"

class VoImageSource;

class VoGetSourceTool : public VoSourcePickTool {
public:
    VO_CLASS_NAME("VoGetSourceTool")

    VoView* Clone() override;
    void CopyFrom(const VoTool& source) override;
    using VoTool::CopyFrom;

    // The menu's answer: a layer payload fills the picked source.
    bool ApplyActionData(VoID type, int32_t id, VoActionData* data) override;
    void MouseDown(const CP_Point& where, VoDocumentView* view) override;
    void MouseUp(const CP_Point& where, VoDocumentView* view) override;
    bool GetOverlayRect(VoDocumentView* view, VoRect& area) override;
    void SetSelected(bool selected, bool redraw) override;
    int32_t FindSourceAt(const VoPoint& documentPoint) override;

    VoAuxiliaryData* GetPickedSource() const { return picked_.Get(); }

protected:
    void BuildHighlight(VoDocumentView* view) override;

private:
    static VoImageSource* SourceOf(const VoPlacement& placement);

    VoSmartPtr<VoAuxiliaryData> picked_;
};
