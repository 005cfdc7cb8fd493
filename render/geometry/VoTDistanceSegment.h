// The wide light vector: a segment with a width and a third handle, the anchor.
#pragma once

#include "core/geometry/VoFPoint2d.h"
#include "core/geometry/VoSegmentGeometry.h"

class VoTDistanceSegment : public VoSegmentGeometry {
public:
    double width = 0;
    // (0, 0) means unset: the next read places it on the midpoint.
    VoFPoint2d anchor;

    VoTDistanceSegment() = default;
    VoTDistanceSegment(const VoDPoint2d& s, const VoDPoint2d& e) : VoSegmentGeometry(s, e) {}

    virtual VoFPoint2d GetAnchor();
    virtual void SetAnchor(float x, float y) { anchor = VoFPoint2d(x, y); }
    virtual void Hook(int32_t) {}

    // Maps the end points and, with the flag, the width as the point (width, 0); no update.
    void Rescale(const VoDPoint2d& newSize, const VoDPoint2d& oldSize, uint8_t mode, bool withWidth);
    // The streamed components: start.x, start.y, end.x, end.y, width; any other index gives start.x.
    double* ComponentAt(uint32_t index);
};
