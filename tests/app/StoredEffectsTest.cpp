// The effect-list applier on a 64 x 48 picture: what the off-screen document holds while it renders,
// what the list's layers carry afterwards, the progress run, and the host hand-over.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/shell/VoHostResultSink.h"
#include "app/shell/VoProccessLastFilter.h"
#include "core/init/ModuleInit.h"
#include "core/messages/CoreMessages.h"
#include "core/progress/RenderProgress.h"
#include "document/layers/VoEffectLayer.h"
#include "document/layers/VoImageLayer.h"
#include "document/layers/VoMaskLayer.h"
#include "effects/EffectPixels.h"
#include "image/core/VoTypedImage.h"
#include "ui/ActionRecorder.h"

namespace {

using effect_test::RgbaAt;

// The sides differ, so a swap of width and height shows up in the checks. The expected values
// below spell them out as 64 and 48 and must change together with these two.
constexpr int32_t kW = 64, kH = 48;

// What a stub saw of the document it was rendered in.
struct Seen {
    // Both lists are refilled at each render, so they describe the latest one, and an index in one
    // names the same sub-layer in the other.
    std::vector<std::string> classes;  // the root's sub-layers from the bottom
    std::vector<std::string> names;
    VoRect maskCropping, ownCropping;
    bool ownCropChanged = false;
    bool maskLayerHasImage = false;
    // Starts true, so a test that expects false also fails when the stub was never rendered.
    bool renderAbortEnabled = true;
    int32_t renders = 0;
};

// A stub effect: records resolution changes and the tree it renders in, and fills its area with one
// colour.
class StubEffect : public VoEffectLayer {
public:
    VO_CLASS_NAME("VoStoredEffectsStub")
    int32_t CountRenderSteps(VoRenderRequest&) override { return steps; }
    // Nothing is scaled and the stored resolution is left alone here, so a size that GetResolution
    // gives afterwards was set outside this override.
    void ApplyResolutionChange(const VoDPoint2d& size) override { rescaledTo.push_back(size); }
    // The state is noted before anything is drawn, because the off-screen tree and the abort
    // switch can be seen only while the render runs. The tests read the copy in seen once Apply
    // has returned.
    void RenderImage(VoRenderRequest& request) override {
        ++seen.renders;
        seen.renderAbortEnabled = RenderAbortEnabled;
        seen.ownCropChanged = GetCropping(seen.ownCropping);
        seen.classes.clear();
        seen.names.clear();
        // The parent during a render is the root of the off-screen document. Without a parent both
        // lists stay empty.
        if (VoLayer* root = GetParent())
            for (const VoLayerPtr& sub : root->SubLayers()) {
                seen.classes.push_back(sub->ClassName());
                seen.names.push_back(sub->GetName());
                if (auto* mask = dynamic_cast<VoMaskLayer*>(sub.Get())) {
                    seen.maskLayerHasImage = mask->GetMaskImage();
                    mask->GetCropping(seen.maskCropping);
                }
            }
        // The output image has to be prepared before the fill, which writes through the pointer
        // that RenderedImageRef gives.
        request.EnsureImage();
        request.PrepareOutputImage(RenderedImageRef(), true, true);
        RenderedImageRef()->Fill(colour);
    }
    // What CountRenderSteps reports. With the default of 0 a stub adds nothing to the progress
    // run, so just the progress test sets it.
    int32_t steps = 0;
    // Channels run to 65535 here, while RgbaAt gives bytes: this opaque red reads back as 255, 0,
    // 0.
    PxRgba64 colour = PxRgba64(65535, 0, 0, 65535);
    // Grows over the stub's whole life and is never emptied, so a test that counts rescales needs
    // a fresh stub for each case.
    std::vector<VoDPoint2d> rescaledTo;
    Seen seen;
};

// A resolution of 64 x 48 matches the picture and keeps rescaling out of tests that are about
// something else.
VoSmartPtr<StubEffect> Stub(VoDPoint2d resolution, bool rescale) {
    VoSmartPtr<StubEffect> stub(new StubEffect());
    stub->SetResolution(resolution);
    stub->SetRescale(rescale);
    return stub;
}

// A picture of opaque (10, 20, 30) and a one-byte mask of full coverage.
VoImagePtr Picture() {
    VoImagePtr picture(new VoTypedImageRgbaBytes(kW, kH));
    // The factor 257 is 65535 / 255 and takes a byte to the 16-bit range: 10 becomes 2570, which
    // the byte image gives back as 10.
    picture->Fill(PxRgba64(10 * 257, 20 * 257, 30 * 257, 65535));
    return picture;
}
VoImagePtr Mask() {
    VoImagePtr mask(new VoTypedImageAlphaByte(kW, kH));
    mask->Fill(PxRgba64(65535, 65535, 65535, 65535));
    return mask;
}

// Each call uses an applier of its own, gone when the call returns, so what a test then reads from
// its layers has outlasted the applier. The layers are added in the order given, the first one
// lowest. The mask may be null.
VoImagePtr ApplyWith(VoImagePtr mask, std::initializer_list<VoLayerPtr> layers) {
    VoProccessLastFilter applier;
    applier.SetImage(Picture());
    applier.SetMask(mask);
    for (const VoLayerPtr& layer : layers)
        applier.AddLayer(layer);
    VoImagePtr result;
    applier.Apply(result);
    return result;
}

// The mask layer is made by class name, so the class registry must be filled.
class StoredEffects : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The registry belongs to the whole process, so the check keeps a second suite in the same
        // run from filling it again.
        if (!ModuleInit::HasRun()) ModuleInit::RunAll();
    }
};

TEST_F(StoredEffects, ResolutionOfEachLayerAfterApply) {
    struct Case {
        const char* what;
        VoDPoint2d stored;
        bool rescale;
        size_t rescales;  // ApplyResolutionChange calls, each to (64, 48)
        VoDPoint2d after;
    };
    // The third case is off by 0.00000005 on each side, under 1e-7, so no rescale is called, yet
    // the resolution still becomes exactly 64 x 48. The fourth is off by 0.0000002 in width alone,
    // and that is enough for one rescale.
    const Case cases[] = {
        {"Rescale off keeps geometry and resolution", {640, 480}, false, 0, {640, 480}},
        {"another size rescales to the picture", {640, 480}, true, 1, {64, 48}},
        {"equal within 1e-7 is set, not rescaled", {64.00000005, 47.99999995}, true, 0, {64, 48}},
        {"just outside 1e-7 rescales", {64.0000002, 48}, true, 1, {64, 48}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VoSmartPtr<StubEffect> stub = Stub(c.stored, c.rescale);
        ApplyWith(Mask(), {stub});
        ASSERT_EQ(stub->rescaledTo.size(), c.rescales);
        for (const VoDPoint2d& to : stub->rescaledTo) {
            // Compared exactly: the target is the picture's own size, even when the stored size
            // was nearly equal to it.
            EXPECT_EQ(to.x, 64.0);
            EXPECT_EQ(to.y, 48.0);
        }
        VoDPoint2d now;
        stub->GetResolution(now);
        EXPECT_EQ(now.x, c.after.x);
        EXPECT_EQ(now.y, c.after.y);
    }
}

TEST_F(StoredEffects, TheDocumentHoldsPictureMaskLayerAndTheListInOrder) {
    VoSmartPtr<StubEffect> first = Stub({64, 48}, true), second = Stub({64, 48}, true);
    first->SetName("first");
    second->SetName("second");
    const VoImagePtr result = ApplyWith(Mask(), {first, second});
    ASSERT_TRUE(result);
    EXPECT_EQ(result->GetWidth(), kW);
    EXPECT_EQ(result->GetHeight(), kH);
    const std::vector<std::string> classes = {"VoImageLayer", "VoMaskLayer", "VoStoredEffectsStub",
                                              "VoStoredEffectsStub"};
    // Read from the second stub, whose render finds the first still in the tree below it.
    EXPECT_EQ(second->seen.classes, classes);
    EXPECT_EQ(second->seen.names,
              (std::vector<std::string>{"ImageLayer", "Background Selection", "first", "second"}));
    EXPECT_TRUE(second->seen.maskLayerHasImage);
    // The cropping is the sides themselves, one more than the last pixel; the mask layer and every list
    // layer get it as changed.
    EXPECT_EQ(second->seen.maskCropping, VoRect(0, 0, 64, 48));
    EXPECT_EQ(second->seen.ownCropping, VoRect(0, 0, 64, 48));
    EXPECT_TRUE(second->seen.ownCropChanged);
    // Asked after Apply has returned, so the cropping stays on the caller's layer when the
    // off-screen document is done.
    VoRect kept;
    EXPECT_TRUE(first->GetCropping(kept));
    EXPECT_EQ(kept, VoRect(0, 0, 64, 48));
}

TEST_F(StoredEffects, WithoutAMaskTheMaskLayerIsStillMadeWithoutImage) {
    VoSmartPtr<StubEffect> stub = Stub({64, 48}, true);
    ASSERT_TRUE(ApplyWith(nullptr, {stub}));
    EXPECT_EQ(stub->seen.classes,
              (std::vector<std::string>{"VoImageLayer", "VoMaskLayer", "VoStoredEffectsStub"}));
    EXPECT_FALSE(stub->seen.maskLayerHasImage);
}

TEST_F(StoredEffects, CompositePixels) {
    // An empty list gives the picture itself; a filling effect covers it.
    const VoImagePtr alone = ApplyWith(Mask(), {});
    ASSERT_TRUE(alone);
    // Two opposite corners and a point inside, so a composite that misses an edge is noticed.
    for (auto [x, y] : {std::pair{0, 0}, {63, 47}, {31, 20}}) {
        const PxRgbaBytes p = RgbaAt(*alone, x, y);
        EXPECT_EQ(p.r, 10);
        EXPECT_EQ(p.g, 20);
        EXPECT_EQ(p.b, 30);
        EXPECT_EQ(p.a, 255);
    }
    VoSmartPtr<StubEffect> stub = Stub({64, 48}, true);
    const VoImagePtr filled = ApplyWith(Mask(), {stub});
    ASSERT_TRUE(filled);
    const PxRgbaBytes p = RgbaAt(*filled, 40, 30);
    EXPECT_EQ(p.r, 255);
    EXPECT_EQ(p.g, 0);
    EXPECT_EQ(p.b, 0);
}

TEST_F(StoredEffects, TheListsLayersGetTheirOwnParentsBack) {
    // One layer of no tree, one that lives in a group of a document of its caller's.
    VoSmartPtr<StubEffect> loose = Stub({64, 48}, true), held = Stub({64, 48}, true);
    VoLayerPtr group(new VoLayer());
    group->AppendSubLayer(held.Get());
    ApplyWith(Mask(), {loose, held});
    // Shows that the layer really went through the off-screen document. Without this, the parent
    // checks below would also pass if it had never been moved.
    EXPECT_EQ(held->seen.renders, 1);
    EXPECT_EQ(loose->GetParent(), nullptr);
    EXPECT_EQ(held->GetParent(), group.Get());
    // The group must hold its layer exactly once, neither lost nor added a second time on the way
    // back.
    ASSERT_EQ(group->SubLayers().size(), 1u);
    EXPECT_EQ(group->SubLayers()[0].Get(), held.Get());
}

TEST_F(StoredEffects, NoPictureGivesNoResult) {
    VoProccessLastFilter applier;
    // Starts out filled, so a null afterwards proves that Apply cleared it and did not just leave
    // it untouched.
    VoImagePtr result(Picture());
    applier.Apply(result);
    EXPECT_FALSE(result);
}

TEST_F(StoredEffects, ProgressRun) {
    struct Case {
        const char* what;
        std::vector<int32_t> steps;  // per layer
        std::vector<std::string> sent;
    };
    const Case cases[] = {
        {"zero steps start no run but end one", {0, 0}, {"cPro 3: (none)"}},
        {"steps start a run of their sum", {2, 3}, {"cPro 1: 5", "cPro 3: (none)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Has to exist before Apply, since it notes the begin and end messages as they are sent.
        // For steps 2 and 3 these become "cPro 1: 5" and "cPro 3: (none)", the end carrying no
        // value.
        ui_test::ActionRecorder recorder({progress_msg::kBegin, progress_msg::kEnd});
        VoProccessLastFilter applier;
        applier.SetImage(Picture());
        for (int32_t steps : c.steps) {
            // The local reference ends with each pass, and the applier's list keeps the stub alive
            // until Apply runs.
            VoSmartPtr<StubEffect> stub = Stub({64, 48}, true);
            stub->steps = steps;
            applier.AddLayer(stub);
        }
        VoImagePtr result;
        applier.Apply(result);
        std::vector<std::string> sent;
        for (const ui_test::ActionRecord& r : recorder.Records())
            sent.push_back(FourCCString(r.type) + " " + std::to_string(r.id) + ": " +
                           (r.value.empty() ? "(none)" : r.value));
        EXPECT_EQ(sent, c.sent);
    }
}

TEST_F(StoredEffects, SettersAndGettersShareReferences) {
    VoProccessLastFilter applier;
    const VoImagePtr picture = Picture(), mask = Mask();
    applier.SetImage(picture);
    applier.SetMask(mask);
    EXPECT_EQ(applier.GetImage().Get(), picture.Get());
    EXPECT_EQ(applier.GetMask().Get(), mask.Get());
    VoSmartPtr<StubEffect> a = Stub({1, 1}, true), b = Stub({1, 1}, true);
    applier.SetLayers({a, b});
    // Hands the applier its own list. A setter that emptied its list before reading the argument
    // could lose both layers here.
    applier.SetLayers(applier.GetLayers());
    const VoLayerList own = applier.GetLayers();
    ASSERT_EQ(own.size(), 2u);
    EXPECT_EQ(own[0].Get(), a.Get());
    EXPECT_EQ(own[1].Get(), b.Get());
}

// A host with a picture, recording what it was given.
class FakeHost : public VoHostResultSink {
public:
    // Fills the outputs even when the answer is false, so a caller that ignored the return value
    // would be found out by a result arriving.
    bool GetHostPicture(VoImagePtr& picture, VoImagePtr& mask, uint8_t& mode) override {
        abortWhenAsked = RenderAbortEnabled;
        picture = Picture();
        mask = Mask();
        mode = 3;
        return answer;
    }
    bool SetHostResult(const VoImagePtr& picture, const VoImagePtr& mask) override {
        ++results;
        result = picture;
        resultMask = mask;
        return true;
    }
    bool answer = true;
    // Starts true, so a false shows that the host was asked, and asked while aborting was switched
    // off.
    bool abortWhenAsked = true;
    int32_t results = 0;
    VoImagePtr result, resultMask;
};

class StoredEffectsHost : public StoredEffects {
protected:
    // The host is registered by address, so TearDown takes it back before the fixture and its
    // member are destroyed. It also switches aborting on again, so that a failed test does not
    // pass its state to the next.
    void SetUp() override { VoHostResultSink::SetCurrent(&host); }
    void TearDown() override {
        VoHostResultSink::SetCurrent(nullptr);
        SetRenderAbortEnabled(true);
    }
    FakeHost host;
};

TEST_F(StoredEffectsHost, TheCompositeGoesToTheHostWithNoMaskAndClicksCannotAbort) {
    VoSmartPtr<StubEffect> stub = Stub({640, 480}, true);
    ApplyStoredEffects({stub});
    // These three checks follow the switch through the call: off before the picture is asked for,
    // still off during the render, on again at the end.
    EXPECT_FALSE(host.abortWhenAsked);
    EXPECT_FALSE(stub->seen.renderAbortEnabled);
    EXPECT_TRUE(RenderAbortEnabled);
    ASSERT_EQ(host.results, 1);
    ASSERT_TRUE(host.result);
    EXPECT_EQ(host.result->GetWidth(), kW);
    // The host supplied a mask with its picture, but gets none back with the result.
    EXPECT_FALSE(host.resultMask);
    EXPECT_EQ(RgbaAt(*host.result, 5, 5).r, 255);
    // The caller's layer carries the picture's size afterwards.
    VoDPoint2d now;
    // The stub came in at 640 x 480, so 64 shows that the caller's own layer was worked on and not
    // a copy.
    stub->GetResolution(now);
    EXPECT_EQ(now.x, 64.0);
}

TEST_F(StoredEffectsHost, AHostThatSaysNoGetsNothing) {
    host.answer = false;
    ApplyStoredEffects({});
    EXPECT_EQ(host.results, 0);
    // The early way out after a refusal must leave the switch on as well.
    EXPECT_TRUE(RenderAbortEnabled);
    // Without a host nothing is asked or handed over.
    VoHostResultSink::SetCurrent(nullptr);
    // Set back to true, so that the missing host is the one reason left for results to stay at 0.
    host.answer = true;
    ApplyStoredEffects({});
    EXPECT_EQ(host.results, 0);
}

TEST(StoredEffectsHostObject, ADestroyedHostIsNoLongerCurrent) {
    {
        // No SetCurrent(nullptr) follows, so the end of this scope alone has to clear the
        // registration. Otherwise Current would return a dangling pointer.
        FakeHost host;
        VoHostResultSink::SetCurrent(&host);
        EXPECT_EQ(VoHostResultSink::Current(), &host);
    }
    EXPECT_EQ(VoHostResultSink::Current(), nullptr);
}

}  // namespace
