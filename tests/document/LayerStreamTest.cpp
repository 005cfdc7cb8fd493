/*
 * Writes layer trees to a memory stream, reads them back and compares the result with what was
 * written. Text and binary are both covered, each also in the old form that version 0.9 selects.
 * The remaining tests look at the edges: how little a default layer writes, how deep nested layers
 * are followed, and a count larger than the data.
 */
#include <gtest/gtest.h>

#include "DocumentTestSupport.h"

namespace {

// Members of the base are set to distinct values, so that one lost or swapped in the stream shows
// in the comparison.
VoSmartPtr<VoLayer> ThreeLayerTree() {
    VoSmartPtr<VoImageLayer> base = ImageLayerWith(Picture(3, 2, Rgba(10, 20, 30, 255)));
    base->SetKind(kLayerKindBase);
    base->SetName("Base");
    base->SetOffset(VoPoint(1, 2));
    base->SetCropping(VoRect(0, 0, 2, 1), true);
    base->SetRetain(3);
    base->SetOpacity(0.75f);
    base->SetComposite(false);
    VoSmartPtr<VoImageLayer> first = ImageLayerWith(Picture(2, 2, Rgba(1, 2, 3, 128)));
    first->SetName("First layer");
    VoSmartPtr<VoImageLayer> second = ImageLayerWith(Picture(1, 1, Rgba(4, 5, 6, 7)));
    second->SetName("Second");
    second->SetVisible(false, nullptr);
    base->AppendSubLayer(first);
    base->AppendSubLayer(second);
    return base;
}

TEST(LayerStream, TreeRoundTrips) {
    struct Case {
        const char* what;
        bool text;
        float version;
    } cases[] = {{"text", true, 1.31f},
                 {"old text form", true, 0.9f},
                 {"old binary form", false, 0.9f},
                 {"binary", false, 1.31f}};
    VoSmartPtr<VoLayer> tree = ThreeLayerTree();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VoSmartPtr<VoStreamable> back = RoundTrip(*tree, c.text, c.version);
        // The cast also checks that the class came back, not just some layer.
        VoLayer* layer = dynamic_cast<VoImageLayer*>(back.Get());
        ASSERT_NE(layer, nullptr);
        // The last argument is true for the old form, which is compared by its own rule.
        ExpectSameLayer(*tree, *layer, c.version < 1.0f);
    }
}

TEST(LayerStream, DefaultLayerWritesNoMembers) {
    VoMemoryStream s;
    UseTextEncoding(s);
    s.Open();
    VoLayer layer;
    layer.WriteTo(s);
    const uint32_t length = s.GetLength();
    s.Close();
    // Eight bytes leave no room for a written list of members.
    EXPECT_LE(length, 8u);
}

// Sub-layer blocks nested beyond the cap are skipped, not followed down.
TEST(LayerStream, DeepNestingStopsAtTheCap) {
    VoSmartPtr<VoLayer> root(new VoLayer());
    VoLayer* at = root.Get();
    // Together with the root this makes 21 layers more than the cap allows.
    for (int i = 0; i < kMaxLayerNesting + 20; ++i) {
        VoLayerPtr child(new VoLayer());
        at->AppendSubLayer(child);
        at = child.Get();
    }
    for (bool text : {true, false}) {
        VoSmartPtr<VoStreamable> back = RoundTrip(*root, text);
        VoLayer* layer = dynamic_cast<VoLayer*>(back.Get());
        ASSERT_NE(layer, nullptr);
        // The root counts as the first level, so the cap is the number of layers in the chain that
        // comes back.
        int depth = 1;
        for (VoLayer* l = layer; l->HasSubLayers(); l = l->SubLayers()[0].Get())
            ++depth;
        EXPECT_EQ(depth, kMaxLayerNesting) << text;
    }
}

// An old-form count far beyond the data ends at the end of the stream.
TEST(LayerStream, OldFormCountStopsAtTheEnd) {
    // No text encoding is set: the count must lie there as four raw bytes to be overwritten in
    // place.
    VoMemoryStream s;
    s.SetVersion(0.9f);
    s.Open();
    VoLayer layer;
    layer.WriteTo(s);
    const uint32_t end = s.GetLength();
    // The count is the last 32-bit value of an old-form layer without sub-layers.
    s.SetPosition(end - 4);
    // The count was 0; it now claims 2147483647 sub-layers with no data behind it.
    s.WriteInt32(0x7fffffff);
    s.Close();
    s.Open();
    VoLayer back;
    back.ReadFrom(s);
    EXPECT_FALSE(back.HasSubLayers());
}

}  // namespace
