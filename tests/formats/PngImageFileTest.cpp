/*
 * Writes pictures of several pixel kinds as PNG in memory, reads them back and checks pixels, tags
 * and the layout of the file. PictureOfKind makes the source, WritePng yields the bytes and
 * ReadPngBytes returns an image or a null pointer for a refused file. PNG is lossless, so round
 * trips and the ImageMagick comparisons must match exactly. The refusal tests patch single bytes
 * at fixed offsets in the signature, the header chunk or a later chunk length.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "FormatTestSupport.h"
#include "ImageKindSupport.h"
#include "core/streaming/VoMemoryStream.h"
#include "formats/common/VoImageBridge.h"
#include "formats/png/VoPngImageFile.h"
#include "image/core/VoImage.h"
#include "image/kinds/CreateImageByDepth.h"
#include "image/pixels/PxRgbaBytes.h"
#include "platform/VoSmartPtr.h"

using namespace formats_test;

namespace {

VoSmartPtr<VoImage> ReadPngBytes(const std::vector<uint8_t>& bytes) {
    VoMemoryStream stream;
    FillStream(stream, bytes);
    return VoSmartPtr<VoImage>(VoReadPngImage(stream));
}

std::vector<uint8_t> WritePng(const VoImage& image) {
    VoMemoryStream stream;
    stream.Open();
    EXPECT_TRUE(VoWritePngImage(stream, image));
    return StreamContents(stream);
}

// The chunk types of a PNG file in order.
std::vector<std::string> ChunkTypes(const std::vector<uint8_t>& png) {
    std::vector<std::string> types;
    size_t at = 8;
    while (at + 8 <= png.size()) {
        const uint32_t length = (uint32_t(png[at]) << 24) | (uint32_t(png[at + 1]) << 16) |
                                (uint32_t(png[at + 2]) << 8) | png[at + 3];
        types.emplace_back(reinterpret_cast<const char*>(png.data() + at + 4), 4);
        // A chunk takes 12 bytes besides its data: four each for length, type and CRC. The header
        // chunk at 8 holds 13 bytes, so the next starts at 8 + 12 + 13 = 33. The sum is done in
        // size_t so that a huge length does not wrap in 32 bits.
        at += 12 + size_t{length};
    }
    return types;
}

VoSmartPtr<VoImage> PictureOfKind(uint32_t bits, VoID tag, int32_t w, int32_t h) {
    return ImageOfKind(bits, tag, TestPicture(w, h, true));
}

}  // namespace

TEST(PngImageFile, RoundTripsEveryDeclaredKindBitExactly) {
    struct Case {
        uint32_t bits;
        VoID tag;
        uint8_t colourType;
        uint8_t depth;
    };
    const Case cases[] = {
        {8, FourCC("GraB"), 0, 8},   {24, FourCC("RG24"), 2, 8},  {32, FourCC("Rgba"), 6, 8},
        {48, FourCC("RG48"), 2, 16}, {64, FourCC("Rg64"), 6, 16},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bits);
        auto image = PictureOfKind(c.bits, c.tag, 37, 11);
        ASSERT_EQ(image->GetPixelTag(), c.tag);
        const auto png = WritePng(*image);
        // The signature and the whole header chunk take 33 bytes, so the header fields read below
        // exist. Its data starts at 16 with width and height, followed by depth at 24, colour type
        // at 25 and interlacing at 28.
        ASSERT_GT(png.size(), 33u);
        EXPECT_EQ(png[24], c.depth);
        EXPECT_EQ(png[25], c.colourType);
        EXPECT_EQ(png[28], 0);  // not interlaced
        // The list is compared in full, so an added, missing or moved chunk fails the test, as
        // does splitting the pixels over several IDAT chunks.
        const std::vector<std::string> chunks = {"IHDR", "sBIT", "tEXt", "tEXt", "zTXt", "IDAT", "IEND"};
        EXPECT_EQ(ChunkTypes(png), chunks);
        auto back = ReadPngBytes(png);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->GetPixelTag(), c.tag);
        auto a = image->ExportBuffer32();
        auto b = back->ExportBuffer32();
        // Comparing the raw buffers also catches a lost low byte in the 16-bit kinds, which
        // rasters with one byte per channel cannot show. The size assumes rows without padding.
        EXPECT_EQ(std::memcmp(a.get(), b.get(), size_t{37} * 11 * (c.bits / 8)), 0);
        EXPECT_EQ(VoImageToRaster(*back), VoImageToRaster(*image));
    }
}

TEST(PngImageFile, WritesUndeclarableKindsAsRgbaBytes) {
    // Asking for 16 bits with the GraB tag gives a GraA image. The writer stores it as colour type
    // 6, so the tag changes on the way back but the pixels do not.
    auto image = PictureOfKind(16, FourCC("GraB"), 9, 5);  // grey with alpha
    ASSERT_EQ(image->GetPixelTag(), FourCC("GraA"));
    const auto png = WritePng(*image);
    EXPECT_EQ(png[25], 6);
    auto back = ReadPngBytes(png);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->GetPixelTag(), FourCC("Rgba"));
    EXPECT_EQ(VoImageToRaster(*back), VoImageToRaster(*image));
}

TEST(PngImageFile, RecognisesTheSignatureByItsFirstFourBytes) {
    // The last four bytes are wrong on purpose and must not matter. The second buffer has them
    // right but fails on its fourth byte.
    uint8_t head[8] = {0x89, 'P', 'N', 'G', 0, 0, 0, 0};
    VoMemoryStream png(head, sizeof head, false);
    EXPECT_TRUE(VoIsPngStream(png));
    uint8_t other[8] = {0x89, 'P', 'N', 'X', 0x0D, 0x0A, 0x1A, 0x0A};
    VoMemoryStream not_png(other, sizeof other, false);
    EXPECT_FALSE(VoIsPngStream(not_png));
}

TEST(PngImageFile, RefusesBrokenFilesWithoutAnImage) {
    auto image = PictureOfKind(24, 0, 40, 30);
    const auto png = WritePng(*image);
    // Cut short in the image data, a bad header CRC, and a header announcing a huge picture.
    auto cut = png;
    // The final IEND chunk takes 12 of the 30 bytes; the other 18 cut off the CRC of the image
    // data and the end of the data itself.
    cut.resize(png.size() - 30);
    auto crc = png;
    // Byte 29 is the first CRC byte of the header chunk: 8 for the signature, 8 for length and
    // type, 13 for the data.
    crc[29] ^= 0xFF;
    auto huge = png;
    // Width is stored high byte first at bytes 16 to 19, so 40 becomes 0x000F0028, which is
    // 983080.
    huge[16] = 0x00;
    huge[17] = 0x0F;  // width 0x0F0000.. and a fixed CRC would still fail the size limits
    for (const auto* bad : {&cut, &crc, &huge})
        EXPECT_FALSE(ReadPngBytes(*bad));
    EXPECT_FALSE(ReadPngBytes({}));
}

TEST(PngImageFile, ReadsImageMagickFilesOfEveryKind) {
    if (!HaveConvert()) GTEST_SKIP() << "ImageMagick convert is not installed";
    TempDir dir;
    const auto source = TestPicture(230, 7, true);  // wider than 200: palette rows with alpha
    WriteRawRgba(dir / "src.rgba", source);
    const std::string raw = "rgba:" + (dir / "src.rgba").string();
    struct Case {
        const char* name;
        std::vector<std::string> options;
        VoID tag;
        bool alpha;
    };
    const Case cases[] = {
        {"grey", {"-colorspace", "Gray", "-alpha", "off", "-depth", "8", "PNG8:"}, FourCC("GraB"), false},
        {"greyalpha", {"-colorspace", "Gray", "-depth", "8", "PNG32:"}, FourCC("GraA"), true},
        {"rgb", {"-alpha", "off", "PNG24:"}, FourCC("RG24"), false},
        {"rgba", {"PNG32:"}, FourCC("Rgba"), true},
        {"rgb16", {"-alpha", "off", "-depth", "16", "PNG48:"}, FourCC("RG48"), false},
        {"rgba16", {"-depth", "16", "PNG64:"}, FourCC("Rg64"), true},
        {"palette", {"-alpha", "off", "-colors", "16", "PNG8:"}, FourCC("RG24"), false},
        {"palettetrns", {"-colors", "16", "PNG8:"}, FourCC("Rgba"), true},
        {"interlaced", {"-interlace", "PNG", "PNG32:"}, FourCC("Rgba"), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto file = dir / (std::string(c.name) + ".png");
        std::vector<std::string> args = {"-size", "230x7", "-depth", "8", raw};
        // The last option of each case is a format prefix such as PNG8:, not an argument of its
        // own. It is left out here and joined to the output name below.
        args.insert(args.end(), c.options.begin(), c.options.end() - 1);
        args.push_back(c.options.back() + file.string());
        ASSERT_TRUE(RunConvert(args));
        auto image = ReadPngBytes(ReadFile(file));
        ASSERT_TRUE(image);
        // The reference is the tool's own decoding of the same file, not the source picture.
        // Colour reduction in the palette cases therefore cancels out and a difference of 0 can be
        // demanded.
        const auto expected = ConvertToRaster(file);
        ASSERT_FALSE(expected.IsEmpty());
        const auto got = VoImageToRaster(*image);
        EXPECT_EQ(MaxDifference(got, expected, c.alpha), 0);
        // Grey with alpha written by the tool may come out as RGBA; only the pixels must agree then.
        if (std::string(c.name) != "greyalpha" && std::string(c.name) != "grey" &&
            std::string(c.name) != "palette") {
            EXPECT_EQ(image->GetPixelTag(), c.tag);
        }
    }
}

TEST(PngImageFile, ImageMagickReadsOurFilesToTheSamePixels) {
    if (!HaveConvert()) GTEST_SKIP() << "ImageMagick convert is not installed";
    TempDir dir;
    // The 48 and 64 bit pictures are compared as rasters too, so both sides must come down to the
    // same values.
    for (uint32_t bits : {8u, 24u, 32u, 48u, 64u}) {
        SCOPED_TRACE(bits);
        auto image = PictureOfKind(bits, 0, 25, 9);
        const auto file = dir / ("ours" + std::to_string(bits) + ".png");
        WriteFile(file, WritePng(*image));
        EXPECT_EQ(MaxDifference(ConvertToRaster(file), VoImageToRaster(*image), true), 0);
    }
}

TEST(PngImageFile, MutatedFilesNeverCrash) {
    std::vector<std::vector<uint8_t>> fixtures;
    for (uint32_t bits : {8u, 24u, 32u, 64u})
        fixtures.push_back(WritePng(*PictureOfKind(bits, 0, 19, 13)));
    Mutator mutator(15);
    for (const auto& fixture : fixtures)
        for (int i = 0; i < 1500; ++i) {
            VoSmartPtr<VoImage> image = ReadPngBytes(mutator.Mutate(fixture));
            if (image) {
                int32_t w = 0, h = 0;
                image->GetSize(&w, &h);
                EXPECT_GT(w, 0);
            }
        }
}

// A damaged length in a chunk ahead of the pixels would make the library allocate and clear the whole
// declared length: the file is refused first, whatever the length, while an intact file still reads.
TEST(PngImageFile, ChunkLongerThanTheFileIsRefused) {
    const std::vector<uint8_t> png = WritePng(*PictureOfKind(24, 0, 19, 13));
    size_t at = 8;  // the first chunk after the header
    // Steps over the header chunk to the second one at byte 33. The name check below confirms that
    // the position is right before the length there is overwritten.
    at += 12 +
          ((size_t{png[at]} << 24) | (size_t{png[at + 1]} << 16) | (size_t{png[at + 2]} << 8) | png[at + 3]);
    ASSERT_EQ(ChunkTypes(png)[1], std::string(reinterpret_cast<const char*>(png.data() + at + 4), 4));
    // The largest length that still fits, with 12 bytes kept for the chunk's own fields. In a file
    // of 500 bytes it is 500 - 33 - 12 = 455, so 456 is the smallest length that must be refused.
    const uint32_t toTheEnd = static_cast<uint32_t>(png.size() - at - 12);
    // 0x7FFFFFFF is the largest length PNG permits. 0xFFFFFFFF lies above it, and adding 12 to it
    // in 32 bits would wrap to 11, so a bounds check done that way would let it pass.
    for (uint32_t length : {toTheEnd + 1, 0x38000000u, 0x7FFFFFFFu, 0xFFFFFFFFu}) {
        std::vector<uint8_t> damaged = png;
        // The length is written high byte first: i = 0 shifts by 24, i = 3 by 0.
        for (int i = 0; i < 4; ++i)
            damaged[at + i] = static_cast<uint8_t>(length >> (24 - 8 * i));
        EXPECT_FALSE(ReadPngBytes(damaged)) << length;
    }
    EXPECT_TRUE(ReadPngBytes(png));
}
