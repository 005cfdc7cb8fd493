/*
 * Prepares the polynomial coefficients of a cubic from its four control points and measures
 * distances to it by sampling.
 */
#include "document/paths/VoCubicSegment.h"

#include <algorithm>
#include <cmath>

VoCubicSegment::VoCubicSegment(const VoDPoint2d& p0, const VoDPoint2d& p1, const VoDPoint2d& p2,
                               const VoDPoint2d& p3)
    : P0(p0), P1(p1), P2(p2), P3(p3) {
    cx = 3 * (p1.x - p0.x);
    bx = 3 * (p2.x - p1.x) - cx;
    // Chosen so that ax + bx + cx + p0.x gives p3.x at t = 1.
    ax = p3.x - p0.x - bx - cx;
    cy = 3 * (p1.y - p0.y);
    by = 3 * (p2.y - p1.y) - cy;
    ay = p3.y - p0.y - by - cy;
}

// Compares squares over 51 samples and takes one root at the end.
double VoCubicSegment::DistanceTo(const VoDPoint2d& p) const {
    double best = p.DistanceSquared(P0);
    // t accumulates by addition, so the last sample falls at 1 up to rounding.
    for (double t = 0; t <= 1.002; t += 0.02)
        best = std::min(best, p.DistanceSquared(Evaluate(t)));
    return std::sqrt(best);
}
