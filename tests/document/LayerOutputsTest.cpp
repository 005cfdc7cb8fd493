// Which layers keep their output after a render: the edited layer, its input and those above stay;
// lower ones give theirs up (a small copy stays for the layers palette) and render again only when a
// step needs their output. The worked numbers: a picture of red 10 under effects that add 20, 30 and 40
// to the red of what lies below them.
#include <gtest/gtest.h>

#include "DocumentTestSupport.h"
#include "document/layers/VoEffectLayer.h"
#include "document/layers/VoLayerManager.h"

namespace {

// Adds its amount to the red of every pixel of what lies below it; counts its renders.
class RedAdder : public VoEffectLayer {
public:
    explicit RedAdder(int amount) : amount(amount) {}
    void RenderImage(VoRenderRequest& request) override {
        ++renders;
        // What the document shows while this layer paints.
        if (const VoImage* shown = watched ? watched->GetRenderedImage() : nullptr) {
            shownRed = PixelAt(*shown, 1, 1).r;
            shownIsOwn = shown == renderedImage_.Get();
        }
        request.EnsureImage();
        request.PrepareOutputImage(renderedImage_, true, false);
        const VoImage& below = *request.image;
        for (int32_t y = 0; y < below.GetHeight(); ++y)
            for (int32_t x = 0; x < below.GetWidth(); ++x) {
                PxRgbaBytes p = PixelAt(below, x, y);
                p.r = static_cast<uint8_t>(std::min(255, p.r + amount));
                renderedImage_->SetPixelRgbaBytes(&p, x, y);
            }
    }
    bool ReadsOtherLayers() override { return readsOthers; }
    int amount;
    int renders = 0;
    bool readsOthers = false;
    VoLayer* watched = nullptr;
    int shownRed = -1;
    bool shownIsOwn = false;
};

constexpr int32_t kW = 600, kH = 300;

struct Stack {
    VoLayerPtr root;
    VoSmartPtr<RedAdder> low{new RedAdder(20)}, middle{new RedAdder(30)}, hidden{new RedAdder(5)},
        top{new RedAdder(40)};
    explicit Stack(bool manager) {
        root = manager ? VoLayerPtr(new VoLayerManager()) : VoLayerPtr(new VoLayer(kLayerKindGroup));
        root->AppendSubLayer(ImageLayerWith(Picture(kW, kH, Rgba(10, 50, 60, 255))).Get());
        hidden->SetVisible(false, nullptr);
        for (RedAdder* effect : {low.Get(), middle.Get(), hidden.Get(), top.Get()})
            root->AppendSubLayer(effect);
    }
    // The red of the composite's corners, which must agree.
    int Render() {
        VoRenderRequest r = RequestFor(kW, kH);
        const VoImagePtr image = root->Render(r);
        if (!image) return -1;
        const int a = PixelAt(*image, 0, 0).r, b = PixelAt(*image, kW - 1, kH - 1).r;
        return a == b ? a : -2;
    }
    void Step(RedAdder& effect, int amount) {
        effect.amount = amount;
        effect.SetDirty(true, true);
    }
};

struct Container {
    const char* name;
    bool manager;
};
constexpr Container kContainers[] = {{"the document's root", true}, {"a group", false}};

TEST(LayerOutputs, OnlyTheEditedLayerItsInputAndThoseAboveKeepTheirs) {
    for (const Container& c : kContainers) {
        SCOPED_TRACE(c.name);
        Stack s(c.manager);
        // Nothing selected: the top is the layer edited.
        EXPECT_EQ(s.Render(), 10 + 20 + 30 + 40);
        EXPECT_EQ(s.low->GetRenderedImage(), nullptr);
        ASSERT_NE(s.middle->GetRenderedImage(), nullptr);
        EXPECT_EQ(PixelAt(*s.middle->GetRenderedImage(), 5, 5).r, 10 + 20 + 30);
        EXPECT_NE(s.top->GetRenderedImage(), nullptr);
        EXPECT_EQ(s.hidden->renders, 0);
        // The palette's copy: 600 x 300 fitted into 256 x 256, red 30.
        const VoImage* shown = s.low->GetDisplayImage();
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->GetWidth(), 256);
        EXPECT_EQ(shown->GetHeight(), 128);
        EXPECT_EQ(PixelAt(*shown, 0, 0).r, 30);
        EXPECT_EQ(PixelAt(*shown, 255, 127).r, 30);

        // Steps in order: which layer is selected and stepped to which amount, the composite's red,
        // the renders of the lowest, the middle and the top so far, and whether the lowest keeps its
        // output. A step of the top renders the top alone; the middle selected and stepped makes its
        // input, given up, again and keeps it while the middle is edited; the top selected again lets it
        // go after the next render that passes it; a change of the lowest (as an undo makes) renders
        // every layer again.
        struct StepCase {
            RedAdder* stepped;
            int amount, red, lowRenders, middleRenders, topRenders;
            bool lowKept;
        };
        const StepCase steps[] = {
            {s.top.Get(), 50, 10 + 20 + 30 + 50, 1, 1, 2, false},
            {s.middle.Get(), 35, 10 + 20 + 35 + 50, 2, 2, 3, true},
            {s.middle.Get(), 36, 10 + 20 + 36 + 50, 2, 3, 4, true},
            {s.top.Get(), 60, 10 + 20 + 36 + 60, 2, 3, 5, false},
            {s.low.Get(), 25, 10 + 25 + 36 + 60, 3, 4, 6, false},
        };
        for (const StepCase& step : steps) {
            SCOPED_TRACE(step.red);
            for (RedAdder* effect : {s.low.Get(), s.middle.Get(), s.top.Get()})
                effect->SetSelected(effect == step.stepped && effect != s.low.Get());
            s.Step(*step.stepped, step.amount);
            EXPECT_EQ(s.Render(), step.red);
            EXPECT_EQ(s.low->renders, step.lowRenders);
            EXPECT_EQ(s.middle->renders, step.middleRenders);
            EXPECT_EQ(s.top->renders, step.topRenders);
            ASSERT_EQ(s.low->GetRenderedImage() != nullptr, step.lowKept);
            if (step.lowKept) EXPECT_EQ(PixelAt(*s.low->GetRenderedImage(), kW - 1, 0).r, 10 + 20);
        }
        EXPECT_EQ(s.hidden->renders, 0);
    }
}

TEST(LayerOutputs, EveryLayerKeepsItsOutputWhileOneReadsAnother) {
    for (const Container& c : kContainers) {
        SCOPED_TRACE(c.name);
        Stack s(c.manager);
        s.top->readsOthers = true;
        EXPECT_EQ(s.Render(), 10 + 20 + 30 + 40);
        ASSERT_NE(s.low->GetRenderedImage(), nullptr);
        EXPECT_EQ(PixelAt(*s.low->GetRenderedImage(), 3, 3).r, 10 + 20);
        // An output given up before a reader came is made again at the next render.
        s.top->readsOthers = false;
        s.Step(*s.top, 41);
        EXPECT_EQ(s.Render(), 10 + 20 + 30 + 41);
        EXPECT_EQ(s.low->GetRenderedImage(), nullptr);
        s.top->readsOthers = true;
        s.Step(*s.top, 42);
        EXPECT_EQ(s.Render(), 10 + 20 + 30 + 42);
        ASSERT_NE(s.low->GetRenderedImage(), nullptr);
        EXPECT_EQ(PixelAt(*s.low->GetRenderedImage(), 3, 3).r, 10 + 20);
    }
}

TEST(LayerOutputs, TheShownPictureIsTheTopOutputAndStaysWholeWhileItRenders) {
    Stack s(true);
    auto& root = dynamic_cast<VoLayerManager&>(*s.root);
    EXPECT_EQ(s.Render(), 10 + 20 + 30 + 40);
    // Shared, not copied.
    EXPECT_EQ(root.GetRenderedImage(), s.top->GetRenderedImage());
    s.top->watched = &root;
    s.Step(*s.top, 50);
    EXPECT_EQ(s.Render(), 10 + 20 + 30 + 50);
    // During the top's render the document showed the last finished picture, apart from the top's.
    EXPECT_EQ(s.top->shownRed, 10 + 20 + 30 + 40);
    EXPECT_FALSE(s.top->shownIsOwn);
    EXPECT_EQ(root.GetRenderedImage(), s.top->GetRenderedImage());

    // The unprocessed picture shown, then the layers again: the top's output is untouched.
    root.SetShowUnprocessed(true);
    EXPECT_EQ(s.Render(), 10);
    ASSERT_NE(s.top->GetRenderedImage(), nullptr);
    EXPECT_EQ(PixelAt(*s.top->GetRenderedImage(), 2, 2).r, 10 + 20 + 30 + 50);
    root.SetShowUnprocessed(false);
    EXPECT_EQ(s.Render(), 10 + 20 + 30 + 50);
    s.Step(*s.top, 55);
    EXPECT_EQ(s.Render(), 10 + 20 + 30 + 55);
}

TEST(LayerOutputs, APictureAloneIsShownWithoutACopy) {
    VoLayerManager root;
    const VoImagePtr picture = Picture(kW, kH, Rgba(10, 50, 60, 255));
    root.AppendSubLayer(ImageLayerWith(picture).Get());
    for (int render = 0; render < 2; ++render) {
        SCOPED_TRACE(render);
        root.DirtyAllLayers();
        VoRenderRequest r = RequestFor(kW, kH);
        root.Render(r);
        EXPECT_EQ(root.GetRenderedImage(), picture.Get());
    }
    // The unprocessed view writes into the picture shown: a copy of its own, the picture untouched.
    root.SetShowUnprocessed(true);
    VoRenderRequest r = RequestFor(kW, kH);
    root.Render(r);
    ASSERT_NE(root.GetRenderedImage(), nullptr);
    EXPECT_NE(root.GetRenderedImage(), picture.Get());
    EXPECT_EQ(PixelAt(*root.GetRenderedImage(), 4, 4).g, 50);
    EXPECT_EQ(PixelAt(*picture, 4, 4).g, 50);
}

// A caller that takes a layer's output as a picture of its own (a photo layer's source) gets it whole,
// made again when it was given up. 320 x 240, red 10 under effects adding 20, 30 and 40: the lowest
// effect gives its output up at the first render (the top is edited), and its whole output is red 30.
TEST(LayerOutputs, AGivenUpOutputIsMadeAgainWholeForACallerThatTakesIt) {
    constexpr int32_t w = 320, h = 240;
    struct Where {
        const char* name;
        bool inGroup;
    };
    constexpr Where kWheres[] = {{"under the document's root", false}, {"in a group under it", true}};
    for (const Where& where : kWheres) {
        SCOPED_TRACE(where.name);
        VoLayerManager root;
        VoLayerPtr group = where.inGroup ? VoLayerPtr(new VoLayer(kLayerKindGroup)) : VoLayerPtr();
        VoLayer& holder = group ? *group : root;
        if (group) root.AppendSubLayer(group.Get());
        VoSmartPtr<RedAdder> low(new RedAdder(20)), middle(new RedAdder(30)), top(new RedAdder(40));
        holder.AppendSubLayer(ImageLayerWith(Picture(w, h, Rgba(10, 50, 60, 255))).Get());
        for (RedAdder* effect : {low.Get(), middle.Get(), top.Get()})
            holder.AppendSubLayer(effect);
        VoRenderRequest r = RequestFor(w, h);
        ASSERT_NE(root.Render(r), nullptr);
        ASSERT_TRUE(low->OutputReleased());
        // The palette's copy it keeps: 320 x 240 fitted into 256 x 256 is 256 x 192.
        ASSERT_NE(low->GetDisplayImage(), nullptr);
        EXPECT_EQ(low->GetDisplayImage()->GetWidth(), 256);
        EXPECT_EQ(low->GetDisplayImage()->GetHeight(), 192);

        const VoImagePtr taken = VoLayerManager::WholeOutputOf(low.Get());
        ASSERT_NE(taken, nullptr);
        EXPECT_EQ(taken->GetWidth(), w);
        EXPECT_EQ(taken->GetHeight(), h);
        struct Spot {
            int32_t x, y;
        };
        for (const Spot& at : {Spot{0, 0}, Spot{w - 1, 0}, Spot{171, 113}, Spot{w - 1, h - 1}}) {
            const PxRgbaBytes p = PixelAt(*taken, at.x, at.y);
            EXPECT_EQ(p.r, 10 + 20);
            EXPECT_EQ(p.g, 50);
            EXPECT_EQ(p.b, 60);
            EXPECT_EQ(p.a, 255);
        }
        EXPECT_EQ(low->renders, 2);
        // The document still shows every layer.
        ASSERT_NE(root.GetRenderedImage(), nullptr);
        EXPECT_EQ(PixelAt(*root.GetRenderedImage(), w - 1, h - 1).r, 10 + 20 + 30 + 40);

        // Kept now: taken again, it is the same image, with no render.
        EXPECT_EQ(VoLayerManager::WholeOutputOf(low.Get()), taken);
        EXPECT_EQ(low->renders, 2);
        // The next render that passes it lets it go again.
        top->amount = 41;
        top->SetDirty(true, true);
        VoRenderRequest again = RequestFor(w, h);
        const VoImagePtr shown = root.Render(again);
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(PixelAt(*shown, 0, 0).r, 10 + 20 + 30 + 41);
        EXPECT_TRUE(low->OutputReleased());
    }
}

TEST(LayerOutputs, AGivenUpOutputOutsideADocumentIsNotTaken) {
    // A group that is no document's root: nothing can make the output again, and the copy is not whole.
    VoLayer group(kLayerKindGroup);
    group.AppendSubLayer(ImageLayerWith(Picture(320, 240, Rgba(10, 50, 60, 255))).Get());
    VoSmartPtr<RedAdder> low(new RedAdder(20)), middle(new RedAdder(30)), top(new RedAdder(40));
    for (RedAdder* effect : {low.Get(), middle.Get(), top.Get()})
        group.AppendSubLayer(effect);
    VoRenderRequest r = RequestFor(320, 240);
    group.Render(r);
    ASSERT_TRUE(low->OutputReleased());
    EXPECT_EQ(VoLayerManager::WholeOutputOf(low.Get()), nullptr);
    // One that kept its output is taken as it is.
    ASSERT_NE(middle->GetRenderedImage(), nullptr);
    EXPECT_EQ(VoLayerManager::WholeOutputOf(middle.Get()).Get(), middle->GetRenderedImage());
    EXPECT_EQ(VoLayerManager::WholeOutputOf(nullptr), nullptr);
}

}  // namespace
