// A pop-up window that interface files can name: it closes itself when the user presses the mouse
// outside it. It lives in the application window's pop-up list while it is shown.
#pragma once

#include "ui/windows/VoWin.h"

class VOPopupWindow : public VoPopupWin {
public:
    VO_CLASS_NAME("VOPopupWindow")
    VoView* Clone() override;
    // A press outside its bounds while it is visible closes it; any other press is the view's.
    void OnMouseDown(const CP_Point& p) override;
};
