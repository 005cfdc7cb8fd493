// A container whose mouse moves also reach disabled children, so that they still show their hover, help
// text and tool tip.
#pragma once

#include "ui/views/VoView.h"

class VoViewNoEnableCheck : public VoView {
public:
    VO_CLASS_NAME("VoViewNoEnableCheck")
    using VoView::VoView;
    VoView* Clone() override;
    // The first shown child holding the point, enabled or not; else the behaviours, then the view.
    void DispatchMouseMove(const CP_Point& p) override;
};
