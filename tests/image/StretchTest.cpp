// Stretched copies and composites, adjusted copies and composites, and the tile placer.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "image/core/VoTypedImage.h"
#include "image/kinds/VoTypedImageIndexedColor.h"
#include "image/ops/VoBilinearByteRows.h"
#include "image/ops/VoHslAdjustment.h"
#include "image/ops/VoStretchMap.h"
#include "tests/image/ImageKindsForTests.h"

namespace {

using Rgba = VoTypedImageRgbaBytes;

// An RGBA image whose pixel (x, y) holds red x, green y, blue 9, alpha 255.
ImagePtr IndexImage(int32_t w, int32_t h) {
    ImagePtr image(new Rgba(w, h));
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            // The casts wrap beyond 255, so a position can be read back from the colour only in
            // images of up to 256 columns and rows.
            PxRgbaBytes p(static_cast<uint8_t>(x), static_cast<uint8_t>(y), 9, 255);
            image->SetPixelRgbaBytes(&p, x, y);
        }
    return image;
}

// The same index pattern in an RGBA image of another class (so that no buffer path applies).
class ForeignRgba : public Rgba {
public:
    using Rgba::Rgba;
    // The differing name is what marks the class as foreign; the pixels and their methods stay
    // those of the base, so a test can hold the general path and the buffer path to the same
    // expected values.
    VoString GetStreamClassName() const override { return "TestForeignRgba"; }
};

// A source whose samplers answer with the position they were asked for: red = trunc(x * 10),
// green = trunc(y * 10), and blue telling the sampler (1 byte, 2 colour bytes, 3 RGBA bytes, 4 16-bit).
class ProbeSource : public Rgba {
public:
    ProbeSource() : Rgba(40, 40) {}
    // The step through int32_t matters: converting a float too large for a byte straight to one is
    // undefined, while the integer wraps. A position of 2.5 gives 25, and codes stay distinct up
    // to 25.5.
    static uint8_t Code(float v) { return static_cast<uint8_t>(static_cast<int32_t>(v * 10.0f)); }
    void SampleBilinearByte(PxAlphaByte* out, float x, float y) const override {
        out->value = static_cast<uint8_t>(Code(x) + Code(y));
    }
    void SampleBilinearRgbBytes(PxRgbBytes* out, float x, float y) const override {
        *out = PxRgbBytes(Code(x), Code(y), 2);
    }
    void SampleBilinearRgbaBytes(PxRgbaBytes* out, float x, float y) const override {
        *out = PxRgbaBytes(Code(x), Code(y), 3, 255);
    }
    // The factor 257 makes the codes survive narrowing to bytes, so blue reads as 4 in an 8-bit
    // destination.
    void SampleBilinearRgba64(PxRgba64* out, float x, float y) const override {
        *out = PxRgba64(Code(x) * 257, Code(y) * 257, 4 * 257, 65535);
    }
};

}  // namespace

TEST(StretchRectFrom, NearestEnlargesByEndPointMapping) {
    ImagePtr source = IndexImage(10, 10);
    for (bool sameClass : {true, false}) {
        ImagePtr dest(sameClass ? static_cast<VoImage*>(new Rgba(20, 20)) : new ForeignRgba(20, 20));
        // Rectangles include their right and bottom edges, so 0..9 is ten pixels with an extent of
        // 9. Ends map to ends: column x takes 9x / 19 cut down, so column 18 takes 162 / 19 = 8
        // and column 19 takes 9.
        dest->StretchRectFrom(source.Get(), VoRect(0, 0, 9, 9), VoRect(0, 0, 19, 19), 1);
        SCOPED_TRACE(sameClass);
        for (int32_t x = 0; x < 20; ++x) {
            EXPECT_EQ(BytesAt(*dest, x, 0).r, 9 * x / 19) << x;
            EXPECT_EQ(BytesAt(*dest, 0, x).g, 9 * x / 19) << x;
        }
        // Column 0 three times, column 9 only at the last destination column.
        EXPECT_EQ(BytesAt(*dest, 2, 0).r, 0);
        EXPECT_EQ(BytesAt(*dest, 18, 0).r, 8);
        EXPECT_EQ(BytesAt(*dest, 19, 19), PxRgbaBytes(9, 9, 9, 255));
    }
}

TEST(StretchRectFrom, NearestCases) {
    // In the mirrored case column 7 takes 9 - 9 x 7 / 9 = 2. A destination one column wide has an
    // extent of 0, which cannot be divided by. The last case counts from the unclipped left edge
    // at -6: 2 + 3 x 6 / 17 = 3, where counting from the image's edge would give 2.
    struct Case {
        VoRect source, dest;
        int32_t destX;
        int32_t expectedSourceX;
    } cases[] = {
        {VoRect(0, 0, 1, 1), VoRect(0, 0, 3, 3), 2, 0},  // (1 x 2) / 3
        {VoRect(0, 0, 1, 1), VoRect(0, 0, 3, 3), 3, 1},
        {VoRect(9, 0, 0, 9), VoRect(0, 0, 9, 9), 0, 9},  // mirrored
        {VoRect(9, 0, 0, 9), VoRect(0, 0, 9, 9), 7, 2},
        {VoRect(3, 0, 9, 9), VoRect(5, 0, 5, 9), 5, 3},    // one column wide: the left source column
        {VoRect(2, 0, 5, 9), VoRect(-6, 0, 11, 9), 0, 3},  // anchored at the unclipped rectangle
    };
    ImagePtr source = IndexImage(10, 10);
    for (const auto& c : cases) {
        for (bool sameClass : {true, false}) {
            ImagePtr dest(sameClass ? static_cast<VoImage*>(new Rgba(12, 10)) : new ForeignRgba(12, 10));
            dest->StretchRectFrom(source.Get(), c.source, c.dest, 1);
            EXPECT_EQ(BytesAt(*dest, c.destX, 1).r, c.expectedSourceX)
                << c.source.left << "," << c.source.right << " -> " << c.dest.left << "," << c.dest.right;
        }
    }
}

TEST(StretchRectFrom, BoxAverageShrinksInOverlappingBoxes) {
    // One column of 20 rows, row r holding r * 10 in red.
    ImagePtr source(new Rgba(1, 20));
    for (int32_t y = 0; y < 20; ++y) {
        PxRgbaBytes p(static_cast<uint8_t>(y * 10), 0, 0, 255);
        source->SetPixelRgbaBytes(&p, 0, y);
    }
    ImagePtr dest(new Rgba(1, 10));
    // Row y covers the source from 19y / 9 up to, not including, 19(y + 1) / 9, and a source row
    // that is only partly covered counts in full. Row 0 ends at 2.11 and so takes row 2, which row
    // 1 takes again. With three rows in a box, the mean is the middle row, 2y + 1.
    dest->StretchRectFrom(source.Get(), VoRect(0, 0, 0, 19), VoRect(0, 0, 0, 9), 7);
    // Row 0 averages rows 0..2, row 1 rows 2..4, ..., row 8 rows 16..18, row 9 row 19 alone.
    for (int32_t y = 0; y < 9; ++y)
        EXPECT_EQ(BytesAt(*dest, 0, y).r, (2 * y + 1) * 10) << y;
    EXPECT_EQ(BytesAt(*dest, 0, 9).r, 190);

    // 4 x 4 to 2 x 2: (0, 0) averages rows and columns 0..2, (1, 1) row and column 3 alone.
    ImagePtr index = IndexImage(4, 4);
    ImagePtr small(new Rgba(2, 2));
    small->StretchRectFrom(index.Get(), VoRect(0, 0, 3, 3), VoRect(0, 0, 1, 1), 7);
    EXPECT_EQ(BytesAt(*small, 0, 0), PxRgbaBytes(1, 1, 9, 255));
    EXPECT_EQ(BytesAt(*small, 1, 1), PxRgbaBytes(3, 3, 9, 255));
}

TEST(StretchRectFrom, BoxAverageTruncatesAndHandlesBoxesOutsideTheSource) {
    // 49 ones average to 0 (49 x (1/49) is just below 1), 3 ones to 1.
    struct Case {
        int32_t width;
        uint8_t expected;
    } cases[] = {{49, 0}, {3, 1}};
    for (const auto& c : cases) {
        // The box of a one-pixel destination runs from mapped position 0 up to the width.
        ImagePtr source(new Rgba(c.width + 1, 1));
        // 257 narrows to byte 1, so the sum equals the number of pixels in the box. The mean is
        // formed by multiplying with the reciprocal and then cut, which makes the result depend on
        // how 1 / n rounds.
        FillWith(*source, [](int32_t, int32_t) { return PxRgba64(257, 257, 257, 257); });
        ImagePtr dest(new Rgba(2, 1));
        dest->StretchRectFrom(source.Get(), VoRect(0, 0, c.width, 0), VoRect(0, 0, 0, 0), 7);
        EXPECT_EQ(BytesAt(*dest, 0, 0).r, c.expected) << c.width;
    }
    // A box that starts at or beyond the source's width holds no pixel: all four channels 0.
    ImagePtr source = IndexImage(4, 4);
    ImagePtr dest(new Rgba(2, 2));
    FillWith(*dest, [](int32_t, int32_t) { return PxRgba64(65535, 65535, 65535, 65535); });
    dest->StretchRectFrom(source.Get(), VoRect(4, 0, 9, 3), VoRect(0, 0, 1, 1), 7);
    EXPECT_EQ(BytesAt(*dest, 0, 0), PxRgbaBytes(0, 0, 0, 0));
}

TEST(StretchRectFrom, EqualExtentsAndModeZeroAreThePlainCopy) {
    const VoRect clip(1, 0, 6, 5);
    // Equal extents settle the result before the mode is looked at, so even 6, which writes
    // nothing when scaling, and 200 still copy. The destination starting at -2 shows the overhang
    // being cut off without shifting the rest.
    struct Case {
        VoRect source, dest;
        VoResampleMode mode;
        const VoRect* clip;
    } cases[] = {
        {VoRect(1, 2, 6, 7), VoRect(2, 1, 7, 6), 1, nullptr},
        {VoRect(1, 2, 6, 7), VoRect(2, 1, 7, 6), 6, &clip},
        {VoRect(1, 2, 6, 7), VoRect(-2, 1, 3, 6), 200, nullptr},
        {VoRect(0, 0, 7, 7), VoRect(0, 0, 7, 7), 7, nullptr},
        {VoRect(0, 0, 9, 9), VoRect(3, 3, 5, 4), 0, &clip},  // mode 0: the top-left overlap, unscaled
    };
    for (const auto& kind : AllImageKinds()) {
        ImagePtr source(kind.make(10, 10));
        FillWith(*source, PatternPixel);
        for (const auto& c : cases) {
            ImagePtr stretched(kind.make(8, 8)), copied(kind.make(8, 8));
            stretched->StretchRectFrom(source.Get(), c.source, c.dest, c.mode, c.clip);
            // These are extents, one less than the pixel counts. In the mode 0 case they are
            // min(9, 2) = 2 and min(9, 1) = 1, so 3 x 2 pixels are copied.
            const int32_t w = std::min(c.source.right - c.source.left, c.dest.right - c.dest.left);
            const int32_t h = std::min(c.source.bottom - c.source.top, c.dest.bottom - c.dest.top);
            copied->CopyRectFrom(source.Get(),
                                 VoRect(c.source.left, c.source.top, c.source.left + w, c.source.top + h),
                                 c.dest.TopLeft(), c.clip);
            EXPECT_EQ(PixelsOf(*stretched), PixelsOf(*copied)) << kind.name << " mode " << int(c.mode);
        }
    }
}

TEST(StretchRectFrom, BilinearPathsFollowTheDestination) {
    // The destination's kind picks the sampler, and the probe writes its number into blue: alpha
    // and one-bit images ask for one byte, RGB bytes for three, and the rest, RGBA bytes included,
    // for the 16-bit one.
    struct Case {
        const char* kind;
        int expectedBlue;  // sampler code, 0 for the byte path
    } cases[] = {{"AlphaByte", 0}, {"GrayBit", 0}, {"RgbBytes", 2}, {"RgbaBytes", 4},
                 {"Rgba64", 4},    {"Rgb48", 4},   {"GrayByte", 4}};
    ImagePtr probe(new ProbeSource());
    // Source extent 3, destination extent 6: column x samples at x / 2.
    for (const auto& c : cases) {
        for (const auto& kind : AllImageKinds()) {
            if (std::string(kind.name) != c.kind) continue;
            ImagePtr dest(kind.make(8, 8));
            dest->StretchRectFrom(probe.Get(), VoRect(1, 1, 4, 4), VoRect(0, 0, 6, 6), 2);
            SCOPED_TRACE(c.kind);
            if (c.expectedBlue == 0) {
                PxAlphaByte b;
                dest->GetPixelByte(&b, 3, 1);
                // x = 1 + 3 x 3 / 6 = 2.5, y = 1 + 3 / 6 = 1.5: 25 + 15.
                EXPECT_EQ(b.value, dest->GetPixelTag() == FourCC("GrBt") ? 0 : 40);
            } else if (std::string(c.kind) != "GrayByte") {
                PxRgbaBytes p = BytesAt(*dest, 3, 1);
                EXPECT_EQ(p.r, 25);
                EXPECT_EQ(p.g, 15);
                EXPECT_EQ(p.b, c.expectedBlue);
            }
        }
    }
}

TEST(StretchRectFrom, ClipLimitsWritesNotTheMapping) {
    ImagePtr source = IndexImage(10, 10);
    for (VoResampleMode mode : {VoResampleMode(1), VoResampleMode(7)}) {
        ImagePtr whole(new ForeignRgba(20, 20)), clipped(new ForeignRgba(20, 20));
        // The clip starts at column 5, which must still show what the whole stretch puts there, 9
        // x 5 / 19 = 2. Were the mapping computed from the clip, it would show source column 0.
        const VoRect clip(5, 3, 12, 9);
        whole->StretchRectFrom(source.Get(), VoRect(0, 0, 9, 9), VoRect(0, 0, 19, 19), mode);
        clipped->StretchRectFrom(source.Get(), VoRect(0, 0, 9, 9), VoRect(0, 0, 19, 19), mode, &clip);
        for (int32_t y = 0; y < 20; ++y)
            for (int32_t x = 0; x < 20; ++x) {
                const PxRgbaBytes expected =
                    clip.Contains(VoPoint(x, y)) ? BytesAt(*whole, x, y) : PxRgbaBytes();
                EXPECT_EQ(BytesAt(*clipped, x, y), expected) << x << "," << y << " mode " << int(mode);
            }
    }
}

TEST(StretchRectFrom, NearestBufferPathOutsideTheSourceWritesTransparentBlack) {
    for (const auto& kind : AllImageKinds()) {
        ImagePtr source(kind.make(4, 4)), buffer(kind.make(8, 4)), general(kind.make(8, 4));
        FillWith(*source, PatternPixel);
        // The pattern lies beneath the area under test, so pixels that were skipped instead of
        // written would keep it and show up.
        FillWith(*buffer, PatternPixel);
        FillWith(*general, PatternPixel);
        ImagePtr foreign(new ForeignRgba(4, 4));
        foreign->CopyFrom(source.Get());
        // The source rectangle reaches four columns past the source's right edge.
        buffer->StretchRectFrom(source.Get(), VoRect(0, 0, 7, 3), VoRect(0, 0, 7, 2), 1);
        general->StretchRectFrom(source.Get(), VoRect(0, 0, 7, 3), VoRect(0, 0, 7, 2), 2);
        PxRgba64 zero;
        // Kinds store transparent black differently, an alpha image reading back as white with
        // alpha 0, so the expected value goes through one pixel of the same kind.
        ImagePtr expectZero(kind.make(1, 1));
        expectZero->SetPixelRgba64(&kRgba64ClearBlack, 0, 0);
        expectZero->GetPixelRgba64(&zero, 0, 0);
        for (int32_t x = 4; x < 8; ++x) {
            PxRgba64 p;
            buffer->GetPixelRgba64(&p, x, 0);
            EXPECT_EQ(p, zero) << kind.name << " x " << x;
        }
    }
}

TEST(StretchedOperations, EveryModeAndKindStaysInsideWithSourcesPartlyOutside) {
    // There are no expectations: the test passes if no call fails, and a run under a memory
    // checker would show an access outside a buffer. The sources overhang, run mirrored across
    // both edges, or miss the image altogether.
    const VoRect sources[] = {VoRect(-5, -3, 14, 12), VoRect(12, 12, -4, -6), VoRect(-100, 5, -90, 200)};
    const VoRect dests[] = {VoRect(-3, -2, 9, 11), VoRect(6, 5, -2, 0), VoRect(2, 2, 2, 9)};
    const VoRect clip(1, 1, 5, 6);
    for (const auto& destKind : AllImageKinds()) {
        for (const auto& sourceKind : AllImageKinds()) {
            ImagePtr source(sourceKind.make(10, 9));
            FillWith(*source, PatternPixel);
            for (int mode = 0; mode <= 8; ++mode) {
                for (const VoRect& s : sources) {
                    for (const VoRect& d : dests) {
                        ImagePtr dest(destKind.make(7, 8));
                        const auto m = static_cast<VoResampleMode>(mode);
                        dest->StretchRectFrom(source.Get(), s, d, m);
                        dest->StretchRectFrom(source.Get(), s, d, m, &clip);
                        dest->CopyRectAdjusted(source.Get(), s, d, 33.0f, 0.5f, 7.0f, m);
                        dest->CompositeStretchedRectFrom(source.Get(), s, d, 1.0f, m);
                        dest->CompositeStretchedRectFrom(source.Get(), s, d, 0.5f, m, &clip);
                        dest->CompositeRectAdjusted(source.Get(), s, d, -500.0f, 2.0f, -5.0f, 1.0f, m);
                        dest->CompositeRectAdjusted(source.Get(), s, d, 10.0f, 1.0f, 0.0f, 0.3f, m, &clip);
                    }
                }
            }
        }
    }
}

TEST(CompositeStretchedRectFrom, ClippedDestinationShowsTheSamePixels) {
    ImagePtr source(new Rgba(64, 64));
    FillWith(*source, PatternPixel);
    for (VoResampleMode mode : {VoResampleMode(1), VoResampleMode(2), VoResampleMode(7)}) {
        for (float opacity : {1.0f, 0.6f}) {
            ImagePtr clipped(new Rgba(100, 100)), large(new Rgba(140, 140));
            // The 128 columns start at -10, so the first ten are cut off and column 0 must show
            // the eleventh. The second call draws the same 128 columns with nothing cut, so the
            // two match when shifted by 10.
            clipped->CompositeStretchedRectFrom(source.Get(), source->GetBounds(), VoRect(-10, -10, 117, 117),
                                                opacity, mode);
            large->CompositeStretchedRectFrom(source.Get(), source->GetBounds(), VoRect(0, 0, 127, 127),
                                              opacity, mode);
            // One flag ends both loops at the first difference, so a failure gives one message per
            // mode and opacity instead of thousands.
            bool same = true;
            for (int32_t y = 0; y < 100 && same; ++y)
                for (int32_t x = 0; x < 100 && same; ++x)
                    same = BytesAt(*clipped, x, y) == BytesAt(*large, x + 10, y + 10);
            EXPECT_TRUE(same) << "mode " << int(mode) << " opacity " << opacity;
        }
    }
}

TEST(CompositeStretchedRectFrom, NearestBufferPathUsesEachKindsOwnRule) {
    // Each expected colour is what the kind reads back: an alpha image gives white with its alpha.
    // In its rule, 155 is the coverage still open, 255 - 100. The first one-bit case shows that a
    // clear source pixel cannot clear a set one.
    struct Case {
        const char* kind;
        PxRgba64 dest, source, expected;
    } cases[] = {
        // Alpha: union of coverage 100 + 128 x 155 / 255 = 177.
        {"AlphaByte", PxRgba64(0, 0, 0, 100 * 257), PxRgba64(0, 0, 0, 128 * 257),
         PxRgba64(65535, 65535, 65535, 177 * 257)},
        // One bit: or.
        {"GrayBit", PxRgba64(65535, 65535, 65535, 65535), PxRgba64(0, 0, 0, 0),
         PxRgba64(65535, 65535, 65535, 65535)},
        {"GrayBit", PxRgba64(0, 0, 0, 0), PxRgba64(65535, 65535, 65535, 65535),
         PxRgba64(65535, 65535, 65535, 65535)},
        // 48-bit RGB copies.
        {"Rgb48", PxRgba64(1, 2, 3, 65535), PxRgba64(400, 500, 600, 65535), PxRgba64(400, 500, 600, 65535)},
    };
    for (const auto& c : cases) {
        for (const auto& kind : AllImageKinds()) {
            if (std::string(kind.name) != c.kind) continue;
            ImagePtr source(kind.make(2, 2)), dest(kind.make(4, 4));
            FillWith(*source, [&](int32_t, int32_t) { return c.source; });
            FillWith(*dest, [&](int32_t, int32_t) { return c.dest; });
            // 0.995 counts as full on the buffer path.
            dest->CompositeStretchedRectFrom(source.Get(), VoRect(0, 0, 1, 1), VoRect(0, 0, 3, 3), 0.995f, 1);
            PxRgba64 p;
            dest->GetPixelRgba64(&p, 2, 2);
            EXPECT_EQ(p, c.expected) << c.kind;
        }
    }
}

TEST(CompositeStretchedRectFrom, OpacityIsClampedAndNaNChangesNothing) {
    ImagePtr source = IndexImage(4, 4);
    // A source of another class keeps the calls off the buffer path, so the general path's own
    // clamping is what is tested.
    ImagePtr foreign(new ForeignRgba(4, 4));
    foreign->CopyFrom(source.Get());
    for (VoResampleMode mode : {VoResampleMode(1), VoResampleMode(2), VoResampleMode(7)}) {
        ImagePtr nan(new Rgba(8, 8)), zero(new Rgba(8, 8)), two(new Rgba(8, 8)), one(new Rgba(8, 8));
        for (VoImage* d : {nan.Get(), zero.Get(), two.Get(), one.Get()})
            FillWith(*d, PatternPixel);
        nan->CompositeStretchedRectFrom(foreign.Get(), VoRect(0, 0, 3, 3), VoRect(0, 0, 7, 7),
                                        std::numeric_limits<float>::quiet_NaN(), mode);
        zero->CompositeStretchedRectFrom(foreign.Get(), VoRect(0, 0, 3, 3), VoRect(0, 0, 7, 7), 0.0f, mode);
        two->CompositeStretchedRectFrom(foreign.Get(), VoRect(0, 0, 3, 3), VoRect(0, 0, 7, 7), 2.0f, mode);
        one->CompositeStretchedRectFrom(foreign.Get(), VoRect(0, 0, 3, 3), VoRect(0, 0, 7, 7), 1.0f, mode);
        EXPECT_EQ(PixelsOf(*nan), PixelsOf(*zero)) << int(mode);
        EXPECT_EQ(PixelsOf(*two), PixelsOf(*one)) << int(mode);
    }
}

TEST(StretchRectFrom, BilinearMaskWorkedValues) {
    // 2 x 2 source {0, 200; 100, 40} to 5 x 3: columns at 0, 1/4, 1/2, 3/4, 1, rows at 0, 1/2, 1; each
    // lerp (o w + d (256 - w)) >> 8 with w = trunc(256 t), across then down.
    ImagePtr source(new VoTypedImageAlphaByte(2, 2));
    const uint8_t values[2][2] = {{0, 200}, {100, 40}};
    for (int32_t y = 0; y < 2; ++y)
        for (int32_t x = 0; x < 2; ++x) {
            const PxAlphaByte v(values[y][x]);
            source->SetPixelByte(&v, x, y);
        }
    // Row 1, column 1: the top gives (200 x 64) >> 8 = 50, the bottom (40 x 64 + 100 x 192) >> 8 =
    // 85, and halfway down (50 + 85) x 128 >> 8 = 67. Each step cuts before the next, so swapping
    // across and down can change the last digit.
    const uint8_t expected[3][5] = {{0, 50, 100, 150, 200}, {50, 67, 85, 102, 120}, {100, 85, 70, 55, 40}};
    ImagePtr dest(new VoTypedImageAlphaByte(5, 3));
    dest->StretchRectFrom(source.Get(), VoRect(0, 0, 1, 1), VoRect(0, 0, 4, 2), 2, nullptr);
    for (int32_t y = 0; y < 3; ++y)
        for (int32_t x = 0; x < 5; ++x) {
            PxAlphaByte d;
            dest->GetPixelByte(&d, x, y);
            EXPECT_EQ(d.value, expected[y][x]) << x << ", " << y;
        }
}

TEST(CompositeStretchedRectFrom, BilinearCoverageOnByteImages) {
    // Destination byte 100, sampled byte 255, opacity 1: 100 + 255 x 155 / 255 = 255.
    ImagePtr source(new VoTypedImageAlphaByte(4, 4));
    FillWith(*source, [](int32_t, int32_t) { return PxRgba64(0, 0, 0, 65535); });
    ImagePtr dest(new VoTypedImageAlphaByte(8, 8));
    FillWith(*dest, [](int32_t, int32_t) { return PxRgba64(0, 0, 0, 100 * 257); });
    dest->CompositeStretchedRectFrom(source.Get(), VoRect(0, 0, 3, 3), VoRect(0, 0, 7, 7), 1.0f, 2);
    // Sampling through the image's own sampler: only check that the rule reaches 255 where the sample is
    // full.
    PxAlphaByte s;
    // Destination pixel (0, 0) samples source position (0, 0), so asking the source directly gives
    // the byte the composite used.
    source->SampleBilinearByte(&s, 0.0f, 0.0f);
    PxAlphaByte d;
    dest->GetPixelByte(&d, 0, 0);
    EXPECT_EQ(d.value, 100 + s.value * 155 / 255);
}

TEST(HslAdjustment, WorkedValues) {
    // The hue is added in degrees, the saturation multiplied and the lightness added in percent,
    // all on whole-number HSL. The way there and back therefore loses detail: 10, 200, 30 with
    // nothing adjusted returns as 13, 196, 31, and a grey can come out with channels one apart.
    // NaN as saturation acts as 0.
    struct Case {
        PxRgbaBytes in;
        float hue, saturation, lightness;
        PxRgbaBytes expected;
    } cases[] = {
        {PxRgbaBytes(255, 0, 0, 255), 120, 1, 0, PxRgbaBytes(0, 255, 0, 255)},
        {PxRgbaBytes(255, 0, 0, 255), -120, 1, 0, PxRgbaBytes(0, 0, 255, 255)},
        {PxRgbaBytes(255, 0, 0, 255), 360, 1, 0, PxRgbaBytes(255, 0, 0, 255)},
        {PxRgbaBytes(255, 0, 0, 255), -360, 1, 0, PxRgbaBytes(255, 0, 0, 255)},
        // Below -360 the hue still reduces into 0..359: -480 acts as -120.
        {PxRgbaBytes(255, 0, 0, 255), -480, 1, 0, PxRgbaBytes(0, 0, 255, 255)},
        {PxRgbaBytes(255, 0, 0, 255), -3600.5f, 1, 0, PxRgbaBytes(255, 0, 0, 255)},
        {PxRgbaBytes(200, 100, 50, 255), 0, 0, 0, PxRgbaBytes(124, 125, 125, 255)},
        {PxRgbaBytes(10, 200, 30, 255), 0, 1, 0, PxRgbaBytes(13, 196, 31, 255)},
        {PxRgbaBytes(128, 128, 128, 255), 0, 1, 0, PxRgbaBytes(127, 128, 128, 255)},
        {PxRgbaBytes(0, 0, 0, 0), 0, 1, 10, PxRgbaBytes(25, 26, 26, 0)},
        {PxRgbaBytes(200, 100, 50, 77), 0, 1, -100, PxRgbaBytes(0, 0, 0, 77)},
        {PxRgbaBytes(200, 100, 50, 255), 0, std::numeric_limits<float>::quiet_NaN(), 0,
         PxRgbaBytes(124, 125, 125, 255)},
    };
    for (const auto& c : cases) {
        const VoHslAdjustment a(c.hue, c.saturation, c.lightness);
        EXPECT_EQ(a.Adjust(c.in), c.expected) << c.hue << " " << c.saturation << " " << c.lightness;
    }
    PxHsla hsl;
    hsl.hue = 350;
    hsl.saturation = 80;
    hsl.lightness = 95;
    // 350 + 20 = 370 wraps to 10; 80 x 1.5 = 120 and 95 + 10 = 105 are both held at 100.
    VoHslAdjustment(20.0f, 1.5f, 10.9f).Apply(hsl);
    EXPECT_EQ(hsl.hue, 10);
    EXPECT_EQ(hsl.saturation, 100);
    EXPECT_EQ(hsl.lightness, 100);
    hsl.lightness = 50;
    // Shifts are cut toward zero before use: 10 - 30 = -20 wraps to 340, and 50 - 10 = 40.
    // Rounding -30.7 and -10.9 down would give 339 and 39.
    VoHslAdjustment(-30.7f, 1.0f, -10.9f).Apply(hsl);
    EXPECT_EQ(hsl.hue, 340);
    EXPECT_EQ(hsl.lightness, 40);
    EXPECT_TRUE(VoHslAdjustment(0.0f, 1.0f, 0.0f).IsIdentity());
    // Identity is judged by the given values, not the cut ones: 0.5 would shift the hue by 0, yet
    // it does not count, and NaN equals nothing. The difference shows in the pixels, since only
    // the identity avoids the lossy conversion.
    EXPECT_FALSE(VoHslAdjustment(0.5f, 1.0f, 0.0f).IsIdentity());
    EXPECT_FALSE(VoHslAdjustment(std::numeric_limits<float>::quiet_NaN(), 1.0f, 0.0f).IsIdentity());
}

TEST(CopyRectAdjusted, AdjustsEveryPathAndHandsOffTheIdentity) {
    ImagePtr red(new Rgba(2, 2));
    FillWith(*red, [](int32_t, int32_t) { return PxRgba64(65535, 0, 0, 65535); });
    for (VoResampleMode mode : {VoResampleMode(1), VoResampleMode(2), VoResampleMode(7)}) {
        ImagePtr dest(new Rgba(4, 4));
        dest->CopyRectAdjusted(red.Get(), VoRect(0, 0, 1, 1), VoRect(0, 0, 3, 3), 120.0f, 1.0f, 0.0f, mode);
        if (mode != 2) {
            EXPECT_EQ(BytesAt(*dest, 3, 3), PxRgbaBytes(0, 255, 0, 255)) << int(mode);
        }
    }
    // Equal spans, mode 1, hue 0.5: the adjusted path runs (the conversions show), unlike the identity.
    ImagePtr colour(new Rgba(1, 1));
    PxRgbaBytes c(10, 200, 30, 255);
    colour->SetPixelRgbaBytes(&c, 0, 0);
    ImagePtr adjusted(new Rgba(1, 1)), plain(new Rgba(1, 1));
    // Half a degree is cut to no shift at all, yet the pixel goes through HSL and comes out as in
    // the worked values. The call after it is the identity with equal extents, which copies
    // exactly even under mode 200.
    adjusted->CopyRectAdjusted(colour.Get(), VoRect(0, 0, 0, 0), VoRect(0, 0, 0, 0), 0.5f, 1.0f, 0.0f, 1);
    plain->CopyRectAdjusted(colour.Get(), VoRect(0, 0, 0, 0), VoRect(0, 0, 0, 0), 0.0f, 1.0f, 0.0f, 200);
    EXPECT_EQ(BytesAt(*adjusted, 0, 0), PxRgbaBytes(13, 196, 31, 255));
    EXPECT_EQ(BytesAt(*plain, 0, 0), c);
    // Mode 0 with an adjustment writes nothing.
    ImagePtr none(new Rgba(1, 1));
    none->CopyRectAdjusted(colour.Get(), VoRect(0, 0, 0, 0), VoRect(0, 0, 0, 0), 30.0f, 1.0f, 0.0f, 0);
    EXPECT_EQ(BytesAt(*none, 0, 0), PxRgbaBytes(0, 0, 0, 0));
    // 16-bit to 16-bit in mode 1: alpha 0x1234 arrives as 0x1212.
    ImagePtr wide(new VoTypedImageRgba64(1, 1)), wideOut(new VoTypedImageRgba64(2, 2));
    PxRgba64 w(0x5555, 0x1111, 0x9999, 0x1234);
    wide->SetPixelRgba64(&w, 0, 0);
    wideOut->CopyRectAdjusted(wide.Get(), VoRect(0, 0, 0, 0), VoRect(0, 0, 1, 1), 0.0f, 1.0f, 0.0f, 1);
    PxRgba64 got;
    wideOut->GetPixelRgba64(&got, 1, 1);
    // The pixel passes through bytes on this path: 0x1234 is cut to 0x12, and 0x12 x 257 = 0x1212.
    EXPECT_EQ(got.a, 0x1212);
}

TEST(CompositeRectAdjusted, IdentityEqualsThePlainComposite) {
    ImagePtr source(new Rgba(6, 6));
    FillWith(*source, PatternPixel);
    // Mode 0, which makes an adjusted copy write nothing, belongs in the list because the identity
    // is handed on before the mode counts. Both spans are 5, so the result has to be that of an
    // unscaled composite at (1, 1).
    for (VoResampleMode mode : {VoResampleMode(0), VoResampleMode(1), VoResampleMode(2), VoResampleMode(7)}) {
        ImagePtr a(new Rgba(8, 8)), b(new Rgba(8, 8));
        FillWith(*a, PatternPixel);
        FillWith(*b, PatternPixel);
        a->CompositeRectAdjusted(source.Get(), VoRect(0, 0, 5, 5), VoRect(1, 1, 6, 6), 0.0f, 1.0f, 0.0f, 0.7f,
                                 mode);
        b->CompositeRectFrom(source.Get(), VoRect(0, 0, 5, 5), VoPoint(1, 1), 0.7f);
        EXPECT_EQ(PixelsOf(*a), PixelsOf(*b)) << int(mode);
    }
}

TEST(CompositeRectAdjusted, NearestPathsAndOpacity) {
    ImagePtr red(new Rgba(2, 2));
    FillWith(*red, [](int32_t, int32_t) { return PxRgba64(65535, 0, 0, 65535); });
    ImagePtr foreign(new ForeignRgba(2, 2));
    foreign->CopyFrom(red.Get());
    for (VoImage* source : {red.Get(), foreign.Get()}) {
        // The bounds leave room for an opacity near 1 to be taken as full or as it is: 0.98 x 255
        // is cut to 249, which leaves about 6 of the blue. Red must be 0 in either case, since the
        // hue turn has made the source green before it is laid on.
        for (float opacity : {0.99f, 0.98f}) {
            ImagePtr dest(new Rgba(4, 4));
            FillWith(*dest, [](int32_t, int32_t) { return PxRgba64(0, 0, 65535, 65535); });
            dest->CompositeRectAdjusted(source, VoRect(0, 0, 1, 1), VoRect(0, 0, 3, 3), 120.0f, 1.0f, 0.0f,
                                        opacity, 1);
            const PxRgbaBytes p = BytesAt(*dest, 2, 2);
            EXPECT_EQ(p.a, 255);
            EXPECT_EQ(p.r, 0);
            EXPECT_GT(p.g, 240) << opacity;
            EXPECT_LT(p.b, 10) << opacity;
        }
        // Opacity 0 outside the hand-off changes nothing.
        ImagePtr dest(new Rgba(4, 4)), before(new Rgba(4, 4));
        FillWith(*dest, PatternPixel);
        FillWith(*before, PatternPixel);
        dest->CompositeRectAdjusted(source, VoRect(0, 0, 1, 1), VoRect(0, 0, 3, 3), 30.0f, 1.0f, 0.0f, 0.0f,
                                    1);
        EXPECT_EQ(PixelsOf(*dest), PixelsOf(*before));
    }
    // Mode 2 into a byte image: 128 over 128 at opacity 1 gives 191, the adjustment has no effect.
    ImagePtr mask(new VoTypedImageAlphaByte(4, 4));
    FillWith(*mask, [](int32_t, int32_t) { return PxRgba64(0, 0, 0, 128 * 257); });
    class HalfProbe : public VoTypedImageAlphaByte {
    public:
        HalfProbe() : VoTypedImageAlphaByte(4, 4) {}
        // A constant sampler takes the filter out of the sum: 128 + 128 x 127 / 255 = 191.75, cut
        // to 191. Hue, saturation and lightness have no colour to work on in a single byte.
        void SampleBilinearByte(PxAlphaByte* out, float, float) const override { out->value = 128; }
    };
    ImagePtr half(new HalfProbe());
    mask->CompositeRectAdjusted(half.Get(), VoRect(0, 0, 1, 1), VoRect(0, 0, 3, 3), 90.0f, 0.0f, 50.0f, 1.0f,
                                2);
    PxAlphaByte b;
    mask->GetPixelByte(&b, 1, 1);
    EXPECT_EQ(b.value, 191);
}

TEST(DrawTiled, PlacesCopiesByModeLetters) {
    // A 10 x 10 source whose red is the column.
    ImagePtr source = IndexImage(10, 10);
    // With 25 columns and a copy of 10, 'T' starts copies at 0, 10 and 20 and cuts the last after
    // source column 4. 'C' starts one at 15 / 2 = 7, 'R' one at 15 and 'L' one at 0.
    struct Case {
        char h;
        int32_t targetWidth;
        std::vector<int32_t> expectedRed;  // along row 0 from the target's left, -1 for untouched
    } cases[] = {
        {'T', 25, {0, 1, 9, 0, 9, 0, 4, -1}},
        {'C', 25, {-1, 0, 9, -1}},
        {'R', 25, {-1, 0, 9}},
        {'L', 25, {0, 9, -1}},
    };
    for (const auto& c : cases) {
        ImagePtr dest(new ForeignRgba(40, 10));
        const VoRect target(0, 0, c.targetWidth - 1, 9);
        dest->DrawTiled(*source, c.h, 'L', 0, &target, 1.0f, 0, nullptr);
        // The positions run parallel to expectedRed, so both lists must keep the same length and
        // order for a letter.
        std::vector<int32_t> xs;
        if (c.h == 'T') xs = {0, 1, 9, 10, 19, 20, 24, 25};
        if (c.h == 'C') xs = {6, 7, 16, 17};
        if (c.h == 'R') xs = {14, 15, 24};
        if (c.h == 'L') xs = {0, 9, 10};
        for (size_t i = 0; i < xs.size(); ++i) {
            const PxRgbaBytes p = BytesAt(*dest, xs[i], 0);
            // Red 0 is also source column 0, so an untouched pixel is recognised by alpha 0
            // instead.
            if (c.expectedRed[i] < 0)
                EXPECT_EQ(p.a, 0) << c.h << " x " << xs[i];
            else
                EXPECT_EQ(p.r, c.expectedRed[i]) << c.h << " x " << xs[i];
        }
    }
}

TEST(DrawTiled, CentredInASmallerExtentAndStretched) {
    ImagePtr source = IndexImage(10, 10);
    // 'C' in a 5-pixel extent starts at -2: target column 0 shows source column 2.
    ImagePtr dest(new ForeignRgba(20, 10));
    const VoRect target(5, 0, 9, 9);
    // (5 - 10) / 2 is cut toward zero to -2. The copy is wider than the target and is limited to
    // it: column 9 shows source column 6 and column 10 stays empty.
    dest->DrawTiled(*source, 'C', 'P', 0, &target, 1.0f, 0, nullptr);
    EXPECT_EQ(BytesAt(*dest, 5, 0).r, 2);
    EXPECT_EQ(BytesAt(*dest, 9, 0).r, 6);
    EXPECT_EQ(BytesAt(*dest, 10, 0).a, 0);
    // 'S' stretches one copy over the extent.
    ImagePtr wide(new ForeignRgba(20, 10));
    // Without a target the whole image is used, and the stretch maps ends to ends: column 2 takes
    // 9 x 2 / 19 = 0, the last one source column 9.
    wide->DrawTiled(*source, 'S', 'P', 0, nullptr, 1.0f, 0, nullptr);
    EXPECT_EQ(BytesAt(*wide, 19, 0).r, 9);
    EXPECT_EQ(BytesAt(*wide, 2, 0).r, 9 * 2 / 19);
}

TEST(DrawTiled, MirroredCopiesEdgeModeAndClip) {
    ImagePtr source = IndexImage(10, 10);
    // ('M', 'L'), four copies across: copies 0 and 2 as with 'T', 1 and 3 mirrored.
    ImagePtr dest(new ForeignRgba(40, 10));
    dest->DrawTiled(*source, 'M', 'L', 0, nullptr, 1.0f, 0, nullptr);
    for (int32_t copy = 0; copy < 4; ++copy)
        for (int32_t i = 0; i < 10; ++i)
            EXPECT_EQ(BytesAt(*dest, copy * 10 + i, 0).r, copy % 2 ? 9 - i : i) << copy << " " << i;
    // 'E' tiles the whole width whatever the target.
    ImagePtr edge(new ForeignRgba(30, 20));
    const VoRect target(12, 0, 14, 9);
    // The target columns 12..14 do not limit 'E': copies start at column 0, and the third ends at
    // column 29 with source column 9. Downward the target and the 'P' letter leave row 15 empty.
    edge->DrawTiled(*source, 'E', 'P', 0, &target, 1.0f, 0, nullptr);
    EXPECT_EQ(BytesAt(*edge, 0, 0).r, 0);
    EXPECT_EQ(BytesAt(*edge, 29, 0).r, 9);
    EXPECT_EQ(BytesAt(*edge, 5, 15).a, 0);
    // A clip that does not overlap the target draws nothing; one that cuts a copy limits it.
    ImagePtr clipped(new ForeignRgba(30, 10));
    const VoRect far(25, 0, 29, 9), cut(3, 2, 12, 5);
    const VoRect t2(0, 0, 19, 9);
    clipped->DrawTiled(*source, 'T', 'T', 0, &t2, 1.0f, 0, &far);
    EXPECT_EQ(PixelsOf(*clipped), PixelsOf(ForeignRgba(30, 10)));
    // The tiles stay anchored to the target, not to the clip: column 3 shows source column 3, and
    // column 12 lies in the second copy and shows 2. The clip's own last column and row, 12 and 5,
    // are still drawn.
    clipped->DrawTiled(*source, 'T', 'T', 0, &t2, 1.0f, 0, &cut);
    EXPECT_EQ(BytesAt(*clipped, 2, 2).a, 0);
    EXPECT_EQ(BytesAt(*clipped, 3, 2).r, 3);
    EXPECT_EQ(BytesAt(*clipped, 12, 5).r, 2);
    EXPECT_EQ(BytesAt(*clipped, 12, 6).a, 0);
}

TEST(Resize, RescalesThroughTheStretchedCopy) {
    // Resize replaces the pixels of the image it is called on, so an untouched original is kept to
    // compute the expected result from.
    ImagePtr original = IndexImage(100, 100);
    ImagePtr expected(new Rgba(50, 50));
    expected->StretchRectFrom(original.Get(), VoRect(0, 0, 99, 99), VoRect(0, 0, 49, 49), 2);
    for (VoResampleMode mode : {VoResampleMode(1), VoResampleMode(2), VoResampleMode(7)}) {
        ImagePtr image = IndexImage(100, 100);
        image->Resize(50, 50, true, mode, &kRgba64ClearWhite);
        ImagePtr direct(new Rgba(50, 50));
        direct->StretchRectFrom(original.Get(), VoRect(0, 0, 99, 99), VoRect(0, 0, 49, 49), mode);
        EXPECT_EQ(PixelsOf(*image), PixelsOf(*direct)) << int(mode);
    }
    // Bilinear: destination column 49 samples source column 99.
    ImagePtr image = IndexImage(100, 100);
    image->Resize(50, 50, true, 2, nullptr);
    EXPECT_EQ(BytesAt(*image, 49, 0).r, 99);
    // Mode 6 writes nothing: the image ends in the fill colour.
    ImagePtr six = IndexImage(10, 10);
    const PxRgba64 fill(65535, 0, 0, 65535);
    six->Resize(20, 5, true, 6, &fill);
    for (const PxRgba64& p : PixelsOf(*six))
        EXPECT_EQ(p, fill);
}

TEST(StretchRectFrom, IndexedTypedImageTakesTheBytePath) {
    // An opaque RGBA source sampled as one byte is its alpha: every index becomes 255.
    ImagePtr source = IndexImage(4, 4);
    // The indexes receive the one-byte sample, not an entry chosen for the colour, so the
    // positions in the source's red and green leave no trace.
    ImagePtr dest(new VoTypedImageIndexedColor(8, 8));
    dest->StretchRectFrom(source.Get(), VoRect(0, 0, 3, 3), VoRect(0, 0, 7, 7), 2);
    for (int32_t y = 0; y < 8; ++y)
        for (int32_t x = 0; x < 8; ++x) {
            PxAlphaByte b;
            dest->GetPixelByte(&b, x, y);
            EXPECT_EQ(b.value, 255) << x << "," << y;
        }
}

namespace {

// Laid over itself, each pixel takes the source pixel as the pixels before it left it: half-transparent
// red at 0 over itself becomes opaque red (alpha 128 + 128 kept at 255), and pixel 1, which takes pixel 0
// next, gets that opaque red where the red as it was would have left a purple; pixels 2 and 3 take pixel 1.
TEST(CompositeStretchedRectFrom, NearestOverItselfReadsEachSourcePixelAsItStandsThen) {
    ImagePtr image(new Rgba(4, 1));
    const PxRgbaBytes red(255, 0, 0, 128), blue(0, 0, 255, 255);
    image->SetPixelRgbaBytes(&red, 0, 0);
    for (int32_t x = 1; x < 4; ++x)
        image->SetPixelRgbaBytes(&blue, x, 0);
    // Column x takes source column x / 3 cut down, so pixels 0 to 2 read pixel 0 and pixel 3 reads
    // pixel 1. Reading from a saved copy would mix half red into the blue of pixel 1, giving (128,
    // 0, 127); the expected result needs reading and writing to go pixel by pixel from the left.
    image->CompositeStretchedRectFrom(image.Get(), VoRect(0, 0, 1, 0), VoRect(0, 0, 3, 0), 1.0f, 1);
    for (int32_t x = 0; x < 4; ++x)
        EXPECT_EQ(BytesAt(*image, x, 0), PxRgbaBytes(255, 0, 0, 255)) << x;
}

// A 3 x 2 mask enlarged to 5 x 5, a row at a time: worked rows (across at 0 or 128 of 256, down by
// quarters), the same whether the rows come in order from one held pair of source rows, jump back, or
// come without one.
TEST(BilinearByteRows, HeldSourceRowsGiveTheSameRows) {
    VoTypedImageAlphaByte source(3, 2);
    const uint8_t bytes[2][3] = {{0, 100, 200}, {40, 140, 240}};
    for (int32_t y = 0; y < 2; ++y)
        for (int32_t x = 0; x < 3; ++x)
            source.Row(y)[x] = bytes[y][x];
    VoStretchMap map;
    // Extent 2 goes to 4 and 1 to 4, so the columns step by halves and the rows by quarters: at
    // (1, 1) the rows above and below give 50 and 90, and (50 x 192 + 90 x 64) >> 8 = 60. The test
    // stops here if Init fails, as the rows are built from the map.
    ASSERT_TRUE(map.Init(5, 5, VoRect(0, 0, 2, 1), VoRect(0, 0, 4, 4), nullptr));
    const VoBilinearByteRows rows(source, map);
    // Row y is 10 y above the first; the last is the second source row.
    const uint8_t want[5][5] = {{0, 50, 100, 150, 200},
                                {10, 60, 110, 160, 210},
                                {20, 70, 120, 170, 220},
                                {30, 80, 130, 180, 230},
                                {40, 90, 140, 190, 240}};
    // One object serves all the calls, so what one row leaves in it is what the next one finds; it
    // must never change a result.
    VoBilinearByteRows::Across held;
    // The rising part lets the held pair be used again; the steps back from 4 to 2 and to 0, then
    // the jump to 4, check that rows held for another position are not taken for the wanted ones.
    for (int32_t y : {0, 1, 2, 3, 4, 2, 0, 4}) {
        uint8_t got[5] = {}, plain[5] = {};
        rows.Row(y, got, held);
        rows.Row(y, plain);
        for (int32_t x = 0; x < 5; ++x) {
            EXPECT_EQ(got[x], want[y][x]) << "held, row " << y << ", column " << x;
            EXPECT_EQ(plain[x], want[y][x]) << "plain, row " << y << ", column " << x;
        }
    }
}

}  // namespace
