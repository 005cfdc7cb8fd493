// Carrying a layer tree between the proxy's working copy and the full-size picture: coordinates and
// lengths, places of nested layers, pictures enlarged or given back as their originals, masks, and effects
// following by their own rule; and a document read following its own size, not the shown one's.
#include <gtest/gtest.h>

#include "DocumentTestSupport.h"

#include "core/registry/ClassRegistry.h"
#include "core/streaming/VoMemoryStream.h"
#include "document/layers/VoEffectLayer.h"
#include "document/layers/VoLayerManager.h"
#include "document/layers/VoLayerScaling.h"
#include "document/layers/VoMaskLayer.h"
#include "document/model/VoDocument.h"
#include "document/view/VoDocumentViewPort.h"
#include "image/pixels/PxAlphaByte.h"
#include "support/OneDocumentView.h"

namespace {

// An effect that records the sizes it was rescaled to.
class SizeRecordingEffect : public VoEffectLayer {
public:
    VO_CLASS_NAME("VoSizeRecordingEffect")
    VoLayer* Clone() const override {
        auto* copy = new SizeRecordingEffect();
        copy->Assign(*this);
        return copy;
    }
    void ApplyResolutionChange(const VoDPoint2d& size) override { calls.push_back(size); }
    std::vector<VoDPoint2d> calls;
};

// A picture whose pixel (x, y) is (10 x, 10 y, 7, 255): every pixel differs, so a wrong resample shows.
VoImagePtr Ramp(int32_t w, int32_t h) {
    VoImagePtr image(new VoTypedImageRgbaBytes(w, h));
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            const PxRgbaBytes p = Rgba(static_cast<uint8_t>(10 * x), static_cast<uint8_t>(10 * y), 7, 255);
            image->SetPixelRgbaBytes(&p, x, y);
        }
    return image;
}

class LayerScalingTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!ModuleInit::HasRun()) ModuleInit::RunAll();
        ClassRegistry::Instance().Register("VoSizeRecordingEffect",
                                           []() -> VoStreamable* { return new SizeRecordingEffect; });
    }
};

TEST_F(LayerScalingTest, CoordinatesKeepTheLastPixelAndTheSideAndRoundTheRest) {
    struct Case {
        int32_t value, from, to, coordinate, length;
    };
    const Case cases[] = {
        {0, 512, 2000, 0, 1},          // a length never drops below one pixel
        {511, 512, 2000, 1999, 1996},  // the last pixel stays the last; 511 * 2000 / 512 = 1996.09
        {512, 512, 2000, 2000, 2000},  // the side stays the side
        {513, 512, 2000, 2004, 2001},  // a mask one wider than the picture stays one wider
        {128, 512, 2000, 500, 500},    // 128 * 2000 / 512 = 500
        {100, 512, 2000, 391, 391},    // 390.625 rounds up
        {391, 2000, 512, 100, 100},    // back: 391 * 512 / 2000 = 100.1
        {7, 10, 10, 7, 7},             // no change of size
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(VoLayerScaling::Coordinate(c.value, c.from, c.to), c.coordinate);
        EXPECT_EQ(VoLayerScaling::Length(c.value, c.from, c.to), c.length);
    }
}

// An 8 x 6 working copy of a 20 x 15 picture: the picture the proxy reduced gets its original back, a
// painted one is enlarged, a nested layer lands where its place scales to, the mask one wider stays so.
TEST_F(LayerScalingTest, EnlargingGivesOriginalsBackAndScalesEverythingElse) {
    const VoImagePtr original = Ramp(20, 15);
    const VoImagePtr reduced = VoLayerScaling::Reduced(*original, 8, 6);
    // Nearest pixel, corners on corners: working pixel (3, 2) is original pixel (8, 5), 3 * 19 / 7 = 8.1
    // and 2 * 14 / 5 = 5.6 cut to whole pixels.
    ASSERT_EQ(PixelAt(*reduced, 3, 2), PixelAt(*original, 8, 5));

    VoSmartPtr<VoLayerManager> root(new VoLayerManager());
    root->SetCropping(VoRect(0, 0, 7, 5), false);
    VoSmartPtr<VoImageLayer> base = ImageLayerWith(VoImagePtr(reduced->Clone(true)));
    base->SetKind(kLayerKindBase);
    root->AppendSubLayer(base.Get());
    VoImagePtr painted(reduced->Clone(true));
    const PxRgbaBytes white = Rgba(255, 255, 255, 255);
    painted->SetPixelRgbaBytes(&white, 0, 0);
    VoSmartPtr<VoImageLayer> condensed = ImageLayerWith(painted);
    root->AppendSubLayer(condensed.Get());
    VoSmartPtr<VoMaskLayer> mask(new VoMaskLayer());
    mask->SetSourceImage(VoImagePtr(new VoTypedImage<PxAlphaByte>(9, 7)).Get());
    root->AppendSubLayer(mask.Get());
    VoSmartPtr<VoLayer> group(new VoLayer());
    group->SetKind(kLayerKindGroup);
    root->AppendSubLayer(group.Get());
    VoSmartPtr<VoImageLayer> placed = ImageLayerWith(Picture(2, 2, white), VoPoint(4, 2));
    group->AppendSubLayer(placed.Get());
    group->SetPosition(VoPoint(2, 2));  // carries the placed picture to (6, 4)
    VoSmartPtr<SizeRecordingEffect> effect(new SizeRecordingEffect());
    effect->SetResolution(VoDPoint2d(8, 6));
    root->AppendSubLayer(effect.Get());
    VoSmartPtr<SizeRecordingEffect> fixed(new SizeRecordingEffect());
    fixed->SetResolution(VoDPoint2d(8, 6));
    fixed->SetRescale(false);
    root->AppendSubLayer(fixed.Get());

    VoLayerScaling scaling(VoPoint(8, 6), VoPoint(20, 15));
    scaling.SetOriginals({original});
    scaling.Apply(*root);

    VoRect crop;
    root->GetCropping(crop);
    EXPECT_EQ(crop, VoRect(0, 0, 19, 14));
    ASSERT_NE(base->GetSourceImage(), nullptr);
    EXPECT_TRUE(VoLayerScaling::SamePixels(*base->GetSourceImage(), *original));
    ASSERT_NE(condensed->GetSourceImage(), nullptr);
    EXPECT_EQ(condensed->GetSourceImage()->GetWidth(), 20);
    EXPECT_EQ(condensed->GetSourceImage()->GetHeight(), 15);
    EXPECT_FALSE(VoLayerScaling::SamePixels(*condensed->GetSourceImage(), *original));
    EXPECT_EQ(PixelAt(*condensed->GetSourceImage(), 0, 0), white);
    ASSERT_NE(mask->GetSourceImage(), nullptr);
    EXPECT_EQ(mask->GetSourceImage()->GetWidth(), 21);
    EXPECT_EQ(mask->GetSourceImage()->GetHeight(), 16);
    VoPoint at;
    // 2 * 20 / 8 = 5, 2 * 15 / 6 = 5; 6 * 20 / 8 = 15, 4 * 15 / 6 = 10 (not 5 + 2.5 twice rounded).
    EXPECT_EQ(group->GetPosition(at), VoPoint(5, 5));
    EXPECT_EQ(placed->GetPosition(at), VoPoint(15, 10));
    // 2 * 20 / 8 = 5 and 2 * 15 / 6 = 5.
    EXPECT_EQ(placed->GetSourceImage()->GetWidth(), 5);
    EXPECT_EQ(placed->GetSourceImage()->GetHeight(), 5);
    ASSERT_EQ(effect->calls.size(), 1u);
    EXPECT_EQ(effect->calls[0], VoDPoint2d(20, 15));
    VoDPoint2d resolution;
    EXPECT_EQ(effect->GetResolution(resolution), VoDPoint2d(20, 15));
    // An effect with its rescaling off keeps its shapes, as it does on any change of size.
    EXPECT_TRUE(fixed->calls.empty());
}

// Reducing a full-size tree makes the proxy's copy of each picture, which enlarging then recognises: the
// round trip gives the very originals back.
TEST_F(LayerScalingTest, AReducedTreeEnlargedAgainHoldsTheOriginals) {
    const VoImagePtr picture = Ramp(20, 15);
    VoSmartPtr<VoLayerManager> root(new VoLayerManager());
    VoSmartPtr<VoImageLayer> base = ImageLayerWith(VoImagePtr(picture->Clone(true)));
    root->AppendSubLayer(base.Get());
    VoLayerScaling down(VoPoint(20, 15), VoPoint(8, 6));
    down.Apply(*root);
    ASSERT_EQ(base->GetSourceImage()->GetWidth(), 8);
    EXPECT_EQ(PixelAt(*base->GetSourceImage(), 3, 2), PixelAt(*picture, 8, 5));
    VoLayerScaling up(VoPoint(8, 6), VoPoint(20, 15));
    up.SetOriginals({Ramp(20, 14), picture});  // the first has another size and is passed over
    up.Apply(*root);
    EXPECT_TRUE(VoLayerScaling::SamePixels(*base->GetSourceImage(), *picture));
}

// A document is read while another one is shown: its effects follow its own size, not the shown one's.
TEST_F(LayerScalingTest, AReadDocumentsEffectsFollowItsOwnSize) {
    VoSmartPtr<VoDocument> stored(new VoDocument());
    stored->SetWidth(2400);
    stored->SetHeight(1600);
    VoSmartPtr<SizeRecordingEffect> effect(new SizeRecordingEffect());
    effect->SetResolution(VoDPoint2d(2400, 1600));
    stored->Layers()->AppendSubLayer(effect.Get());
    test_support::OneDocumentView shown;
    shown.document.SetPixelSize(VoPoint(905, 603));
    SetActiveDocumentView(&shown);
    VoSmartPtr<VoStreamable> read = RoundTrip(*stored, false);
    SetActiveDocumentView(nullptr);
    auto* document = dynamic_cast<VoDocument*>(read.Get());
    ASSERT_NE(document, nullptr);
    ASSERT_EQ(document->Layers()->SubLayers().size(), 1u);
    auto* readEffect = dynamic_cast<SizeRecordingEffect*>(document->Layers()->SubLayers()[0].Get());
    ASSERT_NE(readEffect, nullptr);
    VoDPoint2d resolution;
    EXPECT_EQ(readEffect->GetResolution(resolution), VoDPoint2d(2400, 1600));
    EXPECT_TRUE(readEffect->calls.empty());
}

}  // namespace
