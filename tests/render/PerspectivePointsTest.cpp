/*
 * Checks how four corners, given as fractions of a picture's width and height, become a mapping
 * that takes picture points back to the upright rectangle. The mapping tests set the corners, call
 * ComputeMapping with a size in pixels and only then use IsRenderable or MapPoint, which changes
 * its point in place. Streaming concerns the corners alone and needs no mapping.
 */
#include <gtest/gtest.h>

#include "core/StreamTestSupport.h"
#include "render/transform/VoPerspectivePoints.h"

TEST(VoPerspectivePoints, DefaultsMapIdentically) {
    VoPerspectivePoints p;
    EXPECT_EQ(p.GetBounds(), VoRect(-1, -1, 2, 2));
    p.ComputeMapping(200, 100);
    EXPECT_TRUE(p.IsRenderable());
    for (VoFPoint2d q : {VoFPoint2d(0, 0), VoFPoint2d(17.5f, 80), VoFPoint2d(199, 99)}) {
        VoFPoint2d m = q;
        p.MapPoint(m);
        EXPECT_FLOAT_EQ(m.x, q.x);
        EXPECT_FLOAT_EQ(m.y, q.y);
    }
}

TEST(VoPerspectivePoints, CornersOfAPerspectiveQuadMapBack) {
    VoPerspectivePoints p;
    p.SetTopLeft({0.1, 0.2});
    p.SetTopRight({0.9, 0.0});
    p.SetBottomLeft({0.0, 1.0});
    p.SetBottomRight({1.0, 0.8});
    p.ComputeMapping(400, 300);
    struct Case {
        VoDPoint2d corner;
        float u, v;
    } cases[] = {{p.GetTopLeft(), 0, 0},
                 {p.GetTopRight(), 400, 0},
                 {p.GetBottomRight(), 400, 300},
                 {p.GetBottomLeft(), 0, 300}};
    for (const Case& c : cases) {
        // Scales the corner from fractions to pixels: the top left (0.1, 0.2) becomes (40, 60) at
        // 400 x 300 and has to map to (0, 0).
        VoFPoint2d q(float(c.corner.x * 400), float(c.corner.y * 300));
        p.MapPoint(q);
        EXPECT_NEAR(q.x, c.u, 1e-2) << c.u << "," << c.v;
        EXPECT_NEAR(q.y, c.v, 1e-2) << c.u << "," << c.v;
    }
}

TEST(VoPerspectivePoints, DegenerateCornersAreNotRenderable) {
    VoPerspectivePoints p;
    p.SetTopRight({1, 0});  // the right and bottom-left corners on one line
    p.SetBottomRight({1, 0.5});
    p.SetBottomLeft({1, 1});
    p.ComputeMapping(100, 100);
    EXPECT_FALSE(p.IsRenderable());
    // MapPoint may still be called when nothing can be rendered. Its result is not fixed here,
    // only that it holds no infinity or NaN.
    VoFPoint2d q(5, 6);
    p.MapPoint(q);
    EXPECT_TRUE(std::isfinite(q.x) && std::isfinite(q.y));
}

TEST(VoPerspectivePoints, AssignmentCopiesCornersNotTheMatrix) {
    VoPerspectivePoints a, b;
    a.SetTopRight({2, 0});
    a.SetBottomRight({2, 1});
    a.ComputeMapping(100, 100);
    b = a;
    EXPECT_EQ(b.GetTopRight(), VoDPoint2d(2, 0));
    // After an assignment b still maps with its earlier matrix, so ComputeMapping has to run on it
    // before the new corners count.
    EXPECT_EQ(b.GetMatrix().m[0], 1);  // still the identity
    EXPECT_TRUE(a == b);
    b.ComputeMapping(100, 100);
    EXPECT_DOUBLE_EQ(b.GetMatrix().m[0], a.GetMatrix().m[0]);
}

TEST(VoPerspectivePoints, StreamsCornersThatDifferFromTheirDefaults) {
    VoPerspectivePoints p;
    p.SetTopLeft({0.25, 1e-8});  // y within the tolerance of its default
    auto s = EmptyTextStream();
    p.WriteTo(*s);
    std::string text = Contents(*s);
    EXPECT_NE(text.find("TopLeft(0.25,"), std::string::npos) << text;
    EXPECT_EQ(text.find("TopRight"), std::string::npos) << text;

    VoPerspectivePoints back;
    // The unknown entry stands between two known ones, so the reader has to step over it to reach
    // TopLeft. TopRight is absent and keeps its default (1, 0).
    back.ReadFrom(*TextStream("{ BottomRight(0.5,0.75) Unknown(1) TopLeft(0.1,0.2) }"));
    EXPECT_EQ(back.GetBottomRight(), VoDPoint2d(0.5, 0.75));
    EXPECT_EQ(back.GetTopLeft(), VoDPoint2d(0.1, 0.2));
    EXPECT_EQ(back.GetTopRight(), VoDPoint2d(1, 0));
}
