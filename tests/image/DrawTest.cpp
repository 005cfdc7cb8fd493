// Drawing into images: rectangles, lines, ovals, polylines and polygon fills.
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "tests/image/ImageKindsForTests.h"

namespace {

const PxRgba64 kWhite(65535, 65535, 65535, 65535);
using Points = std::set<std::pair<int32_t, int32_t>>;

// The pixels of a cleared image that a drawing changed.
template <class Draw>
Points Drawn(VoImage* (*make)(int32_t, int32_t), int32_t w, int32_t h, Draw draw) {
    // Reading the image back as 16-bit RGBA lets one comparison serve every kind. A pixel redrawn
    // with the value it already had is not reported, so an empty set does not prove that nothing
    // was written.
    ImagePtr image(make(w, h));
    const std::vector<PxRgba64> before = PixelsOf(*image);
    draw(*image);
    const std::vector<PxRgba64> after = PixelsOf(*image);
    Points out;
    // Relies on PixelsOf listing the pixels row by row: with w = 12, index 27 is x 3, y 2.
    for (int32_t i = 0; i < w * h; ++i)
        if (before[i] != after[i]) out.insert({i % w, i / w});
    return out;
}

// Both ends are included, so Row(0, 2, 8) holds seven pixels; x0 above x1 gives an empty set.
Points Row(int32_t y, int32_t x0, int32_t x1) {
    Points p;
    for (int32_t x = x0; x <= x1; ++x)
        p.insert({x, y});
    return p;
}

Points Union(std::initializer_list<Points> parts) {
    Points out;
    for (const Points& p : parts)
        out.insert(p.begin(), p.end());
    return out;
}

}  // namespace

TEST(DrawOval, FilledSpansAndOutlineRuns) {
    for (const auto& kind : AllImageKinds()) {
        SCOPED_TRACE(kind.name);
        const Points filled = Drawn(kind.make, 12, 8, [](VoImage& i) {
            i.DrawOval(VoRect(0, 0, 10, 6), kWhite, true, false, nullptr);
        });
        // Rectangle edges are inclusive, so y runs from 0 to 6. The spans are not mirrored top to
        // bottom: row 0 covers 2 to 8, row 6 just 4 and 5, whereas the outline below covers 2 to 8
        // in both rows.
        EXPECT_EQ(filled, Union({Row(0, 2, 8), Row(1, 1, 9), Row(2, 0, 10), Row(3, 0, 10), Row(4, 1, 9),
                                 Row(5, 2, 8), Row(6, 4, 5)}));
        const Points outline = Drawn(kind.make, 12, 8, [](VoImage& i) {
            i.DrawOval(VoRect(0, 0, 10, 6), kWhite, false, false, nullptr);
        });
        Points row0, row6;
        for (const auto& p : outline) {
            if (p.second == 0) row0.insert(p);
            if (p.second == 6) row6.insert(p);
        }
        EXPECT_EQ(row0, Union({Row(0, 5, 8), Row(0, 2, 4)}));
        EXPECT_EQ(row6, Union({Row(6, 5, 8), Row(6, 2, 4)}));
        const Points dot = Drawn(kind.make, 4, 4, [](VoImage& i) {
            // Equal corners still enclose one pixel, because both edges belong to the oval.
            i.DrawOval(VoRect(2, 1, 2, 1), kWhite, true, false, nullptr);
        });
        EXPECT_EQ(dot, Points({{2, 1}}));
    }
}

TEST(DrawLine, EndPointsDashesAndDirection) {
    struct Case {
        // Must equal a name from AllImageKinds exactly: the loop below skips kinds that differ, so
        // a name that matches none runs no check.
        const char* kind;
        // The order of the ends matters on sloped lines. Between (0, 0) and (2, 1) the line is
        // half way at x 1, and the tie stays on the start's row: y 0 from the left, y 1 from the
        // right.
        VoPoint a, b;
        // Zero draws solid. Otherwise it is the run length, beginning with a gap: 2 on x 0 to 9
        // skips 0 and 1, draws 2 and 3, skips 4 and 5, draws 6 and 7. The sign makes no difference
        // here.
        int16_t dash;
        Points expected;
    } cases[] = {
        {"RgbaBytes", VoPoint(0, 5), VoPoint(10, 5), 0, Row(5, 0, 10)},
        {"GrayBit", VoPoint(10, 5), VoPoint(0, 5), 0, Row(5, 0, 10)},
        // The grey kinds leave out the second point of axis-parallel lines.
        {"GrayByte", VoPoint(0, 5), VoPoint(10, 5), 0, Row(5, 0, 9)},
        {"GrayABytes", VoPoint(10, 5), VoPoint(0, 5), 0, Row(5, 1, 10)},
        {"RgbBytes", VoPoint(0, 0), VoPoint(2, 1), 0, Points({{0, 0}, {1, 0}, {2, 1}})},
        {"RgbBytes", VoPoint(2, 1), VoPoint(0, 0), 0, Points({{0, 0}, {1, 1}, {2, 1}})},
        {"Rgba64", VoPoint(0, 0), VoPoint(9, 0), 2, Points({{2, 0}, {3, 0}, {6, 0}, {7, 0}})},
        {"Rgb48", VoPoint(0, 0), VoPoint(9, 0), -2, Points({{2, 0}, {3, 0}, {6, 0}, {7, 0}})},
        {"AlphaByte", VoPoint(3, 3), VoPoint(3, 3), 0, Points({{3, 3}})},
        // Far outside: only the part inside, at the same places.
        {"RgbaBytes", VoPoint(-2000000000, 4), VoPoint(2000000000, 4), 0, Row(4, 0, 11)},
    };
    for (const auto& c : cases)
        for (const auto& kind : AllImageKinds()) {
            if (std::string(kind.name) != c.kind) continue;
            // The ends of the last case are 4000000000 apart, more than int32_t holds, so the line
            // cannot be walked with plain 32-bit differences; on this canvas it must come out as x
            // 0 to 11.
            EXPECT_EQ(Drawn(kind.make, 12, 8,
                            [&](VoImage& i) { i.DrawLine(c.a, c.b, kWhite, 0, false, nullptr, c.dash); }),
                      c.expected)
                << c.kind << " " << c.a.x << "," << c.a.y << " -> " << c.b.x << "," << c.b.y;
        }
}

TEST(Drawing, ExclusiveOrTwiceRestoresEveryKind) {
    const VoPoint triangle[] = {VoPoint(1, 1), VoPoint(12, 2), VoPoint(3, 9)};
    for (const auto& kind : AllImageKinds()) {
        ImagePtr image(kind.make(16, 12));
        FillWith(*image, PatternPixel);
        const std::vector<PxRgba64> before = PixelsOf(*image);
        // Shapes cross within a pass, but a pixel hit k times in one pass is hit 2k times after
        // both, so its inversions cancel. This needs identical calls in both passes, dashes
        // included.
        for (int pass = 0; pass < 2; ++pass) {
            image->FillRect(VoRect(2, 2, 9, 7), kWhite, false, true, nullptr);
            image->DrawLine(VoPoint(0, 11), VoPoint(15, 0), kWhite, 0, true, nullptr, 3);
            image->DrawOval(VoRect(1, 1, 14, 10), kWhite, false, true, nullptr);
            image->DrawPolygon(3, triangle, kWhite, false, true, false, false, true, 0, 0.0f, nullptr,
                               nullptr);
        }
        EXPECT_EQ(PixelsOf(*image), before) << kind.name;
    }
}

TEST(FillRect, OutlineCornersAndMaskProtocol) {
    ImagePtr image(new VoTypedImageRgbaBytes(8, 8));
    // A byte widens to 16 bits by a factor of 257, so alpha 100 becomes 25700 and reads back as
    // 100.
    FillWith(*image, [](int32_t, int32_t) { return PxRgba64(0, 0, 0, 100 * 257); });
    image->FillRect(VoRect(1, 1, 5, 4), kWhite, false, true, nullptr);
    // Corners twice: unchanged; the rest inverted with the alpha kept.
    EXPECT_EQ(BytesAt(*image, 1, 1), PxRgbaBytes(0, 0, 0, 100));
    EXPECT_EQ(BytesAt(*image, 3, 1), PxRgbaBytes(255, 255, 255, 100));
    EXPECT_EQ(BytesAt(*image, 1, 3), PxRgbaBytes(255, 255, 255, 100));
    ImagePtr mask(new VoTypedImageAlphaByte(8, 8));
    ImagePtr other(new VoTypedImageRgbaBytes(8, 8));
    // With a mask, the first side to reach a corner marks it and the second leaves it alone, so
    // the corner ends up inverted once.
    other->FillRect(VoRect(1, 1, 5, 4), kWhite, false, true, mask.Get());
    EXPECT_EQ(BytesAt(*other, 1, 1), PxRgbaBytes(255, 255, 255, 0));
    PxAlphaByte m;
    // (5, 4) is the opposite corner, which confirms inclusive edges. (3, 3) lies inside the
    // outline and stays unmarked, so the green fill further down can still reach it.
    mask->GetPixelByte(&m, 5, 4);
    EXPECT_EQ(m.value, 255);
    mask->GetPixelByte(&m, 3, 3);
    EXPECT_EQ(m.value, 0);
    // A pixel already marked in the mask is left alone.
    other->FillRect(VoRect(0, 0, 7, 7), PxRgba64(0, 65535, 0, 65535), true, false, mask.Get());
    EXPECT_EQ(BytesAt(*other, 1, 1), PxRgbaBytes(255, 255, 255, 0));
    EXPECT_EQ(BytesAt(*other, 3, 3), PxRgbaBytes(0, 255, 0, 255));
    // The region limits drawing.
    ImagePtr limited(new VoTypedImageRgbaBytes(8, 8));
    limited->SetRegion(VoRect(4, 4, 7, 7));
    // Rectangle 0 to 3 and region 4 to 7 touch but share no pixel, so the image must still equal a
    // fresh one.
    limited->FillRect(VoRect(0, 0, 3, 3), kWhite, true, false, nullptr);
    EXPECT_EQ(PixelsOf(*limited), PixelsOf(VoTypedImageRgbaBytes(8, 8)));
}

TEST(DrawPolygon, OutlineWalks) {
    struct Case {
        // A side stays on its start's row until a full step is reached: (0, 0) to (5, 2) has y 0.8
        // at x 2 and stays on 0. Going back, y 1.6 at x 4 stays on 2, so the closing side adds
        // four new pixels to the first six.
        std::vector<VoPoint> points;
        // startDrawn leaves the first point out, even where the closing side returns to it: the
        // last triangle lacks (0, 0). A single point gives a dot when closed, but nothing when
        // open or when startDrawn is set. The clamp case starts at x -5 and must appear from 0 to
        // 4.
        bool startDrawn, clamp, closed;
        // Gap first, as in DrawLine: 3 skips x 0 to 2, draws 3 to 5 and repeats every six pixels,
        // so 18 and 19 fall into a gap.
        int16_t dash;
        Points expected;
    } cases[] = {
        {{VoPoint(0, 0), VoPoint(5, 2)},
         false,
         false,
         false,
         0,
         Points({{0, 0}, {1, 0}, {2, 0}, {3, 1}, {4, 1}, {5, 2}})},
        {{VoPoint(0, 0), VoPoint(5, 2)},
         false,
         false,
         true,
         0,
         Points({{0, 0}, {1, 0}, {2, 0}, {3, 1}, {4, 1}, {5, 2}, {4, 2}, {3, 2}, {2, 1}, {1, 1}})},
        {{VoPoint(0, 0), VoPoint(10, 0), VoPoint(10, 10)},
         false,
         false,
         false,
         0,
         Union({Row(0, 0, 10), Points({{10, 1},
                                       {10, 2},
                                       {10, 3},
                                       {10, 4},
                                       {10, 5},
                                       {10, 6},
                                       {10, 7},
                                       {10, 8},
                                       {10, 9},
                                       {10, 10}})})},
        {{VoPoint(0, 0), VoPoint(19, 0)},
         false,
         false,
         false,
         3,
         Union({Row(0, 3, 5), Row(0, 9, 11), Row(0, 15, 17)})},
        {{VoPoint(0, 0), VoPoint(19, 0)},
         false,
         false,
         false,
         -3,
         Union({Row(0, 3, 5), Row(0, 9, 11), Row(0, 15, 17)})},
        {{VoPoint(-5, 3), VoPoint(4, 3)}, false, true, false, 0, Row(3, 0, 4)},
        {{VoPoint(2, 2)}, false, false, true, 0, Points({{2, 2}})},
        {{VoPoint(2, 2)}, true, false, true, 0, Points()},
        {{VoPoint(2, 2)}, false, false, false, 0, Points()},
        {{VoPoint(0, 0), VoPoint(3, 0), VoPoint(0, 3)},
         true,
         false,
         true,
         0,
         Points({{1, 0}, {2, 0}, {3, 0}, {2, 1}, {1, 2}, {0, 3}, {0, 2}, {0, 1}})},
    };
    for (const auto& c : cases)
        for (const auto& kind : AllImageKinds())
            EXPECT_EQ(Drawn(kind.make, 24, 12,
                            [&](VoImage& i) {
                                // After the colour come the flags filled, exclusive-or,
                                // startDrawn, clamp and closed, then dash, feather, drawn mask and
                                // clip box. The flags share a type, so swapping two still
                                // compiles.
                                i.DrawPolygon(static_cast<uint32_t>(c.points.size()), c.points.data(), kWhite,
                                              false, false, c.startDrawn, c.clamp, c.closed, c.dash, 0.0f,
                                              nullptr, nullptr);
                            }),
                      c.expected)
                << kind.name << " points " << c.points.size() << " dash " << c.dash;
}

TEST(DrawPolygon, ClipBoxAndDrawnMask) {
    // The box includes its own edge: the line at x 3 shows its five pixels, y 1 to 5, while the
    // one at x 2 vanishes.
    const VoRect clip(3, 0, 9, 9);
    const VoPoint onLeft[] = {VoPoint(3, 1), VoPoint(3, 5)}, beside[] = {VoPoint(2, 1), VoPoint(2, 5)};
    auto make = NewImageOf<PxRgbaBytes>;
    EXPECT_EQ(Drawn(make, 12, 12,
                    [&](VoImage& i) {
                        i.DrawPolygon(2, onLeft, kWhite, false, false, false, false, false, 0, 0.0f, nullptr,
                                      &clip);
                    })
                  .size(),
              5u);
    EXPECT_TRUE(Drawn(make, 12, 12, [&](VoImage& i) {
                    i.DrawPolygon(2, beside, kWhite, false, false, false, false, false, 0, 0.0f, nullptr,
                                  &clip);
                }).empty());
    // Two crossing lines drawn by exclusive-or against one mask invert their crossing once.
    ImagePtr image(new VoTypedImageRgbaBytes(8, 8));
    ImagePtr mask(new VoTypedImageGrayBit(8, 8));
    // The lines meet at (3, 3). The first inverts and marks it, the second finds the mark and
    // passes over; without the mask the pixel would return to black.
    const VoPoint a[] = {VoPoint(0, 3), VoPoint(7, 3)}, b[] = {VoPoint(3, 0), VoPoint(3, 7)};
    image->DrawPolygon(2, a, kWhite, false, true, false, false, false, 0, 0.0f, mask.Get(), nullptr);
    image->DrawPolygon(2, b, kWhite, false, true, false, false, false, 0, 0.0f, mask.Get(), nullptr);
    EXPECT_EQ(BytesAt(*image, 3, 3).r, 255);
    EXPECT_EQ(BytesAt(*mask, 3, 6).r, 255);
}

TEST(DrawPolygon, HardAndFeatheredFills) {
    const std::vector<VoPoint> square = {VoPoint(0, 0), VoPoint(10, 0), VoPoint(10, 10), VoPoint(0, 10),
                                         VoPoint(0, 0)};
    const std::vector<VoPoint> small = {VoPoint(2, 2), VoPoint(6, 2), VoPoint(6, 6), VoPoint(2, 6),
                                        VoPoint(2, 2)};
    // The first point is not repeated here, so no side runs back from (5, 10) to (0, 0), and the
    // expected spans start at the sloped side.
    const std::vector<VoPoint> open = {VoPoint(0, 0), VoPoint(10, 0), VoPoint(5, 10)};
    Points squareRows, smallRows, smallInner, openRows;
    // The right edge is filled but the bottom row is not: corners at 0 and 10 give x 0 to 10, y 0
    // to 9.
    for (int32_t y = 0; y <= 9; ++y)
        squareRows = Union({squareRows, Row(y, 0, 10)});
    for (int32_t y = 2; y <= 5; ++y)
        smallRows = Union({smallRows, Row(y, 2, 6)});
    for (int32_t y = 2; y <= 5; ++y)
        smallInner = Union({smallInner, Row(y, 3, 6)});
    // The side from (10, 0) to (5, 10) crosses row y at 10 - y / 2. Integer division rounds the
    // span's start up: at y 5 the exact 7.5 becomes 8.
    for (int32_t y = 0; y <= 9; ++y)
        openRows = Union({openRows, Row(y, 10 - y / 2, 10)});
    struct Case {
        const std::vector<VoPoint>* points;
        // 0.005 must give the same spans as a hard fill, left column included, unlike the feather
        // of 1 below.
        float feather;
        const Points* expected;
    } cases[] = {{&square, 0.0f, &squareRows}, {&small, 0.005f, &smallRows}, {&open, 0.0f, &openRows}};
    for (const auto& c : cases)
        for (const auto& kind : AllImageKinds()) {
            if (c.feather > 0.01f && std::string(kind.name) == "AlphaByte") continue;  // checked below
            EXPECT_EQ(Drawn(kind.make, 14, 14,
                            [&](VoImage& i) {
                                i.DrawPolygon(static_cast<uint32_t>(c.points->size()), c.points->data(),
                                              kWhite, true, false, false, false, false, 0, c.feather, nullptr,
                                              nullptr);
                            }),
                      *c.expected)
                << kind.name << " feather " << c.feather;
        }
    // The feathered fill stays inside the spans x 3..6 of rows 2..5 and reaches full strength inside.
    for (const auto& kind : AllImageKinds()) {
        const Points feathered = Drawn(kind.make, 14, 14, [&](VoImage& i) {
            i.DrawPolygon(5, small.data(), kWhite, true, false, false, false, false, 0, 1.0f, nullptr,
                          nullptr);
        });
        // Tested as a subset, since faint edge pixels need not change; (4, 4) in the middle must.
        for (const auto& p : feathered)
            EXPECT_TRUE(smallInner.count(p)) << kind.name << " " << p.first << "," << p.second;
        EXPECT_TRUE(feathered.count({4, 4})) << kind.name;
    }
    // A feather of 4 blends at opacity d / 4: on an alpha image 0 + 255 x t.
    const std::vector<VoPoint> big = {VoPoint(0, 0), VoPoint(20, 0), VoPoint(20, 20), VoPoint(0, 20),
                                      VoPoint(0, 0)};
    ImagePtr alpha(new VoTypedImageAlphaByte(24, 24));
    alpha->DrawPolygon(5, big.data(), kWhite, true, true, false, false, false, 0, 4.0f, nullptr, nullptr);
    // Row 10 is far from top and bottom, so the left side sets the distance: x 1 gives 63.75, x 2
    // gives 127.5, x 3 gives 191.25, and from 4 on the full 255.
    for (int32_t x : {1, 2, 3, 4, 10}) {
        PxAlphaByte b;
        alpha->GetPixelByte(&b, x, 10);
        // The segments nudge an end off the axis by 0.01, so distances come out a hair short.
        EXPECT_NEAR(b.value, 255.0f * std::min(1.0f, x / 4.0f), 1.5) << x;
    }
}

TEST(DrawPolygonOver, OpacityMask) {
    const VoPoint line[] = {VoPoint(0, 1), VoPoint(5, 1)};
    ImagePtr zero(new VoTypedImageAlphaByte(8, 8));
    for (const auto& kind : AllImageKinds()) {
        ImagePtr drawn(new VoTypedImageAlphaByte(8, 8));
        const Points changed = Drawn(kind.make, 8, 8, [&](VoImage& i) {
            i.DrawPolygonOver(zero.Get(), 2, line, kWhite, false, false, false, false, false, 0, 0.0f,
                              drawn.Get(), nullptr);
        });
        // Zero opacity changes nothing, except on the one-bit image, which ors the colour in, and the grey
        // byte image, which takes the colour.
        const std::string name = kind.name;
        EXPECT_EQ(changed.empty(), name != "GrayBit" && name != "GrayByte") << kind.name;
        PxAlphaByte m;
        // The drawn mask is marked even where zero opacity left the pixel unchanged: it records
        // visited pixels, not visible changes.
        drawn->GetPixelByte(&m, 5, 1);
        EXPECT_EQ(m.value, 255) << kind.name;
    }
    // Half opacity on RGBA composites the colour at 128 / 255.
    ImagePtr half(new VoTypedImageAlphaByte(8, 8));
    FillWith(*half, [](int32_t, int32_t) { return PxRgba64(0, 0, 0, 128 * 257); });
    ImagePtr image(new VoTypedImageRgbaBytes(8, 8));
    image->DrawPolygonOver(half.Get(), 2, line, kWhite, false, false, false, false, false, 0, 0.0f, nullptr,
                           nullptr);
    // The expectation uses the pixel type's own blend, so its rounding is that of the type and not
    // worked out by hand.
    PxRgbaBytes expected(0, 0, 0, 0);
    expected.BlendOverWithOpacity(PxRgbaBytes(255, 255, 255, 255), 128.0f / 255.0f);
    EXPECT_EQ(BytesAt(*image, 2, 1), expected);
}

TEST(DrawShape, FilledAndOutlinedThroughTheByteAccessors) {
    for (const auto& kind : AllImageKinds()) {
        const Points filled = Drawn(kind.make, 10, 10, [](VoImage& i) {
            // 50.0f has no visible effect on this 4 x 2 rectangle: its corners are filled too.
            i.DrawShape(VoRect(2, 3, 5, 4), 50.0f, kWhite, true, false);
        });
        EXPECT_EQ(filled, Union({Row(3, 2, 5), Row(4, 2, 5)})) << kind.name;
    }
    // The outline draws a pair of sides only when both lie in the region; exclusive-or keeps alpha.
    ImagePtr image(new VoTypedImageRgbaBytes(10, 10));
    FillWith(*image, [](int32_t, int32_t) { return PxRgba64(0, 0, 0, 77 * 257); });
    // Columns 1 and 8 both lie in the region, so that pair is drawn, but cut off after row 5: (8,
    // 5) inverts, (8, 6) does not.
    image->SetRegion(VoRect(0, 0, 9, 5));
    image->DrawShape(VoRect(1, 1, 8, 8), 0.0f, kWhite, false, true);
    EXPECT_EQ(BytesAt(*image, 3, 1), PxRgbaBytes(0, 0, 0, 77));  // rows not drawn: bottom outside
    EXPECT_EQ(BytesAt(*image, 1, 3), PxRgbaBytes(255, 255, 255, 77));
    EXPECT_EQ(BytesAt(*image, 8, 5), PxRgbaBytes(255, 255, 255, 77));
    EXPECT_EQ(BytesAt(*image, 8, 6), PxRgbaBytes(0, 0, 0, 77));
}
