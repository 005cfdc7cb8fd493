// The ellipse selection tool: the ellipse inscribed in the dragged rectangle. It sends its rectangle
// before the shape is removed.
#pragma once

#include "tools/selection/VoToolShapeSelection.h"

class VoToolEllipse : public VoToolShapeSelection {
public:
    VO_CLASS_NAME("VoToolEllipse")
    VoView* Clone() override;

protected:
    void DrawShape(VoImage& image, const VoRect& r) override;
    bool SendsBeforeErasing() const override { return true; }
};
