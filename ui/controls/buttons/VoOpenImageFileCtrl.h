// A push button that asks for an image file when it is released and sends the chosen file's full path.
#pragma once

#include "ui/controls/VoCtrl.h"

class VoOpenImageFileCtrl : public VoActionCtrl {
public:
    VO_CLASS_NAME("VoOpenImageFileCtrl")
    using VoActionCtrl::VoActionCtrl;
    VoView* Clone() override;
    // On every release, wherever the pointer is: the open dialog (single file, no filter); a chosen
    // file's path goes out as a string payload under the busy cursor, a cancel sends nothing.
    void OnMouseUp(const CP_Point& p) override;
};
