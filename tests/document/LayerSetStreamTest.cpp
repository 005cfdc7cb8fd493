// The layer set's stream: which layers it holds, the index rule, reading back all or nothing, and the
// replacement that leaves the layers outside the set where they are.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DocumentTestSupport.h"
#include "core/init/ModuleInit.h"
#include "core/streaming/VoMemoryStream.h"
#include "document/layers/VoImageLayer.h"
#include "document/layers/VoLayerManager.h"
#include "document/layers/VoTransparencyLayer.h"
#include "document/undo/VoLayerSetStream.h"
#include "image/core/VoTypedImage.h"

namespace {

// Each test stacks named layers in root, writes the set with WriteLayerSetStream and checks the
// text, the layers read back or the tree after ReplaceLayerSet. Layers are told apart by name,
// since reading makes new objects.
class LayerSetStreamTest : public ::testing::Test {
protected:
    // The guard keeps the initialisation to one run per process, however many tests use the
    // fixture.
    void SetUp() override {
        if (!ModuleInit::HasRun()) ModuleInit::RunAll();
    }
    // The smart pointer takes over the new layer and the tree then keeps it, so the returned
    // pointer is good only while the tree, or someone else, holds the layer. A kind of 0 leaves
    // the kind the constructor gave.
    VoLayer* Add(VoLayer* made, const std::string& name, VoID kind, VoLayer* parent = nullptr) {
        VoLayerPtr layer(made);
        layer->SetName(name);
        if (kind) layer->SetKind(kind);
        (parent ? parent : &root)->AppendSubLayer(layer.Get());
        return layer.Get();
    }
    VoLayer* Plain(const std::string& name, VoID kind = 0, VoLayer* parent = nullptr) {
        return Add(new VoLayer(), name, kind, parent);
    }
    // The length is passed along because the data is bytes with a count, so a zero byte does not
    // cut the text short.
    static std::string Text(VoMemoryStream& stream) {
        return std::string(reinterpret_cast<const char*>(stream.Data()), stream.GetLength());
    }
    static std::vector<std::string> Names(const VoLayer& parent) {
        std::vector<std::string> out;
        for (const VoLayerPtr& l : parent.SubLayers())
            out.push_back(l->GetName());
        return out;
    }
    // The bytes go in raw, without any encoding, so a damaged text reaches the reader exactly as
    // the test spelled it.
    static VoSmartPtr<VoMemoryStream> StreamOf(const std::string& text) {
        VoSmartPtr<VoMemoryStream> s(new VoMemoryStream());
        s->Open();
        s->WriteRaw(text.data(), uint32_t(text.size()));
        s->Close();
        return s;
    }

    // A fresh fixture is made for each test, so this tree starts empty every time.
    VoLayerManager root;
};

TEST_F(LayerSetStreamTest, OnlyBackgroundAndMaskGiveTheCountZeroAlone) {
    Plain("bg", kLayerKindBase);
    Plain("mask", kLayerKindMask);
    VoSmartPtr<VoMemoryStream> s = WriteLayerSetStream(root);
    // The text is the bare digit: the space after the count appears only when a record follows it,
    // as in "2 " below.
    EXPECT_EQ(Text(*s), "0");
    // The writer hands the stream back at its beginning, ready for reading.
    EXPECT_EQ(s->GetPosition(), 0u);
    VoLayerList read;
    // A count of zero is a success with an empty list. A damaged stream gives an empty list too,
    // so only the return value tells the two apart.
    ASSERT_TRUE(ReadLayerSetStream(*s, read));
    EXPECT_TRUE(read.empty());
}

TEST_F(LayerSetStreamTest, EachStoredLayerIsOneEffectPresetRecordBottomFirst) {
    Plain("bg", kLayerKindBase);
    Plain("E1");
    Plain("mask", kLayerKindMask);
    VoLayer* g = Plain("G", kLayerKindGroup);
    Plain("inside", 0, g);
    VoSmartPtr<VoMemoryStream> s = WriteLayerSetStream(root);
    // Five layers were made, but the count is 2: the background and the mask stay outside the set,
    // and "inside" belongs to the record of G.
    const std::string text = Text(*s);
    EXPECT_EQ(text.substr(0, 2), "2 ") << text;
    // Two envelopes, two ENDs; the group's member travels inside its record.
    size_t at = 0;
    int envelopes = 0;
    while ((at = text.find("IQUI \"Effect Preset\" Version(1.31)", at)) != std::string::npos) {
        ++envelopes;
        // Stepping one past the match makes the next search find the following envelope instead of
        // the same one for ever.
        ++at;
    }
    EXPECT_EQ(envelopes, 2);
    // The three names must come in this order: E1 lies below G, and the member is written after
    // the name of its group.
    EXPECT_LT(text.find("Name(E1)"), text.find("Name(G)"));
    EXPECT_LT(text.find("Name(G)"), text.find("Name(inside)"));
    EXPECT_EQ(text.find("Name(bg)"), std::string::npos);
    EXPECT_EQ(text.find("Name(mask)"), std::string::npos);

    VoLayerList read;
    ASSERT_TRUE(ReadLayerSetStream(*s, read));
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0]->GetName(), "E1");
    EXPECT_EQ(read[1]->GetName(), "G");
    EXPECT_EQ(read[1]->GetKind(), kLayerKindGroup);
    EXPECT_EQ(Names(*read[1]), std::vector<std::string>{"inside"});
    // A second read starts from the beginning again.
    ASSERT_TRUE(ReadLayerSetStream(*s, read));
    // Still 2 and not 4: the reader replaces what the list held rather than adding to it.
    EXPECT_EQ(read.size(), 2u);
}

// The index is the number of stored layers from the bottom up to and including the layer, less
// one. The background has none at or below it, which gives -1; the mask has E1 below it, so 1 - 1
// = 0; E2 gives 1 and G gives 2. A layer that is not directly in the root, or no layer, gives 0
// and not -1.
TEST_F(LayerSetStreamTest, TheActiveIndexCountsStoredLayersUpToTheLayer) {
    VoLayer* bg = Plain("bg", kLayerKindBase);
    VoLayer* e1 = Plain("E1");
    VoLayer* mask = Plain("mask", kLayerKindMask);
    VoLayer* e2 = Plain("E2");
    VoLayer* g = Plain("G", kLayerKindGroup);
    VoLayer* inside = Plain("inside", 0, g);
    VoLayer* stranger = new VoLayer();
    // Holds the layer that is in no tree, so it is released when the test ends.
    VoLayerPtr own(stranger);
    const struct {
        const VoLayer* layer;
        int32_t index;
    } cases[] = {{bg, -1}, {e1, 0}, {mask, 0}, {e2, 1}, {g, 2}, {inside, 0}, {stranger, 0}, {nullptr, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(LayerSetIndexOf(root, c.layer), c.index) << (c.layer ? c.layer->GetName() : "none");
}

TEST_F(LayerSetStreamTest, ReplacingTakesOutExactlyTheSetAndPutsTheLayersOnTopInOrder) {
    Plain("bg", kLayerKindBase);
    Add(new VoImageLayer(), "picture", 0);
    Plain("mask", kLayerKindMask);
    Add(new VoTransparencyLayer(), "transparency", 0);
    VoLayer* g = Plain("G", kLayerKindGroup);
    Plain("inside", 0, g);
    Plain("E1");
    VoSmartPtr<VoMemoryStream> s = WriteLayerSetStream(root);
    // Kept as text, because the stream itself is read again in each cycle.
    const std::string before = Text(*s);
    // From the second cycle on, the layers taken out are those the cycle before put in. A layer
    // left behind, doubled or moved would add up over the ten rounds and show in the names.
    for (int cycle = 0; cycle < 10; ++cycle) {
        VoLayerList read;
        ASSERT_TRUE(ReadLayerSetStream(*s, read));
        ReplaceLayerSet(root, read);
    }
    // The picture started between the background and the mask. It belongs to the set, so it is
    // taken out and comes back above the mask, which did not move.
    EXPECT_EQ(Names(root), (std::vector<std::string>{"bg", "mask", "picture", "transparency", "G", "E1"}));
    EXPECT_EQ(root.SubLayers()[3]->GetKind(), kLayerKindTransparency);
    EXPECT_EQ(root.SubLayers()[4]->GetKind(), kLayerKindGroup) << "a group stays a group";
    EXPECT_EQ(Names(*root.SubLayers()[4]), std::vector<std::string>{"inside"});
    // Writing the final tree gives the same text as the first one, so nothing stored was lost or
    // altered on the way.
    EXPECT_EQ(Text(*WriteLayerSetStream(root)), before);
}

// Until they render, restored layers show the pictures of the layers they replace (the palette's
// thumbnails went blank while quick undos were worked off), only where class and name agree, and stay
// dirty over their whole bounds.
TEST_F(LayerSetStreamTest, RestoredLayersShowThePicturesOfTheLayersTheyReplace) {
    Plain("bg", kLayerKindBase);
    VoLayer* e1 = Plain("E1");
    VoLayer* g = Plain("G", kLayerKindGroup);
    VoLayer* inside = Plain("inside", 0, g);
    VoLayer* e2 = Plain("E2");
    // Three separate pictures, so that comparing addresses tells which layer a picture was
    // borrowed from.
    VoImagePtr one(new VoTypedImage<PxRgbaBytes>(4, 4)), two(new VoTypedImage<PxRgbaBytes>(4, 4)),
        three(new VoTypedImage<PxRgbaBytes>(4, 4));
    // The rendered pictures are set by hand, which stands for an earlier render without needing
    // one.
    e1->RenderedImageRef() = one;
    inside->RenderedImageRef() = two;
    e2->RenderedImageRef() = three;
    VoSmartPtr<VoMemoryStream> s = WriteLayerSetStream(root);
    VoLayerList read;
    ASSERT_TRUE(ReadLayerSetStream(*s, read));
    ASSERT_EQ(read.size(), 3u);
    // The new name is given after reading and before replacing, so the two E2 layers no longer
    // agree when they are compared.
    read[2]->SetName("E2 renamed");
    // The replaced layers may be released here. The checks below therefore use one, two and three,
    // which hold the pictures themselves, and no longer e1, inside or e2.
    ReplaceLayerSet(root, read);
    const VoLayerList& now = root.SubLayers();
    ASSERT_EQ(now.size(), 4u);
    EXPECT_EQ(now[1]->GetRenderedImage(), one.Get());
    EXPECT_EQ(now[1]->GetRenderedImage(), read[0]->GetRenderedImage());
    ASSERT_EQ(now[2]->SubLayers().size(), 1u);
    // The match goes down into groups: the member of G finds its counterpart in the old G.
    EXPECT_EQ(now[2]->SubLayers()[0]->GetRenderedImage(), two.Get());
    EXPECT_EQ(now[3]->GetRenderedImage(), nullptr) << "another name: not the same layer";
    // Starts at 1 because the background at 0 was not replaced.
    for (size_t i = 1; i < now.size(); ++i)
        EXPECT_TRUE(now[i]->IsDirty()) << i;
}

// A restore (an undo, a memory button) after the document rendered: a group opened from a picture keeps
// drawing its picture. The restored picture layer borrowed the old one's rendered picture, but its dirty
// area, named while it was read and had no place yet, was empty: the group composed nothing over the
// borrowed picture and its own was gone until the group was edited again (the document saved and
// reopened showed it).
TEST_F(LayerSetStreamTest, ARestoredGroupDrawsItsPicturesOverTheOnesItBorrowed) {
    const PxRgbaBytes grey = Rgba(90, 90, 90, 255), red = Rgba(200, 0, 0, 255), blue = Rgba(0, 0, 200, 255);
    enum class Inside { kPicture, kGroupOfThePicture, kPictureAndADotAboveIt };
    const struct {
        const char* what;
        Inside inside;
    } cases[] = {
        {"the group's picture", Inside::kPicture},
        {"a picture in a group inside the group", Inside::kGroupOfThePicture},
        {"a picture and a second one above it in the group", Inside::kPictureAndADotAboveIt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        VoLayerManager doc;
        VoSmartPtr<VoImageLayer> background = ImageLayerWith(Picture(8, 6, grey));
        background->SetKind(kLayerKindBase);
        doc.AppendSubLayer(background.Get());
        VoLayerPtr group(new VoLayer(kLayerKindGroup));
        group->SetName("small");
        doc.AppendSubLayer(group.Get());
        // The layer that receives the picture: the group itself, or the inner group when there is
        // one.
        VoLayerPtr holder = group;
        if (c.inside == Inside::kGroupOfThePicture) {
            VoLayerPtr inner(new VoLayer(kLayerKindGroup));
            inner->SetName("inner");
            group->AppendSubLayer(inner.Get());
            holder = inner;
        }
        // 3 x 2 red at the top left, as a picture opened as a group lies; the dot covers its first pixel.
        VoSmartPtr<VoImageLayer> picture = ImageLayerWith(Picture(3, 2, red));
        picture->SetName("Picture");
        holder->AppendSubLayer(picture.Get());
        if (c.inside == Inside::kPictureAndADotAboveIt) {
            VoSmartPtr<VoImageLayer> dot = ImageLayerWith(Picture(1, 1, blue));
            dot->SetName("dot");
            // Appended to the group after the picture, so the dot lies above it and hides the
            // pixel at (0, 0).
            group->AppendSubLayer(dot.Get());
        }
        const bool dot = c.inside == Inside::kPictureAndADotAboveIt;
        // This render gives the layers the pictures that the restored ones borrow. Without it
        // there would be nothing to borrow and the case would prove nothing.
        VoRenderRequest first = RequestFor(8, 6);
        VoImagePtr before = doc.Render(first);
        ASSERT_TRUE(before);
        ASSERT_EQ(PixelAt(*before, 2, 1).r, 200);

        VoLayerList read;
        ASSERT_TRUE(ReadLayerSetStream(*WriteLayerSetStream(doc), read));
        ReplaceLayerSet(doc, read);
        VoRenderRequest again = RequestFor(8, 6);
        VoImagePtr after = doc.Render(again);
        ASSERT_TRUE(after);
        const struct {
            int32_t x, y;
            PxRgbaBytes colour;
        } pixels[] = {{0, 0, dot ? blue : red}, {2, 1, red}, {3, 1, grey}, {7, 5, grey}};
        // The picture covers x 0 to 2 and y 0 to 1, so (2, 1) is its last pixel and (3, 1) the
        // first background pixel beside it; (7, 5) is the far corner of the 8 x 6 document. The
        // allowed difference is 0, since all colours are opaque.
        for (const auto& p : pixels) {
            const PxRgbaBytes got = PixelAt(*after, p.x, p.y);
            EXPECT_TRUE(Near(got, p.colour, 0)) << p.x << "," << p.y << ": " << int(got.r) << " "
                                                << int(got.g) << " " << int(got.b) << " " << int(got.a);
        }
    }
}

// A picture layer whose image is its picture lends it to no restored layer: the restored one would
// compose into it (here at half opacity) and change the replaced layer's picture.
TEST_F(LayerSetStreamTest, ARestoredPictureLayerBorrowsNoPictureItWouldComposeInto) {
    VoLayer* photo = Add(new VoImageLayer(), "photo", 0);
    VoImagePtr picture = Picture(4, 4, Rgba(10, 20, 30, 255));
    photo->SetSourceImage(picture.Get());
    VoRenderRequest first = RequestFor(4, 4);
    // With nothing to apply, the layer returns its own source image and not a copy. This is the
    // situation the test needs: the rendered picture and the source are one object.
    ASSERT_EQ(photo->Render(first).Get(), picture.Get());
    VoSmartPtr<VoMemoryStream> s = WriteLayerSetStream(root);
    VoLayerList read;
    ASSERT_TRUE(ReadLayerSetStream(*s, read));
    ReplaceLayerSet(root, read);
    VoLayer* restored = root.SubLayers().back().Get();
    ASSERT_EQ(restored->GetName(), "photo");
    EXPECT_NE(restored->GetRenderedImage(), picture.Get());
    // Half opacity makes composing into the shared picture visible, because its alpha would fall
    // from 255 to about half.
    restored->SetOpacity(0.5f);
    VoRenderRequest second = RequestFor(4, 4);
    ASSERT_TRUE(restored->Render(second));
    // The old layer's picture is still fully opaque after the restored layer has rendered.
    EXPECT_EQ(PixelAt(*picture, 2, 2).a, 255);
}

// Reading is all or nothing: when one record fails, the good ones before it are not handed out
// either.
TEST_F(LayerSetStreamTest, ADamagedStreamGivesNothingAtAll) {
    Plain("E1");
    Plain("E2");
    const std::string good = Text(*WriteLayerSetStream(root));
    // Searching from one past the first "IQUI" finds where the second record starts. The envelope
    // takes 34 characters, so a cut 40 after that start falls behind it, with the first record
    // still whole.
    const size_t second = good.find("IQUI", good.find("IQUI") + 1);
    // A complete record, so that the cases putting a bad count before it fail because of the
    // count.
    const std::string record = "IQUI \"Effect Preset\" Version(1.31)\r\nVoLayer\r\n{Name(\"x\")}\r\nEND";
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"a count that is no number", "two " + record},
        {"a negative count", "-1 " + record},
        {"a count past what follows", "2 " + record},
        {"a huge count", "2147483647 " + record},
        {"a count past 32 bits", "99999999999 " + record},
        {"an unknown class",
         "1 IQUI \"Effect Preset\" Version(1.31)\r\nVoNoSuchLayer\r\n{Name(\"x\")}\r\nEND"},
        {"a class that is no layer",
         "1 IQUI \"Effect Preset\" Version(1.31)\r\nVoPathPreference\r\n{Path(\"x\")}\r\nEND"},
        {"cut inside the second record", good.substr(0, second + 40)},
        {"cut before the last END", good.substr(0, good.rfind("END"))},
        {"random bytes", "\x01\xff\x7f{{{}}}\"\"\x00\x10"},
    };
    for (const auto& c : cases) {
        VoLayerList read;
        // The list begins with a layer in it, so finding it empty shows that a failed read clears
        // it.
        read.push_back(VoLayerPtr(new VoLayer()));
        EXPECT_FALSE(ReadLayerSetStream(*StreamOf(c.text), read)) << c.what;
        EXPECT_TRUE(read.empty()) << c.what;
    }
    VoLayerList read;
    // The undamaged text reads, so the cuts made from it above fail because of what was cut off.
    EXPECT_TRUE(ReadLayerSetStream(*StreamOf(good), read));
    EXPECT_EQ(read.size(), 2u);
}

}  // namespace
