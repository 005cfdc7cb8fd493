/*
 * Checks the point list types on small shapes with results worked out by hand: thinning, smoothing
 * and subdividing lists of doubles, then building, moving and bounding sets of integer point
 * lists.
 */
#include <gtest/gtest.h>

#include "core/geometry/VoDPoint2dList.h"
#include "core/geometry/VoPointLists.h"

namespace {
// Gives a braced list a type, which EXPECT_EQ cannot deduce from bare braces.
std::vector<VoPoint> Points(std::initializer_list<VoPoint> p) {
    return p;
}
}  // namespace

TEST(VoDPoint2dList, ThinSmoothSubdivide) {
    VoDPoint2dList thin{{0, 0}, {1, 0}, {2, 0}, {10, 0}, {11, 0}};
    // 1 and 2 lie within 5 of the kept 0 and go. 11 is only 1 away from 10 but stays as the end
    // point.
    thin.RemoveClosePoints(5);
    EXPECT_EQ(thin, (VoDPoint2dList{{0, 0}, {10, 0}, {11, 0}}));

    VoDPoint2dList line{{0, 0}, {10, 0}}, out;
    // With two parts the start point is left out of the result, while one part returns the line
    // whole. Either way the old content of out is replaced.
    line.Subdivide(out, 2);
    EXPECT_EQ(out, (VoDPoint2dList{{5, 0}, {10, 0}}));
    line.Subdivide(out, 1);
    EXPECT_EQ(out, line);

    VoDPoint2dList smooth{{0, 0}, {10, 10}, {20, 0}};
    // The neighbours average (10, 0), and a weight of 0.5 moves (10, 10) half way there, to (10,
    // 5). The ends stay.
    smooth.Smooth(0.5);
    EXPECT_EQ(smooth, (VoDPoint2dList{{0, 0}, {10, 5}, {20, 0}}));
    // Forward pass over updated values.
    VoDPoint2dList four{{0, 0}, {8, 0}, {0, 0}, {0, 0}};
    four.Smooth(1.0);
    EXPECT_EQ(four[1], VoDPoint2d(0, 0));
    // Point 1 has already become 0 when point 2 is averaged; its old 8 would have given 4.
    EXPECT_EQ(four[2], VoDPoint2d(0, 0));
}

TEST(VoDPoint2dList, BoundsAndContainment) {
    VoDPoint2dList square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    EXPECT_TRUE(square.ContainsPoint({5, 5}));
    EXPECT_FALSE(square.ContainsPoint({15, 5}));
    EXPECT_FALSE(VoDPoint2dList().ContainsPoint({0, 0}));
    EXPECT_EQ(VoDPoint2dList().GetBounds(), VoRect::kEmpty);
    // Coordinates are cut towards zero, so -1.5 becomes -1 and 3.9 becomes 3.
    EXPECT_EQ((VoDPoint2dList{{-1.5, 2.7}, {3.9, 0.2}}).GetBounds(), VoRect(-1, 0, 3, 2));
    EXPECT_EQ(VoDPoint2dList::ConstructFromPoints(Points({{1, 2}}))[0], VoDPoint2d(1, 2));
}

TEST(VoPointLists, MarkersRectanglesAndBounds) {
    VoPointList defaults;
    EXPECT_EQ(defaults.colour, PxRgba64(32896, 32896, 32896, 0));
    EXPECT_TRUE(defaults.option1);
    EXPECT_EQ(defaults.bounds, VoRect::kEmpty);

    VoPointLists set;
    set.AddMarker(VoPoint(10, 10), false, 2.5f);
    // 10 - 2.5 and 10 + 2.5 are cut to 7 and 12, and the first corner is repeated to close the
    // square.
    EXPECT_EQ(set.lists[0].points, Points({{7, 7}, {12, 7}, {12, 12}, {7, 12}, {7, 7}}));
    set.AddMarker(VoPoint(10, 10), true, 4.0f);
    EXPECT_EQ(set.lists[1].points.size(), 9u);
    EXPECT_EQ(set.lists[1].points[0], VoPoint(6, 8));

    PxRgba64 c(1, 2, 3, 4);
    set.AddRect(VoRect(0, 0, 3, 1), true, c);
    // With true the corner (3, 1) is doubled and the outline stays open; with false it ends on its
    // first point.
    EXPECT_EQ(set.lists[2].points, Points({{0, 0}, {3, 0}, {3, 1}, {3, 1}, {0, 1}}));
    EXPECT_EQ(set.lists[2].colour, c);
    set.AddRect(VoRect(0, 0, 3, 1), false, c);
    EXPECT_EQ(set.lists[3].points, Points({{0, 0}, {3, 0}, {3, 1}, {0, 1}, {0, 0}}));

    set.UpdateBounds();
    // The 14 comes from the second marker, 10 + 4; the rectangles supply the 0.
    EXPECT_EQ(set.bounds, VoRect(0, 0, 14, 14));
    set.Offset(VoPoint(1, 1));
    set.UpdateBounds();
    EXPECT_EQ(set.bounds, VoRect(1, 1, 15, 15));

    VoPointLists empties;
    // Empty polygons add no list, and lists without points leave the bounds empty.
    empties.AppendPolygons({{}, {}});
    EXPECT_TRUE(empties.lists.empty());
    empties.lists.resize(2);
    empties.UpdateBounds();
    EXPECT_EQ(empties.bounds, VoRect::kEmpty);
}
