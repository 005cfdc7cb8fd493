// Fitting a curve to a free-hand stroke: the stroke's ends first, then a point wherever the stroke
// strays farthest from the curve, until it lies within the tolerance or a third of the stroke is used.
#include <algorithm>
#include <vector>

#include "document/paths/VoBezierCurve.h"
#include "document/paths/VoStrokeTangents.h"

namespace {

VoDPoint2d Mirrored(const VoDPoint2d& anchor, const VoDPoint2d& p) {
    return anchor - (p - anchor);
}

double Dot(const VoDPoint2d& a, const VoDPoint2d& b) {
    return a.x * b.x + a.y * b.y;
}

// The stroke point farthest beyond the tolerance from the curve segment it falls on; points already on
// the curve start the segments.
struct Stray {
    int32_t strokeIndex = -1;
    int32_t segment = -1;
};

}  // namespace

void VoBezierCurve::FitPoints(const VoDPoint2dList& stroke, double lineTolerance, double breakingAngle) {
    const int32_t n = static_cast<int32_t>(stroke.size());
    if (n == 0) return;
    VoBezierPointList& points = Points.Get();
    const VoDPoint2d& start = stroke.front();
    const VoDPoint2d& end = stroke.back();
    const double span = start.Distance(end);
    int32_t added = 0;

    if (points.empty()) {
        const VoDPoint2d handle2 = start + TangentAt(stroke, 0) * (0.33 * span);
        points.push_back(VoBezierPoint(start, Mirrored(start, handle2), handle2));
        ++added;
    }
    const int32_t first = static_cast<int32_t>(points.size()) - 1;
    const VoDPoint2d handle1 = end - TangentAt(stroke, n - 1) * (0.33 * span);
    points.push_back(VoBezierPoint(end, handle1, Mirrored(end, handle1)));
    ++added;
    const int32_t last = static_cast<int32_t>(points.size()) - 1;

    // The curve point each stroke point has become, or -1.
    std::vector<int32_t> curveIndex(n, -1);
    curveIndex[0] = first;
    curveIndex[n - 1] = last;

    for (bool inserted = true; inserted && added < n / 3;) {
        inserted = false;
        Stray stray;
        double farthest = lineTolerance;
        VoCubicSegment segment;
        int32_t segmentIndex = -1;
        for (int32_t i = 0; i + 1 < n; ++i) {
            if (curveIndex[i] != -1) {
                segmentIndex = curveIndex[i];
                segment = GetSegment(segmentIndex);
                continue;
            }
            const double d = segment.DistanceTo(stroke[i]);
            if (d > farthest) {
                farthest = d;
                stray = {i, segmentIndex};
            }
        }
        if (stray.strokeIndex < 0) break;

        const int32_t b = stray.strokeIndex;
        const int32_t s = stray.segment;
        const VoDPoint2d& c = stroke[b];
        const VoCornerTangents tangents = CornerTangents(stroke, b, breakingAngle);
        VoBezierPoint& p = points[s];
        VoBezierPoint& q = points[s + 1];
        const double toP = c.Distance(p.Anchor);
        const double toQ = c.Distance(q.Anchor);
        const double r = toP + toQ > 0 ? toP / (toP + toQ) : 0.5;
        const double between = q.Anchor.Distance(p.Anchor);
        const double g = std::max(0.0, 1 - 5 * (1 - Dot(tangents.outgoing, tangents.incoming)));
        // From 0.444 for a smooth point to 0.666 for a sharp one.
        const double k = static_cast<float>(0.666 - 0.222 * g);
        const VoBezierPoint inner(c, c - tangents.incoming * (k * between * r),
                                  c + tangents.outgoing * (k * between * (1 - r)));
        p.Handle2 = (p.Anchor + p.Handle2) * 0.5;
        q.Handle1 = (q.Anchor + q.Handle1) * 0.5;
        points.insert(points.begin() + s + 1, inner);
        curveIndex[b] = s + 1;
        for (int32_t j = b + 1; j < n; ++j)
            if (curveIndex[j] != -1) ++curveIndex[j];
        ++added;
        inserted = true;
    }
}
