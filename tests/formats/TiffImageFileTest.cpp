#include <gtest/gtest.h>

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
    // 15 entries, no extra sample, photometric 5; the strip holds the inks separated again from the
    // picture's own light (not the picture's inks: the ink tables and the separation are no inverses).
    VoByteReader r(file, false);
    r.Seek(8);
    ASSERT_EQ(r.U16(), 15);
    r.Seek(10 + 12 * 8);
    EXPECT_EQ(r.U16(), 262);
    r.Seek(10 + 12 * 8 + 8);
    EXPECT_EQ(r.U32(), 5u);
    r.Seek(10 + 12 * 9 + 8);
    std::vector<uint8_t> stored(16);
    VoSmartPtr<VoImage> back(VoReadTiffImage(stream));
    ASSERT_TRUE(back);
    ASSERT_EQ(VoDecodeTiffLzw(std::span(file).subspan(r.U32()), stored), 16);
    for (int32_t x = 0; x < 4; ++x) {
        SCOPED_TRACE(x);
        PxRgbaBytes light;
        picture->GetPixelRgbaBytes(&light, x, 0);
        uint8_t expected[4];
        VoRgbToCmykBytes(VoBgra{light.b, light.g, light.r, light.a}, expected);
        EXPECT_EQ(std::vector<uint8_t>(stored.begin() + 4 * x, stored.begin() + 4 * x + 4),
                  std::vector<uint8_t>(expected, expected + 4));
        // Reading turns the stored inks into light through the ink tables.
        PxRgbaBytes read, fromInks;
        back->GetPixelRgbaBytes(&read, x, 0);
        PxCmykBytes(expected[0], expected[1], expected[2], expected[3]).ToRgbaBytes(fromInks);
        EXPECT_EQ(read, fromInks);
    }
    if (!HaveConvert()) return;
    // ImageMagick reads the same inks.
    TempDir dir;
    WriteFile(dir / "ours.tif", file);
    ASSERT_TRUE(RunConvert({(dir / "ours.tif").string(), "-depth", "8", "cmyk:" + (dir / "inks").string()}));
    EXPECT_EQ(ReadFile(dir / "inks"), stored);
}
