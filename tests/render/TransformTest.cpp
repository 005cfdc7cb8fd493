/*
 * Checks the geometry of placed images: corners derived from centre, scale and rotation, mapping
 * between source and placed points, bounding rectangles, rescaling, and the 3x3 matrix inverse.
 * Mapping relies on values that Update derives, so the tests call it after setting fields or
 * corners and before mapping. The bounding rectangle tests pass quads directly, since that
 * function works from the corners it is given. Results of trigonometry or division are compared
 * within a tolerance, whole-number results exactly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "render/transform/QuadBoundingRect.h"
#include "render/transform/VoMatrix3.h"
#include "render/transform/VoSimpleTransform.h"

namespace {

// Update runs last because it derives the mapping from the corners; changing a corner afterwards
// would need another call.
VoQuadTransform Quad(VoDPoint2d c0, VoDPoint2d c1, VoDPoint2d c2, VoDPoint2d c3) {
    VoQuadTransform q;
    q.corners[0] = c0, q.corners[1] = c1, q.corners[2] = c2, q.corners[3] = c3;
    q.Update();
    return q;
}

void ExpectNear(const VoDPoint2d& a, const VoDPoint2d& b, double tol = 1e-9) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
}

}  // namespace

TEST(VoSimpleTransform, DefaultCornersMapAndUnmap) {
    VoSimpleTransform t;
    t.Update();
    // Scale 100 by 100 around (0,0) reaches 50 each way. The order is top left, bottom left, top
    // right, bottom right, with y growing downwards, not a walk around the outline.
    const VoDPoint2d expected[4] = {{-50, -50}, {-50, 50}, {50, -50}, {50, 50}};
    for (int16_t i = 0; i < 4; ++i)
        EXPECT_EQ(t.GetCorner(i), expected[i]) << i;
    VoDPoint2d p(0.5, 0.5);
    t.MapPoint(p);
    ExpectNear(p, {0, 0});
    t.UnmapPoint(p);
    ExpectNear(p, {0.5, 0.5});
    EXPECT_TRUE(t.IsRenderable());
}

TEST(VoSimpleTransform, RotationPlacesCornersCounterClockwise) {
    VoSimpleTransform t;
    t.Rotation = M_PI / 2;
    t.Scale = {100, 50};
    t.Update();
    // A quarter turn takes (x,y) to (y,-x), so the unrotated corner (-50,-25) lands on (-25,50).
    ExpectNear(t.corners[0], {-25, 50});
    ExpectNear(t.corners[2], {-25, -50});
    ExpectNear(t.GetHorizontalAxis(), {0, -1});
    ExpectNear(t.GetVerticalAxis(), {1, 0});
    // Naming the base class asks for the quad's own answer, which must agree with the one given
    // for the rotation: corner 0 to corner 2 runs from (-25,50) to (-25,-50), direction (0,-1).
    ExpectNear(t.VoQuadTransform::GetHorizontalAxis(), {0, -1});
}

TEST(VoQuadTransform, GeneralQuadMapsAndApproximatelyUnmaps) {
    // The last corner would be (100,100) in a parallelogram; moving it to (140,120) makes the quad
    // a general one.
    VoQuadTransform q = Quad({0, 0}, {0, 100}, {100, 0}, {140, 120});
    VoDPoint2d p(1, 1);
    q.MapPoint(p);
    ExpectNear(p, {140, 120});
    p = {140, 120};
    q.UnmapPoint(p);
    // Unmapping a general quad is approximate: the far corner returns 0.9375 where the exact
    // answer is 1, while the three other corners below come back exactly.
    ExpectNear(p, {1, 0.9375});
    struct Case {
        VoDPoint2d quad, source;
    } exact[] = {{{0, 0}, {0, 0}}, {{0, 100}, {0, 1}}, {{100, 0}, {1, 0}}};
    for (const Case& c : exact) {
        double x = c.quad.x, y = c.quad.y;
        q.UnmapXY(x, y);
        ExpectNear({x, y}, c.source);
    }
    // The centre is the mean of the corners, (0+0+100+140)/4 = 60 and (0+100+0+120)/4 = 55, not
    // the crossing of the diagonals.
    ExpectNear(q.GetCenter(), {60, 55});
}

TEST(VoQuadTransform, ParallelogramRoundTrips) {
    // Corner 3 equals corner 1 plus corner 2 minus corner 0: (30+210-10, 120+60-20) = (230,160).
    // With parallel sides the round trip is exact up to rounding, even for the source point
    // outside the 640 by 480 image.
    VoQuadTransform q = Quad({10, 20}, {30, 120}, {210, 60}, {230, 160});
    q.SourceWidth = 640;
    q.SourceHeight = 480;
    for (VoDPoint2d src :
         {VoDPoint2d(0, 0), VoDPoint2d(320, 17), VoDPoint2d(639, 479), VoDPoint2d(-40, 900)}) {
        VoDPoint2d p = src;
        q.MapPoint(p);
        q.UnmapPoint(p);
        ExpectNear(p, src, 1e-6);
    }
}

TEST(VoQuadTransform, DegenerateQuadsAreNotRenderable) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* what;
        // In the first row x values 0.2 and 0.7 both truncate to 0, so the top edge has no length.
        // In the second, the left edge runs along the top edge and the quad encloses no area
        // there.
        VoDPoint2d c[4];
    } cases[] = {
        {"top edge truncates to a point", {{0.2, 0}, {0, 10}, {0.7, 0}, {0.7, 10}}},
        {"left edge along the top", {{0, 0}, {5, 0}, {10, 0}, {10, 10}}},
        {"infinite corner", {{0, 0}, {0, 10}, {inf, 0}, {10, 10}}},
        {"NaN corner", {{0, 0}, {nan, 10}, {10, 0}, {10, 10}}},
    };
    for (const Case& c : cases) {
        VoQuadTransform q = Quad(c.c[0], c.c[1], c.c[2], c.c[3]);
        EXPECT_FALSE(q.IsRenderable()) << c.what;
        VoRect r;
        QuadBoundingRect(r, nullptr, q);
        EXPECT_TRUE(r.IsEmpty()) << c.what;
    }
}

TEST(QuadBoundingRect, HugeCornersSaturate) {
    VoQuadTransform q;
    q.corners[0] = {-1e300, 0}, q.corners[1] = {0, 10}, q.corners[2] = {1e300, 0}, q.corners[3] = {10, 1e20};
    VoRect r;
    QuadBoundingRect(r, nullptr, q);
    // Converting an out-of-range double to an integer is undefined in C++, so the values must be
    // limited first: -1e300 becomes INT32_MIN, while 1e300 and 1e20 become INT32_MAX.
    EXPECT_EQ(r, VoRect(INT32_MIN, 0, INT32_MAX, INT32_MAX));
    VoRect clip(0, 0, 640, 480);
    QuadBoundingRect(r, &clip, q);
    // The clip's right and bottom edges are exclusive, so 640 and 480 give 639 and 479 as the last
    // covered pixels.
    EXPECT_EQ(r, VoRect(0, 0, 639, 479));
}

TEST(QuadBoundingRect, TruncatesAndClips) {
    VoQuadTransform q;
    q.corners[0] = {10.7, 5.2}, q.corners[1] = {10.7, 15.99}, q.corners[2] = {20.9, 5.2},
    q.corners[3] = {20.9, 15.99};
    VoRect clip(0, 0, 18, 100);
    VoRect r;
    QuadBoundingRect(r, &clip, q);
    // Fractions are dropped, not rounded: 15.99 gives 15. The right side, 20 after truncation, is
    // cut to 17 by the exclusive clip edge 18.
    EXPECT_EQ(r, VoRect(10, 5, 17, 15));
    QuadBoundingRect(r, nullptr, q);
    EXPECT_EQ(r, VoRect(10, 5, 20, 15));

    VoSimpleTransform t;  // the override places the corners first
    t.Center = {100, 100};
    QuadBoundingRect(r, nullptr, t);
    EXPECT_EQ(r, VoRect(50, 50, 150, 150));
}

TEST(VoSimpleTransform, RescaleEqualityAndCopy) {
    VoSimpleTransform t;
    t.Center = {320, 240};
    t.Scale = {100, 50};
    t.Rotation = 0.3;
    VoSimpleTransform e = t;
    // Both ratios are 2 (1280/640 and 960/480), so centre and scale double while the rotation
    // stays.
    e.Rescale({1280, 960}, {640, 480}, 'E', false);
    EXPECT_EQ(e.Center, VoDPoint2d(640, 480));
    EXPECT_EQ(e.Scale, VoDPoint2d(200, 100));
    EXPECT_EQ(e.Rotation, 0.3);
    VoSimpleTransform keep = t;
    keep.Rescale({1280, 480}, {640, 480}, 'E', true);  // Scale by the smaller ratio
    // The ratios are 2 across and 1 down. The centre follows each axis separately, 320 to 640 and
    // 240 to 240, but the scale takes 1 for both and keeps its proportions.
    EXPECT_EQ(keep.Center, VoDPoint2d(640, 240));
    EXPECT_EQ(keep.Scale, VoDPoint2d(100, 50));
    VoSimpleTransform c = t;
    c.Rescale({1280, 480}, {640, 480}, 'C', false);
    EXPECT_EQ(c.Center, VoDPoint2d(640, 240));  // 'C': 320 * 1 + (1280 - 640) / 2
    EXPECT_EQ(c.Scale, VoDPoint2d(100, 50));    // 'N'

    VoSimpleTransform u = t;
    // Aspect and the derived corners do not take part in equality.
    u.Aspect = 3;
    u.corners[0] = {1, 1};
    EXPECT_TRUE(u == t);
    // Equality allows a small tolerance: a difference of 2e-7 is too much, while 5e-8 below still
    // passes. The rotation is restored in between so that the centre alone differs.
    u.Rotation += 2e-7;
    EXPECT_FALSE(u == t);
    u.Rotation = t.Rotation;
    u.Center.x += 5e-8;
    EXPECT_TRUE(u == t);

    VoSimpleTransform copy;
    // The derived values must exist before the copy, because CopyTransform is expected to carry
    // them over without an Update on the copy.
    t.Update();
    copy.CopyTransform(t);
    EXPECT_EQ(copy.corners[3], t.corners[3]);
    EXPECT_EQ(copy.kc, t.kc);
    EXPECT_EQ(copy.Aspect, t.Aspect);
}

TEST(VoMatrix3, InverseAndDeterminant) {
    VoMatrix3 m;
    EXPECT_EQ(m.Determinant(), 1);
    // The determinant is 2*4 - 1*(0 - 2.5) + 3*(0 - 2) = 4.5, so the matrix has an inverse.
    m.m[0] = 2, m.m[1] = 1, m.m[2] = 3, m.m[3] = 0, m.m[4] = 4, m.m[5] = 5, m.m[6] = 0.5, m.m[7] = 0,
    m.m[8] = 1;
    VoMatrix3 p = m.Multiply(m.Inverse());
    // Indexes 0, 4 and 8 are the diagonal, where the product with the inverse must be 1.
    for (int i = 0; i < 9; ++i)
        EXPECT_NEAR(p.m[i], i % 4 == 0 ? 1 : 0, 1e-12) << i;
    m.SetIdentity();
    EXPECT_EQ(m.m[4], 1);
    EXPECT_EQ(m.m[3], 0);
}
