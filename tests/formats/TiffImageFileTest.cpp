#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "FormatTestSupport.h"
#include "ImageKindSupport.h"
#include "core/streaming/VoMemoryStream.h"
#include "formats/common/VoByteReader.h"
#include "formats/common/VoImageBridge.h"
#include "formats/jpeg/VoJpegImageFile.h"
#include "formats/psd/VoPsdReader.h"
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

namespace {

// The light the program shows for each pixel of a picture.
VoRgbaRaster Shown(const VoImage& picture) {
    return VoImageToRaster(picture);
}

// Writes the picture as TIFF and reopens it here; the file's bytes in *file.
VoRgbaRaster SavedAndReopened(const VoImage& picture, std::vector<uint8_t>* file = nullptr) {
    VoMemoryStream stream;
    stream.Open();
    EXPECT_TRUE(VoWriteTiffImage(stream, picture, true));
    if (file) file->assign(stream.Data(), stream.Data() + stream.GetLength());
    VoSmartPtr<VoImage> back(VoReadTiffImage(stream));
    EXPECT_TRUE(back);
    return back ? VoImageToRaster(*back) : VoRgbaRaster();
}

}  // namespace

// A CMYK picture is shown through the press tables; its own inks stored raw meant other light to every
// reader of separated files (up to 124 levels off). The file holds the light shown, separated with full
// black: K = 255 - the largest of red, green, blue, the others (complement - K) / (255 - K) x 255 cut.
TEST(TiffImageFile, CmykPicturesAreStoredAsTheLightTheyShow) {
    const PxCmykBytes inks[] = {{0, 0, 0, 255}, {0, 0, 0, 0}, {200, 10, 0, 100}, {30, 60, 90, 0}};
    VoSmartPtr<VoTypedImageCmykBytes> picture(new VoTypedImageCmykBytes(4, 1));
    for (int32_t x = 0; x < 4; ++x)
        picture->SetPixel(&inks[x], x, 0);
    // The press tables show these inks as (35, 31, 32), white, (0, 120, 160) and (215, 191, 160).
    const VoRgbaRaster shown = Shown(*picture);
    ASSERT_EQ(RowOf(shown, 0), (std::vector<VoBgra>{Rgb(35, 31, 32), Rgb(255, 255, 255), Rgb(0, 120, 160),
                                                    Rgb(215, 191, 160)}));
    std::vector<uint8_t> file;
    const VoRgbaRaster back = SavedAndReopened(*picture, &file);
    // 15 entries, no extra sample, photometric 5.
    VoByteReader r(file, false);
    r.Seek(8);
    ASSERT_EQ(r.U16(), 15);
    r.Seek(10 + 12 * 6);
    EXPECT_EQ(r.U16(), 262);
    r.Seek(10 + 12 * 6 + 8);
    EXPECT_EQ(r.U32(), 5u);
    r.Seek(10 + 12 * 7 + 8);
    std::vector<uint8_t> stored(16);
    ASSERT_EQ(VoDecodeTiffLzw(std::span(file).subspan(r.U32()), stored), 16);
    // (35, 31, 32): K 220, M 4 / 35 x 255 = 29.1, Y 3 / 35 x 255 = 21.9. (0, 120, 160): K 95, C 255,
    // M 40 / 160 x 255 = 63.8. (215, 191, 160): K 40, M 24 / 215 x 255 = 28.5, Y 55 / 215 x 255 = 65.2.
    EXPECT_EQ(stored, (std::vector<uint8_t>{0, 29, 21, 220, 0, 0, 0, 0, 255, 63, 0, 95, 0, 28, 65, 40}));
    // Read back as what each ink leaves of white times what the black leaves: (255 - 29) x 35 / 255 = 31.0,
    // (255 - 21) x 35 / 255 = 32.1; (255 - 63) x 160 / 255 = 120.5; 227 x 215 / 255 = 191.4,
    // 190 x 215 / 255 = 160.2: the light shown.
    EXPECT_EQ(back, shown);
    if (!HaveConvert()) return;
    // ImageMagick reads the same inks and shows the same light.
    TempDir dir;
    WriteFile(dir / "ours.tif", file);
    ASSERT_TRUE(RunConvert({(dir / "ours.tif").string(), "-depth", "8", "cmyk:" + (dir / "inks").string()}));
    EXPECT_EQ(ReadFile(dir / "inks"), stored);
    EXPECT_LE(MaxDifference(ConvertToRaster(dir / "ours.tif"), shown, false), 1);
}

// Every level of every ink: a CMYK picture saved reopens as the program showed it, here and in
// ImageMagick, within 2 levels.
TEST(TiffImageFile, CmykPicturesReopenAsTheProgramShowedThem) {
    VoSmartPtr<VoTypedImageCmykBytes> picture(new VoTypedImageCmykBytes(64, 16));
    for (int32_t y = 0; y < 16; ++y)
        for (int32_t x = 0; x < 64; ++x) {
            const PxCmykBytes ink(static_cast<uint8_t>(x * 4), static_cast<uint8_t>(y * 17),
                                  static_cast<uint8_t>((x * 7 + y * 3) & 255),
                                  static_cast<uint8_t>(x * y & 255));
            picture->SetPixel(&ink, x, y);
        }
    const VoRgbaRaster shown = Shown(*picture);
    std::vector<uint8_t> file;
    EXPECT_LE(MaxDifference(SavedAndReopened(*picture, &file), shown, false), 2);
    if (!HaveConvert()) GTEST_SKIP() << "ImageMagick is not installed";
    TempDir dir;
    WriteFile(dir / "ours.tif", file);
    EXPECT_LE(MaxDifference(ConvertToRaster(dir / "ours.tif"), shown, false), 2);
}

// The pictures that come in as CMYK: a CMYK JPEG and a CMYK PSD that ImageMagick writes, opened here,
// saved as TIFF, reopen as the program showed them when opened, and ImageMagick shows that TIFF so too.
TEST(TiffImageFile, CmykJpegAndPsdPicturesSavedAsTiffReopenAsShown) {
    if (!HaveConvert()) GTEST_SKIP() << "ImageMagick is not installed";
    TempDir dir;
    WriteRawRgba(dir / "src.rgba", TestPicture(40, 24, false));
    for (const char* kind : {"jpg", "psd"}) {
        SCOPED_TRACE(kind);
        const auto source = dir / (std::string("cmyk.") + kind);
        ASSERT_TRUE(RunConvert({"-size", "40x24", "-depth", "8", "rgba:" + (dir / "src.rgba").string(),
                                "-alpha", "off", "-colorspace", "cmyk", source.string()}));
        const std::vector<uint8_t> bytes = ReadFile(source);
        VoSmartPtr<VoImage> opened;
        if (std::string(kind) == "jpg") {
            VoMemoryStream stream;
            FillStream(stream, bytes);
            opened = VoSmartPtr<VoImage>(VoReadJpegImage(stream));
        } else {
            VoPsdContents contents;
            ASSERT_TRUE(VoReadPsd(bytes, contents));
            opened = contents.merged;
        }
        ASSERT_TRUE(opened);
        ASSERT_EQ(opened->GetPixelTag(), FourCC("Cmyk"));
        const VoRgbaRaster shown = Shown(*opened);
        std::vector<uint8_t> file;
        EXPECT_LE(MaxDifference(SavedAndReopened(*opened, &file), shown, false), 2);
        WriteFile(dir / "saved.tif", file);
        EXPECT_LE(MaxDifference(ConvertToRaster(dir / "saved.tif"), shown, false), 2);
    }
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
