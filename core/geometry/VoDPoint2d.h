// Double-precision point of shapes, tools and effects; equality is tolerant (1e-7 per coordinate).
#pragma once

#include <cmath>

#include "core/VoTypes.h"
#include "core/geometry/VoNumeric.h"

class VoStream;

struct VoDPoint2d {
    double x = 0;
    double y = 0;

    constexpr VoDPoint2d() = default;
    constexpr VoDPoint2d(double xIn, double yIn) : x(xIn), y(yIn) {}

    bool operator==(const VoDPoint2d& o) const {
        return std::fabs(x - o.x) <= kPointTolerance && std::fabs(y - o.y) <= kPointTolerance;
    }
    bool operator!=(const VoDPoint2d& o) const { return !(*this == o); }
    VoDPoint2d operator+(const VoDPoint2d& o) const { return {x + o.x, y + o.y}; }
    VoDPoint2d operator-(const VoDPoint2d& o) const { return {x - o.x, y - o.y}; }
    VoDPoint2d operator*(double s) const { return {x * s, y * s}; }

    double DistanceSquared(const VoDPoint2d& o) const {
        return (x - o.x) * (x - o.x) + (y - o.y) * (y - o.y);
    }
    double Distance(const VoDPoint2d& o) const { return std::sqrt(DistanceSquared(o)); }
    double Length() const { return std::sqrt(x * x + y * y); }

    void ClampAwayFromZero() {
        x = AwayFromZero(x, kDivisorGuard);
        y = AwayFromZero(y, kDivisorGuard);
    }
    // Half away from zero, so that a later truncation rounds.
    void AddHalfAwayFromZero() {
        x += x >= 0 ? 0.5 : -0.5;
        y += y >= 0 ? 0.5 : -0.5;
    }
    // Stretches the point along v's direction by v's length; the perpendicular part stays.
    void TransformByVector(const VoDPoint2d& v);
    // In place, from source coordinates: 'C' fit and centre, 'N' fit, 'M' fill, 'E' stretch each axis.
    void ScaleToFit(const VoDPoint2d& target, const VoDPoint2d& source, char mode);
    // The one factor of 'N' (the smaller of the axes' factors) or, with fill, of 'M' (the larger), from
    // the source size to the target size; for sizes proportional but for whole-pixel rounding, one factor
    // whose inverse is the factor back.
    static double UniformFactor(const VoDPoint2d& target, const VoDPoint2d& source, bool fill);

    void WriteTo(VoStream& stream) const;
    // Reads what WriteTo wrote (the binary form; text members go through ParseToken).
    void ReadFrom(VoStream& stream);
    // x and y from the first and second sub-token of a text value token.
    void ParseToken(const VoString& token);

    static const VoDPoint2d kUnset;
};

inline const VoDPoint2d VoDPoint2d::kUnset{-99999.0, -99999.0};
