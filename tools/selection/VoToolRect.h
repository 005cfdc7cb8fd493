// The rectangle selection tool. Selecting it sends ("SelectType", "SelectID") with 0.
#pragma once

#include "tools/selection/VoToolShapeSelection.h"

class VoToolRect : public VoToolShapeSelection {
public:
    VO_CLASS_NAME("VoToolRect")
    VoView* Clone() override;
    void SetSelected(bool selected, bool redraw) override;

protected:
    void DrawShape(VoImage& image, const VoRect& r) override;
    bool SendsBeforeErasing() const override { return false; }
};
