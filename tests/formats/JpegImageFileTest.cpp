/*
 * Sends pictures through the JPEG encoder and reader in memory and checks pixels, pixel tag, size
 * and raw marker bytes. Picture builds a gradient, EncodeJpeg turns it into a byte vector, and
 * ReadJpegBytes turns bytes back into an image, or a null pointer when the reader refuses them.
 * Tests that need a damaged or shifted file edit the byte vector between those two steps. JPEG is
 * lossy, so pixels are compared within a tolerance; one test repeats the comparison against
 * ImageMagick where convert is installed.
 */
#include <gtest/gtest.h>

#include "FormatTestSupport.h"
#include "ImageKindSupport.h"
#include "core/streaming/VoMemoryStream.h"
#include "formats/common/VoImageBridge.h"
#include "formats/jpeg/VoJpegImageFile.h"
#include "image/cmyk/PxCmykBytes.h"
#include "image/core/VoImage.h"
#include "image/kinds/CreateImageByDepth.h"
#include "image/pixels/PxRgbaBytes.h"
#include "platform/VoSmartPtr.h"

using namespace formats_test;

namespace {

// The smart pointer takes over the image the reader returns. A refused file gives a null pointer,
// which the damage tests check with EXPECT_FALSE.
VoSmartPtr<VoImage> ReadJpegBytes(const std::vector<uint8_t>& bytes) {
    VoMemoryStream stream;
    FillStream(stream, bytes);
    return VoSmartPtr<VoImage>(VoReadJpegImage(stream));
}

std::vector<uint8_t> EncodeJpeg(const VoImage& image, int16_t quality = 100, bool flatten = true) {
    VoMemoryStream stream;
    stream.Open();
    EXPECT_TRUE(VoEncodeJpeg(stream, image, quality, flatten));
    return StreamContents(stream);
}

VoSmartPtr<VoImage> Picture(uint32_t bits, VoID tag, int32_t w, int32_t h, bool alpha = false) {
    // Smooth gradients: JPEG keeps them within a few levels.
    VoRgbaRaster raster(w, h);
    // The colour formulas fit a byte up to 64 by 64 pixels: the corner (63, 63) gives 252 in blue,
    // green and red. A larger picture would wrap to 0 and put sharp edges into the gradient.
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            raster.Set(x, y,
                       VoBgra{static_cast<uint8_t>((x + y) * 2), static_cast<uint8_t>(y * 4),
                              static_cast<uint8_t>(x * 4), static_cast<uint8_t>(alpha ? x * 8 : 255)});
    return ImageOfKind(bits, tag, raster);
}

// The component count of the first frame header.
int FrameComponents(const std::vector<uint8_t>& jpeg) {
    // The search starts after FF D8. The marker FF C0 is followed by two length bytes, one
    // precision byte, two for height and two for width, so the component count lies nine bytes
    // after the FF. Without such a header the result is -1, which matches no expected count.
    for (size_t i = 2; i + 9 < jpeg.size(); ++i)
        if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0) return jpeg[i + 9];
    return -1;
}

}  // namespace

TEST(JpegImageFile, DecodesIntoTheKindOfItsColourSpace) {
    struct Case {
        uint32_t bits;
        VoID tag;
        int components;
        VoID readTag;
    };
    // The file keeps a component count but not the pixel tag: both one-component pictures read
    // back as GraB, and the Rgba picture loses its alpha and reads back as RG24.
    const Case cases[] = {
        {8, FourCC("GraB"), 1, FourCC("GraB")},
        {8, FourCC("AlpB"), 1, FourCC("GraB")},
        {24, FourCC("RG24"), 3, FourCC("RG24")},
        {32, FourCC("Rgba"), 3, FourCC("RG24")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bits);
        auto image = Picture(c.bits, c.tag, 40, 24);
        const auto jpeg = EncodeJpeg(*image);
        EXPECT_EQ(FrameComponents(jpeg), c.components);
        auto back = ReadJpegBytes(jpeg);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->GetPixelTag(), c.readTag);
        if (c.tag != FourCC("AlpB")) {
            EXPECT_LE(MaxDifference(VoImageToRaster(*back), VoImageToRaster(*image), false), 12);
        }
    }
}

TEST(JpegImageFile, FlattensTransparencyOverWhiteOnlyWhenAsked) {
    VoSmartPtr<VoImage> image(CreateImageByDepth(16, 16, 32, FourCC("Rgba")));
    PxRgbaBytes clear;
    clear.r = 200;
    clear.g = 10;
    clear.b = 10;
    clear.a = 0;
    for (int32_t y = 0; y < 16; ++y)
        for (int32_t x = 0; x < 16; ++x)
            image->SetPixelRgbaBytes(&clear, x, y);
    PxRgbaBytes p;
    auto flat = ReadJpegBytes(EncodeJpeg(*image, 100, true));
    flat->GetPixelRgbaBytes(&p, 8, 8);
    EXPECT_GE(p.r, 250);
    EXPECT_GE(p.g, 250);
    // Without flattening, the colour under the transparent pixels is stored as it is, so 200 and
    // 10 come back within JPEG's loss.
    auto stored = ReadJpegBytes(EncodeJpeg(*image, 100, false));
    stored->GetPixelRgbaBytes(&p, 8, 8);
    EXPECT_NEAR(p.r, 200, 4);
    EXPECT_NEAR(p.g, 10, 4);
}

// A grey picture with transparency (a vignette: black, clear in its middle) goes over white like RGBA.
TEST(JpegImageFile, FlattensGreyWithAlphaOverWhite) {
    VoSmartPtr<VoImage> image(CreateImageByDepth(16, 16, 16, FourCC("GraB")));
    ASSERT_TRUE(image);
    ASSERT_TRUE(image->HasAlpha());
    PxRgbaBytes p;
    for (int32_t y = 0; y < 16; ++y)
        for (int32_t x = 0; x < 16; ++x) {
            p.r = p.g = p.b = 0;
            p.a = x < 8 ? 0 : 255;  // clear left half, opaque black right half
            image->SetPixelRgbaBytes(&p, x, y);
        }
    auto flat = ReadJpegBytes(EncodeJpeg(*image, 100, true));
    ASSERT_TRUE(flat);
    // The edge at x = 8 falls on a border of JPEG's 8 by 8 blocks, and columns 2 and 13 lie inside
    // the blocks on either side, so the edge does not disturb the samples.
    flat->GetPixelRgbaBytes(&p, 2, 8);
    EXPECT_GE(p.r, 250);
    EXPECT_GE(p.g, 250);
    flat->GetPixelRgbaBytes(&p, 13, 8);
    EXPECT_LE(p.r, 5);
}

TEST(JpegImageFile, HonoursQuality) {
    auto image = Picture(24, 0, 64, 64);
    EXPECT_LT(EncodeJpeg(*image, 20).size(), EncodeJpeg(*image, 95).size());
    // Out-of-range qualities are limited, not refused.
    EXPECT_EQ(EncodeJpeg(*image, 500), EncodeJpeg(*image, 100));
}

TEST(JpegImageFile, FindsFilesBehindAHeader) {
    auto jpeg = EncodeJpeg(*Picture(24, 0, 20, 10));
    for (uint32_t offset : {0u, 128u, 2780u}) {
        SCOPED_TRACE(offset);
        std::vector<uint8_t> file(offset, 0x11);
        file.insert(file.end(), jpeg.begin(), jpeg.end());
        VoMemoryStream stream(file.data(), static_cast<uint32_t>(file.size()), false);
        // 99 is none of the tested offsets, so a search that returns true without setting found
        // still fails.
        uint32_t found = 99;
        ASSERT_TRUE(VoFindJpegStart(stream, found));
        EXPECT_EQ(found, offset);
        auto image = ReadJpegBytes(file);
        ASSERT_TRUE(image);
        int32_t w = 0, h = 0;
        image->GetSize(&w, &h);
        EXPECT_EQ(w, 20);
        EXPECT_EQ(h, 10);
    }
    // Bytes 4..7 "JFIF" alone count; other bytes do not.
    uint8_t jfif[40] = {0, 0, 0, 0, 'J', 'F', 'I', 'F'};
    VoMemoryStream a(jfif, sizeof jfif, false);
    uint32_t found = 7;
    EXPECT_TRUE(VoFindJpegStart(a, found));
    // FF D8 followed by zeros does not count as a start, and a failed search must leave found at
    // the 7 it held.
    uint8_t none[40] = {0xFF, 0xD8, 0x00};
    VoMemoryStream b(none, sizeof none, false);
    found = 7;
    EXPECT_FALSE(VoFindJpegStart(b, found));
    EXPECT_EQ(found, 7u);
}

TEST(JpegImageFile, TruncatedFilesAndBrokenHeadersGiveNoImage) {
    // The longest cut drops exactly the two bytes FF D9, so a file with complete rows is still
    // refused without its end marker.
    auto jpeg = EncodeJpeg(*Picture(24, 0, 64, 48));
    // Cut anywhere in the coded rows, or just before the end-of-image marker.
    for (const size_t keep : {jpeg.size() / 2, jpeg.size() * 9 / 10, jpeg.size() - 2}) {
        SCOPED_TRACE(keep);
        auto cut = jpeg;
        cut.resize(keep);
        EXPECT_FALSE(ReadJpegBytes(cut));
    }
    auto header = jpeg;
    header.resize(20);
    EXPECT_FALSE(ReadJpegBytes(header));
    EXPECT_FALSE(ReadJpegBytes({}));
}

// Forty corrupt bytes inside the coded rows of a photograph: the decoder loses its way, leaves bytes it
// could not read before the end-of-image marker ("extraneous bytes") or meets a bad code, and decodes
// the rest as grey or garbage. Such a file opened as if whole. Stray bytes between the segments of the
// header mean nothing of the picture and still read.
TEST(JpegImageFile, CorruptCodedRowsAreRefusedStrayHeaderBytesAreNot) {
    VoRgbaRaster raster(96, 64);
    uint32_t seed = 12345;
    for (int32_t y = 0; y < 64; ++y)
        for (int32_t x = 0; x < 96; ++x) {
            // The fixed seed gives the same noise on every run. The top byte is taken because the
            // low bits of such a generator repeat quickly.
            seed = seed * 1103515245u + 12345u;
            const auto n = static_cast<uint8_t>(seed >> 24);
            raster.Set(x, y,
                       VoBgra{static_cast<uint8_t>(x * 2 + (n & 15)), static_cast<uint8_t>(y * 3 + (n >> 4)),
                              static_cast<uint8_t>(n), 255});
        }
    const auto jpeg = EncodeJpeg(*ImageOfKind(24, FourCC("RG24"), raster), 90);
    ASSERT_TRUE(ReadJpegBytes(jpeg));
    size_t scan = 0;
    // FF DA starts the scan. Its length, high byte first, counts its own two bytes but not the
    // marker: at i = 600 with length 00 0C the coded rows begin at 600 + 2 + 12 = 614.
    for (size_t i = 2; i + 3 < jpeg.size(); ++i)
        if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xDA) {
            scan = i + 2 + (size_t{jpeg[i + 2]} << 8 | jpeg[i + 3]);
            break;
        }
    ASSERT_GT(scan, 0u);
    // The 2 leaves out the end marker. With over 2000 coded bytes, 40 damaged ones fit inside the
    // rows even from the three-quarter point.
    const size_t coded = jpeg.size() - 2 - scan;
    ASSERT_GT(coded, 2000u);
    for (const size_t at : {coded / 4, coded / 2, coded * 3 / 4}) {
        SCOPED_TRACE(at);
        auto damaged = jpeg;
        // Each byte really changes: v * 7 + 13 equals v modulo 256 only if 6v + 13 is a multiple
        // of 256, but that sum is odd. So 0 becomes 13 and 255 becomes 6.
        for (size_t k = scan + at; k < scan + at + 40; ++k)
            damaged[k] = static_cast<uint8_t>(damaged[k] * 7 + 13);
        EXPECT_FALSE(ReadJpegBytes(damaged));
    }
    // Three zero bytes before the second segment of the header (after FF D8 and the first segment).
    auto stray = jpeg;
    // The first segment's length is at bytes 4 and 5 and counts from byte 4, so a length of 16
    // puts the second segment at byte 20.
    const size_t second = 4 + (size_t{jpeg[4]} << 8 | jpeg[5]);
    stray.insert(stray.begin() + static_cast<long>(second), {0, 0, 0});
    const auto read = ReadJpegBytes(stray);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->GetWidth(), 96);
}

TEST(JpegImageFile, EmbeddedFilesDecodeIntoRgba) {
    auto jpeg = EncodeJpeg(*Picture(8, FourCC("GraB"), 12, 6));
    std::vector<uint8_t> file(300, 0);
    file.insert(file.end(), jpeg.begin(), jpeg.end());
    VoMemoryStream stream(file.data(), static_cast<uint32_t>(file.size()), false);
    // Reading at a given offset yields Rgba with opaque alpha even for a one-component file, which
    // VoReadJpegImage returns as GraB.
    VoSmartPtr<VoImage> image(VoReadJpegAt(stream, 300));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->GetPixelTag(), FourCC("Rgba"));
    PxRgbaBytes p;
    image->GetPixelRgbaBytes(&p, 0, 0);
    EXPECT_EQ(p.a, 255);
    EXPECT_EQ(p.r, p.g);
}

TEST(JpegImageFile, InteroperatesWithImageMagick) {
    if (!HaveConvert()) GTEST_SKIP() << "ImageMagick convert is not installed";
    TempDir dir;
    WriteRawRgba(dir / "src.rgba", VoImageToRaster(*Picture(32, 0, 48, 32)));
    const std::string raw = "rgba:" + (dir / "src.rgba").string();
    struct Case {
        const char* name;
        std::vector<std::string> options;
        VoID tag;
    };
    const Case cases[] = {
        {"grey", {"-colorspace", "Gray"}, FourCC("GraB")},
        {"colour", {}, FourCC("RG24")},
        {"cmyk", {"-colorspace", "CMYK"}, FourCC("Cmyk")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto file = dir / (std::string(c.name) + ".jpg");
        // Raw RGBA has no header, so size and depth must be given before the input name.
        std::vector<std::string> args = {"-size", "48x32", "-depth", "8", raw, "-alpha", "off"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        args.insert(args.end(), {"-quality", "95", file.string()});
        ASSERT_TRUE(RunConvert(args));
        auto image = ReadJpegBytes(ReadFile(file));
        ASSERT_TRUE(image);
        EXPECT_EQ(image->GetPixelTag(), c.tag);
        if (c.tag != FourCC("Cmyk")) {
            EXPECT_LE(MaxDifference(VoImageToRaster(*image), ConvertToRaster(file), false), 3);
        } else {
            // The inks are 255 minus the stored samples; white paper has no ink.
            PxCmykBytes ink;
            // The source is black at (0, 0). The sum only rules out four full inks, 4 * 255 =
            // 1020.
            image->GetRow32(&ink, 0, 0, 1);
            EXPECT_LT(ink.c + ink.m + ink.y + ink.k, 1020);
        }
    }
    // The other direction: ImageMagick reads our file. The limit is 12 instead of 3 because the
    // result is compared with the picture before lossy coding, not with a second decoding of the
    // same file.
    auto ours = dir / "ours.jpg";
    auto picture = Picture(24, 0, 48, 32);
    WriteFile(ours, EncodeJpeg(*picture, 95));
    EXPECT_LE(MaxDifference(ConvertToRaster(ours), VoImageToRaster(*picture), false), 12);
}

TEST(JpegImageFile, MutatedFilesNeverCrash) {
    // 17 by 9 is no multiple of 8, so the grey fixture also covers partly filled blocks.
    std::vector<std::vector<uint8_t>> fixtures = {EncodeJpeg(*Picture(24, 0, 24, 16), 80),
                                                  EncodeJpeg(*Picture(8, FourCC("GraB"), 17, 9), 60)};
    Mutator mutator(101);
    for (const auto& fixture : fixtures)
        for (int i = 0; i < 2000; ++i) {
            VoSmartPtr<VoImage> image = ReadJpegBytes(mutator.Mutate(fixture));
            // A mutated file may be refused or may still read; both pass, but a returned image
            // must have a width.
            if (image) {
                int32_t w = 0, h = 0;
                image->GetSize(&w, &h);
                EXPECT_GT(w, 0);
            }
        }
}
