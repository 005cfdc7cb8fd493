// Push buttons that never hold the mouse: one sends on a release over it, the other as soon as it is
// pressed.
#pragma once

#include "ui/controls/VoCtrl.h"

class VoNoCaptureActionCtrl : public VoActionCtrl {
public:
    VO_CLASS_NAME("VoNoCaptureActionCtrl")
    using VoActionCtrl::VoActionCtrl;
    VoView* Clone() override;
    void OnMouseDown(const CP_Point& p) override { VoCtrl::OnMouseDown(p); }
    void OnMouseUp(const CP_Point& p) override;
};

class VoHandleOnDownActionCtrl : public VoActionCtrl {
public:
    VO_CLASS_NAME("VoHandleOnDownActionCtrl")
    using VoActionCtrl::VoActionCtrl;
    VoView* Clone() override;
    // Sends a 32-bit 0 on the view's pair, without capturing.
    void OnMouseDown(const CP_Point& p) override;
    void OnMouseUp(const CP_Point& p) override { VoCtrl::OnMouseUp(p); }
};
