// A straight segment between two double-precision points: light vectors, hit tests and the shape
// drawing's distance measure.
#pragma once

#include "core/geometry/VoFPoint2d.h"
#include "core/geometry/VoSegmentGeometry.h"

class VoDSegment : public VoSegmentGeometry {
public:
    VoDSegment() = default;
    VoDSegment(const VoDPoint2d& s, const VoDPoint2d& e) : VoSegmentGeometry(s, e) {}

    double DistanceTo(const VoDPoint2d& p) const;
    void SetEnd(const VoDPoint2d& p) {
        end = p;
        Update();
    }
    // Crossing of the two segments, ends included; parallel segments have none. out is untouched when
    // there is none.
    bool Intersect(const VoDSegment& other, VoFPoint2d& out) const;
    // The n-th crossing with the rectangle's sides, tested left, right, top, bottom.
    bool IntersectRect(int32_t left, int32_t top, int32_t right, int32_t bottom, VoFPoint2d& out,
                       int32_t n) const;
    // x where the segment passes the height y, strictly between the end heights.
    bool XAtY(double y, double& x) const;
    // Maps both end points; the derived fields stay stale until Update.
    void Rescale(const VoDPoint2d& newSize, const VoDPoint2d& oldSize, uint8_t mode);
};
