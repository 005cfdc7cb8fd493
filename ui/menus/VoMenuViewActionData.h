// The payload of the 'MENU' notices: a point in root coordinates and the list concerned (no reference;
// may be null).
#pragma once

#include "core/actions/VoActionData.h"
#include "platform/CP_Point.h"

class VoMenuView;

class VoMenuViewActionData : public VoActionData {
public:
    VoMenuViewActionData(const CP_Point& point, VoMenuView* menuView) : point_(point), menuView_(menuView) {}
    virtual CP_Point GetPoint() const { return point_; }
    virtual VoMenuView* GetMenuView() const { return menuView_; }

private:
    CP_Point point_;
    VoMenuView* menuView_;
};
