/*
 * Checks the JPEG size scan, the decoding of JPEGs that start somewhere inside a stream, and the
 * encoder's flatten switch. SmallJpeg encodes a 12 x 6 picture, and WithSegments, Cut and Prefixed
 * turn it into variants whose markers and lengths are altered on purpose. FindSegment locates the
 * frame and scan headers, so the edits follow the encoder's real layout and not fixed offsets.
 */
#include <gtest/gtest.h>

#include "FormatTestSupport.h"
#include "ImageKindSupport.h"
#include "core/streaming/VoMemoryStream.h"
#include "formats/jpeg/VoJpegImageFile.h"
#include "image/core/VoImage.h"
#include "image/pixels/PxRgbaBytes.h"
#include "platform/VoSmartPtr.h"
#include "support/ByteStream.h"

using namespace formats_test;

namespace {

using Bytes = std::vector<uint8_t>;

// A 12 x 6 JPEG of the kind.
Bytes SmallJpeg(uint32_t bits, VoID tag) {
    const auto picture = ImageOfKind(bits, tag, TestPicture(12, 6, false));
    VoMemoryStream stream;
    stream.Open();
    EXPECT_TRUE(VoEncodeJpeg(stream, *picture, 90, true));
    return StreamContents(stream);
}

// The file with the segments inserted right after its start-of-image marker.
Bytes WithSegments(const Bytes& jpeg, const Bytes& segment, int copies) {
    Bytes out(jpeg.begin(), jpeg.begin() + 2);
    for (int i = 0; i < copies; ++i)
        out.insert(out.end(), segment.begin(), segment.end());
    out.insert(out.end(), jpeg.begin() + 2, jpeg.end());
    return out;
}

// Where the first segment with the marker starts, and how many segments come before it.
struct Segment {
    size_t at = 0;
    int before = 0;
};
// Starts behind the two-byte start marker and hops from segment to segment. A length counts its
// own two bytes but not the marker, so a length of 16 moves on by 18. When the marker is not found
// the position is no match, so callers check it against the file size first.
Segment FindSegment(const Bytes& jpeg, uint8_t marker) {
    Segment s{2, 0};
    while (s.at + 4 <= jpeg.size() && jpeg[s.at + 1] != marker) {
        s.at += 2 + ((size_t{jpeg[s.at + 2]} << 8) | jpeg[s.at + 3]);
        ++s.before;
    }
    return s;
}

Bytes Cut(const Bytes& bytes, size_t count) {
    return Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(count));
}

Bytes Prefixed(size_t zeros, const Bytes& jpeg) {
    Bytes out(zeros, 0);
    out.insert(out.end(), jpeg.begin(), jpeg.end());
    return out;
}

}  // namespace

TEST(JpegEmbedded, FrameSizeScanLooksAtFortySegmentsAndStopsAtTheEnd) {
    const Bytes jpeg = SmallJpeg(24, 0);
    const Bytes empty = {0xFF, 0xE1, 0x00, 0x02};
    const Segment frame = FindSegment(jpeg, 0xC0);
    ASSERT_LT(frame.at, jpeg.size());
    struct Case {
        const char* name;
        Bytes file;
        uint32_t start;
        bool found;
    };
    // The inserted segments have length 2 and so no payload. With 3 segments before the frame, 39
    // - 3 = 36 copies make it the fortieth, and one more puts it out of reach. The cut at frame.at
    // + 6 leaves marker, length, precision and only the first byte of the height.
    const Case cases[] = {
        {"as written", jpeg, 0, true},
        {"behind a prefix", Prefixed(100, jpeg), 100, true},
        {"frame is the fortieth segment", WithSegments(jpeg, empty, 39 - frame.before), 0, true},
        {"frame is the forty-first segment", WithSegments(jpeg, empty, 40 - frame.before), 0, false},
        {"a Huffman table is no frame", WithSegments(jpeg, {0xFF, 0xC4, 0x00, 0x02}, 1), 0, true},
        {"a length below two", WithSegments(jpeg, {0xFF, 0xE1, 0x00, 0x01}, 1), 0, false},
        {"a length past the end", WithSegments(jpeg, {0xFF, 0xE1, 0xFF, 0xFF}, 1), 0, false},
        {"cut inside the frame header", Cut(jpeg, frame.at + 6), 0, false},
        {"only the start marker", Cut(jpeg, 2), 0, false},
        {"start past the end", jpeg, 1u << 20, false},
        {"nothing", {}, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test_support::ByteStream in(c.file);
        // The value -7 is no real size, so the checks below also show that a failed scan leaves
        // both outputs untouched.
        int32_t w = -7, h = -7;
        ASSERT_EQ(VoReadJpegSize(in.stream, c.start, w, h), c.found);
        EXPECT_EQ(w, c.found ? 12 : -7);
        EXPECT_EQ(h, c.found ? 6 : -7);
    }
}

TEST(JpegEmbedded, EmbeddedStreamsDecodeToOpaqueRgbaOfTheScannedSize) {
    const Bytes colour = SmallJpeg(24, 0), grey = SmallJpeg(8, FourCC("GraB"));
    // A DAC segment the decoder accepts but the scan takes for a 255 x 9 frame.
    const Bytes fakeFrame = {0xFF, 0xCC, 0x00, 0x06, 0x08, 0x00, 0x09, 0x00};
    Bytes huge = colour;
    const size_t frame = FindSegment(colour, 0xC0).at;
    ASSERT_LT(frame + 8, huge.size());
    // Offsets 5 and 7 are the high bytes of height and width: a height of 6 becomes 0xFD06, which
    // is 64,774.
    huge[frame + 5] = huge[frame + 7] = 0xFD;  // 65,000-odd each way in a file of a few hundred bytes
    // A scan header for three components takes 14 bytes, so the cut at scan + 20 keeps it and 6
    // bytes of coded data. The check below makes sure that more data follows to be lost.
    const size_t scan = FindSegment(colour, 0xDA).at;
    ASSERT_LT(scan + 30, colour.size());
    struct Case {
        const char* name;
        Bytes file;
        uint32_t defaultStart;
        bool image;
    };
    // In the case where scan and decoder disagree, the false frame gives height 0x0009, and its
    // width takes 0x00 and then the 0xFF of the next marker, which makes 255. The decoder still
    // finds 12 x 6.
    const Case cases[] = {
        {"colour at the default start", Prefixed(300, colour), 300, true},
        {"grey at the default start", Prefixed(2, grey), 2, true},
        {"recognised start wins over the default", Prefixed(128, colour), 5, true},
        // Rows missing: a picture cut short is refused, not shown with its lower part white.
        {"cut short in the scan", Cut(colour, scan + 20), 0, false},
        {"no frame header", Cut(colour, 20), 0, false},
        {"scan and decoder disagree", WithSegments(colour, fakeFrame, 1), 0, false},
        {"a size the data cannot hold", huge, 0, false},
        {"default start past the end", {0x00, 0x01}, 4000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test_support::ByteStream in(c.file);
        VoSmartPtr<VoImage> image(VoReadJpegAt(in.stream, c.defaultStart));
        ASSERT_EQ(static_cast<bool>(image), c.image);
        if (!image) continue;
        EXPECT_EQ(image->GetPixelTag(), FourCC("Rgba"));
        EXPECT_EQ(image->GetWidth(), 12);
        EXPECT_EQ(image->GetHeight(), 6);
        for (int32_t y = 0; y < 6; ++y)
            for (int32_t x = 0; x < 12; ++x) {
                PxRgbaBytes p;
                image->GetPixelRgbaBytes(&p, x, y);
                ASSERT_EQ(p.a, 255);
            }
    }
}

TEST(JpegEmbedded, WritingWithoutFlatteningKeepsTheStoredColour) {
    // A fully transparent pixel keeps its colour bytes; flattening would make it white.
    const auto picture = ImageOfKind(32, FourCC("Rgba"), TestPicture(8, 8, false));
    PxRgbaBytes clear(10, 200, 40, 0);
    for (int32_t y = 0; y < 8; ++y)
        for (int32_t x = 0; x < 8; ++x)
            picture->SetPixelRgbaBytes(&clear, x, y);
    // The picture has one colour throughout, so compression at quality 100 shifts it very little,
    // and a tolerance of 4 still tells 200 from 255.
    for (const bool flatten : {false, true}) {
        VoMemoryStream stream;
        stream.Open();
        ASSERT_TRUE(VoEncodeJpeg(stream, *picture, 100, flatten));
        stream.SetPosition(0);
        VoSmartPtr<VoImage> back(VoReadJpegAt(stream, 0));
        ASSERT_TRUE(back);
        PxRgbaBytes p;
        back->GetPixelRgbaBytes(&p, 4, 4);
        EXPECT_NEAR(p.g, flatten ? 255 : 200, 4) << flatten;
        EXPECT_NEAR(p.r, flatten ? 255 : 10, 4) << flatten;
    }
}
