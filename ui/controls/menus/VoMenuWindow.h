// The pop-up window of a control menu: a pop-up window under its own class name, the one a control
// menu's stream carries.
#pragma once

#include "ui/windows/VOPopupWindow.h"

class VoMenuWindow : public VOPopupWindow {
public:
    VO_CLASS_NAME("VoMenuWindow")
    VoView* Clone() override;
};
