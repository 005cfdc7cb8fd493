/*
 * Runs the three thumbnail streamers over small files in memory: pictures are written, the bytes
 * are checked or altered, and the result is read back. WriteWith and RecordFile supply the files,
 * ReadWith runs one reader over them, and PictureOf takes the picture out of the delivered layer.
 * Both TSY kinds claim the same signature, but one reads a JPEG after the header and the other a
 * raw pixel record, so their order in the registry is tested too. The suite needs the module
 * initialisation done by its fixture, and the last test swaps the process-wide globals and must
 * put them back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <typeinfo>
#include <vector>

#include "DocumentTestSupport.h"
#include "ThumbnailTestSupport.h"
#include "core/settings/VoGlobals.h"
#include "core/streamers/VoStreamerRegistry.h"
#include "document/streamers/VoStreamerTsy.h"
#include "document/streamers/VoStreamerTsyJpg.h"
#include "document/streamers/VoStreamerTsyThumb.h"
#include "support/ByteStream.h"

namespace {

using namespace thumbnail_test;

// What the streamer delivers for the bytes; result starts as `before` so untouched results show.
VoSmartPtr<VoStreamable> ReadWith(VoStreamer& streamer, Bytes bytes, VoSmartPtr<VoStreamable> before = {}) {
    test_support::ByteStream in(std::move(bytes));
    VoSmartPtr<VoStreamable> result = before;
    streamer.Read(in.stream, result, VoEmptyStreamingInfo(), 0);
    return result;
}

// The delivered layer's picture, held beyond the layer's life.
VoImagePtr PictureOf(const VoSmartPtr<VoStreamable>& result) {
    VoImagePtr picture;
    // A null result or an object of another class gives a null picture, since the cast yields null
    // for both. Tests use that to tell that nothing was read.
    if (auto* layer = dynamic_cast<VoImageLayer*>(result.Get())) picture = layer->GetPicture();
    return picture;
}

Bytes Prefix(const Bytes& bytes, size_t count) {
    // A count beyond the end gives all the bytes there are; without the min the end iterator would
    // run past the vector.
    return Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(std::min(count, bytes.size())));
}

// A JPEG stream alone: the bytes a TSY file carries after its header.
Bytes JpegOf(const VoImagePtr& picture) {
    VoStreamerTsy tsy;
    const Bytes file = WriteWith(tsy, picture.Get());
    // The picture must be one the streamer accepts: a refused write gives an empty vector, in
    // which there is no position 1024.
    return Bytes(file.begin() + 1024, file.end());
}

struct ThumbnailFormats : ::testing::Test {
    static void SetUpTestSuite() {
        if (!ModuleInit::HasRun()) ModuleInit::RunAll();
    }
};

TEST_F(ThumbnailFormats, WrittenTsyHeaderHasItsFixedLayout) {
    // Both TSY kinds write the same file.
    VoStreamerTsy tsy;
    VoStreamerTsyThumb thumb;
    const auto picture = Picture(8, 4, Rgba(40, 90, 200, 255));
    const Bytes file = WriteWith(tsy, picture.Get());
    // 1024 header bytes and the two JPEG bytes checked last make 1026, so no slice taken below
    // leaves the file.
    ASSERT_GT(file.size(), 1026u);
    EXPECT_EQ(WriteWith(thumb, picture.Get()), file);

    struct Field {
        size_t offset;
        Bytes value;
    };
    // The entries follow one another without a gap: 20 + 6 = 26, 26 + 260 = 286, 290 + 734 = 1024.
    // A change to any header byte therefore fails here. Numbers are stored high byte first, so the
    // 0x04, 0x00 at 286 is 1024, the place where the JPEG begins.
    const Field fields[] = {
        {0, {0x89, 'T', 'S', 'Y', 0x0D, 0x0A, 0x1A, 0x0A}},
        {8, {1, 0, 0, 3}},
        {12, {0x00, 0x00, 0x04, 0x00}},
        {16, {0x00, 0x3F, 0xBE, 0xDF}},
        {20, {0, 1, 0, 9, 0, 1}},
        {26, Bytes(256 + 4, 0)},
        {286, {0x04, 0x00}},
        {288, {0x00, 0x0B}},
        {290, Bytes(4 + 730, 0)},
        {1024, {0xFF, 0xD8}},
    };
    for (const Field& f : fields) {
        SCOPED_TRACE(f.offset);
        EXPECT_EQ(Bytes(file.begin() + f.offset, file.begin() + f.offset + f.value.size()), f.value);
    }
}

TEST_F(ThumbnailFormats, ImagesComeBackAsOpaqueRgbaLayersWithTheirStoredColours) {
    // Neither format flattens: a transparent pixel keeps its colour bytes and becomes opaque.
    VoStreamerTsy tsy;
    VoStreamerTsyJpg jvo;
    VoStreamer* streamers[] = {&tsy, &jvo};
    for (VoStreamer* streamer : streamers) {
        SCOPED_TRACE(streamer->GetTypeCode());
        // Alpha is 0 on purpose. Blending with a background would lose the 200, 60, 30, which must
        // come back with alpha 255.
        const auto picture = Picture(16, 8, Rgba(200, 60, 30, 0));
        const VoSmartPtr<VoStreamable> result = ReadWith(*streamer, WriteWith(*streamer, picture.Get()));
        VoImagePtr image = PictureOf(result);
        ASSERT_TRUE(image);
        EXPECT_EQ(dynamic_cast<VoImageLayer*>(result.Get())->GetName(), "ImageLayer");
        EXPECT_EQ(image->GetPixelTag(), FourCC("Rgba"));
        EXPECT_EQ(image->GetWidth(), 16);
        EXPECT_EQ(image->GetHeight(), 8);
        // JPEG is lossy, so the colour may be off by a little; the raw record tests further down
        // ask for a difference of 0.
        EXPECT_TRUE(Near(PixelAt(*image, 5, 3), Rgba(200, 60, 30, 255), 4));
        // What is not an image is not written.
        EXPECT_TRUE(WriteWith(*streamer, result.Get()).empty());
    }
}

TEST_F(ThumbnailFormats, TsyIsReadFromTheOffsetItsHeaderNames) {
    VoStreamerTsy tsy;
    const auto picture = Picture(12, 6, Rgba(30, 160, 90, 255));
    const Bytes jpeg = JpegOf(picture);
    // Header and JPEG are taken apart here so that each case can join them again at another
    // distance.
    const Bytes header = Prefix(WriteWith(tsy, picture.Get()), 1024);
    struct Case {
        const char* name;
        size_t jpegAt;
        uint16_t offsetField;
        bool image;
    };
    const Case cases[] = {
        {"as written", 1024, 1024, true},
        {"moved and named", 1500, 1500, true},
        {"moved, header still names 1024", 1500, 1024, false},
        {"offset past the end", 1024, 0xFFFF, false},
        // The JPEG search comes before the header's offset.
        {"at a recognised start", 2780, 1024, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes file = header;
        // Fills the gap between header and JPEG with zeros. For 1500 that is 476 bytes, and the
        // JPEG is found only if the field at 286 says 1500; with 1024 there the reader lands on
        // zeros. For 1024 the size does not change.
        file.resize(c.jpegAt, 0);
        file.insert(file.end(), jpeg.begin(), jpeg.end());
        Put16(file, 286, c.offsetField);
        VoImagePtr image = PictureOf(ReadWith(tsy, file));
        // Has to be an ASSERT: the checks below use the image, and the cases that expect none
        // leave the loop at the next line.
        ASSERT_EQ(static_cast<bool>(image), c.image);
        if (!image) continue;
        EXPECT_EQ(image->GetWidth(), 12);
        EXPECT_TRUE(Near(PixelAt(*image, 6, 3), Rgba(30, 160, 90, 255), 4));
    }
}

TEST_F(ThumbnailFormats, JvoIsTJThenAJpegAtTheHandlersQuality) {
    const auto picture = Gradient(24, 16);
    VoStreamerTsyJpg jvo;
    EXPECT_EQ(jvo.GetQuality(), 100);
    const Bytes best = WriteWith(jvo, picture.Get());
    ASSERT_GE(best.size(), 4u);
    EXPECT_EQ(Bytes(best.begin(), best.begin() + 4), (Bytes{'T', 'J', 0xFF, 0xD8}));
    jvo.SetQuality(10);
    const Bytes low = WriteWith(jvo, picture.Get());
    // This holds only because Gradient varies from pixel to pixel; a plain picture could come out
    // much the same size at both qualities.
    EXPECT_LT(low.size(), best.size());
    // The encoder takes the quality's low 16 bits.
    jvo.SetQuality(65536 + 10);
    // 65546 is 0x1000A, whose low 16 bits are 10, so the file must equal the quality 10 one byte
    // for byte.
    EXPECT_EQ(WriteWith(jvo, picture.Get()), low);
}

TEST_F(ThumbnailFormats, KindsAreClaimedByTheirSignaturesAlone) {
    VoStreamerTsy tsy;
    VoStreamerTsyThumb thumb;
    VoStreamerTsyJpg jvo;
    struct Case {
        const char* name;
        Bytes head;
        bool isTsy;
        bool isJvo;
    };
    // TSY needs its eight signature bytes in full and nothing after them, while JVO needs just the
    // two letters in that order. A bare JPEG belongs to neither, although both formats carry one.
    const Case cases[] = {
        {"TSY signature, nothing else right",
         {0x89, 'T', 'S', 'Y', 0x0D, 0x0A, 0x1A, 0x0A, 7, 7, 7},
         true,
         false},
        {"TSY signature, one byte off", {0x89, 'T', 'S', 'Y', 0x0D, 0x0A, 0x1A, 0x0B}, false, false},
        {"TSY without its first byte", {'T', 'S', 'Y', 0x0D, 0x0A, 0x1A, 0x0A}, false, false},
        {"T J and anything", {'T', 'J', 1, 2, 3}, false, true},
        {"J T", {'J', 'T', 0xFF, 0xD8}, false, false},
        {"a plain JPEG", {0xFF, 0xD8, 0xFF, 0xE0, 0, 16, 'J', 'F', 'I', 'F'}, false, false},
        {"nothing", {}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The three streamers are asked in turn on this one stream, so an answer must not depend
        // on what the streamer before did with it.
        test_support::ByteStream in(c.head);
        const struct {
            VoStreamer* streamer;
            bool claims;
        } expected[] = {{&tsy, c.isTsy}, {&thumb, c.isTsy}, {&jvo, c.isJvo}};
        for (const auto& e : expected) {
            VoString kind;
            EXPECT_EQ(e.streamer->CanRead(in.stream, kind), e.claims) << e.streamer->GetTypeCode();
            // The kind is looked at only after a claim; what a refusing streamer leaves in it is
            // not laid down.
            if (e.claims) {
                EXPECT_EQ(kind, "VoImage");
            }
        }
    }
    // The casts give both pointers one type, without which the braced list could not be deduced.
    for (VoStreamer* s : {static_cast<VoStreamer*>(&tsy), static_cast<VoStreamer*>(&jvo)})
        EXPECT_TRUE(s->HandlesKind("VoImage"));
    EXPECT_EQ(tsy.GetExtensionCode(), VoExtensionCode("TSY"));
    EXPECT_EQ(thumb.GetTypeCode(), FourCC("TSY "));
    EXPECT_EQ(jvo.GetExtensionCode(), VoExtensionCode("JVO"));
}

TEST_F(ThumbnailFormats, RegistryListsJvoTsyThenThumbAndPicksTsyForTsyFiles) {
    int jvoAt = -1, tsyAt = -1, thumbAt = -1;
    const auto& all = GetStreamers();
    for (size_t i = 0; i < all.size(); ++i) {
        // typeid compares the exact class. A dynamic_cast would also accept a derived streamer and
        // could record the wrong place.
        const std::type_info& type = typeid(*all[i]);
        if (type == typeid(VoStreamerTsyJpg)) jvoAt = static_cast<int>(i);
        if (type == typeid(VoStreamerTsy)) tsyAt = static_cast<int>(i);
        if (type == typeid(VoStreamerTsyThumb)) thumbAt = static_cast<int>(i);
    }
    // One check for "found" is enough: once jvoAt is at least 0, the two strict comparisons below
    // also fail for an index still at -1.
    ASSERT_GE(jvoAt, 0);
    EXPECT_LT(jvoAt, tsyAt);
    EXPECT_LT(tsyAt, thumbAt);

    VoStreamerTsy tsy;
    VoStreamerTsyJpg jvo;
    const auto picture = Picture(8, 8, Rgba(1, 2, 3, 255));
    struct Case {
        Bytes file;
        // A reference, because type_info cannot be copied; the objects that typeid names live as
        // long as the program.
        const std::type_info& chosen;
    };
    const Case cases[] = {{WriteWith(tsy, picture.Get()), typeid(VoStreamerTsy)},
                          {WriteWith(jvo, picture.Get()), typeid(VoStreamerTsyJpg)}};
    for (const Case& c : cases) {
        test_support::ByteStream in(c.file);
        VoStreamer* found = FindStreamer(in.stream, "VoImage");
        ASSERT_TRUE(found);
        EXPECT_EQ(typeid(*found), c.chosen);
    }
}

TEST_F(ThumbnailFormats, ThumbnailRecordPixelsAreBlueGreenRedRows) {
    VoStreamerTsyThumb thumb;
    // Two pixels in one row: the stored 10, 20, 30 is blue, green, red and must arrive as red 30,
    // green 20, blue 10. The record has no alpha, so 255 is expected.
    VoImagePtr image = PictureOf(ReadWith(thumb, RecordFile(0, 2, 1, {10, 20, 30, 40, 50, 60})));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->GetPixelTag(), FourCC("Rgba"));
    EXPECT_EQ(image->GetWidth(), 2);
    EXPECT_EQ(image->GetHeight(), 1);
    const PxRgbaBytes first = PixelAt(*image, 0, 0), second = PixelAt(*image, 1, 0);
    EXPECT_TRUE(Near(first, Rgba(30, 20, 10, 255), 0));
    EXPECT_TRUE(Near(second, Rgba(60, 50, 40, 255), 0));

    // One pixel per row takes three bytes, and the second row starts right after them with 4, 5,
    // 6. So rows are not padded, and the second one stored is y = 1.
    VoImagePtr tall = PictureOf(ReadWith(thumb, RecordFile(0, 1, 2, {1, 2, 3, 4, 5, 6})));
    ASSERT_TRUE(tall);
    EXPECT_TRUE(Near(PixelAt(*tall, 0, 1), Rgba(6, 5, 4, 255), 0));
}

TEST_F(ThumbnailFormats, ThumbnailRecordReaderTakesNothingItCannotFill) {
    VoStreamerTsyThumb thumb;
    VoStreamerTsy tsy;
    const Bytes six = {10, 20, 30, 40, 50, 60};
    const Bytes written = WriteWith(tsy, Picture(4, 4, Rgba(9, 9, 9, 255)).Get());
    struct Case {
        const char* name;
        Bytes file;
    };
    // Each file spoils one thing in a record or leaves the record out. The 3 by 1 case needs 9
    // bytes and has 8. The cut at 1040 falls just after the height, 28 bytes before the pixels
    // would start at 1068.
    const Case cases[] = {
        {"marker says no record", RecordFile(0xFFD8FFE0, 2, 1, six)},
        {"a JPEG stream after the header", written},
        {"a record that starts as a JPEG would",
         [&] {
             // The marker at 1028 stays 0 and the sizes stay right, so only the FF D8 in the
             // record's first word can make the reader refuse.
             Bytes file = RecordFile(0, 2, 1, six);
             file[1024] = 0xFF;
             file[1025] = 0xD8;
             return file;
         }()},
        {"one pixel short", RecordFile(0, 3, 1, Bytes(8, 0))},
        {"zero width", RecordFile(0, 0, 1, six)},
        // 65536 x 65536 x 3 is 0 in 32 bits.
        {"a size that wraps in 32 bits", RecordFile(0, 0x10000, 0x10000, six)},
        {"huge sides", RecordFile(0, 0xFFFFFFFF, 0xFFFFFFFF, six)},
        {"record header cut short", Prefix(RecordFile(0, 2, 1, six), 1040)},
        {"header only", Prefix(written, 1024)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting from a real layer, not null, also catches a reader that clears the result or
        // puts an empty layer there before it fails.
        const VoSmartPtr<VoStreamable> before(new VoImageLayer());
        EXPECT_EQ(ReadWith(thumb, c.file, before).Get(), before.Get());
    }
}

}  // namespace

// A "TJ" file is read as a thumbnail whatever its name says; a plain JPEG named like one is not.
TEST_F(ThumbnailFormats, JvoFilesAreFoundByContentWhateverTheirExtension) {
    const auto picture = Picture(10, 6, Rgba(200, 60, 30, 255));
    VoStreamerTsyJpg jvo;
    const Bytes tj = WriteWith(jvo, picture.Get());
    // Dropping the two letters leaves an ordinary JPEG, so the last case differs from the others
    // in content while its name asks for JVO.
    const Bytes plain(tj.begin() + 2, tj.end());
    struct Case {
        const char* name;
        const Bytes* bytes;
        bool jvo;
    } cases[] = {
        {"sky.thm", &tj, true}, {"sky.png", &tj, true}, {"sky", &tj, true}, {"sky.jvo", &plain, false}};
    for (const Case& c : cases) {
        test_support::ByteStream in(*c.bytes);
        in.stream.SetName(c.name);
        VoStreamer* reader = FindStreamer(in.stream, "VoImage");
        // The plain JPEG must find a reader as well, just not the JVO one.
        ASSERT_TRUE(reader) << c.name;
        EXPECT_EQ(dynamic_cast<VoStreamerTsyJpg*>(reader) != nullptr, c.jvo) << c.name;
    }
}

// The description is the current string table's text under 'JVO '; without one it is empty.
TEST_F(ThumbnailFormats, JvoDescriptionFollowsTheStringTable) {
    // Holds the present globals while the test puts others in their place, so that the last line
    // can bring them back.
    VoSmartPtr<VoGlobals> saved;
    saved = VoGlobals::Get();
    VoStreamerTsyJpg jvo;
    VoGlobals::SetPrimary(new VoGlobals());
    EXPECT_EQ(jvo.GetDescription(), "");
    VoGlobals::Get()->GetStringTable().Add(FourCC("JVO "), "Browser thumbnail");
    EXPECT_EQ(jvo.GetDescription(), "Browser thumbnail");
    // With no primary globals set, asking for the description must still give an empty text.
    VoGlobals::SetPrimary(nullptr);
    EXPECT_EQ(jvo.GetDescription(), "");
    // Later tests in the same process need the former globals. The checks above are all EXPECT, so
    // a failed one still gets here; an ASSERT would return early and leave the primary changed.
    VoGlobals::SetPrimary(saved.Detach());
}
