/*
 * Sends one small grey picture through five image file streamers in memory and checks how each
 * writes, recognises and reads its files. GreyPicture supplies the pixels, Written turns them into
 * file bytes, and StreamOf turns bytes back into a stream for CanRead, Read or a registry search.
 * Kinds fixes the order of the streamers, and some tests use that order to pair a streamer with a
 * file by index. Tests that search the registry run the module initialisation first unless it has
 * already run in this process.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>

#include "core/init/ModuleInit.h"
#include "core/streamers/VoStreamerRegistry.h"
#include "core/streamers/VoTextFileStreamer.h"
#include "core/streaming/VoMemoryStream.h"
#include "core/strings/VoStringTable.h"
#include "document/layers/VoImageLayer.h"
#include "document/streamers/VoStreamerBmp.h"
#include "document/streamers/VoStreamerGif.h"
#include "document/streamers/VoStreamerJpeg.h"
#include "document/streamers/VoStreamerPng.h"
#include "document/streamers/VoStreamerTiff.h"
#include "image/core/VoImage.h"
#include "image/kinds/CreateImageByDepth.h"
#include "image/pixels/PxRgbaBytes.h"
#include "support/ByteStream.h"

namespace {

// A flat, opaque grey comes back nearly unchanged even from lossy JPEG or from a GIF palette, so a
// reader can be checked at any pixel with a tolerance of 2.
VoSmartPtr<VoImage> GreyPicture() {
    VoSmartPtr<VoImage> image(CreateImageByDepth(8, 4, 24, 0));
    PxRgbaBytes p;
    p.r = p.g = p.b = 128;
    p.a = 255;
    for (int32_t y = 0; y < 4; ++y)
        for (int32_t x = 0; x < 8; ++x)
            image->SetPixelRgbaBytes(&p, x, y);
    return image;
}

// Each image file kind, and the picture kind its reader gives for a written RGB picture.
struct Kind {
    VoSmartPtr<VoStreamer> streamer;
    VoID readTag;
};

// Each call makes new streamers, separate from the ones in the registry, so no test sees state
// that another left in them.
std::vector<Kind> Kinds() {
    return {{VoSmartPtr<VoStreamer>(new VoStreamerPng()), FourCC("RG24")},
            {VoSmartPtr<VoStreamer>(new VoStreamerJpeg()), FourCC("RG24")},
            {VoSmartPtr<VoStreamer>(new VoStreamerBmp()), FourCC("RG24")},
            {VoSmartPtr<VoStreamer>(new VoStreamerGif()), FourCC("Rgba")},
            {VoSmartPtr<VoStreamer>(new VoStreamerTiff()), FourCC("Rgba")}};
}

// The bytes the streamer writes for the picture.
std::vector<uint8_t> Written(VoStreamer& streamer, VoImage& picture) {
    VoMemoryStream stream;
    stream.Open();
    // A fatal ASSERT is possible only in a function that returns void, so a failed write is
    // recorded here and the caller still gets whatever bytes were written.
    EXPECT_TRUE(streamer.Write(stream, &picture, VoEmptyStreamingInfo(), 0));
    // The bytes are copied out because the stream is destroyed on return.
    return std::vector<uint8_t>(stream.Data(), stream.Data() + stream.GetLength());
}

using test_support::StreamOf;

std::string TypeName(VoID code) {
    std::string s;
    // Takes the highest byte first, with shifts of 24, 16, 8 and 0; the cast keeps the low 8 bits,
    // so 0x52473234 gives "RG24".
    for (int i = 0; i < 4; ++i)
        s += static_cast<char>(code >> (24 - 8 * i));
    return s;
}

}  // namespace

TEST(ImageFileStreamers, WriteRecogniseAndReadAsImageLayers) {
    for (auto& [streamer, readTag] : Kinds()) {
        SCOPED_TRACE(TypeName(streamer->GetTypeCode()));
        auto picture = GreyPicture();
        VoMemoryStream stream;
        stream.Open();
        ASSERT_TRUE(streamer->Write(stream, picture.Get(), VoEmptyStreamingInfo(), 0));
        // Writing has moved the position on, and the reader has to begin at the first byte of the
        // file.
        stream.SetPosition(0);
        VoString kind;
        EXPECT_TRUE(streamer->CanRead(stream, kind));
        EXPECT_EQ(kind, "VoImage");
        EXPECT_TRUE(streamer->HandlesKind(kind));
        VoSmartPtr<VoStreamable> result;
        // Nothing rewinds the stream between CanRead and Read, so the two must work back to back.
        // The result starts null, so a layer found in it can only come from this read.
        streamer->Read(stream, result, VoEmptyStreamingInfo(), 0);
        auto* layer = dynamic_cast<VoImageLayer*>(result.Get());
        ASSERT_TRUE(layer);
        EXPECT_EQ(layer->GetName(), "ImageLayer");
        ASSERT_TRUE(layer->GetPicture());
        EXPECT_EQ(layer->GetPicture()->GetPixelTag(), readTag);
        EXPECT_EQ(layer->GetPicture()->GetWidth(), 8);
        EXPECT_EQ(layer->GetPicture()->GetHeight(), 4);
        PxRgbaBytes p;
        layer->GetPicture()->GetPixelRgbaBytes(&p, 3, 2);
        // The tolerance allows for lossy compression. Alpha is compared exactly: a picture written
        // without transparency must come back fully opaque.
        EXPECT_NEAR(p.g, 128, 2);
        EXPECT_EQ(p.a, 255);
        // Objects that are not images are not written.
        VoMemoryStream other;
        other.Open();
        // The layer just read is refused although it holds a picture, because Write accepts the
        // image itself and not its layer.
        EXPECT_FALSE(streamer->Write(other, layer, VoEmptyStreamingInfo(), 0));
        EXPECT_FALSE(streamer->Write(other, nullptr, VoEmptyStreamingInfo(), 0));
        // A stream over a small block cannot take the file.
        uint8_t block[24] = {};
        // 24 bytes are too few for these formats: a PNG needs 33 for its signature and header
        // chunk alone. The write has to report this by returning false.
        VoMemoryStream small(block, sizeof block, false);
        small.Open();
        EXPECT_FALSE(streamer->Write(small, picture.Get(), VoEmptyStreamingInfo(), 0));
    }
}

TEST(ImageFileStreamers, EachClaimsOnlyItsOwnFiles) {
    auto kinds = Kinds();
    auto picture = GreyPicture();
    std::vector<std::vector<uint8_t>> files;
    for (auto& k : kinds)
        files.push_back(Written(*k.streamer, *picture));
    // Bytes that no kind has, and an empty file.
    files.push_back(std::vector<uint8_t>(64, 'x'));
    // These two files have the indices 5 and 6, which no streamer has, so the comparison s == f
    // below expects every streamer to turn them down.
    files.push_back({});
    for (size_t s = 0; s < kinds.size(); ++s) {
        for (size_t f = 0; f < files.size(); ++f) {
            SCOPED_TRACE(TypeName(kinds[s].streamer->GetTypeCode()) + " on file " + std::to_string(f));
            // Each pair gets a new stream, so what one streamer does to the position cannot affect
            // the next.
            auto stream = StreamOf(files[f]);
            VoString kind;
            EXPECT_EQ(kinds[s].streamer->CanRead(*stream, kind), s == f);
        }
    }
}

TEST(ImageFileStreamers, FilesBehindA128ByteHeader) {
    // Tests can run alone or in any order, so each one that needs the registry makes sure of the
    // initialisation itself, and the check keeps it to one run.
    if (!ModuleInit::HasRun()) ModuleInit::RunAll();
    auto picture = GreyPicture();
    struct Case {
        VoSmartPtr<VoStreamer> streamer;
        bool recognised;  // a TIFF is read from there but recognised only at its start
    };
    const Case cases[] = {{VoSmartPtr<VoStreamer>(new VoStreamerGif()), true},
                          {VoSmartPtr<VoStreamer>(new VoStreamerTiff()), false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(TypeName(c.streamer->GetTypeCode()));
        auto bytes = Written(*c.streamer, *picture);
        // The file's first byte moves from offset 0 to offset 128, with zeros in front of it.
        bytes.insert(bytes.begin(), 128, 0);
        auto stream = StreamOf(bytes);
        VoString kind;
        EXPECT_EQ(c.streamer->CanRead(*stream, kind), c.recognised);
        VoStreamer* found = FindStreamer(*stream, "VoImage");
        // A null result counts as code 0, so for the TIFF this also checks that no other
        // registered streamer claims the shifted file.
        EXPECT_EQ(found ? found->GetTypeCode() : 0, c.recognised ? c.streamer->GetTypeCode() : 0);
        VoSmartPtr<VoStreamable> result;
        // Read is called directly, even where CanRead has just answered false, because reading
        // from behind the header must work without recognition.
        c.streamer->Read(*stream, result, VoEmptyStreamingInfo(), 0);
        auto* layer = dynamic_cast<VoImageLayer*>(result.Get());
        ASSERT_TRUE(layer && layer->GetPicture());
        PxRgbaBytes p;
        // (7, 3) is the last pixel of the 8 x 4 picture, so decoding has to reach the end of the
        // data.
        layer->GetPicture()->GetPixelRgbaBytes(&p, 7, 3);
        EXPECT_NEAR(p.r, 128, 2);
    }
}

TEST(ImageFileStreamers, BrokenFilesLeaveTheResultAlone) {
    // Each begins as its kind does and then breaks off (a TIFF without a size, a BMP of width 0).
    const std::vector<std::vector<uint8_t>> files = {
        {0x89, 'P', 'N', 'G', 0xFF, 0xD8, 0xFF, 0xE0},
        {0xFF, 0xD8, 0xFF, 0xE0, 0, 16, 'J', 'F', 'I', 'F', 0},
        {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 24, 0},
        {'G', 'I', 'F', '8', '9', 'a', 0, 0},
        {'I', 'I', 42, 0, 8, 0, 0, 0, 0, 0},
    };
    auto kinds = Kinds();
    // The loop indexes both lists with the same i, so a streamer added to Kinds needs a broken
    // file at the same place in the list above.
    ASSERT_EQ(files.size(), kinds.size());
    for (size_t i = 0; i < kinds.size(); ++i) {
        SCOPED_TRACE(TypeName(kinds[i].streamer->GetTypeCode()));
        auto stream = StreamOf(files[i]);
        VoString kind;
        // Recognition goes by the beginning of the file, so a broken file is still claimed and the
        // damage has to be dealt with in Read.
        EXPECT_TRUE(kinds[i].streamer->CanRead(*stream, kind));
        VoSmartPtr<VoStreamable> result;
        kinds[i].streamer->Read(*stream, result, VoEmptyStreamingInfo(), 0);
        // The pointer was null before the read and must still be null. An exception that escaped
        // from Read would fail the test as well.
        EXPECT_FALSE(result);
    }
}

TEST(ImageFileStreamers, RegistryFindsTheKindOfEachFile) {
    if (!ModuleInit::HasRun()) ModuleInit::RunAll();
    auto picture = GreyPicture();
    for (auto& [streamer, readTag] : Kinds()) {
        const VoID code = streamer->GetTypeCode();
        SCOPED_TRACE(TypeName(code));
        const auto bytes = Written(*streamer, *picture);
        // By content alone, with its own extension, and under a name of another kind.
        for (const VoString name : {"", "picture.xyz", "picture.tif", "picture.bmp", "PICTURE.GIF"}) {
            auto stream = StreamOf(bytes, name);
            VoStreamer* found = FindStreamer(*stream, "VoImage");
            ASSERT_TRUE(found) << name;
            // With PNG bytes named "picture.tif" the PNG streamer must be found: the content
            // outweighs the extension.
            EXPECT_EQ(found->GetTypeCode(), code) << name;
            // The first search has used the stream, so the search without a wanted kind gets its
            // own.
            stream = StreamOf(bytes, name);
            found = FindStreamer(*stream, kVoUnspecifiedKind);
            ASSERT_TRUE(found) << name;
            EXPECT_EQ(found->GetTypeCode(), code) << name;
        }
        // No content is involved here: the extension code alone must lead back to the same type.
        VoStreamer* byExtension = FindStreamerByExtension(streamer->GetExtensionCode());
        ASSERT_TRUE(byExtension);
        EXPECT_EQ(byExtension->GetTypeCode(), code);
    }
    // The registered TIFF handler flattens transparent pictures.
    auto* tiff = dynamic_cast<VoStreamerTiff*>(FindStreamerByExtension(VoExtensionCode("TIF")));
    // The cast gives null both when no streamer has the extension and when the one found is of
    // another class.
    ASSERT_TRUE(tiff);
    EXPECT_TRUE(tiff->GetFlattenAlpha());
}

TEST(ImageFileStreamers, EveryImageKindHasItsDescriptionInTheStringTable) {
    if (!ModuleInit::HasRun()) ModuleInit::RunAll();
    // Binary mode keeps the bytes as they are on disk, without any translation of line ends.
    std::ifstream in(std::string(ORVELLE_SOURCE_ROOT) + "/resources/Orvelle/Strings/English.iqs",
                     std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const std::string bytes = text.str();
    // A file that could not be opened also ends up here as an empty string, so a wrong path stops
    // the test at this point.
    ASSERT_FALSE(bytes.empty());
    auto stream = StreamOf(std::vector<uint8_t>(bytes.begin(), bytes.end()));
    VoStreamerStrings strings;
    VoSmartPtr<VoStreamable> table(new VoStringTable);
    strings.Read(*stream, table, VoEmptyStreamingInfo(), 0);
    // The table is taken from the result again after the read, so the check holds whether Read
    // fills the table it was given or puts another in its place.
    auto* entries = dynamic_cast<VoStringTable*>(table.Get());
    ASSERT_TRUE(entries);
    for (const auto& streamer : GetStreamers()) {
        // Streamers for other kinds of object, such as string tables, need no image description
        // and are passed over.
        if (!streamer->HandlesKind("VoImage")) continue;
        // A kind without a description is left out of the file dialogs.
        EXPECT_FALSE(entries->Lookup(streamer->GetTypeCode()).empty()) << TypeName(streamer->GetTypeCode());
    }
}
