// Controls that handle the mouse without sending: a plain skinned button, and a control that hands its
// presses, releases and drags to its parent.
#pragma once

#include "ui/controls/VoCtrl.h"

class VoCtrlButton : public VoCtrl {
public:
    VO_CLASS_NAME("VoCtrlButton")
    using VoCtrl::VoCtrl;
    VoView* Clone() override;
    virtual void ClearOffscreen();
};

// Points go to the parent in its coordinates; the control's own state never changes.
class VoPassToParentCtrl : public VoCtrl {
public:
    VO_CLASS_NAME("VoPassToParentCtrl")
    using VoCtrl::VoCtrl;
    VoView* Clone() override;
    void OnMouseDown(const CP_Point& p) override;
    void OnMouseUp(const CP_Point& p) override;
    void OnMouseDrag(const CP_Point& p) override;

private:
    void Pass(const CP_Point& p, void (VoView::*handler)(const CP_Point&));
};
