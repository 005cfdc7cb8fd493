// Buttons that send on the press as well as on the release.
#pragma once

#include "ui/controls/VoCtrl.h"

// Sends a boolean true on the press and false on the release, wherever it happens; never captures.
class VoDownUpActionCtrl : public VoCtrl {
public:
    VO_CLASS_NAME("VoDownUpActionCtrl")
    using VoCtrl::VoCtrl;
    VoView* Clone() override;
    void OnMouseDown(const CP_Point& p) override;
    void OnMouseUp(const CP_Point& p) override;
};

// Captures; sends ("DownAction", "DownID") on the press and the view's pair on the release, both with a
// 32-bit 0 and itself as sender.
class VoDownActionCtrl : public VoCtrl {
public:
    VO_CLASS_NAME("VoDownActionCtrl")
    using VoCtrl::VoCtrl;
    VoView* Clone() override;
    void OnMouseDown(const CP_Point& p) override;
    void OnMouseUp(const CP_Point& p) override;

    VoID GetDownAction() const { return downAction_.Get(); }
    int32_t GetDownID() const { return downId_.Get(); }

private:
    VoIDMember downAction_{this, "DownAction", 0};
    VoInt32Member downId_{this, "DownID", 0};
};
