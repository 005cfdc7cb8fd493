#include "core/geometry/VoDSegment.h"

#include <cmath>

double VoDSegment::DistanceTo(const VoDPoint2d& p) const {
    double qx = p.x - start.x;
    double qy = p.y - start.y;
    double perpendicular = std::fabs(qy * ux - qx * uy);
    double along = qy * uy + qx * ux;
    if (along < 0) return std::sqrt(qx * qx + qy * qy);
    if (along <= length) return perpendicular;
    return p.Distance(end);
}

namespace {

struct SlopeLine {
    double m;
    double b;
};

SlopeLine LineOf(const VoDSegment& s) {
    double d = s.end.x - s.start.x;
    if (d == 0) d = VoSegmentGeometry::kNudge;
    double m = (s.end.y - s.start.y) / d;
    return {m, s.start.y - m * s.start.x};
}

}  // namespace

bool VoDSegment::Intersect(const VoDSegment& other, VoFPoint2d& out) const {
    SlopeLine a = LineOf(*this);
    SlopeLine b = LineOf(other);
    double x = (b.b - a.b) / (a.m - b.m);
    double y = a.m * x + a.b;
    // Negated tests, so that a non-finite crossing fails.
    if (!((x - end.x) * (start.x - x) >= 0)) return false;
    if (!((x - other.end.x) * (other.start.x - x) >= 0)) return false;
    if (!((y - end.y) * (start.y - y) >= 0)) return false;
    if (!((y - other.end.y) * (other.start.y - y) >= 0)) return false;
    out = VoFPoint2d(static_cast<float>(x), static_cast<float>(y));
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
        if (Intersect(side, out) && ++found == n) return true;
    }
    return false;
}

bool VoDSegment::XAtY(double y, double& x) const {
    bool inside = (start.y < y && y < end.y) || (end.y < y && y < start.y);
    if (!inside) return false;
    x = start.x + (end.x - start.x) * (y - start.y) / (end.y - start.y);
    return true;
}

void VoDSegment::Rescale(const VoDPoint2d& newSize, const VoDPoint2d& oldSize, uint8_t mode) {
    start.ScaleToFit(newSize, oldSize, static_cast<char>(mode));
    end.ScaleToFit(newSize, oldSize, static_cast<char>(mode));
}
