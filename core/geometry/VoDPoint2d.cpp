#include "core/geometry/VoDPoint2d.h"

#include <algorithm>

void VoDPoint2d::TransformByVector(const VoDPoint2d& v) {
    double len = v.Length();
    VoDPoint2d u(v.x / len, v.y / len);
    double a = len * (x * u.x + y * u.y);
    double c = x * -u.y + y * u.x;
    x = u.x * a - u.y * c;
    y = u.y * a + u.x * c;
}

double VoDPoint2d::UniformFactor(const VoDPoint2d& t, const VoDPoint2d& s, bool fill) {
    const double rx = t.x / AwayFromZero(s.x, kDivisorGuard);
    const double ry = t.y / AwayFromZero(s.y, kDivisorGuard);
    // Sides that part from one proportion by less than two pixels of the smaller size are one picture
    // at two scales, each side rounded to whole pixels (the proxy's working copy and its full picture).
    // The smaller factor there and back again would shrink every shape a little at each trip; the mean
    // of the two is the same factor both ways, and a size carried there and back stays as it was.
    const double shortest = std::min({std::fabs(s.x), std::fabs(s.y), std::fabs(t.x), std::fabs(t.y)});
    if (rx > 0 && ry > 0 && std::fabs(rx - ry) * shortest < 2.0 * std::max(rx, ry)) return std::sqrt(rx * ry);
    if (fill) return rx > ry ? rx : ry;
    return rx < ry ? rx : ry;
}

void VoDPoint2d::ScaleToFit(const VoDPoint2d& t, const VoDPoint2d& s, char mode) {
    switch (mode) {
        case 'C': {
            const double k = UniformFactor(t, s, false);
            x = x * k + (t.x - s.x * k) * 0.5;
            y = y * k + (t.y - s.y * k) * 0.5;
            break;
        }
        case 'N':
        case 'M': {
            const double k = UniformFactor(t, s, mode == 'M');
            x *= k;
            y *= k;
            break;
        }
        case 'E':
            x = x * t.x / AwayFromZero(s.x, kDivisorGuard);
            y = y * t.y / AwayFromZero(s.y, kDivisorGuard);
            break;
        default:
            break;
    }
}
