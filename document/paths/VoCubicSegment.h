// One cubic Bezier segment: its four control points and the power-basis coefficients per coordinate.
#pragma once

#include "core/geometry/VoDPoint2d.h"

struct VoCubicSegment {
    VoDPoint2d P0;
    VoDPoint2d P1;
    VoDPoint2d P2;
    VoDPoint2d P3;
    double ax = 0;
    double bx = 0;
    double cx = 0;
    double ay = 0;
    double by = 0;
    double cy = 0;

    VoCubicSegment() = default;
    VoCubicSegment(const VoDPoint2d& p0, const VoDPoint2d& p1, const VoDPoint2d& p2, const VoDPoint2d& p3);

    VoDPoint2d Evaluate(double t) const {
        return VoDPoint2d(((ax * t + bx) * t + cx) * t + P0.x, ((ay * t + by) * t + cy) * t + P0.y);
    }
    // The nearest of 51 samples at t = 0, 0.02, ... 1.
    double DistanceTo(const VoDPoint2d& p) const;
};
