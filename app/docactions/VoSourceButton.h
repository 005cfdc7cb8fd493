// The image-source button: a release on it opens the image chooser (read anew from its interface file
// each time) at the button's "StartPoint", telling it the pairs to send for a chosen layer and a chosen
// tool and whether layers are offered.
#pragma once

#include "core/streaming/members/VoMemberTemplates.h"
#include "ui/controls/VoCtrl.h"

class VoSourceButton : public VoCtrl {
public:
    VO_CLASS_NAME("VoSourceButton")
    VoView* Clone() override;
    void OnMouseUp(const CP_Point& p) override;

    VoPoint GetStartPoint() const { return startPoint_.Get(); }
    void SetStartPoint(const VoPoint& p) { startPoint_ = p; }
    VoID GetLayerType() const { return layerType_.Get(); }
    VoID GetLayerID() const { return layerId_.Get(); }
    VoID GetToolType() const { return toolType_.Get(); }
    VoID GetToolID() const { return toolId_.Get(); }
    bool GetUseLayer() const { return useLayer_.Get(); }

private:
    VoStreamingArrayTemplate<VoPoint> startPoint_{this, "StartPoint", VoPoint(0, 0)};
    VoIDMember layerType_{this, "LayerType", 0};
    VoIDMember layerId_{this, "LayerID", 0};
    VoIDMember toolType_{this, "ToolType", 0};
    VoIDMember toolId_{this, "ToolID", 0};
    VoMemberTemplate<bool> useLayer_{this, "UseLayer", false};
};
