/*
 * Checks the search for the bounds of mask pixels and the arithmetic that multiplies or subtracts
 * masks and alpha. The tests fill uniform pictures, change a few pixels, call the utility and read
 * back single pixels or an inclusive rectangle. The arithmetic works in place on its first image,
 * apart from MultiplyMaskInto, which writes to a separate one, so pictures are built anew between
 * calls.
 */
#include <gtest/gtest.h>

#include "core/geometry/VoPoint.h"
#include "core/geometry/VoRect.h"
#include "image/utilities/MaskBounds.h"
#include "tests/image/MaskArt.h"

namespace {

void ExpectRect(const VoRect& r, int32_t l, int32_t t, int32_t rt, int32_t b, const char* what) {
    EXPECT_EQ(r.left, l) << what;
    EXPECT_EQ(r.top, t) << what;
    EXPECT_EQ(r.right, rt) << what;
    EXPECT_EQ(r.bottom, b) << what;
}

// A byte counts when it is strictly above the threshold, and inverted when it is not: at 10, the
// value 11 counts plainly and 10 counts inverted.
TEST(MaskBounds, ThresholdAndInversion) {
    struct Case {
        const char* what;
        uint8_t value;
        bool inverted;
        bool counts;
    } cases[] = {{"10 is not above 10", 10, false, false},
                 {"11 is above 10", 11, false, true},
                 {"inverted 10 counts", 10, true, true},
                 {"inverted 11 does not", 11, true, false}};
    for (const Case& c : cases) {
        // The background must not count itself: 255 is above 10 and so drops out when inverted, 0
        // drops out otherwise. The pixel at (3, 4) alone decides the result.
        VoSmartPtr<VoImage> mask = MaskOf(8, 8, c.inverted ? 255 : 0);
        SetMaskByte(*mask, 3, 4, c.value);
        VoRect r;
        FindMaskBounds(mask, r, 10, c.inverted);
        // Without a hit the bounds come back crossed, left and top at the last column and row,
        // right and bottom at 0: 7, 7, 0, 0 for 8 x 8.
        if (c.counts)
            ExpectRect(r, 3, 4, 3, 4, c.what);
        else
            ExpectRect(r, 7, 7, 0, 0, c.what);
    }
}

// Hits spread over rows (two in one row, the outermost at both ends of the bounds) and the rectangle
// the scan is limited to.
TEST(MaskBounds, HitsAcrossRowsWithinARectangle) {
    VoSmartPtr<VoImage> mask = MaskOf(40, 30, 0);
    for (VoPoint p : {VoPoint(5, 3), VoPoint(30, 3), VoPoint(12, 10), VoPoint(38, 20), VoPoint(1, 25)})
        SetMaskByte(*mask, p.x, p.y, 200);
    // Columns 10-35 keep the hits (30, 3) and (12, 10), which gives 12, 3, 30, 10. With no hit
    // inside, the crossed result still comes from the size of the mask, 39 and 29, not from the
    // rectangle.
    const struct {
        const char* what;
        VoRect within, want;
    } cases[] = {{"whole", {0, 0, 39, 29}, {1, 3, 38, 25}},
                 {"columns 10-35", {10, 0, 35, 29}, {12, 3, 30, 10}},
                 {"rows 4-24", {0, 4, 39, 24}, {12, 10, 38, 20}},
                 {"between the hits", {13, 11, 37, 19}, {39, 29, 0, 0}}};
    for (const auto& c : cases) {
        VoRect r;
        FindMaskBounds(mask, r, 10, false, &c.within);
        ExpectRect(r, c.want.left, c.want.top, c.want.right, c.want.bottom, c.what);
    }
}

TEST(MaskBounds, NullLeavesBoundsAndOnePixelIsAlwaysZero) {
    VoRect r(1, 2, 3, 4);
    FindMaskBounds(nullptr, r, 10, false);
    FindOpaqueBounds(nullptr, r, 10, false);
    ExpectRect(r, 1, 2, 3, 4, "null");
    // For 1 x 1 the crossed result is 0, 0, 0, 0 as well, the same as a hit at (0, 0), so the
    // bounds can't tell an empty single pixel from a full one.
    for (uint8_t v : {uint8_t(0), uint8_t(255)}) {
        FindMaskBounds(MaskOf(1, 1, v), r, 10, false);
        ExpectRect(r, 0, 0, 0, 0, "1 x 1");
    }
}

TEST(MaskBounds, OpaqueBoundsOfTypedAndOtherKindsAgree) {
    VoSmartPtr<VoImage> images[] = {VoSmartPtr<VoImage>(new VoTypedImageRgbaBytes(10, 10)),
                                    VoSmartPtr<VoImage>(new VoTypedImageRgba64(10, 10))};
    for (auto& image : images) {
        image->Clear();
        // Alpha 2 is the smallest byte above the threshold 1, so the 16-bit picture must still put
        // it above after conversion.
        const PxRgbaBytes p(9, 9, 9, 2);
        image->SetPixelRgbaBytes(&p, 5, 7);
        VoRect r;
        FindOpaqueBounds(image, r, 1, false);
        ExpectRect(r, 5, 7, 5, 7, "opaque pixel");
    }
    // Another kind goes through the virtual one-byte accessor (here its alpha) and agrees.
    VoSmartPtr<VoImage> grey(new VoTypedImageRgba64(6, 6));
    grey->Clear();
    SetMaskByte(*grey, 1, 2, 200);
    SetMaskByte(*grey, 4, 3, 200);
    VoRect r;
    FindMaskBounds(grey, r, 10, false);
    ExpectRect(r, 1, 2, 4, 3, "16-bit mask");
}

TEST(MaskArithmetic, ByteResultsTruncate) {
    using Op = void (*)(VoImage&, const VoImage&);
    auto subtractValues = [](VoImage& a, const VoImage& b) { SubtractMaskValues(a, b, nullptr); };
    // The product written over a third mask, which then goes back into a.
    auto multiplyInto = [](VoImage& a, const VoImage& b) {
        // 9 is none of the expected results, so a pixel that the call leaves unwritten would show.
        VoSmartPtr<VoImage> out = MaskOf(2, 2, 9);
        MultiplyMaskInto(*out, a, b);
        a.CopyFrom(out.Get());
    };
    // Multiplying gives trunc(a x b / 255): 128 x 128 gives 64.25, so 64, and 1 x 254 gives 0.99,
    // so 0. SubtractMask multiplies by the inverse, 200 x (255 - 100) / 255 = 121.57, so 121.
    // SubtractMaskValues takes the plain difference and stops at 0.
    struct Case {
        const char* what;
        Op op;
        uint8_t a, b, expected;
    } cases[] = {
        {"multiply 128 x 128", MultiplyMask, 128, 128, 64},
        {"multiply 255 x 1", MultiplyMask, 255, 1, 1},
        {"multiply 1 x 254", MultiplyMask, 1, 254, 0},
        {"multiply by 255", MultiplyMask, 77, 255, 77},
        {"into 128 x 128", multiplyInto, 128, 128, 64},
        {"into 1 x 254", multiplyInto, 1, 254, 0},
        {"into by 255", multiplyInto, 77, 255, 77},
        {"into 0 x 100", multiplyInto, 0, 100, 0},
        {"subtract 100 from 200", SubtractMask, 200, 100, 121},
        {"subtract 255", SubtractMask, 200, 255, 0},
        {"values 30 - 50", subtractValues, 30, 50, 0},
        {"values 90 - 50", subtractValues, 90, 50, 40},
    };
    // Plain masks are combined in place, other kinds (the alpha of a colour picture here) through their
    // accessors.
    const auto colour = [](uint8_t v) {
        VoSmartPtr<VoImage> image(new VoTypedImageRgbaBytes(2, 2));
        for (int32_t y = 0; y < 2; ++y)
            for (int32_t x = 0; x < 2; ++x)
                SetMaskByte(*image, x, y, v);
        return image;
    };
    for (const Case& c : cases) {
        VoSmartPtr<VoImage> a = MaskOf(2, 2, c.a), b = MaskOf(2, 2, c.b);
        c.op(*a, *b);
        EXPECT_EQ(MaskByte(*a, 1, 1), c.expected) << c.what;
        // The operation has changed a, so it is built again before the next pairing; the pairings
        // are plain by plain, colour by colour and plain by colour.
        a = colour(c.a);
        c.op(*a, *colour(c.b));
        EXPECT_EQ(MaskByte(*a, 1, 1), c.expected) << c.what << ", colour pictures";
        a = MaskOf(2, 2, c.a);
        c.op(*a, *colour(c.b));
        EXPECT_EQ(MaskByte(*a, 1, 1), c.expected) << c.what << ", by a colour picture";
    }
}

TEST(MaskArithmetic, AreasOfUnequalMasks) {
    // The second mask covers only the top-left 2 x 2 of a 4 x 4 first mask.
    VoSmartPtr<VoImage> small = MaskOf(2, 2, 0);
    VoSmartPtr<VoImage> a = MaskOf(4, 4, 200);
    MultiplyMask(*a, *small);
    EXPECT_EQ(MaskByte(*a, 1, 1), 0);
    EXPECT_EQ(MaskByte(*a, 2, 2), 200);

    a = MaskOf(4, 4, 200);
    // Filled with 7 so that 200 outside the second mask can only have come from the first.
    VoSmartPtr<VoImage> out = MaskOf(4, 4, 7);
    MultiplyMaskInto(*out, *a, *small);
    EXPECT_EQ(MaskByte(*out, 1, 1), 0);
    EXPECT_EQ(MaskByte(*out, 1, 2), 200) << "below the second mask: the first's value";
    EXPECT_EQ(MaskByte(*out, 3, 0), 200) << "right of the second mask";

    VoSmartPtr<VoImage> cut = MaskOf(2, 2, 255);
    a = MaskOf(4, 4, 200);
    SubtractMask(*a, *cut);
    EXPECT_EQ(MaskByte(*a, 1, 0), 0);
    EXPECT_EQ(MaskByte(*a, 3, 0), 200);

    a = MaskOf(4, 4, 200);
    VoSmartPtr<VoImage> b = MaskOf(3, 3, 50);
    // Larger than both masks: with a at 4 x 4 and b at 3 x 3, clipping leaves columns 0-2 of rows
    // 1-2, where 200 - 50 gives 150.
    const VoRect area(-5, 1, 10, 10);
    SubtractMaskValues(*a, *b, &area);
    EXPECT_EQ(MaskByte(*a, 0, 0), 200) << "above the area";
    EXPECT_EQ(MaskByte(*a, 0, 1), 150) << "area clipped at the left";
    EXPECT_EQ(MaskByte(*a, 2, 2), 150);
    EXPECT_EQ(MaskByte(*a, 3, 2), 200) << "beyond b's width";
    EXPECT_EQ(MaskByte(*a, 2, 3), 200) << "beyond b's height";
}

TEST(MaskArithmetic, AlphaUnderPlacedMask) {
    // The alpha of 255 is scaled by m / 255, or by (255 - m) / 255 for the inverse, so the
    // expected byte is m or 255 - m.
    struct Case {
        const char* what;
        bool inverse;
        uint8_t m, expected;
    } cases[] = {{"255 keeps", false, 255, 255},
                 {"0 clears", false, 0, 0},
                 {"128 halves", false, 128, 128},
                 {"inverse 0 keeps", true, 0, 255},
                 {"inverse 255 clears", true, 255, 0}};
    for (const Case& c : cases) {
        VoSmartPtr<VoImage> image(new VoTypedImageRgbaBytes(4, 4));
        const PxRgbaBytes p(10, 20, 30, 255);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
                image->SetPixelRgbaBytes(&p, x, y);
        // A 3 x 3 mask placed at (-1, -1) lands on the image's top-left 2 x 2 only.
        VoSmartPtr<VoImage> mask = MaskOf(3, 3, c.m);
        if (c.inverse)
            MultiplyAlphaByInverseMask(*image, *mask, VoPoint(-1, -1));
        else
            MultiplyAlphaByMask(*image, *mask, VoPoint(-1, -1));
        // Image pixel (1, 1) lies under mask pixel (2, 2), the mask's last corner; (2, 1) is just
        // past it.
        PxRgbaBytes under, beside;
        image->GetPixelRgbaBytes(&under, 1, 1);
        image->GetPixelRgbaBytes(&beside, 2, 1);
        EXPECT_EQ(under.a, c.expected) << c.what;
        EXPECT_EQ(under.r, 10) << c.what;
        EXPECT_EQ(beside.a, 255) << c.what;
    }
    // A constant share of the alpha over the whole image: trunc(165 x a / 255) on every pixel, the
    // colour kept.
    VoSmartPtr<VoImage> image(new VoTypedImageRgbaBytes(3, 2));
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) {
            const PxRgbaBytes p(10, 20, 30, static_cast<uint8_t>(40 * (x + 3 * y)));
            image->SetPixelRgbaBytes(&p, x, y);
        }
    MultiplyAlphaBy(*image, 165);
    // Truncation shows at 40 x 165 / 255 = 25.88, which rounding would make 26.
    const uint8_t want[6] = {0, 25, 51, 77, 103, 129};  // 0, 40, ..., 200 x 165 / 255
    for (int i = 0; i < 6; ++i) {
        PxRgbaBytes p;
        image->GetPixelRgbaBytes(&p, i % 3, i / 3);
        EXPECT_EQ(p.a, want[i]) << i;
        EXPECT_EQ(p.g, 20) << i;
    }
}

}  // namespace
