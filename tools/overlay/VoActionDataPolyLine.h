// The outline payload of ('ARTP', 108) that carries one point list: a tool's rubber band or lasso line,
// in view pixels, which the document view draws into its offscreen image (usually by XOR, so that
// sending it again erases it).
#pragma once

#include "core/actions/VoActionData.h"
#include "core/geometry/VoPointList.h"

class VoActionDataPolyLine : public VoActionData {
public:
    VoActionDataPolyLine(const VoPointList& line, bool skipStart) : line(line), skipStart(skipStart) {}

    VoPointList line;
    // The first point counts as drawn already (a line that continues an earlier XOR line).
    bool skipStart = false;
};
