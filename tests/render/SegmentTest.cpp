/*
 * Pins the geometry of a segment, of its variant with a width and an anchor, and of the free
 * intersection function on float points. A segment carries derived fields (deltas, length, unit
 * vector, inverse length) beside its end points. Constructing, SetEnd and Update compute them, and
 * writing the points directly or rescaling leaves them stale. Update also moves an end coordinate
 * that equals its start coordinate, so a length is not zero, and many tolerances below allow for
 * that shift.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/geometry/VoDSegment.h"
#include "render/geometry/IntersectFSegments.h"
#include "render/geometry/VoTDistanceSegment.h"

namespace {
// The double value of the float 0.01f. The exact comparisons below need this value and would fail
// with the double 0.01.
const double kNudge = 0.009999999776482582;
}

TEST(VoDSegment, UpdateNudgesEqualCoordinatesIndependently) {
    // Both coordinates are equal, so both are moved and the length becomes 0.01 * sqrt(2) =
    // 0.01414. That keeps the inverse length finite, and with it the distance.
    VoDSegment point({5, 5}, {5, 5});
    EXPECT_EQ(point.end.x, 5 + kNudge);
    EXPECT_EQ(point.end.y, 5 + kNudge);
    EXPECT_NEAR(point.Length(), 0.01414, 1e-5);
    EXPECT_TRUE(std::isfinite(point.DistanceTo({100, -3})));

    // Only x is equal, so only x moves. The length ends just above 10 because of that small dx.
    VoDSegment vertical({3, 0}, {3, 10});
    EXPECT_EQ(vertical.end.x, 3 + kNudge);
    EXPECT_EQ(vertical.end.y, 10);
    EXPECT_GT(vertical.Length(), 10);
    EXPECT_EQ(vertical.invLength, 1 / vertical.length);

    VoDSegment plain({0, 0}, {3, 4});
    EXPECT_EQ(plain.Length(), 5);
    EXPECT_DOUBLE_EQ(plain.ux, 0.6);
    EXPECT_DOUBLE_EQ(plain.uy, 0.8);
}

TEST(VoDSegment, DistanceTo) {
    VoDSegment s;
    s.start = {0, 0};
    s.end = {10, 0};
    // Set by hand, because an update would move end.y to 0.01 and the distances below would no
    // longer be exact.
    s.dx = 10, s.dy = 0, s.length = 10, s.ux = 1, s.uy = 0, s.invLength = 0.1;  // exactly horizontal
    struct Case {
        VoDPoint2d p;
        double distance;
    } cases[] = {
        {{10, 3}, 3},  // projection exactly on the end: the perpendicular
        {{5, -2}, 2},  // beside the middle
        {{-3, 4}, 5},  // behind the start: to the start
        {{13, 4}, 5},  // beyond the end: to the end
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(s.DistanceTo(c.p), c.distance) << c.p.x << "," << c.p.y;
}

TEST(VoDSegment, PointsNormalDirectionAngle) {
    VoDSegment s({1, 1}, {4, 5});
    VoDPoint2d p;
    EXPECT_EQ(s.GetPoint(p, 0), VoDPoint2d(1, 1));
    // Index 0 is the start; another index, here 7, gives the end.
    EXPECT_EQ(s.GetPoint(p, 7), VoDPoint2d(4, 5));
    // The deltas (3, 4) over the length 5 give the direction (0.6, 0.8), and the normal is (-dy,
    // dx) over the length.
    EXPECT_EQ(s.Normal(), VoDPoint2d(-0.8, 0.6));
    EXPECT_EQ(s.Direction(), VoDPoint2d(0.6, 0.8));
    // Normal and Direction read the points, not the stale derived fields.
    s.end = {1, 3};
    EXPECT_EQ(s.Direction(), VoDPoint2d(0, 1));
    // The angle counts from the positive y axis towards positive x. The moved coordinate tilts a
    // segment of length 10 by about 0.001, hence the tolerance.
    EXPECT_NEAR(VoDSegment({0, 0}, {0, 10}).Angle(), 0, 1e-2);
    EXPECT_NEAR(VoDSegment({0, 0}, {10, 0}).Angle(), M_PI / 2, 1e-2);
    EXPECT_EQ(s.Midpoint(), VoDPoint2d(1, 2));
}

TEST(VoDSegment, OffsetAndMoveCenterKeepDerivedFields) {
    VoDSegment s({0, 0}, {4, 2});
    double len = s.Length();
    s.Offset({1, 1});
    EXPECT_EQ(s.start, VoDPoint2d(1, 1));
    EXPECT_EQ(s.end, VoDPoint2d(5, 3));
    // The centre is at (3, 2) by now, so both ends shift by (-3, -2). A shift leaves the deltas
    // alone, so the length needs no update.
    s.MoveCenterTo({0, 0});
    EXPECT_EQ(s.start, VoDPoint2d(-2, -1));
    EXPECT_EQ(s.end, VoDPoint2d(2, 1));
    EXPECT_EQ(s.Length(), len);
    // SetEnd does update: the new x equals the start's -2 and is moved.
    s.SetEnd({-2, 5});
    EXPECT_EQ(s.end, VoDPoint2d(-2 + kNudge, 5));
}

TEST(VoDSegment, Intersect) {
    // The -1 values serve as a marker: a miss has to leave the output point untouched.
    VoFPoint2d out(-1, -1);
    // Segments that only share an end point count as crossing.
    EXPECT_TRUE(VoDSegment({0, 0}, {10, 10}).Intersect(VoDSegment({10, 10}, {20, 0}), out));
    EXPECT_FLOAT_EQ(out.x, 10);
    EXPECT_FLOAT_EQ(out.y, 10);
    EXPECT_TRUE(VoDSegment({0, 0}, {10, 10}).Intersect(VoDSegment({0, 10}, {10, 0}), out));
    EXPECT_FLOAT_EQ(out.x, 5);
    EXPECT_FLOAT_EQ(out.y, 5);

    out = VoFPoint2d(-1, -1);
    EXPECT_FALSE(VoDSegment({0, 0}, {10, 10}).Intersect(VoDSegment({1, 0}, {11, 10}), out));  // parallel
    EXPECT_FALSE(
        VoDSegment({0, 0}, {1, 1}).Intersect(VoDSegment({5, 0}, {4, 1}), out));  // lines cross beyond
    EXPECT_EQ(out.x, -1);
    EXPECT_EQ(out.y, -1);
}

TEST(VoDSegment, IntersectRectCountsSidesInOrder) {
    VoFPoint2d out;
    // From inside out through the left side.
    VoDSegment left({5, 5}, {-5, 6});
    // The last argument picks which crossing to return, counted from 1. This segment meets x = 0
    // halfway, at y = 5.5, and has no second crossing.
    ASSERT_TRUE(left.IntersectRect(0, 0, 10, 10, out, 1));
    EXPECT_NEAR(out.x, 0, 1e-2);
    EXPECT_NEAR(out.y, 5.5, 1e-2);
    EXPECT_FALSE(left.IntersectRect(0, 0, 10, 10, out, 2));

    // Across the whole rectangle: left first, then right.
    VoDSegment across({-5, 3}, {15, 7});
    // Crossing 2 is the right side: x = 10 is reached at 15/20 of the way, so y = 3 + 0.75 * 4 =
    // 6.
    ASSERT_TRUE(across.IntersectRect(0, 0, 10, 10, out, 2));
    EXPECT_NEAR(out.x, 10, 1e-2);
    EXPECT_NEAR(out.y, 6, 1e-2);
    // Both ends lie inside, so there is no side to cross.
    EXPECT_FALSE(VoDSegment({2, 2}, {3, 4}).IntersectRect(0, 0, 10, 10, out, 1));

    // A hair off the vertical (a quarter turn through cos and sin): through the top side at x = 5.
    const double a = 0.25 * 2.0 * 3.141592653589793;
    // cos(a) is about 6e-17 rather than 0, so the two x values differ in their last bits. They are
    // not equal, so nothing is moved, and the slope is enormous.
    VoDSegment down({5 + 40 * std::cos(a), 5 + 40 * std::sin(a)},
                    {5 - 40 * std::cos(a), 5 - 40 * std::sin(a)});
    ASSERT_TRUE(down.IntersectRect(0, 0, 10, 10, out, 1));
    EXPECT_NEAR(out.x, 5, 1e-3);
    EXPECT_NEAR(out.y, 0, 1e-2);
    ASSERT_TRUE(down.IntersectRect(0, 0, 10, 10, out, 2));
    EXPECT_NEAR(out.y, 10, 1e-2);
}

TEST(VoDSegment, XAtY) {
    VoDSegment s({0, 0}, {10, 20});
    double x = -7;
    // The y range is open: a y on either end or beyond gives false and leaves x as it was.
    EXPECT_FALSE(s.XAtY(0, x));
    EXPECT_FALSE(s.XAtY(20, x));
    EXPECT_FALSE(s.XAtY(25, x));
    EXPECT_EQ(x, -7);
    EXPECT_TRUE(s.XAtY(10, x));
    EXPECT_DOUBLE_EQ(x, 5);

    VoDSegment horizontal({0, 4}, {10, 4});  // end.y nudged to 4.01
    // The open range is 4 to 4.01 here, so 4 itself and 4.02 miss while 4.005 hits.
    EXPECT_FALSE(horizontal.XAtY(4, x));
    EXPECT_FALSE(horizontal.XAtY(4.02, x));
    EXPECT_TRUE(horizontal.XAtY(4.005, x));
}

TEST(VoDSegment, ToLocalFrame) {
    VoDSegment s({1, 1}, {5, 4});  // length 5
    VoDPoint2d p(5, 4);
    // The point is rewritten in place: x becomes the distance along the segment from its start, y
    // the distance to the side. With true both are divided by the length.
    s.ToLocalFrame(p, false);
    EXPECT_NEAR(p.x, 5, 1e-12);
    EXPECT_NEAR(p.y, 0, 1e-12);
    p = {5, 4};
    s.ToLocalFrame(p, true);
    EXPECT_NEAR(p.x, 1, 1e-12);
    p = {1 - 3, 1 + 4};  // perpendicular, one length away on the left
    // The offset (-3, 4) has no part along (0.8, 0.6) and 1.8 + 3.2 = 5 along the normal (-0.6,
    // 0.8), which is 1 after dividing by the length.
    s.ToLocalFrame(p, true);
    EXPECT_NEAR(p.x, 0, 1e-12);
    EXPECT_NEAR(p.y, 1, 1e-12);
}

TEST(VoTDistanceSegment, AnchorDefaultsToMidpoint) {
    VoTDistanceSegment s({0, 0}, {10, 4});
    // The first read also stores the midpoint, which is why the offset below does not move the
    // anchor.
    VoFPoint2d a = s.GetAnchor();
    EXPECT_FLOAT_EQ(a.x, 5);
    EXPECT_FLOAT_EQ(a.y, 2);
    s.Offset({2, 2});
    EXPECT_FLOAT_EQ(s.GetAnchor().x, 5);  // kept
    // (0, 0) stands for "no anchor set", so the next read takes the midpoint of the moved segment,
    // (7, 4).
    s.SetAnchor(0, 0);
    EXPECT_FLOAT_EQ(s.GetAnchor().x, 7);  // the current midpoint again
    s.SetAnchor(1.5f, 2.5f);
    EXPECT_FLOAT_EQ(s.GetAnchor().y, 2.5f);
}

TEST(VoTDistanceSegment, ComponentsAndRescale) {
    VoTDistanceSegment s({1, 2}, {3, 4});
    s.width = 5;
    // Indices 0 to 4 follow the order in the stream; an index past the width falls back to
    // start.x.
    double* expected[] = {&s.start.x, &s.start.y, &s.end.x, &s.end.y, &s.width, &s.start.x, &s.start.x};
    uint32_t indices[] = {0, 1, 2, 3, 4, 5, 7};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(s.ComponentAt(indices[i]), expected[i]) << indices[i];

    double len = s.Length();
    // The new size comes first, then the old one: 1280 / 640 = 2 doubles the points. The last
    // argument says whether the width is scaled too.
    s.Rescale({1280, 960}, {640, 480}, 'E', true);
    EXPECT_EQ(s.start, VoDPoint2d(2, 4));
    EXPECT_EQ(s.end, VoDPoint2d(6, 8));
    EXPECT_EQ(s.width, 10);
    EXPECT_EQ(s.Length(), len);  // stale until Update
    s.Update();
    EXPECT_DOUBLE_EQ(s.Length(), 2 * len);
    // Scaling back halves the points, but the false leaves the width at 10.
    s.Rescale({640, 480}, {1280, 960}, 'E', false);
    EXPECT_EQ(s.width, 10);

    VoDSegment d({1, 2}, {3, 4});
    d.Rescale({1280, 960}, {640, 480}, 'E');
    EXPECT_EQ(d.end, VoDPoint2d(6, 8));
}

TEST(IntersectFSegments, Table) {
    struct Case {
        VoFPoint2d a0, a1, b0, b1;
        bool hit;
        float x, y;
    } cases[] = {
        {{0, 0}, {10, 10}, {0, 10}, {10, 0}, true, 5, 5},
        {{0, 0}, {10, 10}, {10, 10}, {20, 0}, true, 10, 10},  // touching end
        {{0, 0}, {10, 10}, {5, 5}, {20, 0}, true, 5, 5},
        {{5, 0}, {5, 10}, {0, 5}, {10, 5}, true, 5, 5},     // vertical with horizontal
        {{0, 0}, {10, 10}, {1, 0}, {11, 10}, false, 0, 0},  // parallel
        {{0, 0}, {4, 4}, {5, 0}, {9, -4}, false, 0, 0},     // x ranges apart
        {{0, 2}, {10, 2}, {0, 5}, {10, 5}, false, 0, 0},    // two horizontals
    };
    for (const Case& c : cases) {
        // -7 marks an output point that was not written, which a miss must keep.
        VoFPoint2d out(-7, -7);
        EXPECT_EQ(IntersectFSegments(c.a0, c.a1, c.b0, c.b1, out), c.hit);
        if (c.hit) {
            EXPECT_NEAR(out.x, c.x, 1e-3);
            EXPECT_NEAR(out.y, c.y, 1e-3);
        } else {
            EXPECT_EQ(out.x, -7);
        }
    }
}
