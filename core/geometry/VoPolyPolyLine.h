// The traced outline of a brush tip: coloured integer polylines and their bounds. It is a set of point
// lists, so a tool hands it on wherever a VoPointLists is taken, without converting it.
#pragma once

#include <vector>

#include "core/geometry/VoPointLists.h"

struct VoPolyPolyLine : VoPointLists {
    // One polyline of the default colour and style per non-empty point list, in order; the bounds
    // then cover every polyline.
    void AppendPointLists(const std::vector<std::vector<VoPoint>>& pointLists);
    // No polylines and empty bounds.
    void Clear();
    bool IsEmpty() const { return lists.empty(); }
};
