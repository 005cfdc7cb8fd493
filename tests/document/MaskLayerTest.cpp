/*
 * Covers the two layers that work through a one-byte mask. The transparency layer is rendered over
 * a picture in a group and must scale the alpha below it, while the mask layer is rendered on its
 * own and must only pass its mask on in the render request. The remaining tests look at names,
 * kinds, the growth of the mask image and what survives streaming.
 */
#include <gtest/gtest.h>

#include "DocumentTestSupport.h"
#include "document/layers/VoMaskLayer.h"
#include "document/layers/VoTransparencyLayer.h"

namespace {

VoImagePtr Mask(int32_t w, int32_t h, uint8_t value) {
    VoImagePtr m(new VoTypedImageAlphaByte(w, h));
    PxAlphaByte v(value);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            m->SetPixelByte(&v, x, y);
    return m;
}

// A picture of the given alpha under a transparency layer whose mask covers part of it.
VoImagePtr CutBy(uint8_t alpha, VoImagePtr mask, VoPoint at, bool visible = true) {
    VoLayerPtr root(new VoLayer(kLayerKindGroup));
    // The picture is appended before the cut because a layer acts on what was appended ahead of
    // it.
    root->AppendSubLayer(ImageLayerWith(Picture(8, 8, Rgba(200, 100, 50, alpha))));
    VoSmartPtr<VoTransparencyLayer> cut(new VoTransparencyLayer());
    cut->SetSourceImage(mask);
    cut->SetPosition(at);
    cut->SetVisible(visible, nullptr);
    root->AppendSubLayer(cut);
    VoRenderRequest r = RequestFor(8, 8);
    return root->Render(r);
}

// The 4 x 4 mask at (2, 2) covers x and y from 2 to 5. So (3, 3) lies under it, where alpha 100
// becomes 100 x 128 / 255 = 50.2, stored as 50. (7, 7) lies beyond it and drops to 0, as if the
// mask were zero there.
TEST(TransparencyLayer, MultipliesTheAlphaBelow) {
    struct Case {
        const char* what;
        uint8_t alpha, mask;
        int x, y;
        uint8_t expected;
    } cases[] = {{"128 over opaque", 255, 128, 3, 3, 128},
                 {"128 over 100", 100, 128, 3, 3, 50},
                 {"255 leaves it", 100, 255, 3, 3, 100},
                 {"outside the mask", 255, 255, 7, 7, 0}};
    for (const Case& c : cases) {
        VoImagePtr out = CutBy(c.alpha, Mask(4, 4, c.mask), VoPoint(2, 2));
        ASSERT_TRUE(out) << c.what;
        PxRgbaBytes p = PixelAt(*out, c.x, c.y);
        EXPECT_EQ(p.a, c.expected) << c.what;
        if (c.expected) {
            EXPECT_EQ(p.r, 200) << c.what;  // colours are not touched
        }
    }
}

TEST(TransparencyLayer, HiddenChangesNothing) {
    // The mask is all zero, so a visible layer would clear both points: (1, 1) by the
    // multiplication and (7, 7) by lying outside the mask.
    VoImagePtr out = CutBy(255, Mask(4, 4, 0), VoPoint(0, 0), false);
    ASSERT_TRUE(out);
    EXPECT_EQ(PixelAt(*out, 1, 1).a, 255);
    EXPECT_EQ(PixelAt(*out, 7, 7).a, 255);
}

TEST(MaskLayers, NamesKindsAndMaskSize) {
    VoMaskLayer mask;
    EXPECT_EQ(mask.GetKind(), kLayerKindMask);
    EXPECT_EQ(mask.GetName(), "Mask");
    VoTransparencyLayer cut;
    EXPECT_EQ(cut.GetKind(), kLayerKindTransparency);
    EXPECT_EQ(cut.GetName(), "Transparency Mask");
    VoImage* m = mask.EnsureMaskImage(VoPoint(40, 80));
    EXPECT_EQ(m->GetPixelTag(), FourCC("AlpB"));
    // Width and height grow separately and neither shrinks: 40 x 80 followed by a request for 100
    // x 50 gives 100 x 80.
    m = mask.EnsureMaskImage(VoPoint(100, 50));
    EXPECT_EQ(m->GetWidth(), 100);
    EXPECT_EQ(m->GetHeight(), 80);
}

TEST(MaskLayers, MaskLayerFeedsTheRequestMaskOnly) {
    VoSmartPtr<VoMaskLayer> mask(new VoMaskLayer());
    VoImagePtr painted = Mask(4, 4, 77);
    mask->SetSourceImage(painted);
    VoRenderRequest r = RequestFor(4, 4);
    VoImagePtr below = Picture(4, 4, Rgba(1, 2, 3, 255));
    r.image = below;
    mask->Render(r);
    // Pointers are compared, not pixels: the request must carry the very image the layer holds,
    // and the picture below must pass through unreplaced.
    EXPECT_EQ(r.maskImage.Get(), painted.Get());
    EXPECT_EQ(r.image.Get(), below.Get());
    EXPECT_EQ(mask->GetMaskImage(), painted.Get());
    // Clean: the request's mask comes from the cache.
    VoRenderRequest again = RequestFor(4, 4);
    mask->Render(again);
    EXPECT_EQ(again.maskImage.Get(), painted.Get());
    // Hidden: the request's mask stays as it was.
    mask->SetVisible(false, nullptr);
    VoRenderRequest hidden = RequestFor(4, 4);
    EXPECT_FALSE(mask->Render(hidden));
    EXPECT_FALSE(hidden.maskImage);
}

TEST(MaskLayers, StreamTheirMask) {
    VoMaskLayer mask;
    mask.SetSourceImage(Mask(3, 2, 128));
    VoSmartPtr<VoStreamable> back = RoundTrip(mask, true);
    auto* layer = dynamic_cast<VoMaskLayer*>(back.Get());
    ASSERT_NE(layer, nullptr);
    ASSERT_NE(layer->GetSourceImage(), nullptr);
    PxAlphaByte v;
    // (2, 1) is the last pixel of the 3 x 2 mask, so its value also shows that the whole size came
    // back.
    layer->GetSourceImage()->GetPixelByte(&v, 2, 1);
    EXPECT_EQ(v.value, 128);
    VoTransparencyLayer cut;
    VoSmartPtr<VoStreamable> back2 = RoundTrip(cut, true);
    auto* cut2 = dynamic_cast<VoTransparencyLayer*>(back2.Get());
    ASSERT_NE(cut2, nullptr);
    // A layer that never had a mask must come back with none, not with an empty image.
    EXPECT_EQ(cut2->GetSourceImage(), nullptr);
}

}  // namespace
