/*
 * Checks the arithmetic of rectangles, points and small numeric helpers on fixed values, without
 * streams or settings. Much of it concerns the borders: empty rectangles, touching edges,
 * degenerate sizes, indexes out of range, overflow and rounding. Several methods write into an
 * output argument or change the object itself, so the tests preset those values to show whether a
 * refused operation leaves them alone.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "core/geometry/VoDPoint2d.h"
#include "core/geometry/VoFPoint2d.h"
#include "core/geometry/VoNumeric.h"
#include "core/geometry/VoPoint.h"
#include "core/geometry/VoRect.h"
#include "platform/CP_Rect.h"

TEST(VoRect, EmptinessAndExtension) {
    // Emptiness is not zero size: a rectangle at the origin with four zero sides counts as a
    // point. ConstructEmpty returns those zeros, so its result is not empty in the sense of
    // IsEmpty.
    EXPECT_FALSE(VoRect(0, 0, 0, 0).IsEmpty());
    EXPECT_TRUE(VoRect::kEmpty.IsEmpty());
    EXPECT_EQ(VoRect::ConstructEmpty(), VoRect(0, 0, 0, 0));

    // kEmpty is the starting value for gathering bounds: the first point replaces it, and later
    // points widen the result.
    VoRect r = VoRect::kEmpty;
    r.ExtendToPoint(VoPoint(5, 7));
    EXPECT_EQ(r, VoRect(5, 7, 5, 7));
    r.ExtendToPoint(VoPoint(-1, 9));
    EXPECT_EQ(r, VoRect(-1, 7, 5, 9));

    VoRect u(0, 0, 10, 10);
    u.Union(VoRect(20, 20, 30, 30));
    EXPECT_EQ(u, VoRect(0, 0, 30, 30));
    VoRect keep(0, 0, 10, 10);
    // An empty operand adds nothing; merging its sides like ordinary ones could distort the
    // result.
    keep.Union(VoRect::kEmpty);
    EXPECT_EQ(keep, VoRect(0, 0, 10, 10));
    VoRect fromEmpty = VoRect::kEmpty;
    fromEmpty.Union(VoRect(1, 2, 3, 4));
    EXPECT_EQ(fromEmpty, VoRect(1, 2, 3, 4));
}

TEST(VoRect, IntersectionsAndContainment) {
    VoRect a(0, 0, 10, 10), b(10, 0, 20, 10);
    // The two share only the edge x = 10. Intersects accepts a common edge, while Overlaps wants
    // common area.
    EXPECT_TRUE(a.Intersects(b));
    EXPECT_FALSE(a.Overlaps(b));
    EXPECT_TRUE(a.Overlaps(VoRect(5, 5, 20, 20)));
    EXPECT_FALSE(a.Intersects(VoRect::kEmpty));

    VoRect out(9, 9, 9, 9);
    // With no common part the call returns false and leaves out untouched.
    EXPECT_FALSE(out.SetToIntersection(a, VoRect(11, 0, 12, 3)));
    EXPECT_EQ(out, VoRect(9, 9, 9, 9));
    // The result takes the larger left and top and the smaller right and bottom: max(0, 5), max(0,
    // -5), min(10, 15), min(10, 5).
    EXPECT_TRUE(out.SetToIntersection(a, VoRect(5, -5, 15, 5)));
    EXPECT_EQ(out, VoRect(5, 0, 10, 5));

    EXPECT_TRUE(a.Contains(VoPoint(10, 10)));
    EXPECT_FALSE(a.Contains(VoPoint(11, 10)));
    EXPECT_TRUE(a.Contains(VoRect(0, 0, 10, 10)));
    EXPECT_TRUE(VoRect(-1, 0, 5, 5).ExtendsBeyond(a));
    EXPECT_FALSE(VoRect(1, 1, 5, 5).ExtendsBeyond(a));

    VoRect s(1, 2, 3, 4);
    EXPECT_EQ(s.Side(0), 1);
    // An index beyond 3 is tolerated and still yields a side, here the bottom one.
    EXPECT_EQ(s.Side(7), 4);
    s.Inset(1, 1);
    EXPECT_EQ(s, VoRect(2, 3, 2, 3));
    s.Outset(2);
    EXPECT_EQ(s, VoRect(0, 1, 4, 5));
    // The sign of the distance is dropped, so -2 gives the same square as 2 and never an inverted
    // one.
    EXPECT_EQ(VoRect::ConstructAroundPointAbs(VoPoint(5, 5), -2), VoRect(3, 3, 7, 7));
    EXPECT_EQ(VoRect::ConstructFromShortRect(CP_Rect(-1, -2, 3, 4)), VoRect(-1, -2, 3, 4));

    int32_t l = -5, t = -5, r = 50, bt = 50;
    ClipSidesToRect(l, t, r, bt, a);
    EXPECT_EQ(VoRect(l, t, r, bt), a);
}

TEST(VoRect, FittingAndMapping) {
    VoRect out(1, 1, 1, 1);
    // The factors are 100 / 4 = 25 and 100 / 2 = 50. The smaller one gives 100 x 50, leaving 25
    // above and below.
    FitRectCentered(VoRect(0, 0, 4, 2), VoRect(0, 0, 100, 100), out);
    EXPECT_EQ(out, VoRect(0, 25, 100, 75));
    VoRect untouched(1, 2, 3, 4);
    // A source without width has no proportion to keep, so the output is not written.
    FitRectCentered(VoRect(0, 0, 0, 5), VoRect(0, 0, 100, 100), untouched);
    EXPECT_EQ(untouched, VoRect(1, 2, 3, 4));
    // The result is relative to the corner of the frame: 50 x 100 is centred at (25, 0), without
    // the frame's offset of 10.
    FitRectCentered(VoRect(0, 0, 2, 4), VoRect(10, 10, 110, 110), out);
    EXPECT_EQ(out, VoRect(25, 0, 75, 100));

    VoRect mapped;
    // Each axis scales by itself: x by 50 / 100, so 10 and 20 become 5 and 10, and y by 200 / 100,
    // so they become 20 and 40.
    MapRectBetweenFrames(VoRect(0, 0, 100, 100), VoRect(0, 0, 50, 200), VoRect(10, 10, 20, 20), mapped);
    EXPECT_EQ(mapped, VoRect(5, 20, 10, 40));
    // A degenerate source frame divides by one, not by zero.
    MapRectBetweenFrames(VoRect(0, 0, 0, 0), VoRect(0, 0, 10, 10), VoRect(1, 1, 1, 1), mapped);
    EXPECT_EQ(mapped, VoRect(10, 10, 10, 10));
}

TEST(VoPoint, Arithmetic) {
    // 1.5 and -1.5 are both cut toward zero, not rounded.
    EXPECT_EQ(VoPoint(3, -3) * 0.5f, VoPoint(1, -1));
    EXPECT_FLOAT_EQ(VoPoint(0, 0).Distance(VoPoint(3, 4)), 5.0f);
    VoPoint p(1, 2);
    p.Coordinate(0) = 7;
    p.Coordinate(5) = 9;
    EXPECT_EQ(p, VoPoint(7, 9));
    VoPoint big(INT32_MAX, 0);
    // Addition wraps around at the 32-bit limit.
    big += VoPoint(1, 0);
    EXPECT_EQ(big.x, INT32_MIN);
}

TEST(VoDPoint2d, ToleranceScalingAndVectors) {
    // Equality allows a small difference in a coordinate: 1e-7 passes and 2e-7 does not. EXPECT_EQ
    // on these points uses the same tolerance.
    EXPECT_TRUE(VoDPoint2d(0.0, 2.0) == VoDPoint2d(1e-7, 2.0));
    EXPECT_FALSE(VoDPoint2d(0.0, 2.0) == VoDPoint2d(2e-7, 2.0));
    EXPECT_TRUE(VoDPoint2d(1.0, 2.0) != VoDPoint2d(1.0 + 2e-7, 2.0));

    // The factors from 100 x 100 to 200 x 100 are 2 and 1. 'N' takes the smaller, 'M' the larger
    // and 'E' one for each axis. 'C' takes the smaller and adds the centring margin (200 - 100) /
    // 2 = 50. The unknown mode 'X' changes nothing.
    struct Case {
        char mode;
        VoDPoint2d in, out;
    } cases[] = {
        {'C', {0, 0}, {50, 0}},        {'C', {100, 100}, {150, 100}}, {'M', {100, 100}, {200, 200}},
        {'E', {100, 100}, {200, 100}}, {'N', {100, 100}, {100, 100}}, {'X', {3, 4}, {3, 4}},
    };
    for (const Case& c : cases) {
        VoDPoint2d p = c.in;
        p.ScaleToFit(VoDPoint2d(200, 100), VoDPoint2d(100, 100), c.mode);
        EXPECT_EQ(p, c.out) << c.mode;
    }

    VoDPoint2d q(1, 1);
    q.TransformByVector(VoDPoint2d(2, 0));
    EXPECT_EQ(q, VoDPoint2d(2, 1));

    VoDPoint2d h(1.2, -1.2);
    h.AddHalfAwayFromZero();
    EXPECT_EQ(h, VoDPoint2d(1.7, -1.7));
    VoDPoint2d z(0.00001, -2);
    z.ClampAwayFromZero();
    // The limit is a float, so the expected value is widened from 1e-4f; the double 1e-4 is a
    // slightly different number.
    EXPECT_EQ(z.x, static_cast<double>(1e-4f));
    EXPECT_EQ(VoDPoint2d::kUnset, VoDPoint2d(-99999, -99999));
}

// A picture of 1400 x 700 and the proxy's 905 x 452 copy of it (905 * 699 / 1399 = 452.2, truncated):
// the axes' factors are 905 / 1400 = 0.646429 and 452 / 700 = 0.645714. Fit and fill take their mean
// sqrt(905 * 452 / (1400 * 700)) = 0.6460713, so a size carried to the copy and back is unchanged (the
// smaller factor both ways lost 0.11% at each trip: 500 came back as 499.45). Sides further from one
// proportion are a real change of shape and keep the smaller or larger factor.
TEST(VoDPoint2d, OnePictureAtTwoScalesTakesOneFactorBothWays) {
    const VoDPoint2d full(1400, 700), copy(905, 452), squeezed(905, 450);
    struct Case {
        const char* what;
        char mode;
        VoDPoint2d to, in, out;
        bool sameBack;
    } cases[] = {
        {"fit onto the copy", 'N', copy, {500, 500}, {323.0356649293178, 323.0356649293178}, true},
        {"fill onto the copy", 'M', copy, {500, 500}, {323.0356649293178, 323.0356649293178}, true},
        // (905 - 1400 x 0.6460713) / 2 and (452 - 700 x 0.6460713) / 2.
        {"fit and centre onto the copy", 'C', copy, {0, 0}, {0.2500690989550094, -0.1249654505224953}, true},
        // 450 is 2.5 pixels short of 905 x 700 / 1400 = 452.5: fit by 450 / 700, fill by 905 / 1400.
        {"squeezed fit", 'N', squeezed, {500, 500}, {321.42857142857144, 321.42857142857144}, false},
        {"squeezed fill", 'M', squeezed, {500, 500}, {323.2142857142857, 323.2142857142857}, false},
    };
    for (const Case& c : cases) {
        VoDPoint2d p = c.in;
        p.ScaleToFit(c.to, full, c.mode);
        EXPECT_EQ(p, c.out) << c.what << ": " << p.x << ", " << p.y;
        // Swapping the two sizes carries the point back to the full picture.
        p.ScaleToFit(full, c.to, c.mode);
        // The squeezed shapes do not return to the start: the fit goes out by 450 / 700 but back
        // by 1400 / 905, which turns 500 into about 497.24.
        if (c.sameBack) {
            EXPECT_EQ(p, c.in) << c.what << " and back: " << p.x << ", " << p.y;
        }
    }
}

TEST(VoFPoint2d, PerpendicularAndRotation) {
    VoFPoint2d p(1, 2), out;
    p.Perpendicular(out, true);
    EXPECT_EQ(out.x, 2);
    EXPECT_EQ(out.y, -1);
    p.Perpendicular(out, false);
    EXPECT_EQ(out.x, -2);
    EXPECT_EQ(out.y, 1);
    VoFPoint2d r(1, 0);
    // A positive quarter turn takes (1, 0) to (0, -1). The angle is rounded to float, hence the
    // tolerance below.
    r.Rotate(static_cast<float>(M_PI / 2));
    EXPECT_NEAR(r.x, 0, 1e-6);
    EXPECT_NEAR(r.y, -1, 1e-6);
}

TEST(VoNumeric, Helpers) {
    // The angles are compared around the circle: 6.25 lies about 0.033 below a full turn, so it is
    // about 0.083 from 0.05.
    EXPECT_TRUE(AnglesWithin(0.05, 6.25, 0.1));
    EXPECT_FALSE(AnglesWithin(0.05, 3.0, 0.1));
    EXPECT_EQ(NonZeroOrOne(0), 1);
    EXPECT_EQ(AwayFromZero(0.0, 0.5), 0.5);
    // A value already at the limit keeps its sign and size; zero is moved to the positive limit.
    EXPECT_EQ(AwayFromZero(-0.5, 0.5), -0.5);
    EXPECT_EQ(IsWithin(1.1, 1.0, 0.1), 1.0);
    EXPECT_EQ(RoundUpToEven(3), 4);
    // This returns the padding, not the padded size: 5 needs 3 more bytes and 8 needs none.
    // RoundUpTo4 gives the total.
    EXPECT_EQ(BytesToMultipleOf4(5), 3);
    EXPECT_EQ(BytesToMultipleOf4(8), 0);
    EXPECT_EQ(RoundUpTo4(5), 8);
    EXPECT_FALSE(CharsDifferIgnoringCase('a', 'A'));
    EXPECT_TRUE(CharsDifferIgnoringCase('a', 'b'));
    EXPECT_FALSE(FourCharsDifferIgnoringCase(FourCC("jpeg"), FourCC("JPEG")));
    EXPECT_TRUE(FourCharsDifferIgnoringCase(FourCC("jpeg"), FourCC("JPGE")));
    // The first character goes into the highest byte, so 'F' (0x46) leads.
    EXPECT_EQ(FourCC("FILE"), 0x46494C45u);

    VoString s = "x";
    StringAppendFloat(s, 3.14159, 2);
    EXPECT_EQ(s, "x 3.14");
    s.clear();
    // Digits beyond the precision are cut, as rounding would give 2.72. The leading space is added
    // even to an empty string.
    StringAppendFloat(s, 2.71828, 2);
    EXPECT_EQ(s, " 2.71");
    s.clear();
    // A negative precision selects six decimals.
    StringAppendFloat(s, 2.5, -1);
    EXPECT_EQ(s, " 2.500000");
    s.clear();
    StringAppendInt(s, -4);
    EXPECT_EQ(s, " -4");

    uint8_t record[10];
    EXPECT_EQ(MakeUnicodeNameRecord(record, "Ab"), 10);
    // A 4-byte count, two 16-bit characters and a 16-bit zero make 10 bytes, high bytes first; the
    // count of 2 leaves out the closing zero.
    const uint8_t expected[10] = {0, 0, 0, 2, 0, 0x41, 0, 0x62, 0, 0};
    EXPECT_EQ(std::memcmp(record, expected, 10), 0);

    uint8_t fill[7];
    // Seven is not a multiple of four, so the last repeat stops after three bytes and must not
    // write past the array.
    FillPattern32(fill, 0x04030201u, 7);
    const uint8_t pattern[7] = {1, 2, 3, 4, 1, 2, 3};
    EXPECT_EQ(std::memcmp(fill, pattern, 7), 0);
}
