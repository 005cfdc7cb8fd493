// Fitting curves to free-hand strokes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "document/paths/VoBezierCurve.h"
#include "document/paths/VoStrokeTangents.h"

namespace {

// With a tolerance of 0 both coordinates must match exactly. The tests use that for anchors that
// are taken straight from the stroke.
void ExpectPointNear(const VoDPoint2d& p, const VoDPoint2d& expected, double tolerance,
                     const char* what = "") {
    EXPECT_NEAR(p.x, expected.x, tolerance) << what;
    EXPECT_NEAR(p.y, expected.y, tolerance) << what;
}

// The first point is always the origin, so Line(5, {1, 0}) runs from (0, 0) to (4, 0).
VoDPoint2dList Line(int n, VoDPoint2d step) {
    VoDPoint2dList s;
    for (int i = 0; i < n; ++i)
        s.push_back(step * i);
    return s;
}

// Two legs of 15 points one unit apart: along x to (14, 0), then along y.
VoDPoint2dList LShape() {
    VoDPoint2dList s = Line(15, {1, 0});
    // Starts at 1 because the first leg already ends on the corner. The stroke has 30 points, with
    // the corner once, at index 14.
    for (int i = 1; i <= 15; ++i)
        s.push_back({14, double(i)});
    return s;
}

TEST(BezierFitting, CollinearStrokeGivesItsEnds) {
    VoBezierCurve c;
    // The chord is 4 long and the handles lie 0.33 of it from their anchors: 0.33 * 4 = 1.32, and
    // 4 - 1.32 = 2.68 at the far end. The outer handles mirror the inner ones, at -1.32 and 5.32.
    c.FitPoints(Line(5, {1, 0}), 1, 0.4);
    ASSERT_EQ(c.PointCount(), 2);
    const VoBezierPoint& a = c.GetPoints()[0];
    const VoBezierPoint& b = c.GetPoints()[1];
    ExpectPointNear(a.Anchor, {0, 0}, 0);
    ExpectPointNear(a.Handle2, {1.32, 0}, 1e-6);
    ExpectPointNear(a.Handle1, {-1.32, 0}, 1e-6);
    ExpectPointNear(b.Anchor, {4, 0}, 0);
    ExpectPointNear(b.Handle1, {2.68, 0}, 1e-6);
    ExpectPointNear(b.Handle2, {5.32, 0}, 1e-6);
    EXPECT_EQ(a.Tag, 0u);
}

TEST(BezierFitting, OnePointGivesTwoCoincidentPoints) {
    VoBezierCurve c;
    c.FitPoints({{5, 5}}, 1, 0.4);
    ASSERT_EQ(c.PointCount(), 2);
    for (const VoBezierPoint& p : c.GetPoints())
        EXPECT_EQ(p, VoBezierPoint(VoDPoint2d(5, 5)));
}

TEST(BezierFitting, StraightStrokeOfThirtyGivesTwo) {
    VoBezierCurve c;
    c.FitPoints(Line(30, {1, 0.5}), 1, 0.4);
    EXPECT_EQ(c.PointCount(), 2);
}

TEST(BezierFitting, EmptyStrokeLeavesTheCurve) {
    VoBezierCurve c;
    c.AppendPoint({1, 2});
    // An empty stroke must neither clear the curve nor add to it.
    c.FitPoints({}, 1, 0.4);
    ASSERT_EQ(c.PointCount(), 1);
    EXPECT_EQ(c.GetPoints()[0], VoBezierPoint(VoDPoint2d(1, 2)));
}

TEST(BezierFitting, LShapeGetsItsCorner) {
    VoBezierCurve c;
    c.FitPoints(LShape(), 2, 0.4);
    const auto& points = c.GetPoints();
    // The exact comparison works because the fit splits the curve at a point of the stroke, not at
    // a computed position between points.
    auto corner = std::find_if(points.begin(), points.end(),
                               [](const VoBezierPoint& p) { return p.Anchor == VoDPoint2d(14, 0); });
    ASSERT_NE(corner, points.end());
    // The handles follow the two legs separately: in along x, out along y (k = 0.666 at a right angle).
    EXPECT_NEAR(corner->Handle1.y, 0, 1e-6);
    EXPECT_LT(corner->Handle1.x, 14);
    EXPECT_NEAR(corner->Handle2.x, 14, 1e-6);
    EXPECT_GT(corner->Handle2.y, 0);
    // Index 14 is the corner of LShape. Both tangents point forward along the stroke, so the
    // outgoing one is (0, 1).
    const VoCornerTangents t = CornerTangents(LShape(), 14, 0.4);
    EXPECT_TRUE(t.corner);
    ExpectPointNear(t.incoming, {1, 0}, 1e-6);
    ExpectPointNear(t.outgoing, {0, 1}, 1e-6);
}

TEST(BezierFitting, ContinuingACurveTiesToItsLastPoint) {
    VoBezierCurve c;
    for (VoDPoint2d p : {VoDPoint2d(-20, 0), VoDPoint2d(-10, 5), VoDPoint2d(-3, 1)})
        c.AppendPoint(p);
    // A copy, because FitPoints changes the curve's own list.
    const VoBezierPointList before = c.GetPoints();
    // A stroke starting elsewhere; its first point stands for the old last point.
    VoDPoint2dList stroke;
    for (int i = 0; i < 24; ++i)
        stroke.push_back({double(i), 6 * std::sin(i * 0.4)});
    c.FitPoints(stroke, 0.5, 0.4);
    ASSERT_GT(c.PointCount(), 4);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(c.GetPoints()[i], before[i]) << "points before the old last one stay";
    EXPECT_EQ(c.GetPoints()[2].Anchor, before[2].Anchor) << "the old last anchor stays where it was";
    ExpectPointNear(c.GetPoints().back().Anchor, stroke.back(), 0);
    // The three old points do not count towards the limit: a stroke of 24 points may add at most
    // 24 / 3 = 8.
    EXPECT_LE(c.PointCount() - 3, 24 / 3);
}

TEST(BezierFitting, AddedPointsStayWithinAThird) {
    for (int n : {2, 5, 6, 9, 30, 61}) {
        VoDPoint2dList zigzag;
        for (int i = 0; i < n; ++i)
            zigzag.push_back({double(i), (i % 2) * 5.0});
        VoBezierCurve c;
        // The zigzag and the very small second argument push the fit to split as often as it may.
        // The limit is a third of the stroke but at least 2: n = 5 allows 2 points, n = 9 allows 3
        // and n = 61 allows 20.
        c.FitPoints(zigzag, 0.01, 0.4);
        EXPECT_LE(c.PointCount(), std::max(2, n / 3)) << n;
        EXPECT_GE(c.PointCount(), 2) << n;
    }
}

TEST(BezierFitting, TangentIndexesAreClamped) {
    const VoDPoint2dList s = LShape();
    // An index below 0 counts as the first point and one past the end as the last, which is index
    // 29 here.
    ExpectPointNear(TangentAt(s, -5), TangentAt(s, 0), 0);
    ExpectPointNear(TangentAt(s, 1000), TangentAt(s, int32_t(s.size()) - 1), 0);
    ExpectPointNear(TangentAt(s, 0), {1, 0}, 1e-6);
    const VoCornerTangents far = CornerTangents(s, 1000, 0.4);
    const VoCornerTangents last = CornerTangents(s, int32_t(s.size()) - 1, 0.4);
    ExpectPointNear(far.incoming, last.incoming, 0);
    // A gentle turn: both tangents become their mean.
    const VoCornerTangents straight = CornerTangents(Line(9, {1, 1}), 4, 0.4);
    EXPECT_FALSE(straight.corner);
    ExpectPointNear(straight.incoming, straight.outgoing, 0);
    ExpectPointNear(straight.outgoing, {std::sqrt(0.5), std::sqrt(0.5)}, 1e-6);
}

}  // namespace
