/*
 * Checks the search for connected regions in a mask and two fills, one by mask threshold and one
 * by colour similarity. FindMaskRegions scans the rows from the top, appends an inclusive
 * rectangle and a seed per region and can write region numbers into a label mask, where 0 stands
 * for unlabelled. FillMaskRegion and FillSimilarColor start from a given point instead and spread
 * over the pixels joined to it.
 */
#include <gtest/gtest.h>

#include "image/utilities/MaskRegions.h"
#include "tests/image/MaskArt.h"

namespace {

// With separate regions rects[i] and seeds[i] belong together; a single joint rectangle comes
// without a seed.
struct Found {
    std::vector<VoRect> rects;
    std::vector<VoPoint> seeds;
};

Found Regions(const VoImage& mask, VoImage* labels = nullptr, bool separate = true, uint8_t threshold = 128,
              bool inverted = false, const VoRect* area = nullptr) {
    Found f;
    FindMaskRegions(mask, f.rects, f.seeds, threshold, separate, area, labels, inverted);
    return f;
}

TEST(MaskRegions, RegionsInRasterOrderWithLabels) {
    VoSmartPtr<VoImage> mask = MaskFromArt({
        "..##....#",
        "..##....#",
        "........#",
        "##.......",
        "##.......",
    });
    VoSmartPtr<VoImage> labels = MaskOf(9, 5, 99);
    Found f = Regions(*mask, labels);
    ASSERT_EQ(f.rects.size(), 3u);
    ASSERT_EQ(f.seeds.size(), 3u);
    // The order follows each region's first pixel, row by row and left to right, and that pixel is
    // also its seed. The label is the index plus one.
    const VoRect rects[] = {{2, 0, 3, 1}, {8, 0, 8, 2}, {0, 3, 1, 4}};
    const VoPoint seeds[] = {{2, 0}, {8, 0}, {0, 3}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(f.rects[i], rects[i]) << i;
        EXPECT_EQ(f.seeds[i], seeds[i]) << i;
    }
    EXPECT_EQ(MaskByte(*labels, 3, 1), 1);
    EXPECT_EQ(MaskByte(*labels, 8, 2), 2);
    EXPECT_EQ(MaskByte(*labels, 1, 4), 3);
    EXPECT_EQ(MaskByte(*labels, 5, 2), 0) << "labels cleared first";
}

TEST(MaskRegions, ConnectivityIsFourWay) {
    // Corners don't join: the two squares in the first picture touch diagonally and stay two
    // regions. The U must come out as one, though its arms begin as separate runs in row 0.
    struct Case {
        const char* what;
        std::vector<std::string> art;
        size_t regions;
    } cases[] = {
        {"corner touch", {"##..", "##..", "..##", "..##"}, 2},
        {"horizontal bridge", {"##.##", "#####", "##.##"}, 1},
        {"vertical bridge", {"###", ".#.", "###"}, 1},
        {"U shape", {"#...#", "#...#", "#####"}, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Regions(*MaskFromArt(c.art)).rects.size(), c.regions) << c.what;
}

TEST(MaskRegions, UFilledFromOneArm) {
    VoSmartPtr<VoImage> mask = MaskFromArt({"#...#", "#...#", "#...#", "#####"});
    VoSmartPtr<VoImage> labels = MaskOf(5, 4, 0);
    VoRect bounds;
    // From the top of the right arm the fill must go down, cross the bottom row and climb the left
    // arm to reach (0, 0).
    FillMaskRegion(*mask, *labels, 128, bounds, 4, 0, 7, false);
    EXPECT_EQ(bounds, VoRect(0, 0, 4, 3));
    EXPECT_EQ(MaskByte(*labels, 0, 0), 7);
    EXPECT_EQ(MaskByte(*labels, 2, 3), 7);
    EXPECT_EQ(MaskByte(*labels, 2, 1), 0);
}

TEST(MaskRegions, ThresholdInversionAndWholeArea) {
    VoSmartPtr<VoImage> mask = MaskOf(6, 3, 0);
    SetMaskByte(*mask, 5, 1, 128);
    SetMaskByte(*mask, 2, 0, 127);
    Found f = Regions(*mask, nullptr, false);
    ASSERT_EQ(f.rects.size(), 1u);
    EXPECT_EQ(f.rects[0], VoRect(5, 1, 5, 1)) << "128 qualifies, 127 does not";
    EXPECT_TRUE(f.seeds.empty());
    // Nothing qualifying gives an empty list, not the crossed rectangle of FindMaskBounds.
    EXPECT_TRUE(Regions(*MaskOf(4, 4, 0), nullptr, false).rects.empty());
    // Inverted: everything but the 128 pixel, as one region.
    f = Regions(*mask, nullptr, true, 128, true);
    ASSERT_EQ(f.rects.size(), 1u);
    EXPECT_EQ(f.rects[0], VoRect(0, 0, 5, 2));
}

TEST(MaskRegions, AreaBeyondTheMaskIsNotSearched) {
    // Pixels off the mask read 0 and would qualify inverted, but can never be labelled.
    VoSmartPtr<VoImage> mask = MaskOf(3, 3, 255);
    const VoRect area(-50, -50, 50, 50);
    Found f = Regions(*mask, nullptr, true, 128, true, &area);
    EXPECT_TRUE(f.rects.empty());
    // The joint rectangle is cut to the mask, 0-2 both ways, although the area reaches from -50 to
    // 50.
    f = Regions(*mask, nullptr, false, 128, false, &area);
    ASSERT_EQ(f.rects.size(), 1u);
    EXPECT_EQ(f.rects[0], VoRect(0, 0, 2, 2));
}

TEST(MaskRegions, LabelsWrapAndListStopsAtThousandPerRow) {
    // Isolated pixels on every other column of every other row.
    const int32_t w = 80, h = 60;
    VoSmartPtr<VoImage> mask = MaskOf(w, h, 0);
    for (int32_t y = 0; y < h; y += 2)
        for (int32_t x = 0; x < w; x += 2)
            SetMaskByte(*mask, x, y, 255);
    VoSmartPtr<VoImage> labels = MaskOf(w, h, 0);
    Found f = Regions(*mask, labels);
    // 40 regions per row; after 25 rows the list holds 1000 and no further row is taken.
    EXPECT_EQ(f.rects.size(), 1000u);
    EXPECT_EQ(MaskByte(*labels, 0, 0), 1);
    EXPECT_EQ(MaskByte(*labels, 2 * 254, 0), 0) << "row is 80 wide";
    // Labels are bytes and skip 0 when they wrap: region 255 gets 255, region 256 gets 1. The
    // first is at (28, 12), since 254 = 6 x 40 + 14.
    const VoPoint s255 = f.seeds[254], s256 = f.seeds[255];
    EXPECT_EQ(MaskByte(*labels, s255.x, s255.y), 255);
    EXPECT_EQ(MaskByte(*labels, s256.x, s256.y), 1);
    // A list already near the limit takes the whole next row.
    Found g;
    // The limit is tested between rows: 999 is still below it, so row 0 adds its 40 regions and
    // the scan stops at 1039. The seeds are not padded, so their indices don't match rects here.
    g.rects.resize(999);
    FindMaskRegions(*mask, g.rects, g.seeds, 128, true, nullptr, nullptr, false);
    EXPECT_EQ(g.rects.size(), 999u + 40u);
}

TEST(MaskRegions, CombNeedsMoreSeedsThanTheLimit) {
    // Teeth joined by a spine at the bottom: each tooth row is a separate run, so each needs a seed.
    const int32_t w = 401, h = 600;
    VoSmartPtr<VoImage> mask = MaskOf(w, h, 0);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; x += 2)
            SetMaskByte(*mask, x, y, 255);
    for (int32_t x = 0; x < w; ++x)
        SetMaskByte(*mask, x, h - 1, 255);
    VoSmartPtr<VoImage> labels = MaskOf(w, h, 0);
    VoRect bounds;
    FillMaskRegion(*mask, *labels, 128, bounds, 0, h - 1, 1, false);
    int64_t unlabelled = 0;
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; x += 2)
            unlabelled += MaskByte(*labels, x, y) == 0;
    // A fill may stop short of the region's full extent, so label 0 does not prove that a pixel is
    // unconnected.
    EXPECT_GT(unlabelled, 0);
}

TEST(MaskRegions, SimilarColourTolerance) {
    VoSmartPtr<VoImage> image(new VoTypedImageRgbaBytes(6, 1));
    const uint8_t reds[] = {250, 240, 239, 255, 250, 250};
    for (int32_t x = 0; x < 6; ++x) {
        const PxRgbaBytes p(reds[x], 0, 0, x == 5 ? 254 : 255);
        image->SetPixelRgbaBytes(&p, x, 0);
    }
    // From red 250, tolerance 10 accepts 240 and refuses 239, which also cuts off the matching
    // 250s behind it. Tolerance 11 lets 239 in, and the last pixel's alpha of 254 is within it
    // too.
    struct Case {
        int32_t tolerance;
        const char* filled;
    } cases[] = {{0, "#....."}, {10, "##...."}, {11, "######"}};
    for (const Case& c : cases) {
        VoSmartPtr<VoImage> selection = MaskOf(6, 1, 0);
        VoRect bounds;
        FillSimilarColor(*image, *selection, VoPoint(0, 0), c.tolerance, c.tolerance, c.tolerance,
                         c.tolerance, 255, &bounds);
        for (int32_t x = 0; x < 6; ++x)
            EXPECT_EQ(MaskByte(*selection, x, 0), c.filled[x] == '#' ? 255 : 0) << c.tolerance << " at " << x;
    }
    // Seed 250 with tolerance 10 takes 240..255: 239 stops the run.
    VoSmartPtr<VoImage> selection = MaskOf(6, 1, 0);
    FillSimilarColor(*image, *selection, VoPoint(4, 0), 10, 10, 10, 10, 200, nullptr);
    EXPECT_EQ(MaskByte(*selection, 3, 0), 200);
    EXPECT_EQ(MaskByte(*selection, 2, 0), 0);
    // A seed off the image fills nothing.
    selection = MaskOf(6, 1, 0);
    // Tolerance 255 would accept any colour, so nothing but the seed's position keeps the
    // selection empty.
    FillSimilarColor(*image, *selection, VoPoint(-3, 0), 255, 255, 255, 255, 200, nullptr);
    EXPECT_EQ(MaskByte(*selection, 0, 0), 0);
}

}  // namespace
