#include <gtest/gtest.h>

#include "FormatTestSupport.h"
#include "core/streaming/VoMemoryStream.h"
#include "formats/common/VoImageBridge.h"
#include "formats/tiff/VoTiffImageFile.h"
#include "image/core/VoTypedImage.h"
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
