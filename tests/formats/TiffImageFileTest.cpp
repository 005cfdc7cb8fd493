#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "FormatTestSupport.h"
#include "core/streaming/VoMemoryStream.h"
#include "formats/common/VoByteReader.h"
#include "formats/common/VoImageBridge.h"
#include "formats/tiff/VoTiffImageFile.h"
#include "formats/tiff/VoTiffLzw.h"
#include "formats/tiff/VoTiffWriter.h"
#include "image/core/VoTypedImage.h"
#include "image/kinds/VoTypedImageCmykBytes.h"
#include "image/pixels/PxRgbaBytes.h"
#include "platform/VoSmartPtr.h"

using namespace formats_test;

TEST(TiffImageFile, WritesAndReadsImagesThroughStreams) {
    const auto raster = TestPicture(30, 20, true);
    VoSmartPtr<VoImage> picture(VoRasterToImage(raster));
    picture->SetResolution(72.0f, 72.0f);
    VoMemoryStream stream;
    stream.Open();
    ASSERT_TRUE(VoWriteTiffImage(stream, *picture, true));
    VoSmartPtr<VoImage> back(VoReadTiffImage(stream));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->GetPixelTag(), FourCC("Rgba"));
    // Transparent parts were put over white: the alpha is 255 everywhere.
    auto flat = raster;
    VoFlattenOverWhite(flat);
    EXPECT_EQ(VoImageToRaster(*back), flat);
    // Without flattening the stored extra sample is the alpha, which the reader does not take.
    VoMemoryStream kept;
    kept.Open();
    ASSERT_TRUE(VoWriteTiffImage(kept, *picture, false));
    VoSmartPtr<VoImage> opaque(VoReadTiffImage(kept));
    PxRgbaBytes p;
    opaque->GetPixelRgbaBytes(&p, 1, 0);
    EXPECT_EQ(p.a, 255);
}

TEST(TiffImageFile, ReportsFailures) {
    VoSmartPtr<VoImage> picture(VoRasterToImage(TestPicture(30, 20, false)));
    // A stream over a small block cannot take the file.
    uint8_t block[64] = {};
    VoMemoryStream small(block, sizeof block, false);
    small.Open();
    EXPECT_FALSE(VoWriteTiffImage(small, *picture, true));
    // Bytes that are no TIFF give no image.
    uint8_t junk[8] = {'I', 'X', 1, 2, 3, 4, 5, 6};
    VoMemoryStream bad(junk, sizeof junk, false);
    bad.Open();
    EXPECT_EQ(VoReadTiffImage(bad), nullptr);
}

TEST(TiffImageFile, CmykImagesAreStoredAsInks) {
    const PxCmykBytes inks[] = {{0, 0, 0, 255}, {0, 0, 0, 0}, {200, 10, 0, 100}, {30, 60, 90, 0}};
    VoSmartPtr<VoTypedImageCmykBytes> picture(new VoTypedImageCmykBytes(4, 1));
    for (int32_t x = 0; x < 4; ++x)
        picture->SetPixel(&inks[x], x, 0);
    VoMemoryStream stream;
    stream.Open();
    ASSERT_TRUE(VoWriteTiffImage(stream, *picture, true));
    const std::vector<uint8_t> file(stream.Data(), stream.Data() + stream.GetLength());
    // 15 entries, no extra sample, photometric 5; the strip holds the picture's own inks, read back as
    // separated files mean them: each colour what its ink leaves of white times what the black leaves.
    VoByteReader r(file, false);
    r.Seek(8);
    ASSERT_EQ(r.U16(), 15);
    r.Seek(10 + 12 * 6);
    EXPECT_EQ(r.U16(), 262);
    r.Seek(10 + 12 * 6 + 8);
    EXPECT_EQ(r.U32(), 5u);
    r.Seek(10 + 12 * 7 + 8);
    std::vector<uint8_t> stored(16);
    VoSmartPtr<VoImage> back(VoReadTiffImage(stream));
    ASSERT_TRUE(back);
    ASSERT_EQ(VoDecodeTiffLzw(std::span(file).subspan(r.U32()), stored), 16);
    EXPECT_EQ(stored, (std::vector<uint8_t>{0, 0, 0, 255, 0, 0, 0, 0, 200, 10, 0, 100, 30, 60, 90, 0}));
    // 155 x 55 / 255 = 33.4, 155 x 245 / 255 = 148.9, 155.
    const PxRgbaBytes light[] = {
        {0, 0, 0, 255}, {255, 255, 255, 255}, {33, 149, 155, 255}, {225, 195, 165, 255}};
    for (int32_t x = 0; x < 4; ++x) {
        SCOPED_TRACE(x);
        PxRgbaBytes read;
        back->GetPixelRgbaBytes(&read, x, 0);
        EXPECT_EQ(read, light[x]);
    }
    if (!HaveConvert()) return;
    // ImageMagick reads the same inks.
    TempDir dir;
    WriteFile(dir / "ours.tif", file);
    ASSERT_TRUE(RunConvert({(dir / "ours.tif").string(), "-depth", "8", "cmyk:" + (dir / "inks").string()}));
    EXPECT_EQ(ReadFile(dir / "inks"), stored);
}

// Every level of every ink of a CMYK picture saved comes back as ImageMagick shows the file.
TEST(TiffImageFile, CmykPicturesReopenAsImageMagickShowsThem) {
    if (!HaveConvert()) GTEST_SKIP() << "ImageMagick is not installed";
    VoSmartPtr<VoTypedImageCmykBytes> picture(new VoTypedImageCmykBytes(64, 16));
    for (int32_t y = 0; y < 16; ++y)
        for (int32_t x = 0; x < 64; ++x) {
            const PxCmykBytes ink(static_cast<uint8_t>(x * 4), static_cast<uint8_t>(y * 17),
                                  static_cast<uint8_t>((x * 7 + y * 3) & 255),
                                  static_cast<uint8_t>(x * y & 255));
            picture->SetPixel(&ink, x, y);
        }
    VoMemoryStream stream;
    stream.Open();
    ASSERT_TRUE(VoWriteTiffImage(stream, *picture, true));
    VoSmartPtr<VoImage> back(VoReadTiffImage(stream));
    ASSERT_TRUE(back);
    TempDir dir;
    WriteFile(dir / "ours.tif", std::vector<uint8_t>(stream.Data(), stream.Data() + stream.GetLength()));
    EXPECT_LE(MaxDifference(VoImageToRaster(*back), ConvertToRaster(dir / "ours.tif"), false), 1);
}

// Readers expect a directory's entries in ascending tag order: so is every file the writer makes.
TEST(TiffWriter, DirectoryEntriesAscend) {
    VoSmartPtr<VoTypedImageCmykBytes> inked(new VoTypedImageCmykBytes(3, 2));
    VoSmartPtr<VoImage> rgba(VoRasterToImage(TestPicture(2100, 5, true)));
    VoSmartPtr<VoImage> rgb(VoRasterToImage(TestPicture(7, 3, false), false));
    for (const VoImage* image : std::vector<const VoImage*>{inked.Get(), rgba.Get(), rgb.Get()})
        for (const bool flatten : {false, true}) {
            VoMemoryStream stream;
            stream.Open();
            ASSERT_TRUE(VoWriteTiffImage(stream, *image, flatten));
            const std::vector<uint8_t> file(stream.Data(), stream.Data() + stream.GetLength());
            VoByteReader r(file, false);
            r.Seek(4);
            const uint32_t directory = r.U32();
            r.Seek(directory);
            const uint16_t entries = r.U16();
            ASSERT_GT(entries, 0);
            uint16_t last = 0;
            for (uint16_t i = 0; i < entries; ++i) {
                r.Seek(directory + 2 + 12u * i);
                const uint16_t tag = r.U16();
                EXPECT_GT(tag, last) << "entry " << i;
                last = tag;
            }
        }
}
