// The stream form of images: members, channel planes, both encodings, aliases and hostile input.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "ImageTestKinds.h"
#include "core/init/ModuleInit.h"
#include "core/registry/ClassRegistry.h"
#include "core/streaming/VoMemoryStream.h"
#include "core/streaming/VoParserText.h"
#include "platform/VoSmartPtr.h"

namespace {
// Checks the stored form of images by writing them to a memory stream and reading them back or
// comparing raw bytes. Two tests pin the exact binary layout, others send images through
// WriteObject and ReadObject, and the last two build headers by hand so that Read meets regions
// and sizes that do not fit the data. Reader and writer share one stream position, so a test that
// reads must first set it back to 0. The fixture runs the module initialisation once before the
// tests create classes by name.
class ImageStream : public ::testing::Test {
protected:
    void SetUp() override {
        if (!ModuleInit::HasRun()) ModuleInit::RunAll();
    }
};

VoSmartPtr<VoMemoryStream> NewStream(bool text) {
    VoSmartPtr<VoMemoryStream> s(new VoMemoryStream());
    // The encoding is chosen while the stream is still empty, so everything a test writes is in
    // one form.
    if (text) UseTextEncoding(*s);
    return s;
}

std::vector<uint8_t> Bytes(VoMemoryStream& s) {
    return std::vector<uint8_t>(s.Data(), s.Data() + s.GetLength());
}

// Copies the value's bytes in host order and reverses them for bigEndian, so the names hold on a
// little-endian host: int32 3 becomes 00 00 00 03 when true and 03 00 00 00 when false.
template <class T>
void Append(std::vector<uint8_t>& out, T v, bool bigEndian) {
    uint8_t b[sizeof(T)];
    std::memcpy(b, &v, sizeof(T));
    if (bigEndian)
        for (size_t i = sizeof(T); i-- > 0;)
            out.push_back(b[i]);
    else
        out.insert(out.end(), b, b + sizeof(T));
}
}  // namespace

TEST_F(ImageStream, BinaryLayoutOfAGreyAlphaImage) {
    VoSmartPtr<VoTypedImage<PxGrayABytes>> image(new VoTypedImage<PxGrayABytes>(3, 2));
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) {
            PxGrayABytes p(uint8_t(10 + 3 * y + x), uint8_t(100 + 3 * y + x));
            image->SetPixel(&p, x, y);
        }
    image->SetResolution(72.0f, 96.0f);
    auto s = NewStream(false);
    s->SetCompressFlag(1);
    image->Write(*s);
    std::vector<uint8_t> expected{'{'};
    // Width 3, height 2, then the region as left, top, right, bottom. Right and bottom are
    // inclusive, hence 2 and 1 for the whole image.
    for (int32_t v : {3, 2, 0, 0, 2, 1})
        Append(expected, v, true);
    // Unlike the integers before them, the floats go least significant byte first: 72.0f is 00 00
    // 90 42.
    Append(expected, 72.0f, false);
    Append(expected, 96.0f, false);
    // The flag byte is 1, matching the compress flag set on the stream, yet the samples after it
    // are expected as plain bytes.
    expected.push_back(1);
    // Samples are stored by channel, not by pixel: all six greys row by row, then all six alphas.
    // Pixel (1, 1) is 10 + 3 + 1 = 14 and 100 + 3 + 1 = 104.
    for (uint8_t v : {10, 11, 12, 13, 14, 15, 100, 101, 102, 103, 104, 105})
        expected.push_back(v);
    expected.push_back('}');
    EXPECT_EQ(Bytes(*s), expected);
}

TEST_F(ImageStream, SixteenBitSamplesAreLeastSignificantByteFirst) {
    VoSmartPtr<VoTypedImage<PxRgb48>> image(new VoTypedImage<PxRgb48>(1, 1));
    PxRgb48 p(0x1234, 0x5678, 0x9ABC);
    image->SetPixel(&p, 0, 0);
    auto s = NewStream(false);
    image->Write(*s);
    std::vector<uint8_t> bytes = Bytes(*s);
    // Only the tail is compared, so this test does not depend on the header. The size check below
    // keeps the pointer from landing before the buffer.
    const uint8_t planes[] = {0x34, 0x12, 0x78, 0x56, 0xBC, 0x9A, '}'};
    ASSERT_GE(bytes.size(), sizeof planes);
    EXPECT_EQ(std::memcmp(bytes.data() + bytes.size() - sizeof planes, planes, sizeof planes), 0);
}

TEST_F(ImageStream, ObjectRoundTripOfEveryKindInBothEncodings) {
    for (bool text : {false, true}) {
        for (ImageFactory make : kAllImageKinds) {
            VoSmartPtr<VoImage> image(make(5, 3));
            FillPattern(*image, 77);
            // A region smaller than the 5 x 3 image shows that it is stored separately and not
            // rebuilt from the bounds.
            image->SetRegion(VoRect(1, 1, 3, 2));
            image->SetResolution(300.0f, 150.0f);
            SCOPED_TRACE(image->GetStreamClassName() + (text ? " text" : " binary"));
            auto s = NewStream(text);
            s->WriteObject(*image);
            if (text) {
                const std::string written(reinterpret_cast<const char*>(s->Data()), s->GetLength());
                // rfind with position 0 can match only at the start, so the text must begin with
                // the class name.
                EXPECT_EQ(written.rfind(image->GetStreamClassName(), 0), 0u);
                EXPECT_NE(written.find("W(5)"), std::string::npos);
            }
            s->SetPosition(0);
            VoSmartPtr<VoStreamable> object(s->ReadObject());
            auto* read = dynamic_cast<VoImage*>(object.Get());
            ASSERT_TRUE(read);
            EXPECT_EQ(read->GetStreamClassName(), image->GetStreamClassName());
            EXPECT_EQ(read->GetBounds(), image->GetBounds());
            VoRect region;
            read->GetRegion(&region);
            EXPECT_EQ(region, VoRect(1, 1, 3, 2));
            EXPECT_EQ(read->GetXResolution(), 300.0f);
            EXPECT_EQ(read->GetYResolution(), 150.0f);
            // Compared with the source image's own pixels, not the random colours, because
            // narrower kinds have already reduced those when set.
            for (int32_t y = 0; y < 3; ++y)
                for (int32_t x = 0; x < 5; ++x)
                    ASSERT_EQ(Rgba64At(*read, x, y), Rgba64At(*image, x, y));
        }
    }
}

TEST_F(ImageStream, TextHoldsNoRawBytes) {
    VoSmartPtr<VoImage> image(NewImageOf<PxRgbaBytes>(4, 2));
    FillPattern(*image, 1);
    auto s = NewStream(true);
    s->WriteObject(*image);
    for (uint8_t c : Bytes(*s))
        EXPECT_TRUE(c == '\r' || c == '\n' || c == '\t' || (c >= 0x20 && c < 0x7F)) << int(c);
}

TEST_F(ImageStream, AliasNamesReadAndCanonicalNamesAreWritten) {
    struct Case {
        const char* alias;
        const char* canonical;
    } cases[] = {{"VoRowImageAlphaByte", "VoImageAlphaByte"},
                 {"VoRowImageRgbaBytes", "VoImageRgbaBytes"},
                 {"VoRowImageRgbBytes", "VoImageRgbBytes"},
                 {"VoRowImageGrayByte", "VoImageGrayByte"},
                 {"VoRowImageGrayABytes", "VoImageGrayABytes"}};
    for (const auto& c : cases) {
        VoSmartPtr<VoStreamable> made(ClassRegistry::Instance().Create(c.alias));
        ASSERT_TRUE(made) << c.alias;
        EXPECT_EQ(made->ClassName(), c.canonical);
        auto* image = dynamic_cast<VoImage*>(made.Get());
        ASSERT_TRUE(image);
        EXPECT_EQ(image->GetBounds(), VoRect(0, 0, 0, 0));
    }
    // A stream naming the alias yields the class; writing it back names the canonical one.
    VoSmartPtr<VoImage> mask(NewImageOf<PxAlphaByte>(2, 2));
    FillPattern(*mask, 3);
    auto s = NewStream(false);
    // Class name followed by body is put together by hand here, since WriteObject would write the
    // canonical name.
    s->WriteString("VoRowImageAlphaByte");
    mask->Write(*s);
    s->SetPosition(0);
    VoSmartPtr<VoStreamable> object(s->ReadObject());
    ASSERT_TRUE(object);
    EXPECT_EQ(Rgba64At(*dynamic_cast<VoImage*>(object.Get()), 1, 1), Rgba64At(*mask, 1, 1));
    auto out = NewStream(false);
    out->WriteObject(*object);
    out->SetPosition(0);
    EXPECT_EQ(out->ReadString(), "VoImageAlphaByte");
}

TEST_F(ImageStream, StoredRegionIsClippedOrExtended) {
    // Within bounds (0, 0, 3, 2) the first region fits and stays, the all-zero one becomes the
    // whole image, and the last is cut on three sides to (0, 2, 3, 2).
    struct Case {
        VoRect stored, expected;
    } cases[] = {
        {{1, 1, 2, 1}, {1, 1, 2, 1}}, {{0, 0, 0, 0}, {0, 0, 3, 2}}, {{-50, 2, 9000, 9000}, {0, 2, 3, 2}}};
    for (const auto& c : cases) {
        auto s = NewStream(false);
        s->WriteOpen(nullptr, '{');
        // Same field order as in the layout test: size, region, two resolutions, flag byte, then
        // one plane of 3 rows of 4 bytes.
        for (int32_t v : {4, 3, c.stored.left, c.stored.top, c.stored.right, c.stored.bottom})
            s->WriteInt32(v);
        s->WriteFloat(0);
        s->WriteFloat(0);
        s->WriteChar(0);
        std::vector<uint8_t> plane(4 * 3, 9);
        for (int y = 0; y < 3; ++y)
            s->WriteBytes(plane.data(), 4);
        s->WriteClose('}');
        s->SetPosition(0);
        VoSmartPtr<VoImage> image(NewImageOf<PxGrayByte>(1, 1));
        image->Read(*s);
        VoRect region;
        image->GetRegion(&region);
        EXPECT_EQ(image->GetBounds(), VoRect(0, 0, 3, 2));
        EXPECT_EQ(region, c.expected);
    }
}

TEST_F(ImageStream, OversizedOrTruncatedDataIsRefusedWithoutHugeAllocation) {
    // Four channels of one byte make 4 x 4 pixels need 64 bytes, so 6 is too few. 4000 x 3000
    // would need 48,000,000 where 16 are present.
    struct Case {
        int32_t w, h;
        uint32_t planeBytes;  // bytes of channel data actually present
        bool resized;
    } cases[] = {
        {70000, 70000, 0, false},  // beyond the image limit
        {2147483647, 2147483647, 0, false},
        {4000, 3000, 16, false},  // plausible size, but the stream holds far less data
        {4, 4, 6, false},         // truncated: refused as a whole
        {4, 4, 64, true},         // complete
    };
    for (const auto& c : cases) {
        auto s = NewStream(false);
        s->WriteOpen(nullptr, '{');
        for (int32_t v : {c.w, c.h, 0, 0, c.w - 1, c.h - 1})
            s->WriteInt32(v);
        s->WriteFloat(0);
        s->WriteFloat(0);
        s->WriteChar(0);
        std::vector<uint8_t> data(c.planeBytes, 0xAB);
        // No closing brace follows, so the complete case must succeed on its channel data alone.
        s->WriteBytes(data.data(), c.planeBytes);
        s->SetPosition(0);
        VoSmartPtr<VoImage> image(NewImageOf<PxRgbaBytes>(1, 1));
        image->Read(*s);
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        if (!c.resized) {
            // Bounds are inclusive, so (0, 0, 0, 0) is also what the 1 x 1 image had before Read;
            // the check shows that the stored size was not taken over.
            EXPECT_EQ(image->GetBounds(), VoRect(0, 0, 0, 0));
            VoRect region;
            image->GetRegion(&region);
            EXPECT_EQ(region, VoRect(0, 0, 0, 0));
        } else {
            EXPECT_EQ(image->GetBounds(), VoRect(0, 0, c.w - 1, c.h - 1));
        }
    }
}
