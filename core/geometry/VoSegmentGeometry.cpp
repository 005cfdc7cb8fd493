/*
 * Keeps a segment's direction and length in step with its end points and measures points against
 * it. Offset shifts both ends alike, so it needs no Update.
 */
#include "core/geometry/VoSegmentGeometry.h"

#include <cmath>

VoDPoint2d& VoSegmentGeometry::GetPoint(VoDPoint2d& out, int32_t index) const {
    out = index == 0 ? start : end;
    return out;
}

// Direction turned a quarter, (x, y) to (-y, x); coinciding ends would divide by zero, which
// Update's nudge prevents.
VoDPoint2d VoSegmentGeometry::Normal() const {
    double ddx = end.x - start.x;
    double ddy = end.y - start.y;
    double len = std::sqrt(ddx * ddx + ddy * ddy);
    return {-ddy / len, ddx / len};
}

VoDPoint2d VoSegmentGeometry::Direction() const {
    double ddx = end.x - start.x;
    double ddy = end.y - start.y;
    double len = std::sqrt(ddx * ddx + ddy * ddy);
    return {ddx / len, ddy / len};
}

void VoSegmentGeometry::Update() {
    if (end.x == start.x) end.x += kNudge;
    if (end.y == start.y) end.y += kNudge;
    dx = end.x - start.x;
    dy = end.y - start.y;
    length = std::sqrt(dx * dx + dy * dy);
    invLength = 1.0 / length;
    ux = dx / length;
    uy = dy / length;
}

void VoSegmentGeometry::Offset(const VoDPoint2d& v) {
    start = start + v;
    end = end + v;
}

void VoSegmentGeometry::MoveCenterTo(const VoDPoint2d& p) {
    Offset(p - Midpoint());
}

double VoSegmentGeometry::Angle() const {
    return std::atan2(end.x - start.x, end.y - start.y);
}

void VoSegmentGeometry::ToLocalFrame(VoDPoint2d& p, bool normalise) const {
    double qx = p.x - start.x;
    double qy = p.y - start.y;
    // Projects onto the stored unit direction, so Update must have run; y is positive on the side
    // Normal points to. From (0, 0) to (6, 8), the point (6, 8) gives (10, 0), or (1, 0)
    // normalised.
    p.x = qy * uy + qx * ux;
    p.y = qy * ux - qx * uy;
    if (normalise) {
        p.x *= invLength;
        p.y *= invLength;
    }
}
