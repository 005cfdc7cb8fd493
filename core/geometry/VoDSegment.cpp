/*
 * Measures the distance from a point to a segment and finds crossings with segments, rectangle
 * sides and horizontal lines. DistanceTo depends on the derived ux, uy and length, so Update must
 * run after the end points change. Intersect, IntersectRect and XAtY use the end points alone and
 * need no Update after Rescale.
 */
#include "core/geometry/VoDSegment.h"

#include <cmath>

double VoDSegment::DistanceTo(const VoDPoint2d& p) const {
    double qx = p.x - start.x;
    double qy = p.y - start.y;
    // The cross product with the direction gives the distance from the endless line, the dot
    // product below the position along it. For (0, 0) to (10, 0) and p = (13, 4) these are 4 and
    // 13; 13 is past the length, so the result is the distance to end, 5.
    double perpendicular = std::fabs(qy * ux - qx * uy);
    double along = qy * uy + qx * ux;
    if (along < 0) return std::sqrt(qx * qx + qy * qy);
    if (along <= length) return perpendicular;
    return p.Distance(end);
}

bool VoDSegment::Intersect(const VoDSegment& other, VoFPoint2d& out) const {
    // Parametric: a slope and intercept lose all precision for a segment a hair off the vertical.
    const double rx = end.x - start.x, ry = end.y - start.y;
    const double qx = other.end.x - other.start.x, qy = other.end.y - other.start.y;
    const double sx = other.start.x - start.x, sy = other.start.y - start.y;
    const double denominator = rx * qy - ry * qx;
    // t is the position of the crossing on this segment and u on the other, both from 0 to 1. The
    // diagonals (0, 0)-(4, 4) and (0, 4)-(4, 0) give a denominator of -32, t = u = 0.5 and the
    // point (2, 2).
    const double t = (sx * qy - sy * qx) / denominator;
    const double u = (sx * ry - sy * rx) / denominator;
    // Negated tests, so that parallel segments and non-finite crossings fail.
    if (!(t >= 0.0 && t <= 1.0 && u >= 0.0 && u <= 1.0)) return false;
    out = VoFPoint2d(static_cast<float>(start.x + t * rx), static_cast<float>(start.y + t * ry));
    return true;
}

bool VoDSegment::IntersectRect(int32_t left, int32_t top, int32_t right, int32_t bottom, VoFPoint2d& out,
                               int32_t n) const {
    const VoDSegment sides[4] = {
        VoDSegment(VoDPoint2d(left, top), VoDPoint2d(left, bottom)),
        VoDSegment(VoDPoint2d(right, top), VoDPoint2d(right, bottom)),
        VoDSegment(VoDPoint2d(left, top), VoDPoint2d(right, top)),
        VoDSegment(VoDPoint2d(left, bottom), VoDPoint2d(right, bottom)),
    };
    int32_t found = 0;
    for (const VoDSegment& side : sides) {
        // n counts from 1. Earlier crossings are also written to out, so it may have changed even
        // when the result is false. A crossing at a corner counts once for each side that meets
        // there.
        if (Intersect(side, out) && ++found == n) return true;
    }
    return false;
}

bool VoDSegment::XAtY(double y, double& x) const {
    // The strict tests also reject a horizontal segment, which keeps the divisor below from being
    // zero.
    bool inside = (start.y < y && y < end.y) || (end.y < y && y < start.y);
    if (!inside) return false;
    x = start.x + (end.x - start.x) * (y - start.y) / (end.y - start.y);
    return true;
}

void VoDSegment::Rescale(const VoDPoint2d& newSize, const VoDPoint2d& oldSize, uint8_t mode) {
    start.ScaleToFit(newSize, oldSize, static_cast<char>(mode));
    end.ScaleToFit(newSize, oldSize, static_cast<char>(mode));
}
