// The Bezier tool's searches: the hit test that turns a pointer position into a gesture (and, for a
// press, selects what it hit), the coarser part search of releases, and their distances. Every distance
// is document units divided by the zoom length, so the tolerances stay put on the screen.
#include <algorithm>
#include <cmath>

#include "core/actions/VoActionHandler.h"
#include "tools/bezier/VoBezierTool.h"

namespace {

// The distance from p to the box of the segment's four control points. Every sample of the cubic lies
// inside their hull, so none can be nearer than this.
double DistanceToHullBox(const VoCubicSegment& s, const VoDPoint2d& p) {
    const double left = std::min({s.P0.x, s.P1.x, s.P2.x, s.P3.x});
    const double right = std::max({s.P0.x, s.P1.x, s.P2.x, s.P3.x});
    const double top = std::min({s.P0.y, s.P1.y, s.P2.y, s.P3.y});
    const double bottom = std::max({s.P0.y, s.P1.y, s.P2.y, s.P3.y});
    const double dx = p.x < left ? left - p.x : (p.x > right ? p.x - right : 0.0);
    const double dy = p.y < top ? top - p.y : (p.y > bottom ? p.y - bottom : 0.0);
    return std::sqrt(dx * dx + dy * dy);
}

// The same for a curve's integer bounds, which are truncated and so may lie up to a unit inside.
double DistanceToBounds(const VoRect& r, const VoDPoint2d& p) {
    if (r.IsEmpty()) return 0.0;
    const double left = r.left - 1.0, right = r.right + 1.0, top = r.top - 1.0, bottom = r.bottom + 1.0;
    const double dx = p.x < left ? left - p.x : (p.x > right ? p.x - right : 0.0);
    const double dy = p.y < top ? top - p.y : (p.y > bottom ? p.y - bottom : 0.0);
    return std::sqrt(dx * dx + dy * dy);
}

// Rounding of the box distance against the sampled one.
constexpr double kSkipMargin = 1e-6;

bool BeginsSegment(const VoBezierCurve& c, int32_t i) {
    const int32_t n = c.PointCount();
    return c.Closed ? i < n : i < n - 1;
}

using Hit = VoBezierTool::Hit;

// The anchor, handle (with handles) or segment sample (with segments) of the curves nearest p, within the
// mode's limits; t is the sample's place on its segment. Part 0 is an anchor, 1 and 2 its handles, 3 a
// segment within the limit and 4 one nearer than anything else but beyond it.
Hit NearestPart(const VoBezierCurveList& list, const VoDPoint2d& p, double z, char mode, bool handles,
                bool segments, double& t) {
    Hit hit;
    double best = static_cast<float>(10.0f / static_cast<float>(z)) * 2.0f;
    const double limit = best * 0.5;
    const double step = 0.02 / z;
    const double bias = 5.0 / z;
    for (int32_t c = 0; c < static_cast<int32_t>(list.size()); ++c) {
        const VoBezierCurve& curve = list[c];
        const VoBezierPointList& points = curve.GetPoints();
        for (int32_t i = 0; i < static_cast<int32_t>(points.size()); ++i) {
            const VoBezierPoint& pt = points[i];
            const double d = p.Distance(pt.Anchor);
            if (d < best && d < limit) {
                best = d;
                hit = {c, i, 0};
            }
            if (handles) {
                const double d1 = static_cast<float>(p.Distance(pt.Handle1));
                if (d1 <= best + 0.001 && d1 < limit + 0.001) {
                    best = d1;
                    hit = {c, i, 1};
                }
                const double d2 = static_cast<float>(p.Distance(pt.Handle2));
                if (d2 <= best + 0.002 && d2 < limit + 0.002) {
                    best = d2;
                    hit = {c, i, 2};
                }
            }
            if (mode != 'P' && d <= best && d < limit) {
                best = d;
                hit = {c, i, 0};
            }
            if (!segments || !BeginsSegment(curve, i)) continue;
            const VoCubicSegment s = curve.GetSegment(i);
            // A sample is recorded only below the best so far: one outside the hull box by at least
            // that, less the bias, never is, so skipping the segment changes no result.
            if (DistanceToHullBox(s, p) + bias > best + kSkipMargin) continue;
            for (double u = 0.0; u <= 1.0; u += step) {
                const double dd = p.Distance(s.Evaluate(u)) + bias;
                if (dd < best && dd < limit) {
                    best = dd;
                    hit = {c, i, 3};
                    t = u;
                } else if (dd < best) {
                    best = dd;
                    hit = {c, i, 4};
                    t = u;
                }
            }
        }
    }
    return hit;
}

// The curve whose line passes nearest p, within the move ('M') or select ('S') mode's reach: hit names it
// (no point), and gesture is 'S' within the tolerance, else 'T'. False when none is near enough.
bool NearestCurve(VoBezierCurveList& list, const VoDPoint2d& p, double z, char mode, Hit& hit,
                  char& gesture) {
    bool found = false;
    const double tolerance = 15.0 / z;
    double best2 = tolerance * (mode == 'M' ? 3.0 : 5.0);
    const double lengthStep = 0.25 / z;
    for (int32_t c = 0; c < static_cast<int32_t>(list.size()); ++c) {
        VoBezierCurve& curve = list[c];
        // A curve without points has no line to be near. The nearest point lies within the curve's
        // bounds, so a curve whose bounds lie beyond best2 cannot win.
        if (curve.PointCount() == 0 || DistanceToBounds(curve.GetBounds(), p) > best2 + kSkipMargin) continue;
        curve.MeasureLength(lengthStep);
        VoDPoint2d nearest;
        double dd = 0.0;
        curve.NearestPoint(nearest, dd, p, lengthStep);
        dd = p.Distance(nearest);
        if (dd < best2) {
            gesture = dd < tolerance ? 'S' : 'T';
            best2 = dd;
            hit = {c, -1, 0};
            found = true;
        }
    }
    return found;
}

// The gesture a pointer over the hit part starts in the mode (gesture holds the whole curve's when
// wholeCurve).
char GestureOf(char mode, const Hit& hit, bool wholeCurve, bool control, bool alt, char gesture) {
    const bool any = hit.curve >= 0;
    const int32_t part = hit.part;
    switch (mode) {
        case 'C':
            return !any ? 'C' : (part <= 2 ? 'M' : (part == 3 ? 'S' : 'T'));
        case 'F':
            return !any ? 'F' : (part <= 2 ? (control ? 'S' : 'M') : (part == 3 ? 'S' : 'T'));
        case 'R':
            return 'R';
        case 'S':
            return wholeCurve ? gesture : any ? 'S' : 'O';
        case 'E':
            return any ? 'E' : 'C';
        case 'P':
            return any ? 'P' : 'C';
        case 'A':
            return !any ? 'C' : (part == 0 ? 'D' : (part <= 2 ? 'M' : (part == 3 ? 'A' : 'M')));
        case 'D':
            return any ? 'D' : 'C';
        case 'M':
            return wholeCurve ? gesture : !any ? 'N' : (alt ? 'E' : 'M');
        default:
            return any ? 'M' : 'C';
    }
}

}  // namespace

char VoBezierTool::HitTest(const VoDPoint2d& p, bool select, double z) {
    if (!curves_) return 'C';
    RefreshModifiers();
    const char mode = static_cast<char>(mode_.Get());
    double t = 0.0;
    const bool handles = mode == 'M' || mode == 'C' || mode == 'F' || control_;
    const bool segments = mode == 'C' || mode == 'A' || mode == 'F' || mode == 'S' || mode == 'E';
    VoBezierCurveList& list = *curves_;
    Hit hit = NearestPart(list, p, z, mode, handles, segments, t);
    char gesture = 'C';
    bool wholeCurve = false;
    if (hit.curve < 0 && !alt_ && (mode == 'M' || mode == 'S'))
        wholeCurve = NearestCurve(list, p, z, mode, hit, gesture);
    gesture = GestureOf(mode, hit, wholeCurve, control_, alt_, gesture);
    const bool any = hit.curve >= 0;

    if (mode == 'C' && !any) return gesture;
    if (select) {
        list.SelectCurve(hit.curve);
        if (!list.empty() && mode != 'S') {
            VoBezierCurve* selected = list.GetSelectedCurve();
            selected->SetActivePoint(hit.point);
            selected->Handle = static_cast<VoBezierHandleChoice>(hit.part);
            segmentT_ = t;
        }
        if (any) SendInt(VoFilePair(selectBezierAction_.Get(), selectBezierId_.Get()), hit.curve);
    }
    return gesture;
}

VoBezierTool::Hit VoBezierTool::FindPartAt(const VoDPoint2d& p, double z) const {
    Hit result;
    if (!curves_) return result;
    const char mode = static_cast<char>(mode_.Get());
    double best = static_cast<float>(10.0f / static_cast<float>(z)) * 2.0f;
    const bool handles = mode == 'M' || mode == 'C' || control_;
    const bool segments = mode == 'C' || mode == 'A' || mode == 'S' || mode == 'E';
    const double step = 0.05 / z;
    const double bias = 5.0 / z;
    const VoBezierCurveList& list = *curves_;
    for (int32_t c = 0; c < static_cast<int32_t>(list.size()); ++c) {
        const VoBezierCurve& curve = list[c];
        const VoBezierPointList& points = curve.GetPoints();
        for (int32_t i = 0; i < static_cast<int32_t>(points.size()); ++i) {
            const VoBezierPoint& pt = points[i];
            const double d = p.Distance(pt.Anchor);
            if (d < best) {
                best = d;
                result = {c, i, 0};
            }
            if (handles) {
                const double d1 = p.Distance(pt.Handle1);
                if (d1 <= 0.001 / z + best) {
                    best = d1;
                    result = {c, i, 1};
                }
                const double d2 = p.Distance(pt.Handle2);
                if (d2 <= 0.002 / z + best) {
                    best = d2;
                    result = {c, i, 2};
                }
            }
            if (!segments || !BeginsSegment(curve, i)) continue;
            const VoCubicSegment s = curve.GetSegment(i);
            if (DistanceToHullBox(s, p) + bias > best + kSkipMargin) continue;
            for (double u = 0.0; u <= 1.0; u += step) {
                const double dd = p.Distance(s.Evaluate(u)) + bias;
                if (dd < best) {
                    best = dd;
                    result = {c, i, 3};
                }
            }
        }
    }
    return result;
}
