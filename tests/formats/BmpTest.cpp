#include <gtest/gtest.h>

#include "FormatTestSupport.h"
#include "core/streaming/VoMemoryStream.h"
#include "formats/bmp/VoBmpCodec.h"
#include "formats/bmp/VoBmpImageFile.h"
#include "formats/common/VoByteReader.h"
#include "formats/common/VoByteWriter.h"
#include "formats/common/VoImageBridge.h"
#include "image/core/VoImage.h"

using namespace formats_test;

namespace {

// An info-header file: palette entries (b, g, r, reserved) and the pixel data as given.
std::vector<uint8_t> BuildBmp(int32_t width, int32_t height, uint16_t bits, uint32_t compression,
                              const std::vector<std::array<uint8_t, 4>>& palette,
                              const std::vector<uint8_t>& data, uint32_t coloursUsed = 0,
                              uint32_t imageSize = 0) {
    VoByteWriter w(false);
    const uint32_t offset =
        54 + ((bits == 16 || bits == 32) ? 12 : 0) + 4 * static_cast<uint32_t>(palette.size());
    w.U8('B');
    w.U8('M');
    w.U32(offset + static_cast<uint32_t>(data.size()));
    w.U32(0);
    w.U32(offset);
    w.U32(40);
    w.U32(static_cast<uint32_t>(width));
    w.U32(static_cast<uint32_t>(height));
    w.U16(1);
    w.U16(bits);
    w.U32(compression);
    w.U32(imageSize);
    w.U32(0);
    w.U32(0);
    w.U32(coloursUsed);
    w.U32(0);
    if (bits == 16 || bits == 32) w.Zeros(12);
    for (const auto& e : palette)
        w.Bytes(e);
    w.Bytes(data);
    return w.Take();
}

VoRgbaRaster Read(const std::vector<uint8_t>& file, bool* alpha = nullptr) {
    VoRgbaRaster out;
    EXPECT_TRUE(VoReadBmp(file, out, alpha));
    return out;
}

const std::vector<std::array<uint8_t, 4>> kGreyPalette = {{0, 0, 0, 0}, {255, 255, 255, 0}};

TEST(BmpReader, EachDepth) {
    // 1-bit: the first stored row is the bottom row.
    const auto one = Read(BuildBmp(3, 2, 1, 0, kGreyPalette, {0xE0, 0, 0, 0, 0x00, 0, 0, 0}));
    EXPECT_EQ(one.Get(0, 1), Rgb(255, 255, 255));
    EXPECT_EQ(one.Get(2, 0), Rgb(0, 0, 0));
    // 4-bit: high nibble first.
    std::vector<std::array<uint8_t, 4>> pal16(16, {0, 0, 0, 0});
    pal16[1] = {1, 2, 3, 0};
    pal16[15] = {9, 8, 7, 0};
    EXPECT_EQ(Read(BuildBmp(2, 1, 4, 0, pal16, {0x1F, 0, 0, 0})).Get(1, 0), Rgb(7, 8, 9));
    // 8-bit palette files keep their colours.
    bool alpha = true;
    const auto eight = Read(BuildBmp(1, 1, 8, 0, {{30, 60, 90, 0}}, {0, 0, 0, 0}, 1), &alpha);
    EXPECT_EQ(eight.Get(0, 0), Rgb(90, 60, 30));
    EXPECT_FALSE(alpha);
    // 16-bit: five bits per channel.
    const auto sixteen = Read(BuildBmp(2, 1, 16, 0, {}, {0xFF, 0x7F, 0x00, 0x80}), &alpha);
    EXPECT_EQ(sixteen.Get(0, 0), Rgb(248, 248, 248));
    EXPECT_EQ(sixteen.Get(1, 0), Rgb(0, 0, 0));
    EXPECT_FALSE(alpha);
    EXPECT_EQ(Read(BuildBmp(1, 1, 24, 0, {}, {1, 2, 3, 0})).Get(0, 0), Rgb(3, 2, 1));
    EXPECT_EQ(Read(BuildBmp(1, 1, 32, 0, {}, {1, 2, 3, 9}), &alpha).Get(0, 0), Rgb(3, 2, 1));
    EXPECT_TRUE(alpha);
    // An unknown depth decodes nothing.
    EXPECT_EQ(Read(BuildBmp(1, 1, 7, 0, {}, {1, 2, 3, 9})).Get(0, 0), VoBgra{});
    // A negative height stores rows top-down.
    const auto topDown = Read(BuildBmp(1, -2, 24, 0, {}, {1, 1, 1, 0, 2, 2, 2, 0}));
    EXPECT_EQ(topDown.Get(0, 0), Rgb(1, 1, 1));
    EXPECT_EQ(topDown.Get(0, 1), Rgb(2, 2, 2));
}

TEST(BmpReader, PaletteAlphaRuleAndOversizedPalettes) {
    const auto opaque =
        Read(BuildBmp(3, 1, 8, 0, {{1, 1, 1, 0}, {2, 2, 2, 3}, {3, 3, 3, 5}}, {0, 1, 2, 0}, 3));
    EXPECT_EQ(opaque.Get(0, 0).a, 255);
    EXPECT_EQ(opaque.Get(2, 0).a, 255);
    bool alpha = false;
    const auto see =
        Read(BuildBmp(3, 1, 8, 0, {{1, 1, 1, 0}, {2, 2, 2, 6}, {3, 3, 3, 5}}, {0, 1, 2, 0}, 3), &alpha);
    EXPECT_TRUE(alpha);
    EXPECT_EQ(see.Get(0, 0).a, 0);
    EXPECT_EQ(see.Get(1, 0).a, 6);
    // 300 entries: 256 are kept, the pixel data is found by its offset; an index past the palette the
    // file supplies is opaque black.
    std::vector<std::array<uint8_t, 4>> big(300, {5, 5, 5, 0});
    EXPECT_EQ(Read(BuildBmp(1, 1, 8, 0, big, {255, 0, 0, 0}, 300)).Get(0, 0), Rgb(5, 5, 5));
    EXPECT_EQ(Read(BuildBmp(1, 1, 8, 0, {{5, 5, 5, 0}}, {200, 0, 0, 0}, 1)).Get(0, 0), Rgb(0, 0, 0));
}

TEST(BmpReader, RunLengthCodes) {
    const std::vector<std::array<uint8_t, 4>> pal = {{10, 10, 10, 0}, {0, 0, 1, 0}, {0, 0, 2, 0},
                                                     {0, 0, 3, 0},    {0, 0, 4, 0}, {0, 0, 5, 0},
                                                     {0, 0, 6, 0},    {0, 0, 7, 0}};
    // RLE8: bottom row three of index 5 and one of entry 0's colour; top row starts with two of 7.
    const auto rle8 = Read(BuildBmp(4, 2, 8, 1, pal, {0x03, 0x05, 0x00, 0x00, 0x02, 0x07, 0x00, 0x01}, 8));
    EXPECT_EQ(rle8.Get(0, 1), Rgb(5, 0, 0));
    EXPECT_EQ(rle8.Get(2, 1), Rgb(5, 0, 0));
    EXPECT_EQ(rle8.Get(3, 1), Rgb(10, 10, 10));
    EXPECT_EQ(rle8.Get(1, 0), Rgb(7, 0, 0));
    // An encoded run past the row end is cut; an absolute run continues on the row above; end of line on
    // the top row stays there.
    const auto cut = Read(BuildBmp(2, 2, 8, 1, pal, {0x05, 0x01, 0x00, 0x03, 2, 3, 4, 0, 0x00, 0x01}, 14));
    EXPECT_EQ(cut.Get(1, 1), Rgb(1, 0, 0));
    EXPECT_EQ(cut.Get(1, 0), Rgb(3, 0, 0));
    // On the top row the run wraps onto the same row: the third pixel lands at its start.
    EXPECT_EQ(cut.Get(0, 0), Rgb(4, 0, 0));
    // Two ends of line there keep to the top row: the run after them starts at its first pixel again.
    const auto top = Read(
        BuildBmp(2, 2, 8, 1, pal,
                 {0x05, 0x01, 0x00, 0x03, 2, 3, 4, 0, 0x00, 0x00, 0x00, 0x00, 0x01, 0x06, 0x00, 0x01}, 14));
    EXPECT_EQ(top.Get(0, 0), Rgb(6, 0, 0));
    EXPECT_EQ(top.Get(1, 0), Rgb(3, 0, 0));
    // RLE4: 05 12 gives 1, 2, 1, 2, 1, wrapping onto the row above.
    const auto rle4 = Read(BuildBmp(3, 2, 4, 2, pal, {0x05, 0x12, 0x00, 0x01}, 4));
    EXPECT_EQ(rle4.Get(0, 1), Rgb(1, 0, 0));
    EXPECT_EQ(rle4.Get(1, 1), Rgb(2, 0, 0));
    EXPECT_EQ(rle4.Get(2, 1), Rgb(1, 0, 0));
    EXPECT_EQ(rle4.Get(0, 0), Rgb(2, 0, 0));
    EXPECT_EQ(rle4.Get(1, 0), Rgb(1, 0, 0));
    // Data that end before the end-of-picture code are a file cut short: refused, the raster untouched.
    for (const auto& data : {std::vector<uint8_t>{0x00, 0x02, 0x01},
                             {0x00, 0x09, 1, 2},
                             {0x04},
                             {0x02, 0x05},
                             {0x02, 0x05, 0x00, 0x00}}) {
        VoRgbaRaster keep(1, 1);
        EXPECT_FALSE(VoReadBmp(BuildBmp(4, 2, 8, 1, pal, data, 200), keep, nullptr));
        EXPECT_EQ(keep.Width(), 1);
    }
}

TEST(BmpReader, RefusesBadSizes) {
    VoRgbaRaster keep(1, 1);
    EXPECT_FALSE(VoReadBmp(BuildBmp(0, 1, 24, 0, {}, {}), keep, nullptr));
    EXPECT_FALSE(VoReadBmp(BuildBmp(-4, 1, 24, 0, {}, {}), keep, nullptr));
    EXPECT_FALSE(VoReadBmp(BuildBmp(4, 0, 24, 0, {}, {}), keep, nullptr));
    EXPECT_FALSE(VoReadBmp(BuildBmp(40000, 40000, 24, 0, {}, {}), keep, nullptr));
    EXPECT_FALSE(VoReadBmp(std::vector<uint8_t>{'B', 'M', 1}, keep, nullptr));
    EXPECT_EQ(keep.Width(), 1);
    // Short pixel data: a file cut short, refused. A 1x3 24-bit picture needs two padded rows of 4 bytes
    // and a last row of 3 (its padding may be missing): 11 bytes.
    for (const size_t bytes : {size_t{4}, size_t{8}, size_t{10}}) {
        SCOPED_TRACE(bytes);
        EXPECT_FALSE(VoReadBmp(BuildBmp(1, 3, 24, 0, {}, std::vector<uint8_t>(bytes, 7)), keep, nullptr));
    }
    EXPECT_EQ(keep.Width(), 1);
    for (const size_t bytes : {size_t{11}, size_t{12}}) {
        SCOPED_TRACE(bytes);
        EXPECT_EQ(Read(BuildBmp(1, 3, 24, 0, {}, std::vector<uint8_t>(bytes, 7))).Get(0, 0), Rgb(7, 7, 7));
    }
}

TEST(BmpWriter, LayoutAndResolution) {
    VoRgbaRaster picture(3, 1);
    picture.Set(0, 0, Rgb(1, 2, 3));
    picture.Set(2, 0, Rgb(7, 8, 9));
    const auto file = VoWriteBmp(picture, 72.0f, 72.0f);
    ASSERT_EQ(file.size(), 66u);
    VoByteReader r(file, false);
    r.Seek(2);
    EXPECT_EQ(r.U32(), 66u);
    r.Seek(34);
    EXPECT_EQ(r.U32(), 12u);
    EXPECT_EQ(r.U32(), 2834u);
    EXPECT_EQ(r.U32(), 2834u);
    EXPECT_EQ(file[54], 3);
    EXPECT_EQ(file[63], 9);  // padding repeats the last pixel's first bytes
    VoRgbaRaster back;
    ASSERT_TRUE(VoReadBmp(file, back, nullptr));
    picture.Set(1, 0, Rgb(0, 0, 0));
    EXPECT_EQ(back, picture);
}

TEST(BmpImageFile, TransparentPixelsBecomeWhite) {
    VoRgbaRaster raster(2, 1, Rgb(10, 20, 30));
    raster.Set(1, 0, VoBgra{});
    VoSmartPtr<VoImage> image(VoRasterToImage(raster));
    VoMemoryStream stream;
    stream.Open();
    ASSERT_TRUE(VoWriteBmpImage(stream, *image));
    VoSmartPtr<VoImage> back(VoReadBmpImage(stream));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->GetPixelTag(), FourCC("RG24"));
    const auto px = VoImageToRaster(*back);
    EXPECT_EQ(px.Get(0, 0), Rgb(10, 20, 30));
    EXPECT_EQ(px.Get(1, 0), Rgb(255, 255, 255));
    uint8_t block[20] = {};
    VoMemoryStream small(block, sizeof block, false);
    small.Open();
    EXPECT_FALSE(VoWriteBmpImage(small, *image));
}

TEST(BmpInterop, BothWays) {
    if (!HaveConvert()) GTEST_SKIP() << "ImageMagick is not installed";
    TempDir dir;
    const auto source = TestPicture(21, 9, false);
    WriteRawRgba(dir / "src.rgba", source);
    struct Case {
        const char* name;
        std::vector<std::string> options;
    };
    const Case cases[] = {
        {"rgb24", {"-type", "truecolor"}},
        {"rgb32", {"-type", "truecolormatte", "-define", "bmp:format=bmp3"}},
        {"pal8", {"-type", "palette"}},
        {"rle8", {"-type", "palette", "-compress", "rle"}},
        {"pal4", {"-colors", "14", "-type", "palette", "-define", "bmp:format=bmp3"}},
        {"bw", {"-threshold", "50%", "-type", "bilevel"}},
        {"bmp2", {"-type", "truecolor", "-define", "bmp:format=bmp2"}},
        {"rgb555", {"-define", "bmp:subtype=RGB555"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto file = dir / (std::string(c.name) + ".bmp");
        std::vector<std::string> args = {
            "-size", "21x9", "-depth", "8", "rgba:" + (dir / "src.rgba").string(), "-alpha", "off"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        args.push_back("BMP:" + file.string());
        ASSERT_TRUE(RunConvert(args));
        VoRgbaRaster ours;
        ASSERT_TRUE(VoReadBmp(ReadFile(file), ours, nullptr));
        // Five-bit channels become v x 8; ImageMagick also fills the low bits.
        EXPECT_LE(MaxDifference(ours, ConvertToRaster(file), false), std::string(c.name) == "rgb555" ? 7 : 0);
    }
    const auto file = dir / "ours.bmp";
    WriteFile(file, VoWriteBmp(source, 72.0f, 72.0f));
    EXPECT_EQ(MaxDifference(ConvertToRaster(file), source, false), 0);
}

TEST(BmpHostile, MutatedFilesNeverCrash) {
    const std::vector<std::array<uint8_t, 4>> pal(16, {1, 2, 3, 9});
    const std::vector<std::vector<uint8_t>> seeds = {
        VoWriteBmp(TestPicture(7, 5, false), 72.0f, 72.0f),
        BuildBmp(4, 2, 8, 1, pal,
                 {0x03, 0x05, 0x00, 0x00, 0x02, 0x07, 0x00, 0x03, 1, 2, 3, 0, 0x00, 0x02, 1, 1}, 16),
        BuildBmp(5, 3, 4, 2, pal,
                 {0x05, 0x12, 0x00, 0x05, 0x12, 0x34, 0x50, 0, 0x00, 0x00, 0x03, 0x45, 0x00, 0x01}),
        BuildBmp(9, 3, 1, 0, kGreyPalette, std::vector<uint8_t>(12, 0x5A)),
    };
    Mutator mutator(31);
    for (const auto& seed : seeds)
        for (int i = 0; i < 2000; ++i) {
            VoRgbaRaster out;
            if (VoReadBmp(mutator.Mutate(seed), out, nullptr)) {
                EXPECT_FALSE(out.IsEmpty());
            }
        }
}

}  // namespace
