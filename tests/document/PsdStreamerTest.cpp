/*
 * Saves pictures and layer trees as PSD through the streamer, opens PSD bytes again, and checks
 * both directions against expected records, pixels and names. Save and Open wrap the streamer
 * around memory streams, so a round trip is Save followed by Open on the returned bytes.
 * ReadLayerSection parses saved bytes on its own, which lets the writer be checked without relying
 * on the streamer's reader. For reading, BuildPsd supplies hand-made files whose channel order,
 * flags and bounds are chosen per layer. The default layer name depends on the global string
 * table, so a test that installs globals has to clear them again.
 */
#include <gtest/gtest.h>

#include "DocumentTestSupport.h"
#include "core/settings/VoGlobals.h"
#include "core/streamers/VoStreamerRegistry.h"
#include "core/streaming/VoMemoryStream.h"
#include "document/layers/VoEffectLayer.h"
#include "document/layers/VoImageLayer.h"
#include "document/streamers/VoPsdImageStreamInfo.h"
#include "document/streamers/VoStreamerPsd.h"
#include "formats/PsdFileBuilder.h"
#include "formats/common/VoByteReader.h"

using namespace psd_test;

namespace {

// The bytes are filled in even when the write fails, so they mean something only once ok has been
// checked.
struct Saved {
    bool ok = false;
    std::vector<uint8_t> bytes;
};

// Copies the bytes out before returning, because the stream that holds them is local and ends with
// the call.
Saved Save(VoStreamable* object, const VoSmartPtr<VoStreamingInfo>& info = VoEmptyStreamingInfo()) {
    VoStreamerPsd streamer;
    VoMemoryStream stream;
    stream.Open();
    Saved out;
    out.ok = streamer.Write(stream, object, info, 0);
    out.bytes.assign(stream.Data(), stream.Data() + stream.GetLength());
    return out;
}

// Gives null when CanRead refuses the bytes, when Read leaves no object, or when the object is no
// image layer. The bytes are taken by value so that the stream has a writable buffer that lives as
// long as it does.
VoSmartPtr<VoImageLayer> Open(std::vector<uint8_t> bytes) {
    VoStreamerPsd streamer;
    VoMemoryStream stream(bytes.data(), static_cast<uint32_t>(bytes.size()), false);
    stream.Open();
    VoSmartPtr<VoStreamable> result;
    VoString kind;
    if (streamer.CanRead(stream, kind)) streamer.Read(stream, result, VoEmptyStreamingInfo(), 0);
    return VoSmartCast<VoImageLayer>(result);
}

// An index past the end throws from at(), while a sub-layer of another type comes back as null.
// The pointer is borrowed: the root has to stay alive while it is used.
VoImageLayer* Sub(const VoImageLayer& root, size_t i) {
    return dynamic_cast<VoImageLayer*>(root.SubLayers().at(i).Get());
}

struct LayerSection {
    uint32_t length = 0, infoLength = 0;
    int16_t count = 0;
    std::vector<std::string> names;
};

// The layer section's lengths, count and record names of a file this writer made.
LayerSection ReadLayerSection(const std::vector<uint8_t>& file) {
    VoByteReader r(file, true);
    // Offset 508: the 26-byte header, the empty colour mode section's length field, the length
    // field of the image resources and their 474 bytes. The resource size is fixed here, so a
    // change to the resources the writer emits has to be followed in this number.
    r.Seek(26 + 4 + 4 + 474);
    LayerSection s;
    s.length = r.U32();
    // A flattened file ends its layer part here. Reading on would take bytes of the merged picture
    // for a count and records.
    if (!s.length) return s;
    s.infoLength = r.U32();
    s.count = r.I16();
    // In PSD a negative count still gives the number of records by its absolute value; the sign
    // marks the first alpha channel as the merged picture's transparency.
    for (int i = 0; i < std::abs(s.count); ++i) {
        // Bounds (16), channel count (2), four channel entries of 6 bytes, then blend signature,
        // mode, opacity, clipping, flags and filler (12). A record with another number of channels
        // would put the reader out of step.
        r.Skip(16 + 2 + 4 * 6 + 12);
        const uint32_t extra = r.U32();
        const uint64_t end = r.Position() + extra;
        // An empty mask block is just its length field (4). The blending ranges take 44: a length
        // field, 8 bytes for the composite and 8 for each of four channels.
        r.Skip(4 + 44);
        // One length byte precedes the name, so a stored name cannot exceed 255 bytes.
        const uint8_t n = r.U8();
        std::string name(n, '\0');
        r.Read(reinterpret_cast<uint8_t*>(name.data()), n);
        s.names.push_back(name);
        // Jumps by the stored length, so name padding and further blocks in the record need no
        // parsing.
        r.Seek(end);
    }
    return s;
}

}  // namespace

TEST(PsdStreamer, NamesAndRecognition) {
    VoStreamerPsd streamer;
    EXPECT_EQ(streamer.GetTypeCode(), FourCC("PSD "));
    EXPECT_EQ(streamer.GetExtensionCode(), VoExtensionCode("PSD"));
    EXPECT_TRUE(streamer.HandlesKind("VoImage"));
    EXPECT_FALSE(streamer.HandlesKind("VoLayer"));
    // The registry lookup below needs the modules to have been initialised; the guard keeps that
    // to one run per process.
    if (!ModuleInit::HasRun()) ModuleInit::RunAll();
    VoStreamer* registered = FindStreamerByExtension(VoExtensionCode("psd"));
    ASSERT_TRUE(registered);
    EXPECT_EQ(registered->GetTypeCode(), FourCC("PSD "));
    // The signature and a big-endian version 1. The second array differs in the last signature
    // byte alone, so that byte decides the outcome.
    uint8_t psd[] = {'8', 'B', 'P', 'S', 0, 1};
    uint8_t other[] = {'8', 'B', 'P', 'X', 0, 1};
    for (auto [bytes, expected] : {std::pair{psd, true}, std::pair{other, false}}) {
        VoMemoryStream stream(bytes, 6, false);
        stream.Open();
        VoString kind;
        EXPECT_EQ(streamer.CanRead(stream, kind), expected);
        if (expected) {
            EXPECT_EQ(kind, "VoImage");
        }
    }
    // Junk behind the signature delivers nothing.
    EXPECT_FALSE(Open({'8', 'B', 'P', 'S', 0, 1, 0, 0}));
}

TEST(PsdStreamer, PicturesAndLayersWriteTheirRecords) {
    VoImagePtr one = Picture(1, 1, Rgba(10, 20, 30, 40));
    const Saved bare = Save(one.Get());
    ASSERT_TRUE(bare.ok);
    // 508 bytes up to the layer section, 4 for its length field, 184 for the section and 18 for
    // the merged picture with its compression code.
    EXPECT_EQ(bare.bytes.size(), 714u);
    const LayerSection section = ReadLayerSection(bare.bytes);
    // The 184 bytes are the 4-byte info length field, the 176 bytes it announces and 4 bytes after
    // them.
    EXPECT_EQ(section.length, 184u);
    EXPECT_EQ(section.infoLength, 176u);
    EXPECT_EQ(section.count, -1);
    EXPECT_EQ(section.names, std::vector<std::string>{"TSY"});

    struct Case {
        const char* what;
        VoSmartPtr<VoStreamingInfo> info;
        uint32_t sectionLength;  // 0: no layer section
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {"image info names the layer",
         VoSmartPtr<VoStreamingInfo>(new VoImageStreamInfo(false, "Photo")),
         192,
         {"Photo"}},
        {"an empty name keeps the default",
         VoSmartPtr<VoStreamingInfo>(new VoPsdImageStreamInfo("", false)),
         184,
         {"TSY"}},
        {"flattened", VoSmartPtr<VoStreamingInfo>(new VoPsdImageStreamInfo("Photo", true)), 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Saved saved = Save(one.Get(), c.info);
        ASSERT_TRUE(saved.ok);
        const LayerSection s = ReadLayerSection(saved.bytes);
        EXPECT_EQ(s.length, c.sectionLength);
        EXPECT_EQ(s.names, c.names);
    }

    // A layer without sub-layers is the one layer; without a name it takes the default layer name.
    auto single = ImageLayerWith(Picture(2, 2, Rgba(1, 2, 3, 255)));
    single->SetName("");
    const Saved alone = Save(single.Get());
    ASSERT_TRUE(alone.ok);
    // The default name shows on the layer object after the save, not just in the file.
    EXPECT_EQ(single->GetName(), "Layer");
    EXPECT_EQ(ReadLayerSection(alone.bytes).count, -1);

    // Neither an image nor a layer with a picture: nothing is written.
    VoLayer empty;
    EXPECT_FALSE(Save(&empty).ok);
    EXPECT_FALSE(Save(nullptr).ok);
}

TEST(PsdStreamer, SubLayersRoundTripAsARootFirstAtTheBottom) {
    VoSmartPtr<VoImageLayer> root(new VoImageLayer());
    root->SetSourceImage(Picture(6, 4, Rgba(200, 100, 50, 255)).Get());
    const PxRgbaBytes colours[] = {Rgba(255, 0, 0, 255), Rgba(0, 255, 0, 128), Rgba(0, 0, 255, 255)};
    // The last layer is 2 x 2 at (5, 3) in a 6 x 4 picture, so just its first pixel falls inside.
    const VoPoint places[] = {VoPoint(0, 0), VoPoint(2, 1), VoPoint(5, 3)};
    const std::string longName(300, 'n');
    for (int i = 0; i < 3; ++i) {
        auto layer = ImageLayerWith(Picture(i == 0 ? 6 : 2, i == 0 ? 4 : 2, colours[i]), places[i]);
        layer->SetName(i == 0 ? "bottom" : i == 1 ? longName : "top");
        root->AppendSubLayer(layer.Get());
    }
    const Saved saved = Save(root.Get());
    ASSERT_TRUE(saved.ok);
    const LayerSection section = ReadLayerSection(saved.bytes);
    // The root supplies the merged picture and gets no record of its own, so three sub-layers make
    // three records.
    EXPECT_EQ(section.count, 3);
    EXPECT_EQ(section.names, (std::vector<std::string>{"bottom", longName.substr(0, 255), "top"}));
    EXPECT_EQ(section.length % 4, 0u);

    auto back = Open(saved.bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->GetName(), "ImageLayer");
    ASSERT_EQ(back->SubLayers().size(), 3u);
    EXPECT_FALSE(back->GetSourceImage());
    ASSERT_TRUE(back->GetRenderedImage());
    EXPECT_FALSE(back->IsDirty());
    // The top layer is blue at (5, 3), with red 0. Red 200 shows that the merged picture is the
    // root's own image, not a composite of the sub-layers.
    EXPECT_EQ(PixelAt(*back->GetRenderedImage(), 5, 3).r, 200);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        VoImageLayer* layer = Sub(*back, static_cast<size_t>(i));
        ASSERT_TRUE(layer && layer->GetPicture());
        EXPECT_EQ(layer->GetParent(), back.Get());
        // Every layer covers the picture, its own pixels where it stood.
        EXPECT_EQ(layer->GetPicture()->GetWidth(), 6);
        EXPECT_EQ(layer->GetPicture()->GetHeight(), 4);
        const PxRgbaBytes at = PixelAt(*layer->GetPicture(), places[i].x, places[i].y);
        EXPECT_EQ(at.r, colours[i].r);
        EXPECT_EQ(at.g, colours[i].g);
        EXPECT_EQ(at.a, colours[i].a);
    }
    // (1, 1) lies left of this layer's place at (2, 1), so it belongs to the transparent surround
    // added on saving.
    EXPECT_EQ(PixelAt(*Sub(*back, 1)->GetPicture(), 1, 1).a, 0);
    EXPECT_EQ(Sub(*back, 1)->GetName(), longName.substr(0, 255));
}

TEST(PsdStreamer, RecordsBecomeImageLayers) {
    VoGlobals::SetPrimary(new VoGlobals());
    // The name for unnamed layers is looked up while the file is read, so the entry has to be
    // there before Open.
    VoGlobals::Get()->GetStringTable().Add(FourCC("9266"), "Ebene");
    LayerSpec hidden;  // ids -1, 0, 1, 2: transparency first
    hidden.channels = {{9, 9}, {1, 2}, {3, 4}, {5, 6}};
    hidden.opacity = 128;
    hidden.flags = 2;
    hidden.name = "one";
    LayerSpec placed = hidden;  // ids 0, 1, 2, -1: transparency last, no name, at (20, 10)
    // The channel data stays as copied and only the ids move: {9, 9} is now red, {1, 2} green, {3,
    // 4} blue and {5, 6} alpha. Pixel 1 therefore becomes (9, 2, 4, 6), which fails if channels
    // are taken by position instead of by id.
    placed.ids = {0, 1, 2, -1};
    placed.opacity = 255;
    // Bit value 2 hides a layer; 8 does not, so this one must come out visible.
    placed.flags = 8;
    placed.name = "";
    placed.top = 10;
    placed.left = 20;
    placed.bottom = 11;
    placed.right = 22;
    LayerSpec masked = placed;  // a layer mask as a fifth channel
    masked.ids = {-1, 0, 1, 2, -2};
    // The mask has six values where the others have two, so its length cannot be derived from the
    // layer's bounds.
    masked.channels = {{7, 7}, {8, 8}, {9, 9}, {10, 10}, {1, 1, 1, 1, 1, 1}};
    masked.name = "m";
    // Stands behind the masked layer to show that the reader is still in step after the extra
    // channel.
    LayerSpec after = hidden;
    after.flags = 0;
    after.name = "after";
    auto root = Open(BuildPsd(3, 3, 1, 2, {hidden, placed, masked, after}, {{10, 11}, {12, 13}, {14, 15}}));
    // Cleared before the first assertion, since a failing ASSERT leaves the test at once and would
    // leave the globals to later tests. The fallback name check at the end also needs them gone.
    VoGlobals::SetPrimary(nullptr);
    ASSERT_TRUE(root);
    ASSERT_EQ(root->SubLayers().size(), 4u);
    struct Expect {
        std::string name;
        float opacity;
        bool visible;
        VoPoint position;
        PxRgbaBytes pixel1;
    };
    // pixel1 is the second value of each channel: for the first layer alpha 9, red 2, green 4 and
    // blue 6.
    const Expect expected[] = {
        {"one", 128.0f / 255.0f, false, VoPoint(0, 0), Rgba(2, 4, 6, 9)},
        {"Ebene", 1.0f, true, VoPoint(20, 10), Rgba(9, 2, 4, 6)},
        {"m", 1.0f, true, VoPoint(20, 10), Rgba(8, 9, 10, 7)},
        {"after", 128.0f / 255.0f, true, VoPoint(0, 0), Rgba(2, 4, 6, 9)},
    };
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        VoImageLayer* layer = Sub(*root, i);
        ASSERT_TRUE(layer && layer->GetPicture());
        EXPECT_EQ(layer->GetName(), expected[i].name);
        EXPECT_NEAR(layer->GetOpacity(), expected[i].opacity, 1e-6);
        EXPECT_EQ(layer->IsVisible(), expected[i].visible);
        VoPoint at;
        layer->GetPosition(at);
        EXPECT_EQ(at, expected[i].position);
        // Coordinates are the layer's own here: a layer at (20, 10) keeps its 2 x 1 picture and
        // carries the place separately.
        const PxRgbaBytes p = PixelAt(*layer->GetPicture(), 1, 0);
        EXPECT_EQ((std::array{p.r, p.g, p.b, p.a}), (std::array{expected[i].pixel1.r, expected[i].pixel1.g,
                                                                expected[i].pixel1.b, expected[i].pixel1.a}));
    }
    EXPECT_NEAR(Sub(*root, 0)->GetOpacity(), 0.502f, 0.001f);
    EXPECT_EQ(PixelAt(*root->GetRenderedImage(), 0, 0).r, 10);

    // Without layer records the merged image is the root's own picture.
    auto flat = Open(BuildPsd(3, 3, 1, 2, {}, {{10, 11}, {12, 13}, {14, 15}}));
    ASSERT_TRUE(flat);
    // With no records the picture is directly the root's, whereas a file with layers gives the
    // root a rendered image and no source image.
    EXPECT_TRUE(flat->SubLayers().empty());
    ASSERT_TRUE(flat->GetPicture());
    EXPECT_EQ(PixelAt(*flat->GetPicture(), 1, 0).b, 15);
    // Without a string table the default name still names the layer.
    LayerSpec unnamed = placed;
    auto fallback = Open(BuildPsd(3, 3, 1, 2, {unnamed}, {{1, 1}, {1, 1}, {1, 1}}));
    ASSERT_TRUE(fallback);
    EXPECT_EQ(Sub(*fallback, 0)->GetName(), "Layer");
}

TEST(PsdStreamer, OpenedLayersRenderAtTheirPlaces) {
    LayerSpec bottom;  // opaque red over the whole 3 x 2 picture
    bottom.bottom = 2;
    bottom.right = 3;
    bottom.channels = {{255, 255, 255, 255, 255, 255},
                       {255, 255, 255, 255, 255, 255},
                       {0, 0, 0, 0, 0, 0},
                       {0, 0, 0, 0, 0, 0}};
    LayerSpec blue;  // one opaque blue pixel at (2, 1)
    blue.top = 1;
    blue.left = 2;
    blue.bottom = 2;
    blue.right = 3;
    blue.channels = {{255}, {0}, {0}, {255}};
    // Were it drawn, (0, 0) would turn green, so the red expected there also proves that hidden
    // layers are left out.
    LayerSpec hidden = blue;  // a hidden green pixel at (0, 0)
    hidden.top = hidden.left = 0;
    hidden.bottom = hidden.right = 1;
    hidden.flags = 2;
    hidden.channels = {{255}, {0}, {255}, {0}};
    // The merged picture is 9 throughout, so the 255 values checked below can come only from
    // composing the layers.
    auto root = Open(BuildPsd(3, 3, 2, 3, {bottom, blue, hidden},
                              {{9, 9, 9, 9, 9, 9}, {9, 9, 9, 9, 9, 9}, {9, 9, 9, 9, 9, 9}}));
    ASSERT_TRUE(root);
    VoRenderRequest request = RequestFor(3, 2);
    root->Render(request);
    ASSERT_TRUE(request.image);
    const PxRgbaBytes red = PixelAt(*request.image, 0, 0), placed = PixelAt(*request.image, 2, 1);
    EXPECT_EQ((std::array{red.r, red.g, red.b, red.a}), (std::array<uint8_t, 4>{255, 0, 0, 255}));
    EXPECT_EQ((std::array{placed.r, placed.g, placed.b, placed.a}), (std::array<uint8_t, 4>{0, 0, 255, 255}));

    // Saved after the render, each layer keeps its own pixels, not the composite of the layers below.
    const Saved saved = Save(root.Get());
    ASSERT_TRUE(saved.ok);
    auto back = Open(saved.bytes);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->SubLayers().size(), 3u);
    // The blue layer covers (2, 1) alone. Had the composite been saved in its place, (0, 0) would
    // hold the bottom layer's opaque red.
    const PxRgbaBytes aside = PixelAt(*Sub(*back, 1)->GetPicture(), 0, 0);
    EXPECT_EQ(aside.a, 0);
    const PxRgbaBytes own = PixelAt(*Sub(*back, 1)->GetPicture(), 2, 1);
    EXPECT_EQ((std::array{own.r, own.g, own.b, own.a}), (std::array<uint8_t, 4>{0, 0, 255, 255}));
}

TEST(PsdStreamer, AnOutputGivenUpIsNotWrittenAsItsSmallCopy) {
    // An effect layer's record is its output; one that gave it up holds a copy fitted into 256 pixels,
    // which would stand in the file as a 256 x 128 record of a 600 x 300 picture.
    struct Case {
        const char* what;
        bool released, asRoot;
        bool written;
    };
    const Case cases[] = {
        {"a tree whose effect kept its output", false, false, true},
        {"a tree whose effect gave it up", true, false, false},
        {"that effect alone, kept", false, true, true},
        {"that effect alone, given up", true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VoSmartPtr<VoEffectLayer> effect(new VoEffectLayer());
        effect->SetName("Effect");
        effect->SetRenderedImage(Picture(600, 300, Rgba(30, 50, 60, 255)).Get());
        if (c.released) effect->ReleaseOutput();
        // Makes sure the case is really set up, so that a refused save can be put down to the
        // released output.
        ASSERT_EQ(effect->OutputReleased(), c.released);
        VoImageLayer root;
        // Root and first sub-layer have full-size pictures in each case, so the effect's output is
        // all that differs between the two trees. One released output makes the whole save fail;
        // the layer is not silently dropped.
        root.SetRenderedImage(Picture(600, 300, Rgba(30, 50, 60, 255)).Get());
        root.AppendSubLayer(ImageLayerWith(Picture(600, 300, Rgba(10, 50, 60, 255))).Get());
        root.AppendSubLayer(effect.Get());
        // The cast gives both branches of the conditional a common type, as neither layer class
        // pointer converts to the other here.
        EXPECT_EQ(Save(c.asRoot ? static_cast<VoLayer*>(effect.Get()) : &root).ok, c.written);
    }
}
