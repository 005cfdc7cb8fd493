// A set of outlines (handles, rectangles, lines) drawn over the picture, with their overall bounds.
// Callers update the bounds after appending, offsetting or adding.
#pragma once

#include <vector>

#include "core/geometry/VoPointList.h"

struct VoPointLists {
    std::vector<VoPointList> lists;
    VoRect bounds = VoRect::kEmpty;

    void UpdateBounds();
    void Append(const VoPointLists& other);
    void AppendPolygons(const std::vector<std::vector<VoPoint>>& polygons);
    void Offset(const VoPoint& p);
    // A square (5 points) or an octagon (9 points) around the centre.
    void AddMarker(const VoPoint& centre, bool octagon, float size);
    // The closed outline, or a zigzag path sweeping every row.
    void AddRect(const VoRect& rect, bool zigzag, const PxRgba64& colour);
    void AddLine(const VoPoint& p1, const VoPoint& p2, const PxRgba64& colour);
};
