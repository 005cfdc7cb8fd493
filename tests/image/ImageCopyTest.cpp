// Rectangle copy between every pair of kinds, clipping, block copies and overlap.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "ImageTestKinds.h"
#include "platform/VoSmartPtr.h"
#include "support/ParallelThreads.h"

namespace {
// The accessor round trip the copy must equal: the one-byte form into alpha images, RGBA bytes into 8-bit
// kinds, 16-bit RGBA otherwise; a kind copied into itself keeps every value (its round trip is exact).
void CopyRoundTrip(const VoImage& source, VoImage& dest, int32_t sx, int32_t sy, int32_t dx, int32_t dy) {
    // The order of the tests matters: the same kind comes first, then alpha images, which would
    // otherwise fall into the 8-bit branch and lose the one-byte form.
    if (dest.GetStreamClassName() == source.GetStreamClassName()) {
        PxRgba64 c = Rgba64At(source, sx, sy);
        dest.SetPixelRgba64(&c, dx, dy);
    } else if (dest.GetPixelTag() == FourCC("AlpB")) {
        PxAlphaByte v;
        source.GetPixelByte(&v, sx, sy);
        dest.SetPixelByte(&v, dx, dy);
    } else if (dest.GetBitsPerChannel() <= 8) {
        // A 16-bit source is narrowed to bytes before the destination converts it. Going through
        // 16 bits here could round differently, for example when colour becomes grey, and the
        // expected image would no longer match the copy.
        PxRgbaBytes c;
        source.GetPixelRgbaBytes(&c, sx, sy);
        dest.SetPixelRgbaBytes(&c, dx, dy);
    } else {
        PxRgba64 c = Rgba64At(source, sx, sy);
        dest.SetPixelRgba64(&c, dx, dy);
    }
}
}  // namespace

TEST(ImageCopy, EveryPairEqualsTheAccessorRoundTrip) {
    for (ImageFactory makeSource : kAllImageKinds) {
        for (ImageFactory makeDest : kAllImageKinds) {
            VoSmartPtr<VoImage> source(makeSource(9, 7));
            FillPattern(*source, 11);
            VoSmartPtr<VoImage> copied(makeDest(12, 6));
            VoSmartPtr<VoImage> expected(makeDest(12, 6));
            FillPattern(*copied, 5);
            // Both destinations start with the same pattern, so the pixels outside the copied
            // block can be compared as well.
            FillPattern(*expected, 5);
            SCOPED_TRACE(source->GetStreamClassName() + " -> " + copied->GetStreamClassName());
            // Source rectangle beyond the source on two sides, destination point partly negative.
            copied->CopyRectFrom(source.Get(), VoRect(-2, 1, 20, 20), VoPoint(-1, 0));
            // dx = 1, dy = -1: columns 1..9 (source 0..8), rows 0..5 (source 1..6).
            for (int32_t y = 0; y <= 5; ++y)
                for (int32_t x = 1; x <= 9; ++x)
                    CopyRoundTrip(*source, *expected, x - 1, y + 1, x, y);
            // This runs over the full 12 x 6 destination, not just the copied block: columns 0, 10
            // and 11 must still hold the starting pattern.
            for (int32_t y = 0; y < 6; ++y)
                for (int32_t x = 0; x < 12; ++x)
                    ASSERT_EQ(Rgba64At(*copied, x, y), Rgba64At(*expected, x, y)) << x << "," << y;
        }
    }
}

TEST(ImageCopy, RgbIntoRgbaIsOpaqueAndAlphaTakesTheOneByteForm) {
    VoSmartPtr<VoTypedImage<PxRgbBytes>> rgb(new VoTypedImage<PxRgbBytes>(2, 1));
    PxRgbBytes c(10, 20, 30);
    rgb->SetPixel(&c, 0, 0);
    VoSmartPtr<VoTypedImage<PxRgbaBytes>> rgba(new VoTypedImage<PxRgbaBytes>(2, 1));
    rgba->CopyFrom(rgb.Get());
    PxRgbaBytes out;
    rgba->GetPixel(&out, 0, 0);
    EXPECT_EQ(out, PxRgbaBytes(10, 20, 30, 255));

    VoSmartPtr<VoTypedImage<PxRgbaBytes>> src(new VoTypedImage<PxRgbaBytes>(1, 1));
    PxRgbaBytes s(1, 2, 3, 77);
    src->SetPixel(&s, 0, 0);
    VoSmartPtr<VoTypedImage<PxAlphaByte>> mask(new VoTypedImage<PxAlphaByte>(1, 1));
    // The one-byte form of an RGBA pixel is its alpha, so the mask receives 77 and nothing derived
    // from the colour 1, 2, 3.
    mask->CopyFrom(src.Get());
    PxAlphaByte a;
    mask->GetPixel(&a, 0, 0);
    EXPECT_EQ(a.value, 77);
}

TEST(ImageCopy, WholeSameClassCopyIsByteIdenticalPaddingIncluded) {
    VoSmartPtr<VoTypedImage<PxRgbBytes>> a(new VoTypedImage<PxRgbBytes>(5, 3));
    VoSmartPtr<VoTypedImage<PxRgbBytes>> b(new VoTypedImage<PxRgbBytes>(5, 3));
    // A row holds 15 pixel bytes and one of padding. Filling the whole buffer marks the padding
    // too, so the comparison below fails if the copy moves pixels only.
    std::memset(a->GetPixelBuffer(), 0x3C, a->GetBufferSize());
    b->CopyRectFrom(a.Get(), a->GetBounds(), VoPoint(0, 0));
    EXPECT_EQ(std::memcmp(a->GetPixelBuffer(), b->GetPixelBuffer(), a->GetBufferSize()), 0);

    // One pixel smaller: native copy, the last column, row and the padding keep their contents.
    VoSmartPtr<VoTypedImage<PxRgbBytes>> c(new VoTypedImage<PxRgbBytes>(5, 3));
    // The corners are inclusive, so this copies columns 0 to 3 of rows 0 and 1, that is 12 bytes
    // per row. With a pitch of 16, row 2 begins at byte 32.
    c->CopyRectFrom(a.Get(), VoRect(0, 0, 3, 1), VoPoint(0, 0));
    EXPECT_EQ(c->GetPixelBuffer()[0], 0x3C);
    EXPECT_EQ(c->GetPixelBuffer()[12], 0);  // column 4
    EXPECT_EQ(c->GetPixelBuffer()[15], 0);  // padding of row 0
    EXPECT_EQ(c->GetPixelBuffer()[32], 0);  // row 2

    // Equal size and kind but another pitch: copied pixel by pixel, not as a block.
    std::vector<uint8_t> wide(40 * 3, 0xEE);
    // The image works directly on the vector's memory, which is declared first and so outlives it.
    // With a pitch of 40, row 1 starts at byte 40; a block copy from the 16-byte pitch would put
    // it at 16 and overwrite the 0xEE filler.
    VoSmartPtr<VoTypedImage<PxRgbBytes>> d(new VoTypedImage<PxRgbBytes>(5, 3, 40, wide.data()));
    d->CopyFrom(a.Get());
    EXPECT_EQ(wide[14], 0x3C);
    EXPECT_EQ(wide[15], 0xEE);
    EXPECT_EQ(wide[39], 0xEE);

    // Many bands on several threads: every byte of every band, padding included, and none from a view on
    // the destination's own buffer.
    VoSmartPtr<VoTypedImage<PxRgbBytes>> big(new VoTypedImage<PxRgbBytes>(333, 203));
    // Without padding in each row (999 pixel bytes here) the comparisons below would say nothing
    // about it.
    ASSERT_GT(big->GetRowBytes(), 333 * 3);
    // i * 7 alone repeats every 256 bytes, so a band displaced by a multiple of 256 could go
    // unnoticed. The slowly growing i / 251 breaks that period.
    for (uint64_t i = 0; i < big->GetBufferSize(); ++i)
        big->GetPixelBuffer()[i] = static_cast<uint8_t>(i * 7 + i / 251);
    // A named local, so that it lives through both copies below; a temporary would be gone before
    // the first one.
    ScopedParallelThreads seven(7);
    VoSmartPtr<VoTypedImage<PxRgbBytes>> copy(new VoTypedImage<PxRgbBytes>(333, 203));
    copy->CopyFrom(big.Get());
    EXPECT_EQ(std::memcmp(copy->GetPixelBuffer(), big->GetPixelBuffer(), big->GetBufferSize()), 0);
    VoSmartPtr<VoImage> view(copy->CreateView());
    // Source and destination share one buffer here, so the copy must leave every byte as it was.
    copy->CopyFrom(view.Get());
    EXPECT_EQ(std::memcmp(copy->GetPixelBuffer(), big->GetPixelBuffer(), big->GetBufferSize()), 0);
}

TEST(ImageCopy, ClippingRules) {
    struct Case {
        // The pairs in the table follow from one shift, the destination point minus the left edge
        // of the source rectangle. In the first case it is 10 - (-3) = 13, so source column 0
        // lands on 13, and columns 10 to 12, which would need negative source columns, stay
        // untouched. In the second it is -5 - 2 = -7, so column 7 lands on 0.
        VoRect source;
        VoPoint dest;
        const VoRect* clip;
        int32_t destColumn, sourceColumn;  // one mapped pair, or -1 when nothing is copied
        int32_t untouchedColumn;
    };
    // The table keeps only the address of this rectangle, so it must live as long as the cases do.
    const VoRect outside(50, 50, 60, 60);
    const Case cases[] = {
        {VoRect(-3, 0, 5, 0), VoPoint(10, 0), nullptr, 13, 0, 12},
        {VoRect(2, 0, 15, 0), VoPoint(-5, 0), nullptr, 0, 7, -1},
        {VoRect(0, 0, 19, 0), VoPoint(15, 0), nullptr, 19, 4, 14},
        {VoRect(0, 0, 19, 0), VoPoint(0, 0), &outside, -1, -1, 0},
        {VoRect(5, 0, 4, 0), VoPoint(0, 0), nullptr, -1, -1, 0},
    };
    for (const auto& c : cases) {
        VoSmartPtr<VoTypedImage<PxAlphaByte>> src(new VoTypedImage<PxAlphaByte>(20, 1));
        for (int32_t x = 0; x < 20; ++x) {
            // Values from 100 to 119 tell which source column arrived and cannot be mistaken for
            // the 0 of an untouched pixel.
            PxAlphaByte v(static_cast<uint8_t>(100 + x));
            src->SetPixel(&v, x, 0);
        }
        VoSmartPtr<VoTypedImage<PxAlphaByte>> dst(new VoTypedImage<PxAlphaByte>(20, 1));
        dst->CopyRectFrom(src.Get(), c.source, c.dest, c.clip);
        PxAlphaByte v;
        // -1 marks a check that does not apply. The last two cases, a clip that misses and a
        // rectangle whose right edge is left of its left edge, only check that column 0 stays 0.
        if (c.destColumn >= 0) {
            dst->GetPixel(&v, c.destColumn, 0);
            EXPECT_EQ(v.value, 100 + c.sourceColumn);
        }
        if (c.untouchedColumn >= 0) {
            dst->GetPixel(&v, c.untouchedColumn, 0);
            EXPECT_EQ(v.value, 0);
        }
    }
}

TEST(ImageCopy, OneBitCopyKeepsBitPositionsAndNeighbours) {
    VoSmartPtr<VoTypedImage<PxGrayBit>> src(new VoTypedImage<PxGrayBit>(16, 1));
    // The highest bit is the leftmost pixel, so 0x02 is pixel 6 and 0x80 in the next byte is pixel
    // 8. The copied run 6 to 8 thus crosses a byte boundary in the source but lies within one byte
    // of the destination.
    src->GetPixelBuffer()[0] = 0x02;  // pixel 6 set
    src->GetPixelBuffer()[1] = 0x80;  // pixel 8 set
    VoSmartPtr<VoTypedImage<PxGrayBit>> dst(new VoTypedImage<PxGrayBit>(16, 1));
    dst->GetPixelBuffer()[0] = 0xE1;
    dst->CopyRectFrom(src.Get(), VoRect(6, 0, 8, 0), VoPoint(3, 0));
    // Pixels 3, 4, 5 become 1, 0, 1; the others of byte 0 keep 1110 0001 -> 111x xx01.
    EXPECT_EQ(dst->GetPixelBuffer()[0], 0xF5);
}

TEST(ImageCopy, OverlapInOneImageRepeatsDownRightAndIsExactUpLeft) {
    auto row = [](VoTypedImage<PxGrayByte>& image) {
        std::vector<int> v;
        for (int32_t x = 0; x < image.GetWidth(); ++x) {
            PxGrayByte g;
            image.GetPixel(&g, x, 0);
            v.push_back(g.grey);
        }
        return v;
    };
    auto make = [] {
        auto* image = new VoTypedImage<PxGrayByte>(5, 1);
        for (int32_t x = 0; x < 5; ++x) {
            PxGrayByte g(static_cast<uint8_t>(x + 1));
            image->SetPixel(&g, x, 0);
        }
        return VoSmartPtr<VoTypedImage<PxGrayByte>>(image);
    };
    auto right = make();
    // Pixels are copied from left to right without a temporary. Column 1 becomes 1 before it is
    // read as the source for column 2, so the first value spreads along the row; a buffered copy
    // would give 1, 1, 2, 3, 4.
    right->CopyRectFrom(right.Get(), VoRect(0, 0, 3, 0), VoPoint(1, 0));
    EXPECT_EQ(row(*right), (std::vector<int>{1, 1, 1, 1, 1}));
    auto left = make();
    // Moving left, each source pixel is read before it is overwritten, so the result is exact.
    // Column 4 is not a target and keeps its 5.
    left->CopyRectFrom(left.Get(), VoRect(1, 0, 4, 0), VoPoint(0, 0));
    EXPECT_EQ(row(*left), (std::vector<int>{2, 3, 4, 5, 5}));
}

TEST(ImageCopy, CopyFromTouchesOnlyTheCommonArea) {
    VoSmartPtr<VoImage> big(NewImageOf<PxRgbaBytes>(6, 6));
    FillPattern(*big, 3);
    VoSmartPtr<VoImage> small(NewImageOf<PxRgbaBytes>(3, 8));
    // The common area is 3 x 6 pixels. Pixel 2, 5 is its last corner, and row 6 exists only in the
    // smaller image, where it keeps the zeros of a new image.
    small->CopyFrom(big.Get());
    EXPECT_EQ(Rgba64At(*small, 2, 5), Rgba64At(*big, 2, 5));
    EXPECT_EQ(Rgba64At(*small, 0, 6), PxRgba64(0, 0, 0, 0));
}
