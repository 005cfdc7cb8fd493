// What the two segment kinds share: two double-precision end points and the derived direction and
// length. The derived fields are valid only after Update; whoever moves one end alone calls it again.
#pragma once

#include "core/geometry/VoDPoint2d.h"

class VoSegmentGeometry {
public:
    VoDPoint2d start;
    VoDPoint2d end;
    double dx = 0;
    double dy = 0;
    double length = 0;
    double ux = 0;
    double uy = 0;
    double invLength = 0;

    VoSegmentGeometry() = default;
    VoSegmentGeometry(const VoDPoint2d& s, const VoDPoint2d& e) : start(s), end(e) { Update(); }
    virtual ~VoSegmentGeometry() = default;
    VoSegmentGeometry(const VoSegmentGeometry&) = default;
    VoSegmentGeometry& operator=(const VoSegmentGeometry&) = default;

    // Copies start for index 0 and end for any other index into out and returns it.
    virtual VoDPoint2d& GetPoint(VoDPoint2d& out, int32_t index) const;
    // Both recompute from the end points, not from the stored derived fields.
    virtual VoDPoint2d Normal() const;
    virtual VoDPoint2d Direction() const;

    // Nudges an end coordinate equal to the start's by the single-precision 0.01, so that neither
    // difference is ever 0 and the derived fields stay finite.
    void Update();
    void Offset(const VoDPoint2d& v);
    void MoveCenterTo(const VoDPoint2d& p);
    VoDPoint2d Midpoint() const { return {(start.x + end.x) * 0.5, (start.y + end.y) * 0.5}; }
    double Length() const { return length; }
    // atan2 of the x difference over the y difference: 0 along +y, pi/2 along +x.
    double Angle() const;
    // p becomes (distance along from start, signed perpendicular distance); normalised: in lengths.
    void ToLocalFrame(VoDPoint2d& p, bool normalise) const;

    // The single-precision 0.01 of the nudge, held as a double.
    static constexpr double kNudge = static_cast<double>(0.01f);
};
