// The payload of ('TTIP', 1): the tip text, where the tip window goes (the top-right corner of the
// hovered view in root coordinates) and whether it is the short tip (1) or the long one (2).
#pragma once

#include "core/actions/VoActionData.h"
#include "platform/CP_Point.h"

class VoToolTipActionData : public VoActionData {
public:
    VoToolTipActionData(const VoString& text, const CP_Point& anchor, int32_t kind)
        : VoActionData(true), text_(text), anchor_(anchor), kind_(kind) {}
    virtual const VoString& GetText() const { return text_; }
    virtual const CP_Point& GetAnchor() const { return anchor_; }
    virtual int32_t GetKind() const { return kind_; }

private:
    VoString text_;
    CP_Point anchor_;
    int32_t kind_;
};
