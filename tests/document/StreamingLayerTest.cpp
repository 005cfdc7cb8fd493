#include <gtest/gtest.h>

#include <string>

#include "DocumentTestSupport.h"
#include "document/layers/VoLayerManager.h"
#include "document/layers/VoMaskLayer.h"
#include "document/layers/VoStreamingLayer.h"
#include "support/SourcedLayer.h"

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

TEST(StreamingLayer, ASourceThatLeadsBackToItsLayerIsIgnored) {
    // Places 0 to 3: a picture, then A, B and C, each naming its source by place as a file does. A
    // source whose chain comes back to the layer would feed the layer's output into itself.
    struct Case {
        const char* what;
        int32_t a, b, c;                 // the place each names
        const char *gotA, *gotB, *gotC;  // what each resolves to
    };
    const Case cases[] = {
        {"each on the picture", 0, 0, 0, "P", "P", "P"},
        {"a chain down to the picture", 2, 3, 0, "B", "C", "P"},
        {"A on itself", 1, 0, 0, "", "P", "P"},
        {"A and B on each other", 2, 1, 0, "", "", "P"},
        {"A, B, C round", 2, 3, 1, "", "", ""},
        // B and C feed each other; A only takes from that cycle, which never reaches A.
        {"A on a cycle it is not part of", 2, 3, 2, "B", "", ""},
        // A place past the top names the bottom layer, the picture.
        {"past the top", 9, 1, 0, "P", "A", "P"},
    };
    for (const Case& c : cases) {
        VoLayerManager group;
        VoSmartPtr<VoImageLayer> picture(new VoImageLayer());
        picture->SetName("P");
        group.AppendSubLayer(picture.Get());
        VoSmartPtr<test_support::SourcedLayer> layers[3];
        const char* names[3] = {"A", "B", "C"};
        const int32_t places[3] = {c.a, c.b, c.c};
        for (int i = 0; i < 3; ++i) {
            layers[i] = VoSmartPtr<test_support::SourcedLayer>(new test_support::SourcedLayer());
            layers[i]->SetName(names[i]);
            layers[i]->SourceLayer.Set(places[i]);
            group.AppendSubLayer(layers[i].Get());
        }
        const char* expected[3] = {c.gotA, c.gotB, c.gotC};
        for (int i = 0; i < 3; ++i) {
            VoLayerPtr got = layers[i]->SourceLayer.ResolveLayer(layers[i].Get());
            EXPECT_EQ(got ? std::string(got->GetName()) : std::string(), expected[i])
                << c.what << ", " << names[i];
            // The stored place stays for the file.
            EXPECT_EQ(layers[i]->SourceLayer.Get(), places[i]) << c.what << ", " << names[i];
        }
        for (auto& layer : layers)
            layer->SourceLayer.SetLayer(nullptr);
    }
}

TEST(StreamingLayer, AChosenSourceThatLeadsBackIsDroppedAndNotHeld) {
    VoLayerManager group;
    VoSmartPtr<test_support::SourcedLayer> a(new test_support::SourcedLayer());
    VoSmartPtr<test_support::SourcedLayer> b(new test_support::SourcedLayer());
    group.AppendSubLayer(a.Get());
    group.AppendSubLayer(b.Get());
    // b takes its picture from a; a then choosing b, or itself, closes a cycle.
    b->SourceLayer.SetLayer(a.Get());
    EXPECT_TRUE(VoStreamingLayer::LeadsBackTo(b.Get(), a.Get()));
    EXPECT_TRUE(VoStreamingLayer::LeadsBackTo(a.Get(), a.Get()));
    EXPECT_FALSE(VoStreamingLayer::LeadsBackTo(a.Get(), b.Get()));
    const uint32_t held = a->GetRefCount();
    a->SourceLayer.SetLayer(a.Get());
    EXPECT_EQ(a->SourceLayer.ResolveLayer(a.Get()).Get(), nullptr);
    EXPECT_EQ(a->SourceLayer.GetLayer(), nullptr);
    EXPECT_EQ(a->GetRefCount(), held);
    a->SourceLayer.SetLayer(b.Get());
    EXPECT_EQ(a->SourceLayer.ResolveLayer(a.Get()).Get(), nullptr);
    EXPECT_EQ(a->SourceLayer.GetLayer(), nullptr);
    // b keeps a: that way round there is no cycle.
    EXPECT_EQ(b->SourceLayer.ResolveLayer(b.Get()).Get(), a.Get());
    b->SourceLayer.SetLayer(nullptr);
}

}  // namespace
