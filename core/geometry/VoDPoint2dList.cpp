/*
 * Builds and reshapes lists of points and tests them against a position. Smooth and Subdivide
 * treat the list as an open line, ContainsPoint as a closed polygon. RemoveClosePoints, Smooth and
 * ScaleToFit change the list itself, while Subdivide fills another one.
 */
#include "core/geometry/VoDPoint2dList.h"

#include <cmath>

#include "core/geometry/VoFPoint2d.h"

VoDPoint2dList VoDPoint2dList::ConstructFromPoints(const std::vector<VoPoint>& points) {
    VoDPoint2dList list;
    list.reserve(points.size());
    for (const VoPoint& p : points) list.emplace_back(p.x, p.y);
    return list;
}

void VoDPoint2dList::RemoveClosePoints(double minimumDistance) {
    if (size() < 2) return;
    VoDPoint2dList kept;
    kept.push_back(front());
    for (size_t i = 1; i < size(); ++i) {
        const VoDPoint2d& p = (*this)[i];
        // Measured in single precision from the last kept point, not from the previous one, so
        // small steps add up. With a minimum of 2, x values 0, 1, 2, 3 leave 0, 2, 3; the 3 stays
        // as the last point.
        float d = VoFPoint2d::ConstructFromDPoint2d(p).Distance(VoFPoint2d::ConstructFromDPoint2d(kept.back()));
        if (d < minimumDistance && i + 1 != size()) continue;
        kept.push_back(p);
    }
    swap(kept);
}

void VoDPoint2dList::Smooth(double f) {
    if (size() < 3) return;
    for (size_t i = 1; i + 1 < size(); ++i) {
        VoDPoint2d& p = (*this)[i];
        const VoDPoint2d& a = (*this)[i - 1];
        const VoDPoint2d& b = (*this)[i + 1];
        // a is already smoothed when p is computed. With f = 0.5, x values 0, 4, 0, 0 become 0, 2,
        // 0.5, 0; the third uses the new 2, not the old 4.
        p.x = (1 - f) * p.x + f * (a.x + b.x) / 2;
        p.y = (1 - f) * p.y + f * (a.y + b.y) / 2;
    }
}

void VoDPoint2dList::Subdivide(VoDPoint2dList& out, int32_t n) const {
    if (n <= 1) {
        out = *this;
        return;
    }
    // For n > 1, out must be a different list, since clearing it would empty the source.
    out.clear();
    for (size_t i = 1; i < size(); ++i) {
        VoFPoint2d a = VoFPoint2d::ConstructFromDPoint2d((*this)[i - 1]);
        VoFPoint2d b = VoFPoint2d::ConstructFromDPoint2d((*this)[i]);
        // Starting at 1 leaves each segment's start to the segment before it, so joints are not
        // doubled: 3 points with n = 4 give 8.
        for (int32_t k = 1; k <= n; ++k) {
            double t = static_cast<double>(k) / n;
            out.emplace_back(a.x + (double(b.x) - a.x) * t, a.y + (double(b.y) - a.y) * t);
        }
    }
}

void VoDPoint2dList::ScaleToFit(const VoDPoint2d& target, const VoDPoint2d& source, char mode) {
    for (VoDPoint2d& p : *this) p.ScaleToFit(target, source, mode);
}

VoRect VoDPoint2dList::GetBounds() const {
    VoRect r = VoRect::kEmpty;
    for (const VoDPoint2d& p : *this)
        r.ExtendToPoint(VoPoint(static_cast<int32_t>(p.x), static_cast<int32_t>(p.y)));
    return r;
}

bool VoDPoint2dList::ContainsPoint(const VoDPoint2d& p) const {
    size_t n = size();
    if (n == 0) return false;
    int count = 0;
    for (size_t i = 1; i <= n; ++i) {
        const VoDPoint2d& a = (*this)[i - 1];
        const VoDPoint2d& b = (*this)[i % n];
        // One end counts as on the line at p.y and the other must lie below it, so a vertex at
        // exactly that height is not counted twice where the outline passes through, and
        // horizontal edges never count.
        if ((a.y >= p.y && b.y < p.y) || (a.y < p.y && b.y >= p.y)) {
            double x = a.x + (b.x - a.x) * (p.y - a.y) / AwayFromZero(b.y - a.y, kDivisorGuard);
            // Only crossings left of p count. In a square from (0, 0) to (4, 4), the point (1, 2)
            // has one, at x = 0, and is inside.
            if (x < p.x) ++count;
        }
    }
    return (count & 1) != 0;
}
