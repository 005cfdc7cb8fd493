/*
 * Exercises the GIF reader, the writer and the error-code table with files built by giflib,
 * patched by hand, mutated or made by ImageMagick. BuildGif turns Frame descriptions into file
 * bytes, ReadRaster decodes bytes into a raster, and WriteAndRead sends a raster through the
 * writer and back through that reader. The codec reports through a global hook, so a
 * MessageRecorder must be alive before any read whose messages a test compares with gMessages. An
 * empty raster stands for a refused file.
 */
#include <gif_lib.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "core/streaming/VoMemoryStream.h"
#include "formats/common/VoImageBridge.h"
#include "formats/gif/VoGifCodec.h"
#include "formats/gif/VoGifImageFile.h"
#include "image/core/VoImage.h"
#include "support/ByteStream.h"
#include "tests/formats/FormatTestSupport.h"

using namespace formats_test;

namespace {

std::vector<VoID> gMessages;
void Record(VoID id) {
    gMessages.push_back(id);
}

// Silences and records the GIF messages of one test.
struct MessageRecorder {
    MessageRecorder() {
        gMessages.clear();
        VoSetGifMessageHook(Record);
    }
    // The hook is global, so leaving it set would let a later test's messages land in this list.
    // Recorders must not overlap: the end of an inner one would unhook the outer.
    ~MessageRecorder() { VoSetGifMessageHook(nullptr); }
};

// One image of a GIF to be built. The indices must number width x height, since BuildGif slices
// rows from them without a check; an empty localMap leaves the image with the screen's colours.
struct Frame {
    int left = 0, top = 0, width = 0, height = 0;
    std::vector<uint8_t> indices;  // rows in picture order
    bool interlaced = false;
    std::vector<GifColorType> localMap;
};

Frame Image(int left, int top, int width, int height, std::vector<uint8_t> indices, bool interlaced = false,
            std::vector<GifColorType> localMap = {}) {
    Frame f;
    f.left = left, f.top = top, f.width = width, f.height = height;
    f.indices = std::move(indices);
    f.interlaced = interlaced;
    f.localMap = std::move(localMap);
    return f;
}

// UserData is the vector given to EGifOpen. Returning the full count tells giflib that the write
// succeeded.
int WriteToVector(GifFileType* gif, const GifByteType* bytes, int count) {
    auto* out = static_cast<std::vector<uint8_t>*>(gif->UserData);
    out->insert(out->end(), bytes, bytes + count);
    return count;
}

// GifMakeMapObject takes only powers of two, so the size doubles from 2 until the colours fit and
// black fills the rest: 3 colours give 4 entries. The caller frees the map.
ColorMapObject* MakeMap(const std::vector<GifColorType>& colours) {
    int size = 2;
    while (size < static_cast<int>(colours.size()))
        size *= 2;
    ColorMapObject* map = GifMakeMapObject(size, nullptr);
    for (int i = 0; i < size; ++i)
        map->Colors[i] = i < static_cast<int>(colours.size()) ? colours[i] : GifColorType{0, 0, 0};
    return map;
}

// A GIF built with giflib itself; an empty global map writes none. Interlaced frames get their rows in
// the file's pass order.
std::vector<uint8_t> BuildGif(int width, int height, const std::vector<GifColorType>& globalMap,
                              const std::vector<Frame>& frames) {
    std::vector<uint8_t> out;
    int error = 0;
    GifFileType* gif = EGifOpen(&out, WriteToVector, &error);
    ColorMapObject* global = globalMap.empty() ? nullptr : MakeMap(globalMap);
    EXPECT_EQ(EGifPutScreenDesc(gif, width, height, 8, 0, global), GIF_OK);
    for (const Frame& f : frames) {
        ColorMapObject* local = f.localMap.empty() ? nullptr : MakeMap(f.localMap);
        EXPECT_EQ(EGifPutImageDesc(gif, f.left, f.top, f.width, f.height, f.interlaced, local), GIF_OK);
        std::vector<int> order;
        if (f.interlaced) {
            // Starting row and stride of the four passes. For 11 rows the order is 0, 8, 4, 2, 6,
            // 10, 1, 3, 5, 7, 9.
            const int first[4] = {0, 4, 2, 1}, step[4] = {8, 8, 4, 2};
            for (int p = 0; p < 4; ++p)
                for (int r = first[p]; r < f.height; r += step[p])
                    order.push_back(r);
        } else {
            for (int r = 0; r < f.height; ++r)
                order.push_back(r);
        }
        for (int r : order) {
            // EGifPutLine wants a writable buffer and may mask the pixels in place, so it gets a
            // copy of the row.
            std::vector<GifPixelType> line(f.indices.begin() + r * f.width,
                                           f.indices.begin() + (r + 1) * f.width);
            EXPECT_EQ(EGifPutLine(gif, line.data(), f.width), GIF_OK);
        }
        // giflib made its own copy of the map for the descriptor, so this one is still ours to
        // free.
        if (local) GifFreeMapObject(local);
    }
    // Closing writes the trailer byte, so the file is complete only after this call.
    EGifCloseFile(gif, &error);
    if (global) GifFreeMapObject(global);
    return out;
}

using test_support::StreamOf;

// A null image from the reader becomes an empty raster, so IsEmpty tells a refusal.
VoRgbaRaster ReadRaster(const std::vector<uint8_t>& bytes) {
    auto stream = StreamOf(bytes);
    VoSmartPtr<VoImage> image(VoReadGifImage(*stream));
    return image ? VoImageToRaster(*image) : VoRgbaRaster();
}

const std::vector<GifColorType> kMap = {{0, 0, 0}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
constexpr VoBgra kRed{0, 0, 255, 255}, kGreen{0, 255, 0, 255}, kBlue{255, 0, 0, 255};

}  // namespace

TEST(GifReader, LaterImagesDrawOverEarlierOnes) {
    MessageRecorder messages;
    // A green 2 x 2 image covers part of the red 3 x 3 one. The single pixel at (2, 0) then uses
    // index 0 of its own map, blue, where the screen's entry 0 is black.
    const auto file = BuildGif(
        4, 3, kMap,
        {Image(0, 0, 3, 3, std::vector<uint8_t>(9, 1)), Image(1, 1, 2, 2, std::vector<uint8_t>(4, 2)),
         Image(2, 0, 1, 1, {0}, false, {{0, 0, 255}, {9, 9, 9}})});
    const auto picture = ReadRaster(file);
    ASSERT_EQ(picture.Width(), 4);
    ASSERT_EQ(picture.Height(), 3);
    EXPECT_EQ(picture.Get(0, 0), kRed);
    EXPECT_EQ(picture.Get(1, 1), kGreen);
    EXPECT_EQ(picture.Get(2, 2), kGreen);
    EXPECT_EQ(picture.Get(2, 0), kBlue);     // the image's own map wins over the screen's
    EXPECT_EQ(picture.Get(3, 0), VoBgra{});  // no image covers the last column
    EXPECT_TRUE(gMessages.empty());
}

TEST(GifReader, InterlacedRowsLandInPlace) {
    MessageRecorder messages;
    // Entry i has red i and row r uses index r, so the red read back names the row it came from.
    std::vector<GifColorType> grey;
    for (int i = 0; i < 16; ++i)
        grey.push_back(GifColorType{static_cast<uint8_t>(i), 0, 0});
    std::vector<uint8_t> indices;
    for (int r = 0; r < 11; ++r)
        indices.insert(indices.end(), {static_cast<uint8_t>(r), static_cast<uint8_t>(r)});
    const auto picture = ReadRaster(BuildGif(2, 13, grey, {Image(0, 2, 2, 11, indices, true)}));
    ASSERT_EQ(picture.Height(), 13);
    for (int r = 0; r < 11; ++r)
        EXPECT_EQ(picture.Get(1, 2 + r).r, r) << "row " << r;
    EXPECT_TRUE(gMessages.empty());
}

TEST(GifReader, FailuresAreReportedOnceAndOnlyLostDataRefusesThePicture) {
    const auto good = BuildGif(3, 2, kMap, {Image(0, 0, 3, 2, std::vector<uint8_t>(6, 3))});
    std::vector<uint8_t> wrapped = good;
    wrapped.insert(wrapped.begin(), 128, 0x20);
    // Noise spans several data sub-blocks, so the first rows decode before the data ends.
    std::vector<uint8_t> noisy(8 * 200);
    uint32_t seed = 12345;
    // The shift binds before the mask: three top bits come down and two are kept, an index from 0
    // to 3 that fits kMap. Unsigned overflow wraps, so the noise is the same on each run.
    for (auto& v : noisy)
        v = static_cast<uint8_t>((seed = seed * 1103515245u + 12345u) >> 29 & 3);
    noisy[0] = 1;
    auto truncated = BuildGif(8, 200, kMap, {Image(0, 0, 8, 200, noisy)});
    truncated.resize(truncated.size() - 12);
    // giflib writes no image outside the screen: shrink the screen afterwards.
    auto outside =
        BuildGif(3, 3, kMap, {Image(0, 0, 3, 2, std::vector<uint8_t>(6, 2)), Image(2, 2, 1, 1, {1})});
    // Byte 8 is the low byte of the screen height. With 2 rows the image at (2, 2) lies outside,
    // while the green 3 x 2 one still fits.
    outside[8] = 2;
    // Nor an image without colours: drop the screen's map afterwards.
    auto unmapped = BuildGif(2, 1, kMap, {Image(0, 0, 2, 1, {1, 1})});
    // The map starts at byte 13, and the low three bits of byte 10 give its size. For four colours
    // they hold 1, so 3 * (2 << 1) = 12 bytes go. The next line clears the flag that announces the
    // map.
    unmapped.erase(unmapped.begin() + 13, unmapped.begin() + 13 + 3 * (2 << (unmapped[10] & 7)));
    unmapped[10] &= 0x7F;
    // A picture cut at its trailer, or inside its image data (the codes stop, or a sub-block is short).
    auto noTrailer = good;
    noTrailer.pop_back();
    auto midData = good;
    // Four bytes take the trailer, the zero-length closing block and two bytes of coded pixels, so
    // the last sub-block is shorter than its length byte says.
    midData.resize(midData.size() - 4);
    struct Case {
        const char* name;
        std::vector<uint8_t> file;
        std::vector<VoID> messages;
        bool delivered;
        VoBgra firstPixel;
    };
    // GIF codes start from at least two bits, so index 3 can be stored even with a map of two
    // entries. It is drawn as entry 0: red 1, green 2, blue 3, which reads {3, 2, 1, 255} with
    // blue first.
    const Case cases[] = {
        {"signature behind 128 bytes", wrapped, {}, true, kBlue},
        {"image outside the screen", outside, {FourCC("Gi24")}, true, kGreen},
        {"index past the colour map",
         BuildGif(1, 1, {{1, 2, 3}, {4, 5, 6}}, {Image(0, 0, 1, 1, {3})}),
         {},
         true,
         {3, 2, 1, 255}},
        {"no colour map", unmapped, {FourCC("Gi16")}, true, VoBgra{}},
        {"cut short in the rows", truncated, {FourCC("Gi12")}, false, {}},
        {"cut short before the trailer", noTrailer, {FourCC("Gi12")}, false, {}},
        {"cut short in the last sub-block", midData, {FourCC("Gi12")}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MessageRecorder messages;
        const auto picture = ReadRaster(c.file);
        ASSERT_EQ(!picture.IsEmpty(), c.delivered);
        if (c.delivered) {
            EXPECT_EQ(picture.Get(0, 0), c.firstPixel);
        }
        EXPECT_EQ(gMessages, c.messages);
    }
}

TEST(GifReader, RefusesWhatIsNoPicture) {
    MessageRecorder messages;
    // Bytes 6 to 9 are the screen's width and height, low byte first: 65,535 each way here and 0 x
    // 5 below. Both are refused without a message.
    std::vector<uint8_t> huge = {'G', 'I', 'F', '8', '9', 'a', 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, ';'};
    std::vector<uint8_t> empty = {'G', 'I', 'F', '8', '9', 'a', 0, 0, 5, 0, 0, 0, 0, ';'};
    EXPECT_TRUE(ReadRaster(huge).IsEmpty());
    EXPECT_TRUE(ReadRaster(empty).IsEmpty());
    EXPECT_TRUE(gMessages.empty());
    std::vector<uint8_t> text(200, 'x');
    // A plausible 2 x 2 size where a GIF keeps it, so that the missing signature is the ground for
    // refusal.
    text[6] = 2, text[7] = 0, text[8] = 2, text[9] = 0;
    EXPECT_TRUE(ReadRaster(text).IsEmpty());
    EXPECT_EQ(gMessages, std::vector<VoID>{FourCC("Gi13")});
}

TEST(GifErrors, EveryCodeHasItsMessage) {
    // Codes 101, 106 and 113 give the code less 90, so 106 is Gi16. The codes 0, 11, 114 and -1
    // belong to no range and fall to Gi25.
    const std::pair<int, const char*> table[] = {{1, "Gi01"},   {10, "Gi10"},  {101, "Gi11"}, {106, "Gi16"},
                                                 {113, "Gi23"}, {124, "Gi24"}, {0, "Gi25"},   {114, "Gi25"},
                                                 {-1, "Gi25"},  {11, "Gi25"}};
    for (const auto& [code, id] : table)
        EXPECT_EQ(FourCCString(GifErrorMessageId(code)), id) << code;
}

namespace {

struct Written {
    std::vector<uint8_t> bytes;
    VoRgbaRaster back;
};

Written WriteAndRead(const VoRgbaRaster& raster, bool withAlpha = false) {
    VoSmartPtr<VoImage> image(VoRasterToImage(raster, withAlpha));
    VoMemoryStream stream;
    stream.Open();
    Written w;
    EXPECT_TRUE(VoWriteGifImage(stream, *image));
    w.bytes.resize(stream.GetLength());
    stream.SetPosition(0);
    stream.ReadRaw(w.bytes.data(), static_cast<uint32_t>(w.bytes.size()));
    w.back = ReadRaster(w.bytes);
    return w;
}

// Red stays at 200, so no colour is black, and blue falls by one per pixel, so up to 256 colours
// are distinct.
VoRgbaRaster DistinctColours(int count) {
    VoRgbaRaster raster(count, 1);
    for (int i = 0; i < count; ++i)
        raster.Set(i, 0, VoBgra{static_cast<uint8_t>(255 - i), static_cast<uint8_t>(i * 7), 200, 255});
    return raster;
}

}  // namespace

TEST(GifWriter, BlackFirstAndTheFewestBits) {
    MessageRecorder messages;
    VoRgbaRaster blackWhite(2, 1, kBlack);
    blackWhite.Set(1, 0, VoBgra{255, 255, 255, 255});
    struct Case {
        const char* name;
        VoRgbaRaster picture;
        int bits;
    };
    // Black takes an entry of its own when the picture lacks it: four colours make 5 entries and
    // need 3 bits, while 127 make 128 and just fit 7.
    const Case cases[] = {
        {"black and white", blackWhite, 1},
        {"two colours and black", DistinctColours(2), 2},
        {"four colours and black", DistinctColours(4), 3},
        {"127 colours and black", DistinctColours(127), 7},
        {"200 colours and black", DistinctColours(200), 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Written w = WriteAndRead(c.picture);
        ASSERT_GT(w.bytes.size(), 13u + 3u);
        EXPECT_EQ(std::string(w.bytes.begin(), w.bytes.begin() + 6), "GIF87a");
        // Bit 7 announces the global map and the low three bits hold its depth less one, so 3 bits
        // give 0x82.
        EXPECT_EQ(w.bytes[10] & 0x87, 0x80 | (c.bits - 1));
        EXPECT_EQ(w.bytes[13] | w.bytes[14] | w.bytes[15], 0);  // entry 0 is black
        EXPECT_EQ(MaxDifference(w.back, c.picture, true), 0);
    }
    EXPECT_TRUE(gMessages.empty());
}

TEST(GifWriter, TransparentPixelsBecomeWhite) {
    VoRgbaRaster raster(3, 1, VoBgra{10, 20, 30, 255});
    raster.Set(1, 0, VoBgra{});
    // Black at alpha 128 over white leaves 255 - 128 = 127; the check allows 2 either way for
    // rounding.
    raster.Set(2, 0, VoBgra{0, 0, 0, 128});
    const Written w = WriteAndRead(raster, true);
    EXPECT_EQ(w.back.Get(0, 0), (VoBgra{10, 20, 30, 255}));
    EXPECT_EQ(w.back.Get(1, 0), (VoBgra{255, 255, 255, 255}));
    EXPECT_NEAR(w.back.Get(2, 0).g, 127, 2);
}

TEST(GifWriter, FailuresWriteNothingOrReportIt) {
    VoGifContext context;
    VoMemoryStream stream;
    stream.Open();
    context.stream = &stream;
    context.width = context.height = 2;
    context.colourTable = VoSmartPtr<VoColorTable>(new VoColorTable);
    EXPECT_NE(WriteGifImage(context), 0);  // no index buffer
    EXPECT_EQ(stream.GetLength(), 0u);

    VoSmartPtr<VoImage> image(VoRasterToImage(TestPicture(40, 30, false), false));
    // The header and one image descriptor take 13 + 10 of the 40 bytes, so a colour map and 1,200
    // pixels have to fit in 17 and cannot.
    uint8_t block[40] = {};
    VoMemoryStream small(block, sizeof block, false);
    small.Open();
    EXPECT_FALSE(VoWriteGifImage(small, *image));
}

TEST(GifInterop, BothWays) {
    if (!HaveConvert()) GTEST_SKIP() << "ImageMagick is not installed";
    MessageRecorder messages;
    TempDir dir;
    // These are 12 * 7 = 84 colours, few enough for one GIF map, so neither side has to reduce
    // them and both comparisons can demand a difference of 0.
    VoRgbaRaster source(12, 7);
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 12; ++x)
            source.Set(x, y, VoBgra{static_cast<uint8_t>(x * 20), static_cast<uint8_t>(y * 30), 77, 255});
    WriteRawRgba(dir / "src.rgba", source);
    const auto theirs = dir / "theirs.gif";
    ASSERT_TRUE(RunConvert({"-size", "12x7", "-depth", "8", "rgba:" + (dir / "src.rgba").string(), "-alpha",
                            "off", "-interlace", "GIF", "GIF:" + theirs.string()}));
    EXPECT_EQ(MaxDifference(ReadRaster(ReadFile(theirs)), ConvertToRaster(theirs), false), 0);

    const auto ours = dir / "ours.gif";
    WriteFile(ours, WriteAndRead(source).bytes);
    EXPECT_EQ(MaxDifference(ConvertToRaster(ours), source, false), 0);
    EXPECT_TRUE(gMessages.empty());
}

TEST(GifHostile, MutatedFilesNeverCrash) {
    MessageRecorder messages;
    std::vector<uint8_t> indices(8 * 6);
    for (size_t i = 0; i < indices.size(); ++i)
        indices[i] = static_cast<uint8_t>(i % 4);
    const std::vector<std::vector<uint8_t>> seeds = {
        BuildGif(8, 6, kMap, {Image(0, 0, 8, 6, indices), Image(1, 1, 3, 2, {1, 2, 3, 3, 2, 1}, true, kMap)}),
        WriteAndRead(TestPicture(9, 5, false)).bytes,
    };
    Mutator mutator(47);
    for (const auto& seed : seeds)
        for (int i = 0; i < 2000; ++i) {
            const auto picture = ReadRaster(mutator.Mutate(seed));
            // Refusing and decoding are both acceptable for a damaged file; the test is mainly
            // that each read returns.
            EXPECT_TRUE(picture.IsEmpty() || picture.Width() > 0);
        }
}
