// A list of double points: curves and strokes, thinned, smoothed, subdivided, scaled, bounded and tested.
#pragma once

#include <vector>

#include "core/geometry/VoDPoint2d.h"
#include "core/geometry/VoPoint.h"
#include "core/geometry/VoRect.h"

class VoDPoint2dList : public std::vector<VoDPoint2d> {
public:
    using std::vector<VoDPoint2d>::vector;

    static VoDPoint2dList ConstructFromPoints(const std::vector<VoPoint>& points);

    // Drops points closer than the distance to the last kept one; the last point always stays.
    void RemoveClosePoints(double minimumDistance);
    // One forward pass over updated values; the ends stay.
    void Smooth(double f);
    // n points per segment, the first point not included; n <= 1 copies.
    void Subdivide(VoDPoint2dList& out, int32_t n) const;
    void ScaleToFit(const VoDPoint2d& target, const VoDPoint2d& source, char mode);
    // Coordinates truncated toward zero; kEmpty for an empty list.
    VoRect GetBounds() const;
    // Even-odd rule over the closed polygon.
    bool ContainsPoint(const VoDPoint2d& p) const;
};
