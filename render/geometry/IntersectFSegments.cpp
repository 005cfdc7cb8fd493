/*
 * Rejects segment pairs whose x or y extents are disjoint, then solves the two lines for a shared
 * y, and accepts it only if that y and the x derived from it lie within both segments' extents,
 * give or take kFloor.
 */
#include "render/geometry/IntersectFSegments.h"

#include <algorithm>

#include "core/geometry/VoNumeric.h"

namespace {

constexpr float kFloor = 1e-4f;
constexpr double kFloorD = static_cast<double>(kFloor);

// Both values on the same side outside [lo, hi].
bool BothOutside(float v0, float v1, float lo, float hi) {
    // Strict comparisons let segments that only touch at an extent's edge go on to the full test.
    return (v0 < lo && v1 < lo) || (v0 > hi && v1 > hi);
}

}  // namespace

bool IntersectFSegments(const VoFPoint2d& a0, const VoFPoint2d& a1, const VoFPoint2d& b0,
                        const VoFPoint2d& b1, VoFPoint2d& out) {
    float minAx = std::min(a0.x, a1.x), maxAx = std::max(a0.x, a1.x);
    float minAy = std::min(a0.y, a1.y), maxAy = std::max(a0.y, a1.y);
    if (BothOutside(b0.x, b1.x, minAx, maxAx)) return false;
    if (BothOutside(b0.y, b1.y, minAy, maxAy)) return false;

    float mA = (a1.x - a0.x) / AwayFromZeroF(a1.y - a0.y, kFloor);
    float mB = (b1.x - b0.x) / AwayFromZeroF(b1.y - b0.y, kFloor);
    // Equating a0.x + (y - a0.y) * mA with b's counterpart gives this y: (0,0)-(2,2) and
    // (0,2)-(2,0) have slopes 1 and -1, so y = 2 / 2 = 1.
    double y = (static_cast<double>(a0.y) * mA - static_cast<double>(b0.y) * mB -
                (static_cast<double>(a0.x) - static_cast<double>(b0.x))) /
               AwayFromZero(static_cast<double>(mA) - static_cast<double>(mB), kFloorD);
    // Negated so that a non-finite value fails.
    if (!(y >= minAy - kFloorD && y <= maxAy + kFloorD)) return false;
    float yf = static_cast<float>(y);
    float minBy = std::min(b0.y, b1.y), maxBy = std::max(b0.y, b1.y);
    if (!(yf >= minBy - kFloor && yf <= maxBy + kFloor)) return false;

    // Follows a's line alone, so x must still be tested against b's range.
    float x = (yf - a0.y) * mA + a0.x;
    float minBx = std::min(b0.x, b1.x), maxBx = std::max(b0.x, b1.x);
    if (!(x >= minAx - kFloor && x <= maxAx + kFloor)) return false;
    if (!(x >= minBx - kFloor && x <= maxBx + kFloor)) return false;
    out = VoFPoint2d(x, yf);
    return true;
}
