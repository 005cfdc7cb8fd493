// A marquee line from A to B for ('ARTP', 108): inverted through the view's selection-edge mask, so
// crossing or repeated lines invert each pixel at most once until the mask is reset.
#pragma once

#include "core/actions/VoActionData.h"
#include "core/geometry/VoPoint.h"

class VoActionMarqueeLine : public VoActionData {
public:
    VoActionMarqueeLine() = default;
    VoActionMarqueeLine(const VoPoint& a, const VoPoint& b, bool resetMask)
        : a(a), b(b), resetMask(resetMask) {}

    VoPoint a;
    VoPoint b;
    bool resetMask = false;
};
