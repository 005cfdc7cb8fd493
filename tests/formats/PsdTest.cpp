/*
 * Checks the PSD writer and reader against each other, against files assembled by hand, and
 * against ImageMagick. Job turns a picture and layer names into a write job; the resulting bytes
 * go through VoReadPsd, and Pixels converts the images that come back into rasters for comparison.
 * BuildPsd supplies channel orders, colour modes, depths and layer counts that the write jobs here
 * do not produce, while other cases cut, patch or mutate finished files and expect a refusal. The
 * ImageMagick cases exchange files through a temporary directory and are skipped when the tool is
 * missing.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "FormatTestSupport.h"
#include "core/streaming/VoMemoryStream.h"
#include "formats/PsdFileBuilder.h"
#include "formats/common/VoByteReader.h"
#include "formats/common/VoByteWriter.h"
#include "formats/common/VoImageBridge.h"
#include "formats/psd/VoPsdImageFile.h"
#include "formats/psd/VoPsdReader.h"
#include "formats/psd/VoPsdWriter.h"
#include "image/core/VoImage.h"

using namespace formats_test;
using namespace psd_test;

namespace {

// Takes the components in reading order because VoBgra is initialised blue first; writing a VoBgra
// literal directly would swap red and blue.
VoBgra Rgba(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    return VoBgra{b, g, r, a};
}

// Builds one layer per name, each as large as the picture. With no names the job has a picture but
// no layers.
VoPsdWriteJob Job(VoRgbaRaster picture, std::vector<std::string> names, bool bare) {
    VoPsdWriteJob job;
    for (size_t i = 0; i < names.size(); ++i) {
        VoRgbaRaster layer = TestPicture(picture.Width(), picture.Height(), true);
        // Pixel (0, 0) carries the layer's index in its red value, 0, 40, 80 and so on, so layers
        // that are otherwise the same picture can be told apart and a wrong order shows.
        layer.Set(0, 0, Rgba(static_cast<uint8_t>(i * 40), 1, 2, 200));
        job.layers.push_back({names[i], layer});
    }
    // The move has to follow the loop, which still asks the picture for its width and height.
    job.picture = std::move(picture);
    job.bareLayer = bare;
    return job;
}

// A null image becomes an empty raster instead of being dereferenced, so a comparison with a real
// picture fails as an ordinary expectation.
VoRgbaRaster Pixels(const VoSmartPtr<VoImage>& image) {
    return image ? VoImageToRaster(*image) : VoRgbaRaster();
}

// Pins the byte layout of the smallest picture, where each length can be added up by hand.
TEST(PsdWriter, OnePixelFileLayout) {
    VoRgbaRaster one(1, 1, Rgba(10, 20, 30, 40));
    const auto file = VoWritePsd(Job(one, {"TSY"}, true));
    // 26 header bytes, 4 for the empty colour mode data, 4 + 474 for resources, 4 + 184 for the
    // layer section and 18 for the merged image make 714.
    ASSERT_EQ(file.size(), 714u);
    VoByteReader r(file, true);
    r.Seek(26);
    EXPECT_EQ(r.U32(), 0u);    // colour mode data
    EXPECT_EQ(r.U32(), 474u);  // resources
    r.Skip(474);
    EXPECT_EQ(r.U32(), 184u);  // layer section
    // The 176 bytes are 2 for the layer count, 16 for the rectangle, 2 for the channel count, 4 x
    // 6 for the channel entries, 12 up to the extra data, 4 + 92 for the extra data and 4 x 6 for
    // the channels' samples.
    EXPECT_EQ(r.U32(), 176u);  // layer info
    // A negative layer count still means its absolute value in layers, here one; the sign marks
    // the merged image's first extra channel as its transparency.
    EXPECT_EQ(r.I16(), -1);
    // Steps over the layer's rectangle, four 32-bit numbers, and its 16-bit channel count.
    r.Skip(16 + 2);
    for (int16_t id : {-1, 0, 1, 2}) {
        EXPECT_EQ(r.I16(), id);
        // Each channel takes 6 bytes: a 2-byte compression word, a 2-byte count for the single
        // row, and the row itself as a PackBits control byte plus one sample.
        EXPECT_EQ(r.U32(), 6u);
    }
    // These 12 bytes hold the blend signature and mode, then opacity, clipping, flags and a filler
    // byte.
    r.Skip(12);
    EXPECT_EQ(r.U32(), 80u + 2 * 4 + 4);  // extra data of the name "TSY"
    // The merged image: PackBits, four counts of 2, then red, green, blue, transparency.
    r.Seek(714 - 18);
    EXPECT_EQ(r.U16(), 1);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(r.U16(), 2);
    for (uint8_t v : {10, 20, 30, 40}) {
        // Control byte 0 announces a literal run of one byte, which is the shortest PackBits form
        // of a single sample.
        EXPECT_EQ(r.U8(), 0);
        EXPECT_EQ(r.U8(), v);
    }
}

TEST(PsdWriter, NamesAndSectionLengths) {
    const auto file = VoWritePsd(Job(VoRgbaRaster(1, 1), {"abc"}, false));
    // The length byte and "abc" fill exactly 4 bytes, so no padding stands before the Unicode name
    // block. That block's length is 12: a 4-byte character count and three 2-byte characters make
    // 10, rounded up to a multiple of 4.
    const std::vector<uint8_t> name = {0x03, 'a', 'b', 'c', '8', 'B', 'I', 'M',
                                       'l',  'u', 'n', 'i', 0,   0,   0,   12};
    EXPECT_NE(std::search(file.begin(), file.end(), name.begin(), name.end()), file.end());
    const auto longName = VoWritePsd(Job(VoRgbaRaster(1, 1), {std::string(300, 'x')}, false));
    VoPsdContents back;
    ASSERT_TRUE(VoReadPsd(longName, back));
    // The 300-character name comes back as 255 characters, the most that a one-byte length can
    // state.
    EXPECT_EQ(back.layers.at(0).name, std::string(255, 'x'));
    // The packed size of the rows changes with the width, so widths 1 to 8 with two layers
    // exercise different amounts of padding at the end of the section.
    for (int w = 1; w < 9; ++w) {
        const auto f = VoWritePsd(Job(TestPicture(w, 3, true), {"a", "bb"}, false));
        VoByteReader r(f, true);
        // Offset 508 is where the layer section's length stands: after the header, the empty
        // colour mode data and the 474 resource bytes with their length.
        r.Seek(26 + 4 + 4 + 474);
        EXPECT_EQ(r.U32() % 4, 0u) << w;
    }
    // A job without a picture yields no bytes at all, which is how the writer reports that there
    // is nothing to write.
    EXPECT_TRUE(VoWritePsd(VoPsdWriteJob{}).empty());
}

TEST(PsdFile, LayersRoundTripBottomFirst) {
    const auto job = Job(TestPicture(23, 11, true), {"bottom", "middle", "top"}, false);
    VoPsdContents back;
    ASSERT_TRUE(VoReadPsd(VoWritePsd(job), back));
    ASSERT_EQ(back.layers.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        // Layers come back in the order in which the job lists them, from bottom to top, with
        // index 0 at the bottom.
        EXPECT_EQ(back.layers[i].name, job.layers[i].name);
        EXPECT_EQ(back.layers[i].image->GetPixelTag(), FourCC("Rgba"));
        EXPECT_EQ(Pixels(back.layers[i].image), job.layers[i].image);
        EXPECT_TRUE(back.layers[i].visible);
        EXPECT_FLOAT_EQ(back.layers[i].opacity, 1.0f);
    }
    EXPECT_EQ(Pixels(back.merged), job.picture);
    // Flattened: no layers, the merged image only.
    auto flat = job;
    // The copied job still holds its three layers, so it is the flag alone that keeps them out of
    // the file.
    flat.flatten = true;
    ASSERT_TRUE(VoReadPsd(VoWritePsd(flat), back));
    // The contents object is reused and held three layers from the first read, so this also
    // requires a read to replace earlier contents instead of adding to them.
    EXPECT_TRUE(back.layers.empty());
    EXPECT_EQ(Pixels(back.merged), job.picture);
}

// Both layers store the same four sample rows but number them differently, so a pixel is right
// only if the reader places channels by id and not by their order in the file.
TEST(PsdReader, ChannelPlacementOpacityAndVisibility) {
    LayerSpec alphaFirst;  // ids -1, 0, 1, 2: transparency, red, green, blue
    alphaFirst.channels = {{9, 9}, {1, 2}, {3, 4}, {5, 6}};
    alphaFirst.opacity = 128;
    alphaFirst.flags = 2;
    alphaFirst.name = "one";
    LayerSpec alphaLast = alphaFirst;
    // With these ids the first row, {9, 9}, becomes red and the last one, {5, 6}, transparency;
    // pixel 1 therefore reads (9, 2, 4, 6), where the first layer gives (2, 4, 6, 9).
    alphaLast.ids = {0, 1, 2, -1};
    alphaLast.flags = 8;
    alphaLast.name = "";
    const auto file = BuildPsd(3, 3, 1, 2, {alphaFirst, alphaLast}, {{10, 11}, {12, 13}, {14, 15}});
    VoPsdContents c;
    ASSERT_TRUE(VoReadPsd(file, c));
    ASSERT_EQ(c.layers.size(), 2u);
    EXPECT_EQ(Pixels(c.layers[0].image).Get(1, 0), Rgba(2, 4, 6, 9));
    EXPECT_EQ(Pixels(c.layers[1].image).Get(1, 0), Rgba(9, 2, 4, 6));
    // The opacity byte is scaled to the range 0 to 1: 128 / 255 = 0.502.
    EXPECT_NEAR(c.layers[0].opacity, 0.502f, 0.001f);
    // Bit value 2 in the flags hides a layer. The other layer has flags 8, a different bit, and
    // must stay visible.
    EXPECT_FALSE(c.layers[0].visible);
    EXPECT_TRUE(c.layers[1].visible);
    EXPECT_EQ(c.layers[0].name, "one");
    EXPECT_EQ(c.layers[1].name, "");
    EXPECT_EQ(c.merged->GetPixelTag(), FourCC("RG24"));
    EXPECT_EQ(Pixels(c.merged).Get(0, 0), Rgba(10, 12, 14, 255));
}

TEST(PsdReader, ExtraChannelsAndEmptyLayersDoNotShiftLaterLayers) {
    LayerSpec masked;  // a layer mask as a fifth channel
    masked.ids = {-1, 0, 1, 2, -2};
    // The mask channel holds five samples where the others hold two. A reader that assumed equal
    // channel sizes would start the next layer's data at the wrong byte.
    masked.channels = {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {7, 7, 7, 7, 7}};
    LayerSpec empty;  // an empty rectangle with its channels' compression words
    empty.bottom = 0;
    empty.right = 0;
    empty.channels = {{}, {}, {}, {}};
    LayerSpec plain;
    plain.top = 10;
    plain.left = 20;
    plain.bottom = 11;
    plain.right = 22;
    plain.channels = {{200, 201}, {50, 51}, {60, 61}, {70, 71}};
    // The count of -3 again stands for three layers.
    const auto file = BuildPsd(3, 3, 1, 1, {masked, empty, plain}, {{1}, {2}, {3}}, -3);
    VoPsdContents c;
    ASSERT_TRUE(VoReadPsd(file, c));
    ASSERT_EQ(c.layers.size(), 3u);
    EXPECT_EQ(Pixels(c.layers[0].image).Get(0, 0), Rgba(2, 3, 4, 1));
    // The empty layer keeps its place in the list but has no image, so code that walks the layers
    // must expect a null image.
    EXPECT_FALSE(c.layers[1].image);
    ASSERT_TRUE(c.layers[2].image);
    EXPECT_EQ(Pixels(c.layers[2].image).Get(1, 0), Rgba(51, 61, 71, 201));
    EXPECT_EQ(c.layers[2].left, 20);
    EXPECT_EQ(c.layers[2].top, 10);
}

TEST(PsdReader, LayerCountsBeyondTheSectionEndAtTheLastRecord) {
    LayerSpec plain;
    plain.channels = {{200, 201}, {50, 51}, {60, 61}, {70, 71}};
    // The file holds one layer record while the count claims 2, 300 or 32768. The last value is
    // the lowest 16-bit number, whose absolute value does not fit in 16 bits, so it has to be
    // widened before it is negated.
    for (int16_t count : {2, 300, -32768}) {
        SCOPED_TRACE(count);
        VoPsdContents c;
        ASSERT_TRUE(VoReadPsd(BuildPsd(3, 3, 1, 2, {plain}, {{1, 2}, {3, 4}, {5, 6}}, count), c));
        ASSERT_EQ(c.layers.size(), 1u);
        EXPECT_EQ(Pixels(c.layers[0].image).Get(1, 0), Rgba(51, 61, 71, 201));
        // The merged image must still be found after the wrong count, because it starts where the
        // layer section's length says the section ends.
        EXPECT_EQ(Pixels(c.merged).Get(1, 0), Rgba(2, 4, 6, 255));
    }
}

// The layer's size comes from its own rectangle, 220 - 20 = 200 wide and 110 - 10 = 100 high,
// although the picture is a single pixel.
TEST(PsdReader, RectangleSizeAndGreyKinds) {
    LayerSpec big;
    big.top = 10;
    big.left = 20;
    big.bottom = 110;
    big.right = 220;
    big.channels = std::vector<std::vector<uint8_t>>(4, std::vector<uint8_t>(200 * 100, 5));
    VoPsdContents c;
    ASSERT_TRUE(VoReadPsd(BuildPsd(3, 3, 1, 1, {big}, {{1}, {2}, {3}}, -1, true), c));
    ASSERT_EQ(c.layers.size(), 1u);
    int32_t w = 0, h = 0;
    c.layers[0].image->GetSize(&w, &h);
    EXPECT_EQ(w, 200);
    EXPECT_EQ(h, 100);
    // Greyscale with and without transparency.
    ASSERT_TRUE(VoReadPsd(BuildPsd(1, 1, 1, 2, {}, {{7, 8}}), c));
    EXPECT_EQ(c.merged->GetPixelTag(), FourCC("GraB"));
    EXPECT_EQ(Pixels(c.merged).Get(1, 0), Rgba(8, 8, 8, 255));
    // The second channel of a greyscale file is its transparency: pixel 1 has grey 8 and alpha 99.
    ASSERT_TRUE(VoReadPsd(BuildPsd(1, 2, 1, 2, {}, {{7, 8}, {0, 99}}), c));
    EXPECT_EQ(c.merged->GetPixelTag(), FourCC("GraA"));
    EXPECT_EQ(Pixels(c.merged).Get(1, 0), Rgba(8, 8, 8, 99));
}

// The native bytes of pixel x of row 0.
std::vector<uint8_t> NativePixel(const VoImage& image, int32_t x) {
    // The result is as long as the image's own pixel, for example 4 bytes for Cmyk, 5 for Cmya and
    // 8 for Cm64, so the row is sized from the image and not from a fixed pixel width.
    std::vector<uint8_t> row(static_cast<size_t>(image.GetWidth()) * image.GetBytesPerPixel());
    image.GetRow32(row.data(), 0, 0, image.GetWidth());
    const auto* p = row.data() + static_cast<size_t>(x) * image.GetBytesPerPixel();
    return std::vector<uint8_t>(p, p + image.GetBytesPerPixel());
}

// Writes samples high byte first, as PSD files store them: 0x1234 becomes 0x12, 0x34.
std::vector<uint8_t> Wide(std::initializer_list<uint16_t> samples) {
    std::vector<uint8_t> out;
    for (uint16_t v : samples) {
        out.push_back(static_cast<uint8_t>(v >> 8));
        out.push_back(static_cast<uint8_t>(v));
    }
    return out;
}

// The counterpart of Wide for expected memory contents, low byte first: 0xEDCB becomes 0xCB, 0xED.
std::vector<uint8_t> Le16(std::initializer_list<uint16_t> samples) {
    std::vector<uint8_t> out;
    for (uint16_t v : samples) {
        out.push_back(static_cast<uint8_t>(v));
        out.push_back(static_cast<uint8_t>(v >> 8));
    }
    return out;
}

// 16-bit colour keeps each channel in its place, with and without transparency (the 48-bit image
// stores red first, the 24-bit one blue first).
TEST(PsdReader, SixteenBitColourKeepsItsChannels) {
    struct Case {
        const char* what;
        std::vector<std::vector<uint8_t>> merged;
        VoID tag;
        PxRgba64 pixel;
    };
    // No byte value occurs twice among the samples, so swapped channels and swapped bytes both
    // give a different pixel. Without a fourth channel the alpha must read as full, 0xFFFF.
    const Case cases[] = {
        {"rgb",
         {Wide({0x1234}), Wide({0x5678}), Wide({0x9ABC})},
         FourCC("RG48"),
         PxRgba64(0x1234, 0x5678, 0x9ABC, 0xFFFF)},
        {"rgb and transparency",
         {Wide({0x1234}), Wide({0x5678}), Wide({0x9ABC}), Wide({0x4321})},
         FourCC("Rg64"),
         PxRgba64(0x1234, 0x5678, 0x9ABC, 0x4321)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        VoPsdContents contents;
        ASSERT_TRUE(VoReadPsd(
            BuildPsd(3, static_cast<uint16_t>(c.merged.size()), 1, 1, {}, c.merged, 0, false, 16), contents));
        EXPECT_EQ(contents.merged->GetPixelTag(), c.tag);
        PxRgba64 read;
        contents.merged->GetPixelRgba64(&read, 0, 0);
        EXPECT_EQ(read, c.pixel);
    }
}

TEST(PsdReader, CmykFilesKeepTheirInks) {
    // File samples are inverted inks: 0 is full ink.
    LayerSpec layer;  // transparency first, then the four inks
    layer.ids = {-1, 0, 1, 2, 3};
    layer.right = 1;
    layer.channels = {{90}, {255}, {0}, {155}, {205}};
    // With no channel of id -1 the layer is opaque: its alpha reads 255, and the mask's sample 1
    // must not turn up there.
    LayerSpec maskOnly = layer;  // a layer mask instead of transparency leaves the inks in place
    maskOnly.ids = {0, 1, 2, 3, -2};
    maskOnly.channels = {{255}, {0}, {155}, {205}, {1}};
    struct Case {
        const char* what;
        std::vector<uint8_t> file;
        VoID tag;
        std::vector<uint8_t> pixel;  // native bytes of the merged image's pixel 1
    };
    // Inks are inverted on reading, so 100 becomes 255 - 100 = 155 and 0x1234 becomes 0xFFFF -
    // 0x1234 = 0xEDCB. Transparency is not inverted: 77 stays 77. Pixel 0 is 9 in each channel, so
    // reading the wrong column shows.
    const Case cases[] = {
        {"four inks",
         BuildPsd(4, 4, 1, 2, {}, {{9, 0}, {9, 255}, {9, 100}, {9, 55}}),
         FourCC("Cmyk"),
         {255, 0, 155, 200}},
        {"inks and transparency",
         BuildPsd(4, 5, 1, 2, {}, {{9, 0}, {9, 255}, {9, 100}, {9, 55}, {9, 77}}),
         FourCC("Cmya"),
         {255, 0, 155, 200, 77}},
        {"16-bit inks",
         BuildPsd(4, 4, 1, 2, {}, {Wide({9, 0}), Wide({9, 0xFFFF}), Wide({9, 0x1234}), Wide({9, 0xFF00})}, 0,
                  false, 16),
         FourCC("Cm64"), Le16({0xFFFF, 0, 0xEDCB, 0x00FF})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        VoPsdContents contents;
        ASSERT_TRUE(VoReadPsd(c.file, contents));
        EXPECT_EQ(contents.merged->GetPixelTag(), c.tag);
        EXPECT_EQ(NativePixel(*contents.merged, 1), c.pixel);
    }
    VoPsdContents contents;
    ASSERT_TRUE(VoReadPsd(BuildPsd(4, 5, 1, 1, {layer, maskOnly}, {{0}, {0}, {0}, {0}, {0}}), contents));
    ASSERT_EQ(contents.layers.size(), 2u);
    EXPECT_EQ(contents.layers[0].image->GetPixelTag(), FourCC("Cmya"));
    EXPECT_EQ(NativePixel(*contents.layers[0].image, 0), (std::vector<uint8_t>{0, 255, 100, 50, 90}));
    EXPECT_EQ(NativePixel(*contents.layers[1].image, 0), (std::vector<uint8_t>{0, 255, 100, 50, 255}));
    // Fewer than four inks have no image kind.
    EXPECT_FALSE(VoReadPsd(BuildPsd(4, 3, 1, 1, {}, {{0}, {0}, {0}}), contents));
}

// Written field by field because the row counts have to disagree with the data: a three-channel
// picture, one row high and two pixels wide, with empty sections before its merged image.
TEST(PsdReader, OversizedRunCountsRefuseTheMergedImage) {
    VoByteWriter w(true);
    w.U32(0x38425053);
    w.U16(1);
    w.Zeros(6);
    w.U16(3);
    w.U32(1);
    w.U32(2);
    w.U16(8);
    w.U16(3);
    w.U32(0);
    w.U32(0);
    w.U32(0);
    w.U16(1);
    // The counts 2, 9 and 2 claim 13 bytes, but only 9 follow, and each real row takes 3: a
    // control byte and two literals.
    w.U16(2);
    w.U16(4 * 2 + 1);
    w.U16(2);
    w.Bytes(std::vector<uint8_t>{0x01, 0, 0, 0x01, 0, 0, 0x01, 0, 0});
    VoPsdContents c;
    EXPECT_FALSE(VoReadPsd(w.Data(), c));
}

TEST(PsdReader, FilesCutShortGiveNoImage) {
    auto flat = Job(TestPicture(23, 11, true), {}, false);
    flat.flatten = true;
    const std::vector<std::vector<uint8_t>> files = {
        VoWritePsd(flat), VoWritePsd(Job(TestPicture(23, 11, true), {"a", "b"}, false)),
        BuildPsd(3, 3, 4, 5, {},
                 {std::vector<uint8_t>(20, 7), std::vector<uint8_t>(20, 8), std::vector<uint8_t>(20, 9)})};
    for (const auto& file : files) {
        VoPsdContents c;
        // The complete file must read first; otherwise the refusals below could have a cause other
        // than the cut.
        ASSERT_TRUE(VoReadPsd(file, c));
        for (const double part : {0.5, 0.8, 0.95})
            EXPECT_FALSE(VoReadPsd(std::span(file).first(static_cast<size_t>(file.size() * part)), c));
        // Even one missing byte refuses the file, so a merged image with an incomplete last row is
        // not handed out.
        EXPECT_FALSE(VoReadPsd(std::span(file).first(file.size() - 1), c));
    }
}

TEST(PsdReader, RefusesWhatNoImageHolds) {
    VoPsdContents c;
    EXPECT_FALSE(VoReadPsd(std::vector<uint8_t>{'8', 'B', 'P', 'X'}, c));
    EXPECT_FALSE(VoReadPsd(BuildPsd(3, 3, 0, 5, {}, {}), c));
    EXPECT_FALSE(VoReadPsd(BuildPsd(3, 3, 40000, 5, {}, {}), c));
    EXPECT_FALSE(VoReadPsd(BuildPsd(3, 2, 1, 1, {}, {{1}, {2}}), c));  // two colour channels
    // A tiny file announcing a huge merged image.
    EXPECT_FALSE(VoReadPsd(BuildPsd(3, 3, 29000, 29000, {}, {}), c));
    // Channel counts beyond the format's 56, and row counts that cannot all be in the file.
    EXPECT_FALSE(VoReadPsd(BuildPsd(3, 57, 1, 1, {}, {}), c));
    // 56 channels of 2000 rows need 112000 row counts of 2 bytes, 224000 bytes in all, while only
    // 4096 bytes are appended below.
    auto counts = BuildPsd(3, 56, 2000, 2000, {}, {});
    // With no merged samples given, the built file ends in the compression word, so its last byte
    // is the word's low byte.
    counts[counts.size() - 1] = 1;  // compression: PackBits
    counts.resize(counts.size() + 4096);
    EXPECT_FALSE(VoReadPsd(counts, c));
}

// An indexed file's pixels are indexes into the colour table of its colour mode data (256 reds, 256
// greens, 256 blues): indexes 0, 1, 2, 200 give the table's colours. They opened as the grey levels 0,
// 1, 2, 200. A file without the table is refused.
TEST(PsdReader, IndexedFilesShowTheirColourTable) {
    auto indexed = BuildPsd(2, 1, 1, 4, {}, {{0, 1, 2, 200}});
    std::vector<uint8_t> table(768, 0);
    // The table is stored by plane: index i has its red at i, its green at 256 + i and its blue at
    // 512 + i.
    table[1] = 255;        // 1: red
    table[256 + 2] = 128;  // 2: mid green
    table[200] = 10, table[256 + 200] = 20, table[512 + 200] = 30;
    VoPsdContents c;
    EXPECT_FALSE(VoReadPsd(indexed, c));
    // The colour mode data's length stands at byte 26, after the header.
    std::vector<uint8_t> file(indexed.begin(), indexed.begin() + 26);
    // The bytes 0, 0, 3, 0 are the big-endian length 0x300 = 768, the size of the table.
    for (const uint8_t b : {0, 0, 3, 0})
        file.push_back(b);
    file.insert(file.end(), table.begin(), table.end());
    // Copying resumes at byte 30 to leave out the old 4-byte zero length, which the new length and
    // table replace.
    file.insert(file.end(), indexed.begin() + 30, indexed.end());
    ASSERT_TRUE(VoReadPsd(file, c));
    ASSERT_TRUE(c.merged);
    const std::vector<std::vector<int>> expected = {{0, 0, 0}, {255, 0, 0}, {0, 128, 0}, {10, 20, 30}};
    for (int x = 0; x < 4; ++x) {
        PxRgbaBytes p;
        c.merged->GetPixelRgbaBytes(&p, x, 0);
        EXPECT_EQ((std::vector<int>{p.r, p.g, p.b}), expected[static_cast<size_t>(x)]) << x;
    }
    // A table cut short.
    file.resize(26 + 4 + 500);
    EXPECT_FALSE(VoReadPsd(file, c));
}

// Lab, multichannel and duotone samples are not red, green and blue: a Lab file of mid grey (L 128, a and b
// neutral at 128) opened as the RGB (128, 128, 128) only by chance, and a red one (L 138, a 208, b 195)
// as a pale grey-pink (138, 208, 195).
TEST(PsdReader, RefusesColourModesItDoesNotDecode) {
    const std::vector<std::vector<uint8_t>> rows = {{138}, {208}, {195}};
    VoPsdContents c;
    // The same rows read as RGB first, so the refusals below come from the mode number alone.
    ASSERT_TRUE(VoReadPsd(BuildPsd(3, 3, 1, 1, {}, rows), c));
    // Bitmap files are not decoded either: they opened white.
    for (const uint16_t mode : {0, 5, 6, 7, 8, 9, 10, 0xFFFF}) {
        SCOPED_TRACE(mode);
        EXPECT_FALSE(VoReadPsd(BuildPsd(mode, 3, 1, 1, {}, rows), c));
        // Repeats each mode with a single channel, so that the refusal does not depend on the
        // channel count.
        EXPECT_FALSE(VoReadPsd(BuildPsd(mode, 1, 1, 1, {}, {{138}}), c));
    }
}

TEST(PsdInterop, ReadsLayeredFilesImageMagickWrites) {
    if (!HaveConvert()) GTEST_SKIP() << "ImageMagick is not installed";
    TempDir dir;
    const auto merged = TestPicture(24, 16, false);
    WriteRawRgba(dir / "merged.rgba", merged);
    WriteRawRgba(dir / "a.rgba", TestPicture(5, 4, true));
    WriteRawRgba(dir / "b.rgba", TestPicture(6, 3, true));
    for (const char* depth : {"8", "16"}) {
        SCOPED_TRACE(depth);
        const auto file = dir / (std::string("im") + depth + ".psd");
        ASSERT_TRUE(RunConvert({"-depth",
                                "8",
                                "-size",
                                "24x16",
                                "rgba:" + (dir / "merged.rgba").string(),
                                "(",
                                "-size",
                                "5x4",
                                "rgba:" + (dir / "a.rgba").string(),
                                "-repage",
                                "+3+2",
                                ")",
                                "(",
                                "-size",
                                "6x3",
                                "rgba:" + (dir / "b.rgba").string(),
                                "-repage",
                                "+10+7",
                                ")",
                                "-depth",
                                depth,
                                file.string()}));
        VoPsdContents c;
        ASSERT_TRUE(VoReadPsd(ReadFile(file), c));
        ASSERT_EQ(c.layers.size(), 2u);
        // placeholder
        const int tolerance = depth[0] == '8' ? 0 : 1;  // 16-bit samples keep their high byte
        EXPECT_EQ(c.layers[0].left, 3);
        EXPECT_EQ(c.layers[0].top, 2);
        EXPECT_EQ(c.layers[1].left, 10);
        EXPECT_EQ(c.layers[1].top, 7);
        for (size_t i = 0; i < 2; ++i) {
            // ImageMagick numbers the merged image 0 and the layers from 1, hence the offset of
            // one.
            const auto theirs = ConvertToRaster(file.string() + "[" + std::to_string(i + 1) + "]");
            ASSERT_FALSE(theirs.IsEmpty());
            EXPECT_LE(MaxDifference(Pixels(c.layers[i].image), theirs, true), tolerance) << i;
        }
        EXPECT_LE(MaxDifference(Pixels(c.merged), ConvertToRaster(file), false), tolerance);
    }
}

// A 16-bit colour file without transparency, as ImageMagick writes a photograph: red stays red.
TEST(PsdInterop, SixteenBitRgbFilesImageMagickWritesShowTheirColours) {
    if (!HaveConvert()) GTEST_SKIP() << "ImageMagick is not installed";
    TempDir dir;
    const VoRgbaRaster picture = TestPicture(7, 5, false);
    WriteRawRgba(dir / "in.rgba", picture);
    const auto file = dir / "rgb16.psd";
    ASSERT_TRUE(RunConvert({"-depth", "8", "-size", "7x5", "rgba:" + (dir / "in.rgba").string(), "-alpha",
                            "off", "-depth", "16", file.string()}));
    VoPsdContents c;
    ASSERT_TRUE(VoReadPsd(ReadFile(file), c));
    EXPECT_LE(MaxDifference(Pixels(c.merged), picture, false), 1);
    // Holds for as many layers as the file has, including none: each one present must show the
    // same picture.
    for (const auto& layer : c.layers)
        EXPECT_LE(MaxDifference(Pixels(layer.image), picture, false), 1);
}

// A palette file ImageMagick writes (mode 2, a 768-byte table) shows the colours of the same picture
// reduced to the same palette and written as PNG (ImageMagick does not read its own indexed PSD back).
TEST(PsdInterop, IndexedFilesImageMagickWritesShowTheirColours) {
    if (!HaveConvert()) GTEST_SKIP() << "ImageMagick is not installed";
    TempDir dir;
    WriteRawRgba(dir / "in.rgba", TestPicture(40, 24, false));
    const auto file = dir / "indexed.psd", png = dir / "indexed.png";
    // Both files come from the same input and the same options, so they are reduced to the same 16
    // colours and the PNG can stand in as the reference.
    for (const auto& out : {file, png})
        ASSERT_TRUE(RunConvert({"-depth", "8", "-size", "40x24", "rgba:" + (dir / "in.rgba").string(),
                                "-alpha", "off", "-colors", "16", "-type", "palette", out.string()}));
    const std::vector<uint8_t> bytes = ReadFile(file);
    ASSERT_GT(bytes.size(), 26u);
    // The colour mode is a big-endian 16-bit number at bytes 24 and 25; the low byte 2 means
    // indexed. Without this check a file written in another mode would pass without testing the
    // table.
    ASSERT_EQ(bytes[25], 2) << "not an indexed file";
    VoPsdContents c;
    ASSERT_TRUE(VoReadPsd(bytes, c));
    const VoRgbaRaster expected = ConvertToRaster(png);
    ASSERT_EQ(expected.Width(), 40);
    // Within a level: ImageMagick keeps its palette in 16 bits and rounds it to 8 for each file alike.
    EXPECT_LE(MaxDifference(Pixels(c.merged), expected, false), 1);
}

TEST(PsdInterop, CmykFilesImageMagickWritesKeepTheirInks) {
    if (!HaveConvert()) GTEST_SKIP() << "ImageMagick is not installed";
    TempDir dir;
    WriteRawRgba(dir / "in.rgba", TestPicture(7, 5, false));
    for (const char* depth : {"8", "16"}) {
        SCOPED_TRACE(depth);
        const auto file = dir / (std::string("cmyk") + depth + ".psd");
        const auto inks = dir / (std::string("inks") + depth + ".raw");
        ASSERT_TRUE(RunConvert({"-depth", "8", "-size", "7x5", "rgba:" + (dir / "in.rgba").string(), "-alpha",
                                "off", "-colorspace", "cmyk", "-depth", depth, file.string()}));
        // Image 0 is the merged one. ImageMagick unpacks it to raw 8-bit inks, 4 bytes per pixel,
        // which gives 7 x 5 x 4 = 140 bytes.
        ASSERT_TRUE(RunConvert({file.string() + "[0]", "-depth", "8", "cmyk:" + inks.string()}));
        const auto theirs = ReadFile(inks);
        ASSERT_EQ(theirs.size(), 7u * 5 * 4);
        VoPsdContents c;
        ASSERT_TRUE(VoReadPsd(ReadFile(file), c));
        const bool wide = depth[0] == '1';
        EXPECT_EQ(c.merged->GetPixelTag(), wide ? FourCC("Cm64") : FourCC("Cmyk"));
        int worst = 0;
        // Sized for the wider case, 8 bytes per pixel; the 8-bit image fills only the first 28
        // bytes.
        std::vector<uint8_t> row(7 * 8);
        for (int32_t y = 0; y < 5; ++y) {
            c.merged->GetRow32(row.data(), 0, y, 7);
            for (int32_t i = 0; i < 7 * 4; ++i) {
                // 16-bit inks in memory order: the high byte of each sample.
                const int ours = wide ? row[2 * i + 1] : row[i];
                // A row of the raw file is 7 pixels x 4 inks = 28 bytes, so y * 28 + i is the same
                // ink of the same pixel.
                worst = std::max(worst, std::abs(ours - theirs[y * 28 + i]));
            }
        }
        EXPECT_LE(worst, wide ? 1 : 0);
    }
}

TEST(PsdInterop, ImageMagickReadsWhatWeWrite) {
    if (!HaveConvert()) GTEST_SKIP() << "ImageMagick is not installed";
    TempDir dir;
    // ImageMagick takes the colours of a merged image with transparency as matted against white, which
    // this writer does not do: the merged image is compared opaque, the layers with their transparency.
    const auto job = Job(TestPicture(19, 7, false), {"a", "b"}, false);
    const auto file = dir / "ours.psd";
    WriteFile(file, VoWritePsd(job));
    EXPECT_EQ(MaxDifference(ConvertToRaster(file), job.picture, true), 0);
    EXPECT_EQ(MaxDifference(ConvertToRaster(dir / "ours.psd[1]"), job.layers[0].image, true), 0);
    EXPECT_EQ(MaxDifference(ConvertToRaster(dir / "ours.psd[2]"), job.layers[1].image, true), 0);
    // The layer names as ImageMagick labels them.
    const auto labels = dir / "labels.txt";
    const std::string cmd =
        "identify -format '%l\\n' '" + file.string() + "' > '" + labels.string() + "' 2>/dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    const auto text = ReadFile(labels);
    // The first line is empty because the merged image has no label; the layers follow from the
    // bottom up.
    EXPECT_EQ(std::string(text.begin(), text.end()), "\na\nb\n");

    // A layer smaller than the picture, written at its position over the picture's area.
    VoSmartPtr<VoImage> picture(VoRasterToImage(job.picture));
    const VoRgbaRaster small = TestPicture(4, 3, true);
    VoSmartPtr<VoImage> smallImage(VoRasterToImage(small));
    VoMemoryStream stream;
    stream.Open();
    // The last two values of the layer entry are its left and top, so the 4 x 3 image covers
    // columns 5 to 8 and rows 2 to 4.
    ASSERT_TRUE(VoWritePsdStream(stream, *picture, {{"small", smallImage.Get(), 5, 2}}, false, false));
    const auto placedFile = dir / "placed.psd";
    WriteFile(placedFile, std::vector<uint8_t>(stream.Data(), stream.Data() + stream.GetLength()));
    VoRgbaRaster expected(19, 7);
    for (int32_t y = 0; y < 3; ++y)
        for (int32_t x = 0; x < 4; ++x)
            expected.Set(x + 5, y + 2, small.Get(x, y));
    EXPECT_EQ(MaxDifference(ConvertToRaster(dir / "placed.psd[1]"), expected, true), 0);
}

TEST(PsdHostile, MutatedFilesNeverCrash) {
    LayerSpec masked;
    masked.ids = {-1, 0, 1, 2, -2};
    masked.channels = {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {7, 7, 7, 7, 7}};
    masked.name = "m";
    LayerSpec cmyk;
    cmyk.ids = {-1, 0, 1, 2, 3};
    cmyk.channels = {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}};
    // The seeds cover different paths through the reader: the writer's own output, RGB with a mask
    // channel, grey with transparency, CMYK with a layer, and 16-bit CMYK, where each pair of
    // bytes is one sample.
    const std::vector<std::vector<uint8_t>> seeds = {
        VoWritePsd(Job(TestPicture(9, 5, true), {"x", "yy"}, false)),
        BuildPsd(3, 3, 1, 2, {masked}, {{1, 2}, {2, 3}, {3, 4}}, 0, true),
        BuildPsd(1, 2, 2, 2, {}, {{7, 8, 9, 10}, {0, 99, 1, 2}}),
        BuildPsd(4, 5, 1, 2, {cmyk}, {{1, 2}, {3, 4}, {5, 6}, {7, 8}, {9, 10}}),
        BuildPsd(4, 4, 1, 1, {}, {{1, 2}, {3, 4}, {5, 6}, {7, 8}}, 0, false, 16),
    };
    Mutator mutator(77);
    for (const auto& seed : seeds)
        for (int i = 0; i < 1500; ++i) {
            VoPsdContents c;
            if (VoReadPsd(mutator.Mutate(seed), c)) {
                // A mutated file may be accepted or refused, but an accepted one must come with a
                // merged image, since callers may use it without a further check.
                EXPECT_TRUE(c.merged);
            }
        }
}

}  // namespace

TEST(PsdImageFile, LayersAtTheirPositionsThroughStreams) {
    VoSmartPtr<VoImage> picture(VoRasterToImage(TestPicture(6, 4, false)));
    VoSmartPtr<VoImage> small(VoRasterToImage(VoRgbaRaster(2, 2, VoBgra{1, 2, 3, 4})));
    VoMemoryStream stream;
    stream.Open();
    // The layer without an image is still written as a layer, so two layers come back.
    ASSERT_TRUE(VoWritePsdStream(stream, *picture, {{"small", small.Get(), 3, 1}, {"none", nullptr, 0, 0}},
                                 false, false));
    VoPsdContents back;
    // Nothing repositions the stream between writing and reading, so the two functions have to
    // agree on where the file starts.
    ASSERT_TRUE(VoReadPsdStream(stream, back));
    ASSERT_EQ(back.layers.size(), 2u);
    const auto placed = VoImageToRaster(*back.layers[0].image);
    // The layer comes back in the picture's coordinates: the 2 x 2 image placed at (3, 1) fills
    // (3, 1) to (4, 2), and (2, 1) beside it is zero in all components.
    EXPECT_EQ(placed.Get(3, 1), (VoBgra{1, 2, 3, 4}));
    EXPECT_EQ(placed.Get(4, 2), (VoBgra{1, 2, 3, 4}));
    EXPECT_EQ(placed.Get(2, 1), VoBgra{});
    EXPECT_EQ(VoImageToRaster(*back.merged), VoImageToRaster(*picture));
    uint8_t block[100] = {};
    // The stream is bound to a 100-byte block, too little even for the one-pixel file of 714 bytes
    // above, so the failed write has to reach the caller as false.
    VoMemoryStream tooSmall(block, sizeof block, false);
    tooSmall.Open();
    EXPECT_FALSE(VoWritePsdStream(tooSmall, *picture, {}, false, true));
}
