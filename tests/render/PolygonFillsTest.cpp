/*
 * Draws polygons into small images and reads single pixels back to pin which ones a fill reaches
 * and how strongly. Hard fills go into a one-byte mask from ClearedMask, soft-edged ones mostly
 * onto the 20 x 20 canvas that SoftFill paints and returns. The calls close the point list they
 * are given, so an open list comes back one point longer. Soft levels are compared with Blended,
 * which applies the pixel type's own blend at the opacity that the distance to a side implies.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "image/core/VoTypedImage.h"
#include "platform/VoSmartPtr.h"
#include "render/polygon/PolygonFills.h"

namespace {

using Points = std::vector<VoDPoint2d>;
const PxRgba64 kWhite(65535, 65535, 65535, 65535);

uint8_t ByteAt(const VoImage& image, int32_t x, int32_t y) {
    PxAlphaByte p;
    image.GetPixelByte(&p, x, y);
    return p.value;
}

VoSmartPtr<VoImage> ClearedMask(int32_t w, int32_t h) {
    VoSmartPtr<VoImage> mask(new VoTypedImageAlphaByte(w, h));
    mask->Clear();
    return mask;
}

TEST(PolygonFills, PointInSquare) {
    struct Case {
        VoDPoint2d p;
        // The two points on a side differ on purpose: (5, 0) on the side at y = 0 is outside, (5,
        // 10) on the side at y = 10 is inside.
        bool inside;
    } cases[] = {{{5, 5}, true}, {{15, 5}, false}, {{5, 0}, false}, {{5, 10}, true}, {{-1, 5}, false}};
    for (const Case& c : cases) {
        // Built anew for each case, because the call appends the first point: 4 points become 5,
        // and a reused list would no longer test an open one.
        Points square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
        EXPECT_EQ(IsPointInPolygon(square, c.p), c.inside) << c.p.x << "," << c.p.y;
        ASSERT_EQ(square.size(), 5u);
        EXPECT_EQ(square.back(), square.front());
    }
    // An empty list has no first point to close with, so the answer must be false without reading
    // one.
    Points empty;
    EXPECT_FALSE(IsPointInPolygon(empty, {0, 0}));
}

TEST(PolygonFills, ScanFillWritesBetweenTheSides) {
    VoSmartPtr<VoImage> mask = ClearedMask(12, 12);
    Points square{{2, 2}, {8, 2}, {8, 8}, {2, 8}};
    ScanFillPolygon(*mask, square, kWhite, 0.0f);
    EXPECT_EQ(square.size(), 5u);
    for (int32_t y = 0; y < 12; ++y)
        for (int32_t x = 0; x < 12; ++x) {
            // For sides at 2 and 8 the fill covers columns 3 to 7 and rows 2 to 7: both side
            // columns stay empty, the top row is filled and the bottom row is not.
            const bool in = x >= 3 && x <= 7 && y >= 2 && y <= 7;
            EXPECT_EQ(ByteAt(*mask, x, y), in ? 255 : 0) << x << "," << y;
        }
}

TEST(PolygonFills, ScanFillTriangleAndBowTieStayInTheirBounds) {
    // The second shape crosses itself near (7.5, 7), giving a left and a right triangle that meet
    // there.
    const Points shapes[] = {{{1, 1}, {14, 7}, {1, 13}}, {{1, 1}, {14, 13}, {14, 1}, {1, 13}}};
    // Taken by value, since the fill changes the list and the table is const.
    for (Points shape : shapes) {
        VoSmartPtr<VoImage> mask = ClearedMask(16, 16);
        ScanFillPolygon(*mask, shape, kWhite, 0.0f);
        int32_t filled = 0;
        for (int32_t y = 0; y < 16; ++y)
            for (int32_t x = 0; x < 16; ++x) {
                if (!ByteAt(*mask, x, y)) continue;
                ++filled;
                EXPECT_TRUE(x > 1 && x < 14 && y >= 1 && y < 13) << x << "," << y;
            }
        // Guards against a fill that passes by drawing nothing. Both shapes have an area of 78, so
        // 40 leaves ample room for the pixels lost along the sides.
        EXPECT_GT(filled, 40);
    }
}

TEST(PolygonFills, HugeCoordinatesStayBounded) {
    VoSmartPtr<VoImage> mask = ClearedMask(8, 8);
    // 1e12 is far outside the range of int32_t, and NaN compares false with everything, so corners
    // like these cannot simply be converted to pixel positions.
    Points huge{{-1e12, -1e12}, {1e12, -1e12}, {1e12, 1e12}, {std::nan(""), 1e12}};
    ScanFillPolygon(*mask, huge, kWhite, 0.0f);
    EXPECT_EQ(ByteAt(*mask, 4, 4), 255);
    VoSmartPtr<VoImage> rgba(new VoTypedImageRgbaBytes(8, 8));
    rgba->Clear();
    // No pixel is checked here: the call only has to come back.
    FillPolygonSoftEdge(*rgba, huge, kWhite, 2.0f, 2, true);
}

TEST(PolygonFills, BlurredFillIsSoftAtTheEdgeAndFullInside) {
    VoSmartPtr<VoImage> image(new VoTypedImageRgbaBytes(40, 40));
    image->Clear();
    Points square{{5, 5}, {35, 5}, {35, 35}, {5, 35}};
    // With a blur of 3, (20, 20) lies 15 from the nearest side and stays full, while (6, 20) lies
    // 1 inside the left side and is partly covered.
    ScanFillPolygon(*image, square, kWhite, 3.0f);
    PxRgbaBytes centre, edge, outside;
    image->GetPixelRgbaBytes(&centre, 20, 20);
    image->GetPixelRgbaBytes(&edge, 6, 20);
    image->GetPixelRgbaBytes(&outside, 0, 0);
    EXPECT_EQ(centre, PxRgbaBytes(255, 255, 255, 255));
    EXPECT_GT(edge.a, 0);
    EXPECT_LT(edge.a, 255);
    EXPECT_EQ(outside.a, 0);
}

// A 20 x 20 canvas of opaque black with a closed square from (5, 5) to (15, 15).
VoSmartPtr<VoImage> SoftFill(uint8_t mode, float width, bool blend) {
    VoSmartPtr<VoImage> image(new VoTypedImageRgbaBytes(20, 20));
    // With blend the canvas starts black so that added white shows. Without it the canvas starts
    // white, because that fill subtracts and black would have nothing to lose.
    const PxRgbaBytes black(0, 0, 0, 255), white(255, 255, 255, 255);
    for (int32_t y = 0; y < 20; ++y)
        for (int32_t x = 0; x < 20; ++x)
            image->SetPixelRgbaBytes(blend ? &black : &white, x, y);
    Points square{{5, 5}, {15, 5}, {15, 15}, {5, 15}, {5, 5}};
    FillPolygonSoftEdge(*image, square, kWhite, width, mode, blend);
    return image;
}

uint8_t RedAt(const VoImage& image, int32_t x, int32_t y) {
    PxRgbaBytes p;
    image.GetPixelRgbaBytes(&p, x, y);
    return p.r;
}

// White blended over opaque black at the opacity, by the pixel operation itself. The segments' distance
// nudges a level side by 0.01, so the measured coverage may fall a step short.
uint8_t Blended(float t) {
    PxRgbaBytes p(0, 0, 0, 255);
    p.BlendOverWithOpacity(PxRgbaBytes(255, 255, 255, 255), t);
    return p.r;
}

TEST(PolygonFills, SoftEdgeModes) {
    // Mode 2 centres the ramp on the side: a width of 2 runs from 0 at 1 outside, through 0.5 on
    // the side, to 1 at 1 inside.
    VoSmartPtr<VoImage> centred = SoftFill(2, 2.0f, true);
    EXPECT_NEAR(RedAt(*centred, 10, 5), Blended(0.5f), 2) << "on a side: half";
    EXPECT_NEAR(RedAt(*centred, 10, 6), Blended(1.0f), 2) << "1 inside: full";
    EXPECT_EQ(RedAt(*centred, 10, 4), 0) << "1 outside: untouched";

    // Mode 0 keeps the whole ramp inside: 0 on the side, 0.5 at 1 inside and 1 from 2 inside.
    VoSmartPtr<VoImage> inner = SoftFill(0, 2.0f, true);
    EXPECT_EQ(RedAt(*inner, 10, 4), 0);
    EXPECT_EQ(RedAt(*inner, 3, 3), 0);
    EXPECT_NEAR(RedAt(*inner, 10, 6), Blended(0.5f), 2) << "1 inside of 2";
    EXPECT_NEAR(RedAt(*inner, 10, 10), Blended(1.0f), 2);

    // Mode 1 puts the ramp outside: full up to the side, 0.5 at 1 outside and 0 from 2 outside.
    // Row 2 is 3 outside.
    VoSmartPtr<VoImage> outer = SoftFill(1, 2.0f, true);
    EXPECT_NEAR(RedAt(*outer, 10, 4), Blended(0.5f), 2) << "1 outside of 2";
    EXPECT_EQ(RedAt(*outer, 10, 2), 0);
    EXPECT_NEAR(RedAt(*outer, 10, 8), Blended(1.0f), 2);

    // Subtracting white from white leaves black where full.
    VoSmartPtr<VoImage> cut = SoftFill(2, 2.0f, false);
    EXPECT_EQ(RedAt(*cut, 10, 10), 0);
    EXPECT_EQ(RedAt(*cut, 10, 2), 255);
}

TEST(PolygonFills, ZeroWidthActsAsTiny) {
    // A width of 0 leaves no ramp to divide a distance by, so it has to give the same pixels as a
    // width of 0.01.
    VoSmartPtr<VoImage> zero = SoftFill(0, 0.0f, true), tiny = SoftFill(0, 0.01f, true);
    for (int32_t y = 0; y < 20; ++y)
        for (int32_t x = 0; x < 20; ++x)
            EXPECT_EQ(RedAt(*zero, x, y), RedAt(*tiny, x, y)) << x << "," << y;
    EXPECT_NEAR(RedAt(*zero, 10, 10), Blended(1.0f), 2);
}

}  // namespace
