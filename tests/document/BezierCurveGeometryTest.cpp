// Curve geometry on small curves whose answers can be worked by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "document/paths/VoBezierCurve.h"

namespace {

// Checks segment evaluation, flattening, walking by arc length, nearest points and the edits that
// move, scale or smooth points, each against worked values or a second computation. ExpectNear
// compares both coordinates, and a tolerance of 0 asks for equality. Points are built as anchor,
// incoming handle, outgoing handle; AppendPoint puts both handles on the anchor. MeasureLength
// stores Length in the curve and is called before the requests by distance. PointAtDistance keeps
// a walker in the curve between calls, so the order of requests is part of what is tested.
void ExpectNear(const VoDPoint2d& p, const VoDPoint2d& expected, double tolerance, const char* what = "") {
    EXPECT_NEAR(p.x, expected.x, tolerance) << what;
    EXPECT_NEAR(p.y, expected.y, tolerance) << what;
}

// (0, 0) to (10, 0) with handles at thirds: x = 10 t, so arc length and parameter agree.
VoBezierCurve StraightCurve() {
    // The control points lie at x = 0, 10/3, 20/3 and 10. Equal spacing is what makes x linear in
    // t; other handles on the same line would keep the shape but change the speed.
    VoBezierCurve c;
    c.GetPoints().push_back(VoBezierPoint({0, 0}, {0, 0}, {10.0 / 3, 0}));
    c.GetPoints().push_back(VoBezierPoint({10, 0}, {20.0 / 3, 0}, {10, 0}));
    return c;
}

TEST(BezierGeometry, SegmentEvaluateAndDistance) {
    VoBezierCurve c;
    c.GetPoints().push_back(VoBezierPoint({0, 0}, {0, 0}, {1, 0}));
    c.GetPoints().push_back(VoBezierPoint({3, 0}, {2, 0}, {3, 0}));
    const VoCubicSegment s = c.GetSegment(0);
    ExpectNear(s.Evaluate(0.5), {1.5, 0}, 1e-12);
    // The foot of the perpendicular is (1.5, 0), the segment's middle, so the distance is the
    // plain height 2.
    EXPECT_NEAR(s.DistanceTo({1.5, 2}), 2, 1e-9);
    EXPECT_NEAR(s.DistanceTo({-4, 3}), 5, 1e-9) << "P0 is the nearest";
    // A one-point curve has one degenerate segment through its outgoing handle.
    VoBezierCurve one;
    one.GetPoints().push_back(VoBezierPoint({1, 1}, {0, 0}, {5, 1}));
    // The index lies beyond the only point and still yields the degenerate segment. P2 is the
    // anchor (1, 1), not the incoming handle (0, 0), which plays no part.
    const VoCubicSegment d = one.GetSegment(3);
    ExpectNear(d.P1, {5, 1}, 0);
    ExpectNear(d.P2, {1, 1}, 0);
    ExpectNear(d.P3, {1, 1}, 0);
}

TEST(BezierGeometry, SegmentCountsAndFlattenCounts) {
    // An open curve has one segment fewer than points, which gives -1 for an empty one, so the
    // count must stay signed. Four steps make five samples per segment, both ends included: the
    // closed pair gives 2 * 5 = 10. A single point has no segments but still yields the five
    // samples of its degenerate segment.
    struct Case {
        const char* what;
        int points;
        bool closed;
        int segments;
        size_t samples;
    } cases[] = {
        {"open pair", 2, false, 1, 5},
        {"closed pair ends on its first point", 2, true, 2, 10},
        {"single point", 1, false, 0, 5},
        {"empty", 0, false, -1, 0},
    };
    for (const Case& k : cases) {
        VoBezierCurve c;
        // The first point is (0, 0) for i = 0, which is what the check of the first sample relies
        // on.
        for (int i = 0; i < k.points; ++i)
            c.AppendPoint({double(i * 3), double(i)});
        c.Closed = k.closed;
        EXPECT_EQ(c.SegmentCount(), k.segments) << k.what;
        VoDPoint2dList out;
        c.Flatten(out, 4);
        EXPECT_EQ(out.size(), k.samples) << k.what;
        if (!out.empty()) ExpectNear(out.front(), {0, 0}, 1e-12, k.what);
    }
    // A closed curve whose last sample is not its start gets the start again.
    VoBezierCurve c = StraightCurve();
    c.Closed = true;
    VoDPoint2dList out;
    // With 0.6 steps the parameter step is about 1.67, past the end of a segment, so each gives
    // only its start: (0, 0) and (10, 0). The second is not the curve's start, hence the added
    // third sample.
    c.Flatten(out, 0.6f);
    EXPECT_EQ(out.size(), 2u + 1) << "one sample per segment, then the start";
    ExpectNear(out.back(), {0, 0}, 1e-12);
    VoDPoint2dList none;
    c.Flatten(none, 0);
    EXPECT_TRUE(none.empty()) << "no steps, no samples (and no endless loop)";
}

TEST(BezierGeometry, FlattenThroughAnchors) {
    VoBezierCurve c;
    for (VoDPoint2d p : {VoDPoint2d(0, 0), VoDPoint2d(4, 8), VoDPoint2d(8, 0)})
        c.AppendPoint(p);
    VoDPoint2dList out = {{99, 99}};
    // Each interval samples both of its ends, so an inner anchor appears twice in a row: samples 4
    // and 5 are both (4, 8). Three anchors give 2 * 5 samples when open and 3 * 5 when closed.
    c.FlattenThroughAnchors(out, 4);
    ASSERT_EQ(out.size(), 10u) << "two intervals of five samples, the old content replaced";
    ExpectNear(out[0], {0, 0}, 1e-6);
    ExpectNear(out[4], {4, 8}, 1e-6);
    ExpectNear(out[5], {4, 8}, 1e-6);
    ExpectNear(out[9], {8, 0}, 1e-6);
    // Closed: one more interval, from the last anchor to itself; the closing stretch is not drawn.
    c.Closed = true;
    c.FlattenThroughAnchors(out, 4);
    ASSERT_EQ(out.size(), 15u);
    ExpectNear(out[10], {8, 0}, 1e-6);
    ExpectNear(out[14], {8, 0}, 1e-6);
    // A stretch back to the first anchor would run down to x = 0. Staying above 7 shows that the
    // extra interval remains near the last anchor.
    for (size_t i = 10; i < 15; ++i)
        EXPECT_GT(out[i].x, 7) << i;
    VoBezierCurve empty;
    // The list still holds the 15 samples from before, so an empty result shows that it is cleared
    // even when there is nothing to draw.
    empty.FlattenThroughAnchors(out, 4);
    EXPECT_TRUE(out.empty());
}

TEST(BezierGeometry, MeasureLengthAndWalker) {
    VoBezierCurve c = StraightCurve();
    // Quarters add up to exactly 1.0 in binary, so the end is sampled and four pieces of 2.5 make
    // the full 10.
    EXPECT_NEAR(c.MeasureLength(0.25), 10, 1e-9);
    // Repeated additions of 0.01 pass 1.0 just after 0.99: the end is not sampled.
    EXPECT_NEAR(c.MeasureLength(0.01), 9.9, 1e-9);
    EXPECT_NEAR(c.Length, 9.9, 1e-9);
    // A parameter step of 0.01 advances 0.1 along this curve, so the walker needs about 25 steps
    // to reach 2.5.
    ExpectNear(c.PointAtDistance(2.5, 0.01), {2.5, 0}, 1e-9);
    EXPECT_GE(c.WalkDistance, 2.5);
    ExpectNear(c.PointAtDistance(1.0, 0.01), {1, 0}, 1e-9);
    EXPECT_LT(c.WalkDistance, 2.5) << "a smaller distance restarts the walker";
    ExpectNear(c.PointAtDistance(0, 0.01), {0, 0}, 0);
    ExpectNear(c.PointAtDistance(-3, 0.01), {0, 0}, 0);
    // The answer is the last anchor itself, although the measured length stopped at 9.9.
    ExpectNear(c.PointAtDistance(50, 0.01), {10, 0}, 1e-9, "beyond the end: the end");
}

// Requests a little ahead of each other answer exactly what a walk from the start answers, also when a
// request lies behind the walker's last sample (long segments, coarse parameter steps).
TEST(BezierGeometry, WalkerAnswersAsAWalkFromTheStart) {
    VoBezierCurve c;
    c.GetPoints().push_back(VoBezierPoint({0, 0}, {0, 0}, {300, 200}));
    c.GetPoints().push_back(VoBezierPoint({600, 0}, {500, -300}, {700, 300}));
    c.GetPoints().push_back(VoBezierPoint({900, 100}, {900, 0}, {900, 100}));
    c.MeasureLength(0.25);
    for (double step : {0.01, 0.05}) {
        // The first segment is at least 600 long, so a step of 0.05 covers 30 units on average and
        // dozens of requests 0.7 apart fall within one step, behind the last sample. The loop runs
        // past the length to cover the end, and the second step size begins at 0 again, which
        // sends the walker back.
        for (double d = 0; d < c.Length + 5; d += 0.7) {
            // Used for one request only, while c keeps its walker throughout. The coordinates are
            // compared for equality, so an answer may not depend on the requests before it.
            VoBezierCurve fresh(c);
            fresh.MeasureLength(0.25);
            const VoDPoint2d expected = fresh.PointAtDistance(d, step);
            const VoDPoint2d got = c.PointAtDistance(d, step);
            ASSERT_EQ(got.x, expected.x) << d << " at step " << step;
            ASSERT_EQ(got.y, expected.y) << d << " at step " << step;
            EXPECT_EQ(c.WalkDistance, fresh.WalkDistance) << d;
        }
    }
}

TEST(BezierGeometry, NearestPoint) {
    VoBezierCurve c = StraightCurve();
    c.MeasureLength(0.25);
    VoDPoint2d p;
    double d = 0;
    // The answer is a sample, not the true foot at x = 4.1. With samples every 0.25 along the
    // length, 4.0 is 0.1 away and 4.25 is 0.15 away, so 4.0 wins.
    c.NearestPoint(p, d, {4.1, 3}, 0.25);
    ExpectNear(p, {4, 0}, 1e-9);
    EXPECT_NEAR(d, std::hypot(0.1, 3), 1e-9);
    // Length 0: the first anchor and the far distance.
    VoBezierCurve dot;
    dot.AppendPoint({2, 3});
    dot.MeasureLength(0.25);
    // The query lies on the anchor, yet the distance comes back as 65535 and not 0, so a caller
    // cannot take it for a real distance on a curve without length.
    dot.NearestPoint(p, d, {2, 3}, 0.25);
    ExpectNear(p, {2, 3}, 0);
    EXPECT_EQ(d, 65535);
}

TEST(BezierGeometry, EmptyCurvesAnswerNothing) {
    VoBezierCurve c;
    EXPECT_EQ(c.MeasureLength(0.25), 0);
    ExpectNear(c.PointAtDistance(5, 0.01), {0, 0}, 0);
    // Preset to values the call must replace, which shows that both results are written even for
    // an empty curve.
    VoDPoint2d p{7, 7};
    double d = 0;
    c.NearestPoint(p, d, {1, 1}, 0.25);
    ExpectNear(p, {0, 0}, 0);
    EXPECT_EQ(d, 65535);
    EXPECT_EQ(c.GetBounds(), VoRect::kEmpty);
    // Asking an empty curve for a segment is allowed and gives one that evaluates to the origin.
    const VoCubicSegment s = c.GetSegment(0);
    ExpectNear(s.Evaluate(1), {0, 0}, 0);
}

TEST(BezierGeometry, MovesOfAPoint) {
    // Both handles are one unit from the anchor, so the rows can tell mirroring from collinearity.
    // With Handle1 moved to (0, -2), mirroring copies its length and puts Handle2 at (0, 2);
    // collinear only turns Handle2, which keeps its length of 1 and lands on (0, 1).
    const VoBezierPoint start({0, 0}, {-1, 0}, {1, 0});
    struct Case {
        const char* what;
        VoBezierHandleChoice choice;
        VoDPoint2d to;
        bool collinear;
        bool mirror;
        VoBezierPoint expected;
    } cases[] = {
        {"anchor carries the handles",
         VoBezierHandleChoice::Anchor,
         {5, 5},
         true,
         true,
         {{5, 5}, {4, 5}, {6, 5}}},
        {"mirror", VoBezierHandleChoice::Handle1, {0, -2}, false, true, {{0, 0}, {0, -2}, {0, 2}}},
        {"mirror wins over collinear",
         VoBezierHandleChoice::Handle1,
         {0, -2},
         true,
         true,
         {{0, 0}, {0, -2}, {0, 2}}},
        {"collinear keeps the length",
         VoBezierHandleChoice::Handle1,
         {0, -2},
         true,
         false,
         {{0, 0}, {0, -2}, {0, 1}}},
        {"free", VoBezierHandleChoice::Handle1, {0, -2}, false, false, {{0, 0}, {0, -2}, {1, 0}}},
        {"second handle mirrors the first",
         VoBezierHandleChoice::Handle2,
         {3, 0},
         false,
         true,
         {{0, 0}, {-3, 0}, {3, 0}}},
        {"handle on the anchor: no direction",
         VoBezierHandleChoice::Handle2,
         {0, 0},
         true,
         false,
         {{0, 0}, {-1, 0}, {0, 0}}},
    };
    for (const Case& k : cases) {
        // Move changes the point in place, so each row needs its own copy.
        VoBezierPoint p = start;
        p.Move(k.to, k.choice, k.collinear, k.mirror);
        EXPECT_EQ(p, k.expected) << k.what;
    }
}

TEST(BezierGeometry, RotateAndStretch) {
    VoBezierCurve c;
    c.AppendPoint({1, 0});
    // The last argument switches the stretch on. It is false here, so the vector has no effect and
    // only the quarter turn moves (1, 0) to (0, 1). The later calls go on from the result of the
    // one before.
    c.Rotate(std::numbers::pi / 2, {0, 0}, {1, 0}, false);
    ExpectNear(c.GetPoints()[0].Anchor, {0, 1}, 1e-12);
    ExpectNear(c.GetPoints()[0].Handle2, {0, 1}, 1e-12);
    c.Rotate(0, {0, 0}, {0, 3}, true);
    ExpectNear(c.GetPoints()[0].Anchor, {0, 3}, 1e-12, "stretched along the vector by its length");
    // Half a turn about (0, 1) takes (0, 3), two above the centre, to two below it. A zero vector
    // has no direction to stretch along.
    c.Rotate(std::numbers::pi, {0, 1}, {0, 0}, true);
    ExpectNear(c.GetPoints()[0].Anchor, {0, -1}, 1e-12, "a zero stretch vector is left out");
}

TEST(BezierGeometry, BoundsAndCenter) {
    VoBezierCurve dot;
    dot.AppendPoint({-0.5, 2.7});
    // Coordinates are cut toward zero, not rounded down: -0.5 becomes 0 and 2.7 becomes 2.
    EXPECT_EQ(dot.GetBounds(), VoRect(0, 2, 0, 2));
    VoBezierCurve c;
    c.GetPoints().push_back(VoBezierPoint({0, 0}, {-10, -10}, {2, 2}));
    c.GetPoints().push_back(VoBezierPoint({10, 4}, {8, 4}, {20, 20}));
    // The bounds cover every handle, including the first incoming and the last outgoing one, which
    // do not shape an open curve. They can therefore be much larger than the drawn line.
    EXPECT_EQ(c.GetBounds(), VoRect(-10, -10, 20, 20));
    // The centre comes from the anchors (0, 0) and (10, 4); the middle of the bounds would be (5,
    // 5).
    ExpectNear(c.GetCenter(), {5, 2}, 0);
}

TEST(BezierGeometry, ScaleToFitByMode) {
    struct Case {
        char mode;
        VoDPoint2d from, to;
    } cases[] = {{'E', {100, 100}, {200, 100}}, {'C', {0, 0}, {50, 0}}, {'C', {100, 100}, {150, 100}}};
    for (const Case& k : cases) {
        VoBezierCurve c;
        c.AppendPoint(k.from);
        // The new size comes first, then the old one. 'E' scales each axis by their ratio, here x
        // by 200 / 100 and y by 1. 'C' keeps the scale and shifts by half the difference, (200 -
        // 100) / 2 = 50 in x.
        c.ScaleToFit({200, 100}, {100, 100}, k.mode);
        EXPECT_EQ(c.GetPoints()[0], VoBezierPoint(k.to)) << k.mode;
    }
}

TEST(BezierGeometry, TidyHandles) {
    struct Case {
        const char* what;
        VoDPoint2d before, after;
        VoBezierPoint inner, expected;
    } cases[] = {
        {"handles on the anchor stay", {0, 0}, {10, 0}, VoBezierPoint({5, 0}), VoBezierPoint({5, 0})},
        {"kinked: anchor to the handles' middle",
         {0, 0},
         {10, 0},
         {{5, 0}, {4, 0}, {4, 2}},
         {{4, 1}, {4, 0}, {4, 2}}},
        {"outgoing handle points back", {10, 0}, {20, 0}, {{5, 0}, {4, 0}, {6, 0}}, {{5, 0}, {4, 0}, {5, 0}}},
        {"incoming handle points past the next",
         {0, 0},
         {3, 0},
         {{5, 0}, {4, 0}, {6, 0}},
         {{5, 0}, {5, 0}, {6, 0}}},
    };
    for (const Case& k : cases) {
        VoBezierCurve c;
        // The end points get handles far from their anchors, so that tidying the first one by
        // mistake would show in the check below.
        c.GetPoints().push_back(VoBezierPoint(k.before, {-9, 9}, {9, -9}));
        c.GetPoints().push_back(k.inner);
        c.GetPoints().push_back(VoBezierPoint(k.after, {9, 9}, {-9, -9}));
        // In the third row the curve comes from x = 10 back to 5 while the outgoing handle points
        // on to 6, so that handle is put on the anchor. The fourth row does the same for the
        // incoming handle.
        c.TidyHandles();
        EXPECT_EQ(c.GetPoints()[1], k.expected) << k.what;
        EXPECT_EQ(c.GetPoints()[0], VoBezierPoint(k.before, {-9, 9}, {9, -9})) << "ends untouched";
    }
}

TEST(BezierGeometry, SmoothAnchorsAndHandles) {
    VoBezierCurve c;
    for (VoDPoint2d p : {VoDPoint2d(0, 0), VoDPoint2d(5, 4), VoDPoint2d(10, 0)})
        c.AppendPoint(p);
    // The anchor moves a quarter of the way to the middle of its neighbours, (5, 0): 0.75 * 4 +
    // 0.25 * 0 = 3.
    c.SmoothAnchors(0.25f);
    const VoBezierPoint& p = c.GetPoints()[1];
    ExpectNear(p.Anchor, {5, 3}, 1e-12);
    // u = (1, 0); half the distances to the neighbours is sqrt(34) / 2; handles were on (5, 4).
    const double half = std::sqrt(34.0) / 2;
    // The handles are worked out after the anchor has moved: sqrt(34) is the distance from (5, 3)
    // to either neighbour, and the height is 0.75 * 4 + 0.25 * 3 = 3.75.
    ExpectNear(p.Handle1, {0.75 * 5 + 0.25 * (5 - half), 3.75}, 1e-5);
    ExpectNear(p.Handle2, {0.75 * 5 + 0.25 * (5 + half), 3.75}, 1e-5);
    ExpectNear(c.GetPoints()[0].Anchor, {0, 0}, 0);
    // Neighbours on one spot: the handles stay.
    VoBezierCurve loop;
    for (VoDPoint2d q : {VoDPoint2d(0, 0), VoDPoint2d(5, 4), VoDPoint2d(0, 0)})
        loop.AppendPoint(q);
    // Full strength would replace the handles completely, so finding them unchanged shows that the
    // point was skipped for lack of a direction between its neighbours.
    loop.SmoothHandles(1);
    EXPECT_EQ(loop.GetPoints()[1], VoBezierPoint(VoDPoint2d(5, 4)));
}

}  // namespace
