/*
 * Checks how VoColorTable reduces a picture to palette indices. Quantize takes the picture, a
 * colour kind, a palette mode, an ordered-dither switch, a diffusion strength and a colour count,
 * and returns one index per pixel in row order, or null for an empty picture. The palette stays in
 * the table: the adaptive tests read it after the call, while the given-palette test fills it
 * before. Small pictures with indices worked out by hand pin down the exact mapping, and larger
 * ones check counts and bounds.
 */
#include <gtest/gtest.h>

#include <set>

#include "formats/palette/VoColorTable.h"
#include "tests/formats/FormatTestSupport.h"

using formats_test::Rgb;

namespace {

VoRgbaRaster Row(const std::vector<VoBgra>& pixels) {
    VoRgbaRaster raster(static_cast<int32_t>(pixels.size()), 1);
    for (size_t i = 0; i < pixels.size(); ++i)
        raster.Set(static_cast<int64_t>(i), 0, pixels[i]);
    return raster;
}

// A null buffer becomes an empty vector. That makes a comparison with expected indices fail
// cleanly, but a loop over the result would pass without checking anything, so tests that loop
// assert the buffer first.
std::vector<int> Indices(const uint8_t* buffer, size_t count) {
    return buffer ? std::vector<int>(buffer, buffer + count) : std::vector<int>();
}

}  // namespace

TEST(PaletteAdaptive, ColourCounts) {
    VoRgbaRaster many(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            many.Set(
                x, y,
                Rgb(static_cast<uint8_t>(x * 4), static_cast<uint8_t>(y * 4), static_cast<uint8_t>(x ^ y)));
    // Entry 0 is the clear black entry and is included in the count, so the single opaque blue
    // pixel makes 2. If the transparent red were counted too, the result would be 3.
    VoRgbaRaster hidden(3, 3, VoBgra{0, 0, 255, 0});  // red, fully transparent
    hidden.Set(1, 1, Rgb(0, 0, 255));
    struct Case {
        const char* name;
        VoRgbaRaster picture;
        int16_t count;
        int32_t colours;
    };
    const Case cases[] = {
        {"black alone", VoRgbaRaster(5, 4, Rgb(0, 0, 0)), 256, 1},
        {"black among near-blacks", Row({Rgb(0, 0, 0), Rgb(1, 0, 0), Rgb(0, 0, 2)}), 256, 3},
        {"thousands of colours", many, 256, 256},
        {"a few of thousands", many, 4, 4},
        {"transparent pixels stay out", hidden, 256, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VoColorTable table;
        const uint8_t* indices =
            table.Quantize(c.picture, VoColorTable::kColour, VoColorTable::kAdaptive, false, 100, c.count);
        ASSERT_NE(indices, nullptr);
        EXPECT_EQ(table.ColourCount(), c.colours);
        EXPECT_EQ(table.Palette()[0], (VoBgra{0, 0, 0, 0}));
        const size_t pixels = static_cast<size_t>(c.picture.Width()) * c.picture.Height();
        for (int index : Indices(indices, pixels))
            ASSERT_LT(index, table.ColourCount());
    }
}

TEST(PaletteAdaptive, ExactColoursComeBackUnchanged) {
    const auto picture = formats_test::TestPicture(13, 11, false);
    std::set<std::tuple<int, int, int>> colours;
    for (int y = 0; y < 11; ++y)
        for (int x = 0; x < 13; ++x)
            colours.insert({picture.Get(x, y).r, picture.Get(x, y).g, picture.Get(x, y).b});
    // Entry 0 is taken, which leaves 255 of the 256 entries for exact colours. The 143 pixels
    // cannot exceed that, so no colour has to be merged.
    ASSERT_LT(colours.size(), 255u);
    for (const bool ordered : {false, true}) {
        VoColorTable table;
        const uint8_t* indices =
            table.Quantize(picture, VoColorTable::kColour, VoColorTable::kAdaptive, ordered, 100, 256);
        ASSERT_NE(indices, nullptr);
        for (int y = 0; y < 11; ++y)
            for (int x = 0; x < 13; ++x) {
                VoBgra back = table.Palette()[indices[y * 13 + x]];
                // The palette's alpha is not the picture's, as entry 0 with alpha 0 shows, so it
                // is set to opaque before whole pixels are compared.
                back.a = 255;
                ASSERT_EQ(back, picture.Get(x, y)) << x << "," << y << " ordered " << ordered;
            }
    }
}

TEST(PaletteDiffusion, SerpentineRowsAndStrength) {
    // Grey 128 has luminance 126: black and white diffusion shows which neighbour the error came from.
    VoRgbaRaster picture(2, 2, Rgb(128, 128, 128));
    picture.Set(1, 0, Rgb(0, 0, 0));
    struct Case {
        int16_t strength;
        std::vector<int> indices;
    };
    // At strength 0 no error is passed on and 126 stays black. At 100 the error of the black top
    // row lifts both lower pixels to white. At 50 only the lower right one turns white: the second
    // row runs from right to left, so that pixel is decided first, and its negative error holds
    // the left one at black.
    const Case cases[] = {{100, {0, 0, 1, 1}}, {50, {0, 0, 0, 1}}, {0, {0, 0, 0, 0}}};
    for (const Case& c : cases) {
        VoColorTable table;
        EXPECT_EQ(Indices(table.Quantize(picture, VoColorTable::kBlackWhite, VoColorTable::kFixed, false,
                                         c.strength, 2),
                          4),
                  c.indices)
            << c.strength;
    }
}

TEST(PaletteFixed, CubeGreyRampAndSixteenColours) {
    struct Case {
        const char* name;
        uint8_t kind;
        bool ordered;
        std::vector<VoBgra> pixels;
        std::vector<int> indices;
    };
    // Blue steps through eight cells of width 32. blueRow and greenRow use the low end of each
    // cell (0, 32 up to 224), topRow the high end (31, 63 up to 255), so both ends of the cells
    // are covered.
    std::vector<VoBgra> blueRow, greenRow, topRow;
    for (int c = 0; c < 8; ++c) {
        blueRow.push_back(Rgb(0, 0, static_cast<uint8_t>(c * 32)));
        greenRow.push_back(Rgb(0, 6 * 32, static_cast<uint8_t>(c * 32)));
        topRow.push_back(Rgb(255, 255, static_cast<uint8_t>(c * 32 + 31)));
    }
    // In the cube, blue 255 alone gives index 3, and red passing from 24 to 25 adds 32, one red
    // level: 3 + 32 = 35. For grey levels pure red gives 85 = 255 / 3, so red weighs one third.
    const Case cases[] = {
        {"white is grey 242", 0, false, {Rgb(255, 255, 255)}, {244}},
        {"white is grey 242, ordered", 0, true, {Rgb(255, 255, 255)}, {244}},
        {"red 24 and 25 in the cube", 0, false, {Rgb(24, 0, 255), Rgb(25, 0, 255)}, {3, 35}},
        {"dark grey is black", 0, false, {Rgb(20, 20, 20)}, {0}},
        {"sixteen colours, blue axis", 2, false, blueRow, {0, 0, 4, 4, 4, 4, 12, 12}},
        {"sixteen colours, green cell 6", 2, false, greenRow, {10, 10, 10, 6, 6, 14, 14, 14}},
        {"sixteen colours, top cells", 2, false, topRow, {11, 11, 11, 11, 7, 15, 15, 15}},
        {"grey levels", 1, false, {Rgb(255, 255, 255), Rgb(255, 0, 0), Rgb(0, 0, 0)}, {255, 85, 0}},
        {"sixteen greys", 3, false, {Rgb(255, 255, 255), Rgb(0, 0, 0)}, {15, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VoColorTable table;
        const auto picture = Row(c.pixels);
        // Strength 0 keeps neighbours from influencing each other, so each expected index depends
        // on its own pixel.
        const uint8_t* indices = table.Quantize(picture, c.kind, VoColorTable::kFixed, c.ordered, 0, 256);
        EXPECT_EQ(Indices(indices, c.pixels.size()), c.indices);
    }
}

TEST(PaletteFixed, SmallCountsKeepIndicesInsideThePalette) {
    const auto picture = formats_test::TestPicture(17, 9, false);
    for (uint8_t kind = 0; kind <= 4; ++kind)
        for (const bool ordered : {false, true}) {
            // The cast to int matters: a uint8_t would be printed as a character.
            SCOPED_TRACE(testing::Message() << "kind " << int{kind} << " ordered " << ordered);
            VoColorTable table;
            const uint8_t* indices = table.Quantize(picture, kind, VoColorTable::kFixed, ordered, 100, 2);
            ASSERT_NE(indices, nullptr);
            for (int i : Indices(indices, 17 * 9))
                ASSERT_LT(i, static_cast<int>(table.Palette().size()));
            // Only kinds 1 and 3 are held to the requested count of 2. For the others the test
            // asks no more than that each index lies inside the palette.
            if (kind == 1 || kind == 3) {
                for (int i : Indices(indices, 17 * 9))
                    ASSERT_LT(i, 2);
            }
        }
}

TEST(PaletteGiven, MapsToTheGivenEntries) {
    VoColorTable table;
    // In this mode the palette is an input and must be set before Quantize. The second pass reuses
    // the table, so it also relies on the first pass leaving the entries alone.
    table.Palette() = {Rgb(250, 0, 0), Rgb(0, 0, 250), Rgb(0, 250, 0)};
    const auto picture = Row({Rgb(255, 0, 0), Rgb(0, 0, 255), Rgb(0, 240, 10), Rgb(0, 0, 250)});
    for (const bool ordered : {false, true}) {
        const uint8_t* indices =
            table.Quantize(picture, VoColorTable::kColour, VoColorTable::kGiven, ordered, 0, 3);
        EXPECT_EQ(Indices(indices, 4), (std::vector<int>{0, 1, 2, 1})) << ordered;
    }
    EXPECT_EQ(table.Palette()[2], Rgb(0, 250, 0));
}

TEST(PaletteAdaptive, EmptyPictureGivesNoBuffer) {
    VoColorTable table;
    EXPECT_EQ(table.Quantize(VoRgbaRaster(), VoColorTable::kColour, VoColorTable::kAdaptive, false, 100, 256),
              nullptr);
}
