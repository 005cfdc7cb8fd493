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

void VoDPoint2d::ScaleToFit(const VoDPoint2d& t, const VoDPoint2d& s, char mode) {
    double rx = t.x / AwayFromZero(s.x, kDivisorGuard);
    double ry = t.y / AwayFromZero(s.y, kDivisorGuard);
    switch (mode) {
        case 'C': {
            double k = rx < ry ? rx : ry;
            x = x * k + (t.x - s.x * k) * 0.5;
            y = y * k + (t.y - s.y * k) * 0.5;
            break;
        }
        case 'N': {
            double k = rx < ry ? rx : ry;
            x *= k;
            y *= k;
            break;
        }
        case 'M': {
            double k = rx > ry ? rx : ry;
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
