/*
 * Adds traced outlines to the set and recomputes its bounds, or empties both.
 */
#include "core/geometry/VoPolyPolyLine.h"

void VoPolyPolyLine::AppendPointLists(const std::vector<std::vector<VoPoint>>& pointLists) {
    AppendPolygons(pointLists);
    UpdateBounds();
}

void VoPolyPolyLine::Clear() {
    lists.clear();
    bounds = VoRect::kEmpty;
}
