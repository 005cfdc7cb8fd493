// The payload of ('TTIP', 1): the tip text, its anchor (the top-right corner of the hovered view in root
// coordinates) and whether it is the short tip (1) or the long one (2). A view's hover also gives the
// pointer and the view's frame, so that the tip goes beside the pointer, clear of the view's row.
#pragma once

#include "core/actions/VoActionData.h"
#include "core/geometry/VoRect.h"
#include "platform/CP_Point.h"

class VoToolTipActionData : public VoActionData {
public:
    VoToolTipActionData(const VoString& text, const CP_Point& anchor, int32_t kind)
        : VoActionData(true), text_(text), anchor_(anchor), kind_(kind) {}
    VoToolTipActionData(const VoString& text, const CP_Point& anchor, int32_t kind, const CP_Point& pointer,
                        const VoRect& hovered)
        : VoActionData(true),
          text_(text),
          anchor_(anchor),
          kind_(kind),
          pointer_(pointer),
          hovered_(hovered),
          hasPointer_(true) {}
    virtual const VoString& GetText() const { return text_; }
    virtual const CP_Point& GetAnchor() const { return anchor_; }
    virtual int32_t GetKind() const { return kind_; }
    bool HasPointer() const { return hasPointer_; }
    const CP_Point& GetPointer() const { return pointer_; }
    const VoRect& GetHovered() const { return hovered_; }

private:
    VoString text_;
    CP_Point anchor_;
    int32_t kind_;
    CP_Point pointer_;
    VoRect hovered_;
    bool hasPointer_ = false;
};
