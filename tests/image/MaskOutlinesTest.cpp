/*
 * Checks the tracing of mask outlines and the appending of a wrapped edge to a picture.
 * TraceMaskOutlines follows the borders of pixels at or above a threshold and appends one closed
 * list of points per border, holes included, so a caller who wants new results alone has to clear
 * the list first. AppendWrapEdge enlarges its image in place.
 */
#include <gtest/gtest.h>

#include "image/utilities/MaskOutlines.h"
#include "image/utilities/WrapEdge.h"
#include "tests/image/MaskArt.h"

namespace {

void FillSquare(VoImage& mask, int32_t left, int32_t top, int32_t size, uint8_t v) {
    for (int32_t y = top; y < top + size; ++y)
        for (int32_t x = left; x < left + size; ++x)
            SetMaskByte(mask, x, y, v);
}

TEST(MaskOutlines, SinglePixelGivesItTwice) {
    VoSmartPtr<VoImage> mask = MaskOf(5, 5, 0);
    SetMaskByte(*mask, 2, 3, 128);
    std::vector<VoOutline> outlines;
    // A lone pixel is both the start and the closing point, hence two equal points.
    TraceMaskOutlines(outlines, *mask, 0.0f, 128, 0.0f);
    ASSERT_EQ(outlines.size(), 1u) << "equal to the threshold is inside";
    EXPECT_EQ(outlines[0], (VoOutline{{2, 3}, {2, 3}}));
    TraceMaskOutlines(outlines, *mask, 0.0f, 128, 0.0f);
    EXPECT_EQ(outlines.size(), 2u) << "appended to";
    outlines.clear();
    TraceMaskOutlines(outlines, *mask, 0.0f, 129, 0.0f);
    EXPECT_TRUE(outlines.empty());
}

TEST(MaskOutlines, SquareStartsTopLeftRunsEastAndCloses) {
    VoSmartPtr<VoImage> mask = MaskOf(20, 20, 0);
    FillSquare(*mask, 5, 5, 10, 255);
    std::vector<VoOutline> outlines;
    TraceMaskOutlines(outlines, *mask, 0.0f, 128, 0.0f);
    ASSERT_EQ(outlines.size(), 1u);
    const VoOutline& o = outlines[0];
    // A 10 x 10 square has 4 x 10 - 4 = 36 edge pixels, and the closing repeat of the start makes
    // 37.
    ASSERT_GE(o.size(), 37u) << "every edge pixel with spacing 0";
    EXPECT_EQ(o.front(), VoPoint(5, 5));
    EXPECT_EQ(o[1], VoPoint(6, 5)) << "east first";
    EXPECT_EQ(o[9], VoPoint(14, 5));
    EXPECT_EQ(o.back(), VoPoint(5, 5)) << "closed";
    for (const VoPoint& p : o)
        EXPECT_TRUE(p.x == 5 || p.x == 14 || p.y == 5 || p.y == 14) << p.x << "," << p.y;
}

TEST(MaskOutlines, SpacingThinsThePoints) {
    VoSmartPtr<VoImage> mask = MaskOf(20, 20, 0);
    FillSquare(*mask, 5, 5, 10, 255);
    std::vector<VoOutline> outlines;
    TraceMaskOutlines(outlines, *mask, 3.0f, 128, 0.0f);
    ASSERT_EQ(outlines.size(), 1u);
    const VoOutline& o = outlines[0];
    EXPECT_EQ(o.front(), VoPoint(5, 5));
    // The distance must exceed the spacing: (8, 5) is exactly 3 away and is skipped, (9, 5) is 4
    // away.
    EXPECT_EQ(o[1], VoPoint(9, 5));
    // The last step back to the start is left out, as closing the outline may take a shorter one.
    for (size_t i = 1; i + 1 < o.size(); ++i)
        EXPECT_GT(o[i - 1].Distance(o[i]), 3.0f) << i;
}

TEST(MaskOutlines, HoleIsASecondOutline) {
    VoSmartPtr<VoImage> mask = MaskOf(20, 20, 0);
    FillSquare(*mask, 2, 2, 14, 255);
    // Clears columns and rows 7-10. The hole's outline runs over the inside pixels around it, so
    // it begins at column 6 of row 7, the first row with a gap.
    FillSquare(*mask, 7, 7, 4, 0);
    std::vector<VoOutline> outlines;
    TraceMaskOutlines(outlines, *mask, 0.0f, 128, 0.0f);
    ASSERT_EQ(outlines.size(), 2u);
    EXPECT_EQ(outlines[0].front(), VoPoint(2, 2));
    EXPECT_EQ(outlines[1].front(), VoPoint(6, 7)) << "the inside pixel left of the hole";
}

TEST(MaskOutlines, RunAtTheRightBorder) {
    // The square has no outside pixel to its right, so the border itself must end the run in each
    // row.
    VoSmartPtr<VoImage> mask = MaskFromArt({"...##", "...##", "....."});
    std::vector<VoOutline> outlines;
    TraceMaskOutlines(outlines, *mask, 0.0f, 128, 0.0f);
    ASSERT_EQ(outlines.size(), 1u);
    EXPECT_EQ(outlines[0].front(), VoPoint(3, 0));
    EXPECT_EQ(outlines[0].back(), VoPoint(3, 0));
}

TEST(WrapEdge, RepeatsFirstColumnAndRow) {
    VoSmartPtr<VoImage> one(new VoTypedImageRgbaBytes(1, 1));
    const PxRgbaBytes c(1, 2, 3, 4);
    one->SetPixelRgbaBytes(&c, 0, 0);
    AppendWrapEdge(*one);
    ASSERT_EQ(one->GetWidth(), 2);
    ASSERT_EQ(one->GetHeight(), 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) {
            PxRgbaBytes p;
            one->GetPixelRgbaBytes(&p, x, y);
            EXPECT_EQ(p, c) << x << "," << y;
        }
    VoSmartPtr<VoImage> image(new VoTypedImageRgbaBytes(3, 2));
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) {
            // Red holds the column and green the row, so a copied pixel tells where it came from:
            // the new corner (3, 2) must read 0, 0.
            const PxRgbaBytes p(uint8_t(x), uint8_t(y), 9, 255);
            image->SetPixelRgbaBytes(&p, x, y);
        }
    AppendWrapEdge(*image);
    PxRgbaBytes p;
    image->GetPixelRgbaBytes(&p, 3, 1);
    EXPECT_EQ(p, PxRgbaBytes(0, 1, 9, 255));
    image->GetPixelRgbaBytes(&p, 2, 2);
    EXPECT_EQ(p, PxRgbaBytes(2, 0, 9, 255));
    image->GetPixelRgbaBytes(&p, 3, 2);
    EXPECT_EQ(p, PxRgbaBytes(0, 0, 9, 255));
}

}  // namespace
