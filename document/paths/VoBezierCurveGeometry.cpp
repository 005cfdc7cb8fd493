// Curve geometry: segments, sampling, arc length and the walker, transforms, bounds and smoothing.
#include <algorithm>
#include <cmath>

#include "core/geometry/VoFPoint2d.h"
#include "document/paths/VoBezierCurve.h"
#include "image/numeric/VoCurveFunctions.h"

namespace {

// Sample counts are whole numbers of steps; anything else would never end or never start.
bool UsableSteps(double steps) {
    // A NaN fails the comparison, so zero, negative, NaN and infinite steps are all refused.
    return steps > 0 && std::isfinite(steps);
}

constexpr double kFarAway = 65535;

}  // namespace

int32_t VoBezierCurve::SegmentCount() const {
    return Closed ? PointCount() : PointCount() - 1;
}

VoCubicSegment VoBezierCurve::GetSegment(int32_t index) const {
    const VoBezierPointList& p = Points.Get();
    const int32_t n = PointCount();
    if (n == 0) return VoCubicSegment();
    if (n == 1) return VoCubicSegment(p[0].Anchor, p[0].Handle2, p[0].Anchor, p[0].Anchor);
    // An open curve stops at n - 2, so only a closed one reaches the wrap below. With 4 points,
    // index 3 joins point 3 to point 0 when closed and is clamped to 2 when open.
    const int32_t i = std::clamp(index, 0, std::max(SegmentCount(), 1) - 1);
    const int32_t next = i + 1 < n ? i + 1 : 0;
    return VoCubicSegment(p[i].Anchor, p[i].Handle2, p[next].Handle1, p[next].Anchor);
}

void VoBezierCurve::Flatten(VoDPoint2dList& out, float steps) const {
    if (PointCount() == 0 || !UsableSteps(steps)) return;
    const double dt = 1.0 / steps;
    // The margin still admits an end sample whose t has drifted above 1 by repeated addition. With
    // 4 steps dt is 0.25 and tMax 1.025, so t runs 0, 0.25, 0.5, 0.75, 1 and stops before 1.25.
    const double tMax = 1 + 0.1 * dt;
    const int32_t segments = std::max(SegmentCount(), 1);
    for (int32_t i = 0; i < segments; ++i) {
        const VoCubicSegment segment = GetSegment(i);
        for (double t = 0; t <= tMax; t += dt)
            out.push_back(segment.Evaluate(t));
    }
    if (Closed && !out.empty() && out.back() != out.front()) out.push_back(out.front());
}

void VoBezierCurve::FlattenThroughAnchors(VoDPoint2dList& out, float steps) const {
    out.clear();
    const int32_t n = PointCount();
    if (n == 0 || !UsableSteps(steps)) return;
    // The anchors of the curve with one more point: the start of its last segment, which completes
    // that segment.
    std::vector<VoFPoint2d> a;
    a.reserve(n + 1);
    for (const VoBezierPoint& p : Points.Get())
        a.push_back(VoFPoint2d::ConstructFromDPoint2d(p.Anchor));
    a.push_back(VoFPoint2d::ConstructFromDPoint2d(GetSegment(SegmentCount() - 1).P0));
    const int32_t m = Closed ? n + 1 : n;
    const double dt = 1.0 / steps;
    const int32_t intervals = std::max(m - 1, 1);
    VoFPoint2d sample;
    for (int32_t i = 0; i < intervals; ++i) {
        // The blend needs a neighbour on both sides of the interval, so an end repeats its anchor.
        // An open curve of 4 points uses anchors 0 0 1 2, then 0 1 2 3, then 1 2 3 3.
        const VoFPoint2d& q0 = a[std::max(i - 1, 0)];
        const VoFPoint2d& q1 = a[i];
        const VoFPoint2d& q2 = a[i + 1];
        const VoFPoint2d& q3 = i < m - 2 ? a[i + 2] : a[i + 1];
        for (float t = 0; t < 1 + dt; t = static_cast<float>(t + dt)) {
            BlendFourPoints(q0, q1, q2, q3, sample, t);
            out.push_back(VoDPoint2d(sample.x, sample.y));
        }
    }
}

void VoBezierCurve::RestartWalker() {
    WalkSegment = 0;
    WalkT = 0;
    WalkDistance = 0;
    WalkPoint = GetSegment(0).Evaluate(0);
    // Walked distances are never negative, so -1 keeps the shortcut in PointAtDistance from
    // matching until a step has been taken.
    walkKeptDistance_ = -1;
    walkStep_ = 0;
}

double VoBezierCurve::MeasureLength(double step) {
    RestartWalker();
    double total = 0;
    if (UsableSteps(step)) {
        const int32_t segments = SegmentCount();
        for (int32_t i = 0; i < segments; ++i) {
            const VoCubicSegment segment = GetSegment(i);
            for (double t = 0; t <= 1.0; t += step) {
                // WalkPoint carries over from one segment to the next, so the chord up to a joint
                // is counted too: with a step of 0.3 it runs from t = 0.9 to t = 0 of the next
                // segment.
                const VoDPoint2d previous = WalkPoint;
                WalkPoint = segment.Evaluate(t);
                total += previous.Distance(WalkPoint);
            }
        }
    }
    // The sum borrowed WalkPoint as its previous sample; without this restart the next walk would
    // begin there with a distance of 0.
    RestartWalker();
    Length = total;
    return total;
}

// Walks in chords from the sample the last call stopped at, so rising distances cost one pass over
// the curve in total. Edits of the points do not reset the walker; MeasureLength does, and belongs
// after them.
VoDPoint2d VoBezierCurve::PointAtDistance(double distance, double step) {
    if (PointCount() == 0) return VoDPoint2d();
    // A restarted walk would stop at the current sample again and interpolate from the one before it.
    if (walkStep_ == step && walkKeptDistance_ == WalkDistance && walkPreviousDistance_ < distance &&
        distance < WalkDistance) {
        // At t = 0 the current sample is a joint, which the walk below answers as it is instead of
        // interpolating.
        if (WalkT <= 0) return WalkPoint;
        const double f = (distance - walkPreviousDistance_) / (WalkDistance - walkPreviousDistance_);
        return walkPrevious_ + (WalkPoint - walkPrevious_) * f;
    }
    if (distance < WalkDistance || WalkSegment < 0) RestartWalker();
    VoDPoint2d result = WalkPoint;
    if (distance > WalkDistance && UsableSteps(step)) {
        // Once two steps have been mixed the value is -1, which equals no usable step, so the
        // shortcut stays off until the next restart.
        walkStep_ = walkStep_ == 0 || walkStep_ == step ? step : -1;
        VoCubicSegment segment = GetSegment(WalkSegment);
        const int32_t lastSegment = SegmentCount() - 1;
        bool arrived = false;
        while (WalkDistance < distance && !arrived) {
            WalkT += step;
            // What is left of the step past 1 is dropped so that the joint itself is sampled. On
            // the last segment the walk ends at t = 1, and a distance it could not reach answers
            // the end point.
            if (WalkT > 1.0) {
                if (WalkSegment < lastSegment) {
                    ++WalkSegment;
                    WalkT = 0;
                    segment = GetSegment(WalkSegment);
                } else {
                    WalkT = 1.0;
                    arrived = true;
                }
            }
            const double previousDistance = WalkDistance;
            const VoDPoint2d previousPoint = WalkPoint;
            WalkPoint = segment.Evaluate(WalkT);
            WalkDistance += WalkPoint.Distance(previousPoint);
            walkPrevious_ = previousPoint;
            walkPreviousDistance_ = previousDistance;
            walkKeptDistance_ = WalkDistance;
            if (WalkDistance <= distance || WalkT <= 0) {
                result = WalkPoint;
            } else {
                // The loop ran because previousDistance was below the distance, so the divisor is
                // positive. With samples at 10 and 14, a distance of 11 gives f = 0.25.
                const double f = (distance - previousDistance) / (WalkDistance - previousDistance);
                result = previousPoint + (WalkPoint - previousPoint) * f;
            }
        }
    }
    if (distance < 0) result = Points.Get()[0].Anchor;
    return result;
}

void VoBezierCurve::NearestPoint(VoDPoint2d& out, double& distance, const VoDPoint2d& target, double step) {
    distance = kFarAway;
    out = VoDPoint2d();
    if (PointCount() == 0) return;
    out = PointAtDistance(0, 0.01);
    if (!UsableSteps(step)) return;
    for (double walked = 0; walked < Length;) {
        // The distances only grow, so the walker moves on from call to call instead of restarting.
        // With Length 10 and step 3 the samples are taken at 6 and 12.
        walked += 2 * step;
        const VoDPoint2d p = PointAtDistance(walked, 0.01);
        const double d = p.Distance(target);
        if (d < distance) {
            out = p;
            distance = d;
        }
    }
}

void VoBezierCurve::Rotate(double angle, const VoDPoint2d& centre, const VoDPoint2d& stretch,
                           bool doStretch) {
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    // A zero stretch vector has no direction: the stretch is left out rather than spoil the curve.
    const bool stretching = doStretch && stretch.Length() > 0;
    auto turn = [&](VoDPoint2d& p) {
        // The angle is in radians. A quarter turn takes the offset (1, 0) to (0, 1); the stretch
        // acts on this turned offset, before the centre is added back.
        const VoDPoint2d d = p - centre;
        VoDPoint2d r(d.x * c - d.y * s, d.x * s + d.y * c);
        if (stretching) r.TransformByVector(stretch);
        p = r + centre;
    };
    for (VoBezierPoint& p : Points.Get()) {
        turn(p.Anchor);
        turn(p.Handle1);
        turn(p.Handle2);
    }
}

namespace {
void Extend(VoRect& r, const VoDPoint2d& p) {
    // The casts cut toward zero: 3.9 becomes 3 and -3.9 becomes -3.
    r.ExtendToPoint(VoPoint(static_cast<int32_t>(p.x), static_cast<int32_t>(p.y)));
}
}  // namespace

VoRect VoBezierCurve::GetBounds() const {
    VoRect r = VoRect::kEmpty;
    // A cubic stays within the hull of its anchors and handles, so the box needs no sampling,
    // though it may be larger than the drawn curve.
    for (const VoBezierPoint& p : Points.Get()) {
        Extend(r, p.Anchor);
        Extend(r, p.Handle1);
        Extend(r, p.Handle2);
    }
    return r;
}

VoDPoint2d VoBezierCurve::GetCenter() const {
    VoRect r = VoRect::kEmpty;
    const VoBezierPointList& points = Points.Get();
    for (size_t i = 0; i < points.size(); ++i) {
        Extend(r, points[i].Anchor);
        // On an open curve no segment uses the first Handle1 or the last Handle2, so they would
        // shift the centre without shaping the curve.
        if (i != 0) Extend(r, points[i].Handle1);
        if (i + 1 != points.size()) Extend(r, points[i].Handle2);
    }
    return VoDPoint2d((r.left + r.right) * 0.5, (r.top + r.bottom) * 0.5);
}

void VoBezierCurve::ScaleToFit(const VoDPoint2d& newSize, const VoDPoint2d& oldSize, char mode) {
    for (VoBezierPoint& p : Points.Get())
        p.ScaleToFit(newSize, oldSize, mode);
    // Assigned copies of a curve share these two objects, so scaling one copy changes them for the
    // other as well, while the points are its own.
    if (const VoSmartPtr<VoAuxiliaryData>& aux = AuxData.Get()) aux->Rescale(newSize, oldSize, mode);
    if (const VoSmartPtr<VoBezierCurve>& sub = SubCurve.Get()) sub->ScaleToFit(newSize, oldSize, mode);
}

namespace {
double DotOf(const VoDPoint2d& a, const VoDPoint2d& b) {
    return a.x * b.x + a.y * b.y;
}
}  // namespace

void VoBezierCurve::TidyHandles() {
    VoBezierPointList& p = Points.Get();
    for (size_t i = 1; i + 1 < p.size(); ++i) {
        VoBezierPoint& q = p[i];
        // The product is small or negative when the handles bend by a right angle or more, or one
        // lies close to the anchor. The anchor then moves between them: with the anchor at (0, 0)
        // and handles (-2, 0) and (0, 2) the product is 0 and the anchor goes to (-1, 1).
        if (DotOf(q.Handle2 - q.Anchor, q.Anchor - q.Handle1) < 0.1)
            q.Anchor = (q.Handle1 + q.Handle2) * 0.5;
        else if (DotOf(q.Handle2 - q.Anchor, q.Anchor - p[i - 1].Anchor) < 0)
            q.Handle2 = q.Anchor;
        else if (DotOf(q.Handle1 - q.Anchor, q.Anchor - p[i + 1].Anchor) < 0)
            q.Handle1 = q.Anchor;
    }
}

void VoBezierCurve::SmoothAnchors(float amount) {
    VoBezierPointList& p = Points.Get();
    const double s = amount;
    // Works in place, so the anchor before has already moved. For heights 0, 4, 4, 0 and an amount
    // of 0.5 the second becomes 3, and the third 2.75 because it sees that 3.
    for (size_t i = 1; i + 1 < p.size(); ++i)
        p[i].Anchor = p[i].Anchor * (1 - s) + (p[i - 1].Anchor + p[i + 1].Anchor) * (0.5 * s);
    // Must follow the loop: the handle directions and lengths are taken from the moved anchors.
    SmoothHandles(amount);
}

void VoBezierCurve::SmoothHandles(float s) {
    VoBezierPointList& p = Points.Get();
    for (size_t i = 1; i + 1 < p.size(); ++i) {
        const VoFPoint2d before = VoFPoint2d::ConstructFromDPoint2d(p[i - 1].Anchor);
        const VoFPoint2d at = VoFPoint2d::ConstructFromDPoint2d(p[i].Anchor);
        const VoFPoint2d after = VoFPoint2d::ConstructFromDPoint2d(p[i + 1].Anchor);
        const float ux = after.x - before.x;
        const float uy = after.y - before.y;
        const float span = std::sqrt(ux * ux + uy * uy);
        // Neighbours on one spot give no direction: the handles stay.
        if (!(span > 0)) continue;
        const float dx = ux / span;
        const float dy = uy / span;
        // Each handle aims at half the distance to the neighbour on its side. For anchors at x =
        // 0, 4 and 10 on a line, the full amount puts the handles at 2 and 7.
        const float lp = before.Distance(at) * 0.5f;
        const float ln = at.Distance(after) * 0.5f;
        const float h1x = static_cast<float>(p[i].Handle1.x);
        const float h1y = static_cast<float>(p[i].Handle1.y);
        const float h2x = static_cast<float>(p[i].Handle2.x);
        const float h2y = static_cast<float>(p[i].Handle2.y);
        p[i].Handle1 = VoDPoint2d((1 - s) * h1x + s * (at.x - dx * lp), (1 - s) * h1y + s * (at.y - dy * lp));
        p[i].Handle2 = VoDPoint2d((1 - s) * h2x + s * (at.x + dx * ln), (1 - s) * h2y + s * (at.y + dy * ln));
    }
}
