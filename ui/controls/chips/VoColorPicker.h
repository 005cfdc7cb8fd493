// The picker button: its release opens a new colour palette on the 'LCOL' preference's colour, sending
// the confirmed colour on ('CTOL', 1).
#pragma once

#include "ui/controls/VoCtrl.h"

class VoColorPicker : public VoCtrl {
public:
    VO_CLASS_NAME("VoColorPicker")
    VoView* Clone() override;
    void OnMouseUp(const CP_Point& p) override;
};
