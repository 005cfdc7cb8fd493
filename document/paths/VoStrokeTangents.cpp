/*
 * Estimates the direction of a stroke at a point by summing the offsets to its neighbours, nearer
 * ones weighing more, and scaling the sum to length one. Offsets to earlier points are subtracted,
 * so both sides point in the drawing direction. One function merges the two sides; the other keeps
 * them apart to detect corners.
 */
#include "document/paths/VoStrokeTangents.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// The sums start off zero so that a stroke standing still still has a direction.
constexpr VoDPoint2d kSeed{1e-7, 1e-7};

// A zero vector comes back unchanged, which avoids dividing by zero.
VoDPoint2d Normalised(const VoDPoint2d& v) {
    const double length = v.Length();
    return length > 0 ? v * (1 / length) : v;
}

// An empty stroke gives 0, which is no valid index there, so both callers test for empty first.
int32_t Clamped(const VoDPoint2dList& stroke, int32_t index) {
    return std::clamp(index, 0, std::max(static_cast<int32_t>(stroke.size()) - 1, 0));
}

}  // namespace

VoDPoint2d TangentAt(const VoDPoint2dList& stroke, int32_t index) {
    if (stroke.empty()) return Normalised(kSeed);
    const int32_t n = static_cast<int32_t>(stroke.size());
    const int32_t i = Clamped(stroke, index);
    VoDPoint2d sum = kSeed;
    // Weights 3, 2 and 1 for the first, second and third neighbour; neighbours past either end are
    // skipped.
    for (int32_t k = 1; k <= 3; ++k)
        if (i + k < n) sum = sum + (stroke[i + k] - stroke[i]) * (4 - k);
    for (int32_t k = 1; k <= 3; ++k)
        if (i - k >= 0) sum = sum - (stroke[i - k] - stroke[i]) * (4 - k);
    return Normalised(sum);
}

VoCornerTangents CornerTangents(const VoDPoint2dList& stroke, int32_t index, double breakingAngle) {
    VoCornerTangents result;
    VoDPoint2d out = kSeed;
    VoDPoint2d in = kSeed;
    if (!stroke.empty()) {
        const int32_t n = static_cast<int32_t>(stroke.size());
        const int32_t i = Clamped(stroke, index);
        for (int32_t k = 1; k <= 4; ++k) {
            if (i + k < n) out = out + (stroke[i + k] - stroke[i]) * (5 - k);
            if (i - k >= 0) in = in - (stroke[i - k] - stroke[i]) * (5 - k);
        }
    }
    double outAngle = std::atan2(out.y, out.x);
    double inAngle = std::atan2(in.y, in.x);
    result.outgoing = Normalised(out);
    result.incoming = Normalised(in);
    // Angles from atan2 jump at pi, so the smaller one gains a full turn when they lie more than
    // pi apart: 3.0 and -3.0 become 3.0 and 3.283, a turn of 0.283 and not 6.
    if (inAngle - outAngle > std::numbers::pi)
        outAngle += 2 * std::numbers::pi;
    else if (outAngle - inAngle > std::numbers::pi)
        inAngle += 2 * std::numbers::pi;
    const float turn = std::fabs(static_cast<float>(inAngle - outAngle));
    if (turn >= breakingAngle) {
        result.corner = true;
        return result;
    }
    const VoDPoint2d mean = Normalised((result.outgoing + result.incoming) * 0.5);
    result.outgoing = mean;
    result.incoming = mean;
    return result;
}
