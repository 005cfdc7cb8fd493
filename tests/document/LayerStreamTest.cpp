#include <gtest/gtest.h>

#include "DocumentTestSupport.h"

namespace {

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

// The old form carries neither "Visible" nor "CompositeLayer".
void ExpectSameLayer(const VoLayer& a, const VoLayer& b, bool oldForm) {
    EXPECT_EQ(a.ClassName(), b.ClassName());
    EXPECT_EQ(a.GetName(), b.GetName());
    EXPECT_EQ(a.GetOffset(), b.GetOffset());
    VoRect ca, cb;
    EXPECT_EQ(a.GetCropping(ca), b.GetCropping(cb));
    EXPECT_EQ(ca, cb);
    EXPECT_EQ(a.GetRetain(), b.GetRetain());
    EXPECT_FLOAT_EQ(a.GetOpacity(), b.GetOpacity());
    if (!oldForm) {
        EXPECT_EQ(a.IsVisible(), b.IsVisible());
        EXPECT_EQ(a.IsComposite(), b.IsComposite());
    }
    ASSERT_EQ(a.GetSourceImage() != nullptr, b.GetSourceImage() != nullptr);
    if (const VoImage* p = a.GetSourceImage()) {
        const VoImage* q = b.GetSourceImage();
        ASSERT_EQ(p->GetWidth(), q->GetWidth());
        ASSERT_EQ(p->GetHeight(), q->GetHeight());
        for (int y = 0; y < p->GetHeight(); ++y)
            for (int x = 0; x < p->GetWidth(); ++x) {
                PxRgbaBytes u = PixelAt(*p, x, y), v = PixelAt(*q, x, y);
                EXPECT_EQ(u.r, v.r);
                EXPECT_EQ(u.a, v.a);
            }
    }
    ASSERT_EQ(a.SubLayers().size(), b.SubLayers().size());
    for (size_t i = 0; i < a.SubLayers().size(); ++i)
        ExpectSameLayer(*a.SubLayers()[i], *b.SubLayers()[i], oldForm);
}

TEST(LayerStream, TreeRoundTrips) {
    struct Case {
        const char* what;
        bool text;
        float version;
    } cases[] = {{"text", true, 1.31f}, {"old text form", true, 0.9f}, {"old binary form", false, 0.9f}};
    VoSmartPtr<VoLayer> tree = ThreeLayerTree();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VoSmartPtr<VoStreamable> back = RoundTrip(*tree, c.text, c.version);
        VoLayer* layer = dynamic_cast<VoImageLayer*>(back.Get());
        ASSERT_NE(layer, nullptr);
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
    EXPECT_LE(length, 8u);
}

// Sub-layer blocks nested beyond the cap are skipped, not followed down.
TEST(LayerStream, DeepNestingStopsAtTheCap) {
    VoSmartPtr<VoLayer> root(new VoLayer());
    VoLayer* at = root.Get();
    for (int i = 0; i < kMaxLayerNesting + 20; ++i) {
        VoLayerPtr child(new VoLayer());
        at->AppendSubLayer(child);
        at = child.Get();
    }
    VoSmartPtr<VoStreamable> back = RoundTrip(*root, true);
    VoLayer* layer = dynamic_cast<VoLayer*>(back.Get());
    ASSERT_NE(layer, nullptr);
    int depth = 1;
    for (VoLayer* l = layer; l->HasSubLayers(); l = l->SubLayers()[0].Get())
        ++depth;
    EXPECT_EQ(depth, kMaxLayerNesting);
}

// An old-form count far beyond the data ends at the end of the stream.
TEST(LayerStream, OldFormCountStopsAtTheEnd) {
    VoMemoryStream s;
    s.SetVersion(0.9f);
    s.Open();
    VoLayer layer;
    layer.WriteTo(s);
    const uint32_t end = s.GetLength();
    // The count is the last 32-bit value of an old-form layer without sub-layers.
    s.SetPosition(end - 4);
    s.WriteInt32(0x7fffffff);
    s.Close();
    s.Open();
    VoLayer back;
    back.ReadFrom(s);
    EXPECT_FALSE(back.HasSubLayers());
}

}  // namespace
