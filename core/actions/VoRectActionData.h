// The payload of one integer rectangle: a tool's area to redraw, or the rectangle a selection tool drew.
#pragma once

#include "core/actions/VoActionData.h"
#include "core/geometry/VoRect.h"

class VoRectActionData : public VoActionData {
public:
    explicit VoRectActionData(const VoRect& rect = VoRect(), bool update = true)
        : VoActionData(update), rect_(rect) {}
    virtual void SetRect(const VoRect& rect) { rect_ = rect; }
    virtual const VoRect& GetRect() const { return rect_; }

private:
    VoRect rect_;
};
