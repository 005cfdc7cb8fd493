// Buttons that send text on every release (no capture, no inside test): the label, or two strings of
// their own.
#pragma once

#include "ui/controls/VoCtrl.h"

class VoActionCtrlString : public VoCtrl {
public:
    VO_CLASS_NAME("VoActionCtrlString")
    using VoCtrl::VoCtrl;
    VoView* Clone() override;
    void OnMouseUp(const CP_Point& p) override;
};

class VoActionCtrlStringPair : public VoCtrl {
public:
    VO_CLASS_NAME("VoActionCtrlStringPair")
    using VoCtrl::VoCtrl;
    VoView* Clone() override;
    void OnMouseUp(const CP_Point& p) override;

    const VoString& GetString1() const { return string1_.Get(); }
    const VoString& GetString2() const { return string2_.Get(); }

private:
    VoMemberTemplate<VoString> string1_{this, "String1", VoString()};
    VoMemberTemplate<VoString> string2_{this, "String2", VoString()};
};
