#include <gtest/gtest.h>

#include <string>

#include "DocumentTestSupport.h"
#include "document/layers/VoLayerManager.h"
#include "document/layers/VoMaskLayer.h"
#include "document/layers/VoStreamingLayer.h"

namespace {

class LayerRefOwner : public VoSleekStreaming {
public:
    VO_CLASS_NAME("LayerRefOwner")
    VoStreamingLayer ref{this, "Ref", 5};
};

TEST(StreamingLayer, PlaceSkipsMaskLayersAndResolvesByThePlace) {
    VoLayerManager group;
    VoSmartPtr<VoMaskLayer> mask(new VoMaskLayer());
    VoSmartPtr<VoImageLayer> image(new VoImageLayer());
    VoSmartPtr<VoImageLayer> top(new VoImageLayer());
    group.AppendSubLayer(mask.Get());
    group.AppendSubLayer(image.Get());
    group.AppendSubLayer(top.Get());

    LayerRefOwner owner;
    EXPECT_FALSE(owner.ref.IsDefault());
    owner.ref.SetLayer(image.Get());
    EXPECT_EQ(owner.ref.GetIndex(), 0);
    owner.ref.SetLayer(top.Get());
    EXPECT_EQ(owner.ref.GetIndex(), 1);
    owner.ref.SetLayer(image.Get());

    VoMemoryStream s;
    UseTextEncoding(s);
    s.Open();
    owner.ref.Write(s);
    const std::string text(reinterpret_cast<const char*>(s.Data()), s.GetLength());
    EXPECT_NE(text.find("Ref(0)"), std::string::npos) << text;

    // A chosen layer of the group stays chosen.
    owner.ref.SetLayer(top.Get());
    EXPECT_EQ(owner.ref.ResolveLayer(image.Get()).Get(), top.Get());

    // A layer outside the tree keeps the value; resolving finds the layer at that place.
    VoSmartPtr<VoImageLayer> loose(new VoImageLayer());
    owner.ref.SetLayer(loose.Get());
    owner.ref.UpdateIndex();
    EXPECT_EQ(owner.ref.Get(), 0);
    EXPECT_EQ(owner.ref.GetIndex(), 0);
    EXPECT_EQ(owner.ref.ResolveLayer(top.Get()).Get(), image.Get());
    EXPECT_EQ(owner.ref.ResolveLayer(loose.Get()).Get(), nullptr);

    // Read from a file: the number names the layer; past the top it is the bottom sub-layer.
    struct Case {
        int32_t stored;
        VoLayer* designated;
    };
    const Case cases[] = {{0, image.Get()}, {1, top.Get()}, {2, mask.Get()}, {-1, mask.Get()}};
    for (const Case& c : cases) {
        LayerRefOwner read;
        read.ref.Set(c.stored);
        // Resolved for a layer other than the one named: a layer is never its own source.
        VoLayer* resolving = c.designated == top.Get() ? image.Get() : top.Get();
        EXPECT_EQ(read.ref.ResolveLayer(resolving).Get(), c.designated) << c.stored;
    }
    LayerRefOwner itself;
    itself.ref.Set(1);
    EXPECT_EQ(itself.ref.ResolveLayer(top.Get()).Get(), nullptr);
}

TEST(StreamingLayer, TheBottomLayerIsNeverItsOwnSource) {
    // A layer at the bottom of its group that named the bottom layer would hold itself: a counted cycle
    // that keeps it and its pictures alive after the document has gone.
    VoLayerManager group;
    VoSmartPtr<VoImageLayer> bottom(new VoImageLayer());
    VoSmartPtr<VoImageLayer> above(new VoImageLayer());
    group.AppendSubLayer(bottom.Get());
    group.AppendSubLayer(above.Get());
    const uint32_t held = bottom->GetRefCount();

    LayerRefOwner owner;
    EXPECT_EQ(owner.ref.ResolveLayer(bottom.Get()).Get(), nullptr);
    EXPECT_EQ(owner.ref.GetLayer(), nullptr);
    EXPECT_EQ(bottom->GetRefCount(), held);
    // Any layer above still has the bottom one as its source.
    EXPECT_EQ(owner.ref.ResolveLayer(above.Get()).Get(), bottom.Get());
}

}  // namespace
