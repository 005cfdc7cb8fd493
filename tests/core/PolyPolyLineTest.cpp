/*
 * Appends point lists to an outline in two rounds and checks that empty lists are dropped, the
 * bounds grow along, and a copy survives clearing the source.
 */
#include <gtest/gtest.h>

#include "core/geometry/VoPolyPolyLine.h"

TEST(VoPolyPolyLine, AppendsNonEmptyListsWithBoundsAndEmpties) {
    VoPolyPolyLine outline;
    EXPECT_TRUE(outline.IsEmpty());
    outline.AppendPointLists({{VoPoint(1, 2), VoPoint(5, -3)}, {}, {VoPoint(-4, 9)}});
    ASSERT_EQ(outline.lists.size(), 2u);
    EXPECT_EQ(outline.lists[1].points, (std::vector<VoPoint>{VoPoint(-4, 9)}));
    EXPECT_EQ(outline.lists[0].colour, VoPointList().colour) << "the default colour and style";
    EXPECT_EQ(outline.bounds, VoRect(-4, -3, 5, 9));
    // The bounds are widened, not started afresh: only the right edge moves, from 5 to 20, as y =
    // 0 already lies between -3 and 9.
    outline.AppendPointLists({{VoPoint(20, 0)}});
    EXPECT_EQ(outline.lists.size(), 3u);
    EXPECT_EQ(outline.bounds, VoRect(-4, -3, 20, 9));
    // A copy is its own; a tool takes it as a set of point lists.
    VoPolyPolyLine copy = outline;
    outline.Clear();
    EXPECT_TRUE(outline.IsEmpty());
    EXPECT_TRUE(outline.bounds.IsEmpty());
    const VoPointLists& asSet = copy;
    EXPECT_EQ(asSet.lists.size(), 3u);
}
