#include <gtest/gtest.h>

#include <zlib.h>

#include <cstring>
#include <string>

#include "FormatTestSupport.h"
#include "ImageKindSupport.h"
#include "core/streaming/VoMemoryStream.h"
#include "formats/jpeg/VoJpegImageFile.h"
#include "formats/metadata/VoMetadataReading.h"
#include "formats/metadata/VoMetadataWriting.h"
#include "formats/metadata/VoTiffDirectories.h"
#include "formats/png/VoPngImageFile.h"
#include "formats/tiff/VoTiffImageFile.h"
#include "image/core/VoImage.h"
#include "platform/VoSmartPtr.h"

using namespace formats_test;

namespace {

void Big16(std::vector<uint8_t>& b, uint16_t v) {
    b.push_back(static_cast<uint8_t>(v >> 8));
    b.push_back(static_cast<uint8_t>(v));
}
void Big32(std::vector<uint8_t>& b, uint32_t v) {
    Big16(b, static_cast<uint16_t>(v >> 16));
    Big16(b, static_cast<uint16_t>(v));
}
void Entry(std::vector<uint8_t>& b, uint16_t tag, uint16_t type, uint32_t count, uint32_t value) {
    Big16(b, tag);
    Big16(b, type);
    Big32(b, count);
    Big32(b, value);
}
void Text(std::vector<uint8_t>& b, const char* text) {
    b.insert(b.end(), text, text + std::strlen(text) + 1);
}

// A camera's EXIF block, big-endian, laid out by hand: the first directory (make, model, orientation 6,
// the camera directory's pointer) at 8, the make at 62, the camera directory at 68 (date taken, a pixel
// width of 4000 as a SHORT) with its date at 98, and a thumbnail directory at 118 that an export drops.
std::vector<uint8_t> CameraExif() {
    std::vector<uint8_t> b = {'M', 'M', 0, 42};
    Big32(b, 8);
    Big16(b, 4);
    Entry(b, 0x010F, 2, 6, 62);
    Entry(b, 0x0110, 2, 4, 0x454F5300);  // "EOS" and its zero, in the entry
    Entry(b, 0x0112, 3, 1, 0x00060000);
    Entry(b, 0x8769, 4, 1, 68);
    Big32(b, 118);
    Text(b, "Canon");
    EXPECT_EQ(b.size(), 68u);
    Big16(b, 2);
    Entry(b, 0x9003, 2, 20, 98);
    Entry(b, 0xA002, 3, 1, 0x0FA00000);
    Big32(b, 0);
    Text(b, "2024:05:06 07:08:09");
    EXPECT_EQ(b.size(), 118u);
    Big16(b, 1);
    Entry(b, 0x0103, 3, 1, 0x00060000);
    Big32(b, 0);
    return b;
}

std::string TagText(const VoTiffTagList& list, uint16_t tag) {
    const VoTiffTag* t = VoFindTiffTag(list, tag);
    if (!t) return "(none)";
    std::string s(t->value.begin(), t->value.end());
    return s.substr(0, s.find('\0'));
}

uint32_t TagNumber(const VoTiffTagList& list, uint16_t tag) {
    const VoTiffTag* t = VoFindTiffTag(list, tag);
    return t ? t->Number() : 0xFFFFFFFFu;
}

uint32_t Little32(const std::vector<uint8_t>& b, size_t at) {
    return uint32_t{b[at]} | uint32_t{b[at + 1]} << 8 | uint32_t{b[at + 2]} << 16 | uint32_t{b[at + 3]} << 24;
}

// A colour profile large enough to need two JPEG segments: a display profile's header (its size, "RGB "
// data, "acsp"), one description tag, and bytes that tell their place.
std::vector<uint8_t> LargeProfile() {
    std::vector<uint8_t> icc(70000);
    for (size_t i = 0; i < icc.size(); ++i)
        icc[i] = static_cast<uint8_t>(i * 7 + i / 251);
    std::vector<uint8_t> head;
    Big32(head, 70000);
    Big32(head, 0);
    Big32(head, 0x02100000);
    for (const char* sig : {"mntr", "RGB ", "XYZ "})
        head.insert(head.end(), sig, sig + 4);
    head.resize(36, 0);
    head.insert(head.end(), {'a', 'c', 's', 'p'});
    head.resize(68, 0);
    for (uint32_t v : {0x0000F6D6u, 0x00010000u, 0x0000D32Du})  // the D50 white
        Big32(head, v);
    head.resize(128, 0);
    Big32(head, 1);
    head.insert(head.end(), {'d', 'e', 's', 'c'});
    Big32(head, 144);
    Big32(head, 70000 - 144);
    std::copy(head.begin(), head.end(), icc.begin());
    return icc;
}

VoImageMetadata PhotoMetadata() {
    VoImageMetadata m;
    m.exif = CameraExif();
    const std::string xmp =
        "<x:xmpmeta><rdf:Description exif:PixelXDimension=\"4000\" tiff:ImageWidth=\"4000\">"
        "<exif:PixelYDimension>3000</exif:PixelYDimension></rdf:Description></x:xmpmeta>";
    m.xmp.assign(xmp.begin(), xmp.end());
    m.icc = LargeProfile();
    return m;
}

VoSmartPtr<VoImage> SmallPhoto() {
    VoSmartPtr<VoImage> image = ImageOfKind(24, FourCC("RG24"), TestPicture(8, 6, false));
    image->SetMetadata(PhotoMetadata());
    return image;
}

VoImageMetadata MetadataOf(const std::vector<uint8_t>& file) {
    VoImageMetadata m;
    EXPECT_TRUE(VoReadImageMetadataBytes(file, m));
    return m;
}

// The camera's data as an 8 x 6 export must hold it.
void ExpectCameraDataFor8x6(const VoImageMetadata& m) {
    VoTiffDirectories d;
    ASSERT_TRUE(VoReadTiffDirectories(m.exif, d));
    EXPECT_EQ(TagText(d.primary, 0x010F), "Canon");
    EXPECT_EQ(TagText(d.primary, 0x0110), "EOS");
    EXPECT_EQ(TagNumber(d.primary, 0x0112), 6u);  // the pixels keep the file's stored orientation
    EXPECT_EQ(TagText(d.exif, 0x9003), "2024:05:06 07:08:09");
    EXPECT_EQ(TagNumber(d.exif, 0xA002), 8u);
    EXPECT_EQ(TagNumber(d.exif, 0xA003), 6u);
    EXPECT_EQ(m.icc, LargeProfile());
    const std::string xmp(m.xmp.begin(), m.xmp.end());
    EXPECT_NE(xmp.find("exif:PixelXDimension=\"8\""), std::string::npos) << xmp;
    EXPECT_NE(xmp.find("tiff:ImageWidth=\"8\""), std::string::npos) << xmp;
    EXPECT_NE(xmp.find("<exif:PixelYDimension>6</exif:PixelYDimension>"), std::string::npos) << xmp;
}

std::vector<uint8_t> Written(const VoImage& image, int kind) {
    VoMemoryStream stream;
    stream.Open();
    bool ok = false;
    if (kind == 0) ok = VoEncodeJpeg(stream, image, 90, true);
    if (kind == 1) ok = VoWritePngImage(stream, image);
    if (kind == 2) ok = VoWriteTiffImage(stream, image, true);
    EXPECT_TRUE(ok);
    return StreamContents(stream);
}

}  // namespace

TEST(ImageMetadata, ReadsABigEndianCameraBlockWithItsSubDirectory) {
    VoTiffDirectories d;
    ASSERT_TRUE(VoReadTiffDirectories(CameraExif(), d));
    EXPECT_EQ(d.primary.size(), 3u);  // the camera pointer is a directory, not a tag
    EXPECT_EQ(TagText(d.primary, 0x010F), "Canon");
    EXPECT_EQ(TagText(d.primary, 0x0110), "EOS");
    EXPECT_EQ(TagNumber(d.primary, 0x0112), 6u);
    EXPECT_EQ(TagText(d.exif, 0x9003), "2024:05:06 07:08:09");
    EXPECT_EQ(TagNumber(d.exif, 0xA002), 4000u);
}

TEST(ImageMetadata, AnExportsBlockHasItsSizeAndNoThumbnail) {
    const std::vector<uint8_t> b = VoExifForPicture(CameraExif(), 8000, 6000);
    ASSERT_GE(b.size(), 30u);
    // Little-endian, the first directory at 8 with make, model, orientation and the camera pointer.
    EXPECT_EQ(std::vector<uint8_t>(b.begin(), b.begin() + 8),
              (std::vector<uint8_t>{'I', 'I', 42, 0, 8, 0, 0, 0}));
    EXPECT_EQ(b[8] | b[9] << 8, 4);
    // The make does not fit its entry: it follows the directory, at 8 + 2 + 4 x 12 + 4 = 62.
    EXPECT_EQ(b[10] | b[11] << 8, 0x010F);
    EXPECT_EQ(Little32(b, 14), 6u);
    EXPECT_EQ(Little32(b, 18), 62u);
    EXPECT_EQ(std::string(b.begin() + 62, b.begin() + 67), "Canon");
    // The camera directory follows at 62 + 6 = 68; the next-directory field after the first is 0.
    EXPECT_EQ(b[46] | b[47] << 8, 0x8769);
    EXPECT_EQ(Little32(b, 54), 68u);
    EXPECT_EQ(Little32(b, 58), 0u);
    VoTiffDirectories d;
    ASSERT_TRUE(VoReadTiffDirectories(b, d));
    EXPECT_EQ(TagNumber(d.exif, 0xA002), 8000u);
    EXPECT_EQ(TagNumber(d.exif, 0xA003), 6000u);
    EXPECT_EQ(VoFindTiffTag(d.exif, 0xA002)->type, 4);
}

TEST(ImageMetadata, EachExportKindKeepsWhatThePhotoCarried) {
    const VoSmartPtr<VoImage> photo = SmallPhoto();
    for (int kind : {0, 1, 2}) {
        SCOPED_TRACE(kind == 0 ? "JPEG" : kind == 1 ? "PNG" : "TIFF");
        const std::vector<uint8_t> file = Written(*photo, kind);
        ExpectCameraDataFor8x6(MetadataOf(file));
        // The picture itself still reads at its size.
        VoMemoryStream stream;
        FillStream(stream, file);
        VoSmartPtr<VoImage> back(kind == 0   ? VoReadJpegImage(stream)
                                 : kind == 1 ? VoReadPngImage(stream)
                                             : VoReadTiffImage(stream));
        ASSERT_TRUE(back);
        EXPECT_EQ(back->GetWidth(), 8);
        EXPECT_EQ(back->GetHeight(), 6);
    }
}

TEST(ImageMetadata, APictureWithoutMetadataWritesNone) {
    VoSmartPtr<VoImage> plain = ImageOfKind(24, FourCC("RG24"), TestPicture(8, 6, false));
    for (int kind : {0, 1, 2}) {
        const VoImageMetadata m = MetadataOf(Written(*plain, kind));
        EXPECT_TRUE(m.Empty()) << kind;
    }
}

TEST(ImageMetadata, AnIncompleteProfileOrABrokenSegmentGivesNoProfile) {
    const std::vector<uint8_t> jpeg = Written(*SmallPhoto(), 0);
    // The second profile chunk's sequence byte made 3 of 2: the profile is not whole.
    std::vector<uint8_t> broken = jpeg;
    size_t second = 0;
    for (size_t at = 0, seen = 0; at + 12 < broken.size(); ++at)
        if (std::memcmp(broken.data() + at, "ICC_PROFILE", 11) == 0 && ++seen == 2) second = at;
    ASSERT_GT(second, 0u);
    broken[second + 12] = 3;
    EXPECT_TRUE(MetadataOf(broken).icc.empty());
    // A file cut inside its first segment reads as having nothing, without reading past its end.
    std::vector<uint8_t> cut(jpeg.begin(), jpeg.begin() + 40);
    EXPECT_TRUE(MetadataOf(cut).exif.empty());
}

TEST(ImageMetadata, AProfileInflatingPastTheLimitIsRefused) {
    std::vector<uint8_t> zeros(1u << 20, 0);
    std::vector<uint8_t> packed(compressBound(zeros.size()));
    uLongf size = packed.size();
    ASSERT_EQ(compress(packed.data(), &size, zeros.data(), zeros.size()), Z_OK);
    packed.resize(size);
    EXPECT_EQ(VoInflateBounded(packed, 1u << 20).size(), 1u << 20);
    EXPECT_TRUE(VoInflateBounded(packed, (1u << 20) - 1).empty());
}

TEST(ImageMetadata, MutatedFilesNeverCrash) {
    const VoSmartPtr<VoImage> photo = SmallPhoto();
    Mutator mutator(117);
    for (int kind : {0, 1, 2}) {
        const std::vector<uint8_t> file = Written(*photo, kind);
        for (int i = 0; i < 1500; ++i) {
            VoImageMetadata m;
            VoReadImageMetadataBytes(mutator.Mutate(file), m);
            EXPECT_LE(m.icc.size(), kVoMaxMetadataBytes);
            VoTiffDirectories d;
            VoReadTiffDirectories(m.exif, d);
        }
    }
    for (int i = 0; i < 3000; ++i) {
        VoTiffDirectories d;
        VoReadTiffDirectories(mutator.Mutate(CameraExif()), d);
        VoExifForPicture(mutator.Mutate(CameraExif()), 8, 6);
    }
}
