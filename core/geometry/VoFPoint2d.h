// Single-precision point of curves and brushes.
#pragma once

#include <cmath>

#include "core/geometry/VoDPoint2d.h"

class VoStream;

struct VoFPoint2d {
    float x = 0;
    float y = 0;

    constexpr VoFPoint2d() = default;
    constexpr VoFPoint2d(float xIn, float yIn) : x(xIn), y(yIn) {}
    // Narrowing keeps about seven significant digits, so double points that lie very close
    // together can become equal here.
    static VoFPoint2d ConstructFromDPoint2d(const VoDPoint2d& p) {
        return VoFPoint2d(static_cast<float>(p.x), static_cast<float>(p.y));
    }

    float Distance(const VoFPoint2d& o) const {
        float dx = x - o.x;
        float dy = y - o.y;
        return std::sqrt(dx * dx + dy * dy);
    }
    float Length() const { return std::sqrt(x * x + y * y); }
    // (y, -x) when the flag is set, else (-y, x).
    void Perpendicular(VoFPoint2d& out, bool flag) const {
        out = flag ? VoFPoint2d(y, -x) : VoFPoint2d(-y, x);
    }
    void Rotate(float angle) {
        float c = std::cos(angle);
        float s = std::sin(angle);
        // Both results are formed before x and y are overwritten, since each needs the old pair. A
        // positive angle in radians takes the x axis towards negative y: (1, 0) turned by pi/2
        // gives about (0, -1).
        float nx = x * c + y * s;
        float ny = y * c - x * s;
        x = nx;
        y = ny;
    }

    void WriteTo(VoStream& stream) const;
    void ReadFrom(VoStream& stream);
};
