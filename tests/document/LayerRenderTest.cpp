/*
 * Checks how a render request gathers its dirty area and makes its images, and how layers render
 * into it: caching, stacking, cropping, opacity, position and the sharing of a picture as output.
 * The layer tests build layers on small solid pictures, pass a request of the document's size to
 * Render, then read back pixels, render counts or image pointers. Each Render call gets a new
 * request, so whatever carries over from one render to the next is held by the layers. Rectangles
 * include their right and bottom edges, so 0 to 99 is 100 pixels.
 */
#include <gtest/gtest.h>

#include "DocumentTestSupport.h"

namespace {

TEST(RenderRequest, DirtyAndPreparedImages) {
    VoRenderRequest r;
    r.AddDirtyRect(VoRect::kEmpty);
    // The flag and the area are separate: an empty rectangle sets the flag yet adds no area. The
    // next rectangle is then taken exactly, not stretched to reach some corner of the empty one.
    EXPECT_TRUE(r.dirtyPending);
    EXPECT_TRUE(r.dirtyRect.IsEmpty());
    r.AddDirtyRect(VoRect(1, 1, 2, 2));
    EXPECT_EQ(r.dirtyRect, VoRect(1, 1, 2, 2));

    VoRenderRequest q;
    // The output takes its size from these bounds: 99 - 0 + 1 = 100 wide and 49 - 0 + 1 = 50 high.
    q.documentBounds = VoRect(0, 0, 99, 49);
    VoImagePtr out;
    q.PrepareOutputImage(out, false, true);
    ASSERT_TRUE(out);
    EXPECT_EQ(out->GetWidth(), 100);
    EXPECT_EQ(out->GetHeight(), 50);
    EXPECT_EQ(out->GetPixelTag(), FourCC("Rgba"));
    EXPECT_EQ(PixelAt(*out, 50, 20).a, 0);
    // No rectangle was added by hand here; preparing the new image put the whole document into the
    // dirty area.
    EXPECT_EQ(q.dirtyRect, VoRect(0, 0, 99, 49));

    VoRenderRequest tiny;
    // Empty bounds still give an image, of one pixel, so a caller can rely on having one.
    tiny.documentBounds = VoRect::kEmpty;
    VoImagePtr one, mask;
    tiny.PrepareOutputImage(one, false, false);
    EXPECT_EQ(one->GetWidth(), 1);
    EXPECT_EQ(one->GetHeight(), 1);
    // The request with the 100 x 50 bounds is used again, so the mask gets the same width as the
    // output.
    q.PrepareMaskImage(mask, true);
    EXPECT_EQ(mask->GetPixelTag(), FourCC("AlpB"));
    EXPECT_EQ(mask->GetWidth(), 100);
}

TEST(RenderRequest, EnsureImageIsTransparentWhite) {
    // No bounds are set, so the width of 640 checked below is the request's own default.
    VoRenderRequest r;
    r.EnsureImage();
    ASSERT_TRUE(r.image);
    EXPECT_EQ(r.image->GetWidth(), 640);
    PxRgbaBytes p = PixelAt(*r.image, 3, 3);
    // Red 255 with alpha 0 tells transparent white from a zeroed image, which would read 0 in
    // both.
    EXPECT_EQ(p.r, 255);
    EXPECT_EQ(p.a, 0);
}

TEST(LayerRender, CleanLayerRendersOnce) {
    VoSmartPtr<CountingLayer> layer(new CountingLayer());
    layer->AppendSubLayer(ImageLayerWith(Picture(8, 8, Rgba(10, 20, 30, 255))));
    VoRenderRequest first = RequestFor(8, 8);
    VoImagePtr a = layer->Render(first);
    ASSERT_TRUE(a);
    EXPECT_FALSE(layer->IsDirty());
    VoRenderRequest second = RequestFor(8, 8);
    // The steps are counted before the second Render, so the zero comes from the layer being clean
    // after the first one.
    EXPECT_EQ(layer->CountRenderSteps(second), 0);
    VoImagePtr b = layer->Render(second);
    // Comparing pointers shows that the cached image itself comes back, not an equal copy.
    EXPECT_EQ(a.Get(), b.Get());
    EXPECT_EQ(layer->renders, 1);
}

TEST(LayerRender, DirtyBottomRerendersEveryVisibleLayerAbove) {
    VoLayerPtr root(new VoLayer(kLayerKindGroup));
    VoSmartPtr<CountingLayer> bottom(new CountingLayer()), middle(new CountingLayer()),
        top(new CountingLayer()), hidden(new CountingLayer());
    // Array order is stacking order, lowest first. The hidden layer lies between the middle and
    // the top, so a change of the bottom has to get past it to reach the top.
    VoSmartPtr<CountingLayer> layers[] = {bottom, middle, hidden, top};
    for (auto& l : layers) {
        l->AppendSubLayer(ImageLayerWith(Picture(4, 4, Rgba(1, 1, 1, 255))));
        root->AppendSubLayer(l);
    }
    hidden->SetVisible(false, nullptr);
    VoRenderRequest r1 = RequestFor(4, 4);
    root->Render(r1);
    EXPECT_EQ(bottom->renders, 1);
    EXPECT_EQ(top->renders, 1);
    EXPECT_EQ(hidden->renders, 0);

    // Only the bottom is marked, yet the middle and the top go from 1 render to 2, because what
    // lies below them has changed.
    bottom->MarkChanged(true);
    VoRenderRequest r2 = RequestFor(4, 4);
    root->Render(r2);
    EXPECT_EQ(bottom->renders, 2);
    EXPECT_EQ(middle->renders, 2);
    EXPECT_EQ(top->renders, 2);
    EXPECT_EQ(hidden->renders, 0);
}

TEST(LayerRender, HiddenLayerLeavesTheRequest) {
    VoSmartPtr<VoImageLayer> layer = ImageLayerWith(Picture(4, 4, Rgba(1, 1, 1, 255)));
    layer->SetVisible(false, nullptr);
    VoRenderRequest r = RequestFor(4, 4);
    // A hidden layer returns null and leaves the request without an image or a pending dirty area.
    EXPECT_FALSE(layer->Render(r));
    EXPECT_FALSE(r.image);
    EXPECT_FALSE(r.dirtyPending);
}

TEST(LayerRender, EmptyImageLayerComposesNothing) {
    VoImageLayer layer;
    VoRenderRequest r = RequestFor(4, 4);
    EXPECT_FALSE(layer.Render(r));
    EXPECT_FALSE(r.image);
}

// A picture over a red base in a 100 x 100 document.
struct OverBase : ::testing::Test {
    // Googletest builds a new fixture for each test, so a crop, opacity or repaint made in one
    // does not reach the next.
    VoLayerPtr root{new VoLayer(kLayerKindGroup)};
    VoSmartPtr<VoImageLayer> base = ImageLayerWith(Picture(100, 100, Rgba(255, 0, 0, 255)));
    VoSmartPtr<VoImageLayer> pic = ImageLayerWith(Picture(100, 100, Rgba(0, 0, 255, 255)));
    void SetUp() override {
        root->AddBaseLayer(base, nullptr);
        root->AppendSubLayer(pic);
    }
    VoImagePtr Render() {
        VoRenderRequest r = RequestFor(100, 100);
        return root->Render(r);
    }
};

TEST_F(OverBase, CroppingDrawsOnlyTheWindow) {
    // Both edges belong to the window: 10 and 19 are drawn, 9 and 20 are not.
    pic->SetCropping(VoRect(10, 10, 19, 19), true);
    VoImagePtr out = Render();
    ASSERT_TRUE(out);
    struct Probe {
        int x, y;
        uint8_t blue;
    } probes[] = {{10, 10, 255}, {19, 19, 255}, {15, 12, 255}, {9, 10, 0}, {20, 19, 0}, {50, 50, 0}};
    for (const Probe& p : probes) {
        EXPECT_EQ(PixelAt(*out, p.x, p.y).b, p.blue) << p.x << "," << p.y;
        // Outside the window the opaque base shows through, so alpha stays 255 there too.
        EXPECT_EQ(PixelAt(*out, p.x, p.y).a, 255);
    }
}

TEST_F(OverBase, HalfOpacityBlendsAtHalfStrength) {
    pic->SetOpacity(0.5f);
    VoImagePtr out = Render();
    PxRgbaBytes p = PixelAt(*out, 40, 40);
    // Half of 255 is 127.5 for the blue laid on and for the red left over; the tolerance of 1
    // allows rounding either way.
    EXPECT_NEAR(p.b, 128, 1);
    EXPECT_NEAR(p.r, 127, 1);
    EXPECT_EQ(p.a, 255);
}

TEST_F(OverBase, PartialRerenderRefreshesTheDirtyArea) {
    VoImagePtr first = Render();
    ASSERT_EQ(PixelAt(*first, 5, 5).b, 255);
    // The whole source turns green, but just the 10 x 10 corner is reported dirty below. Blue at
    // (50, 50) afterwards therefore proves that the old composite was kept there and the source
    // not read again.
    PxRgbaBytes green = Rgba(0, 255, 0, 255);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x)
            pic->GetSourceImage()->SetPixelRgbaBytes(&green, x, y);
    pic->SetDirty(false, true);
    pic->AddDirtyRect(VoRect(0, 0, 9, 9));
    VoImagePtr second = Render();
    EXPECT_EQ(PixelAt(*second, 5, 5).g, 255);
    EXPECT_EQ(PixelAt(*second, 50, 50).b, 255);  // outside the dirty area the cached pixels stay
}

TEST(LayerRender, OpacityOverNothingIsOverTransparentWhite) {
    VoSmartPtr<VoImageLayer> layer = ImageLayerWith(Picture(4, 4, Rgba(0, 0, 0, 255)));
    layer->SetOpacity(0.5f);
    VoRenderRequest r = RequestFor(4, 4);
    VoImagePtr out = layer->Render(r);
    ASSERT_TRUE(out);
    PxRgbaBytes p = PixelAt(*out, 1, 1);
    EXPECT_NEAR(p.a, 128, 1);
    EXPECT_EQ(p.r, 0);  // the colour over a transparent backdrop is the picture's own
}

TEST(LayerRender, NegativePositionMovesTheCompositeOrigin) {
    VoLayerPtr root(new VoLayer(kLayerKindGroup));
    VoSmartPtr<VoImageLayer> inside = ImageLayerWith(Picture(10, 10, Rgba(255, 0, 0, 255)), VoPoint(2, 2));
    root->AppendSubLayer(inside);
    VoRenderRequest r = RequestFor(20, 20);
    root->Render(r);
    // A picture inside the document leaves the origin at the document's corner.
    EXPECT_EQ(r.compositeOrigin, VoPoint(0, 0));

    VoLayerPtr root2(new VoLayer(kLayerKindGroup));
    VoSmartPtr<VoImageLayer> outside =
        ImageLayerWith(Picture(10, 10, Rgba(0, 0, 255, 255)), VoPoint(-10, -5));
    root2->AppendSubLayer(outside);
    VoRenderRequest sub = RequestFor(20, 20);
    // The layer is rendered directly, not through its group, so the request shows the origin this
    // layer set.
    VoImagePtr out = outside->Render(sub);
    ASSERT_TRUE(out);
    EXPECT_EQ(sub.compositeOrigin, VoPoint(-10, -5));
    // The picture's top-left pixel is the composite's top-left pixel.
    EXPECT_EQ(PixelAt(*out, 0, 0).b, 255);
    // The picture covers x -10 to -1 and y -5 to 4. Composite pixel (9, 9) is document point (-10
    // + 9, -5 + 9) = (-1, 4), its last pixel.
    EXPECT_EQ(PixelAt(*out, 9, 9).b, 255);
    VoRenderRequest whole = RequestFor(20, 20);
    // The group still returns an image, although the picture lies wholly left of the document.
    EXPECT_TRUE(root2->Render(whole));
}

// An opaque picture laid whole over nothing is its own composite: the layer's image is the picture, not
// a copy of it.
TEST(LayerRender, OpaquePictureOverNothingIsItsOwnImage) {
    VoImagePtr picture = Picture(6, 4, Rgba(10, 20, 30, 255));
    VoSmartPtr<VoImageLayer> layer = ImageLayerWith(picture);
    VoRenderRequest r = RequestFor(6, 4);
    VoImagePtr out = layer->Render(r);
    EXPECT_EQ(out.Get(), picture.Get());
    EXPECT_EQ(layer->GetRenderedImage(), picture.Get());
    // Sharing the picture must still report the area it fills, here 6 x 4 pixels, or 0 to 5 and 0
    // to 3.
    EXPECT_TRUE(r.dirtyPending);
    EXPECT_EQ(r.dirtyRect, VoRect(0, 0, 5, 3));
    // A copy shares its own copy of the picture the same way.
    VoSmartPtr<VoLayer> copy(layer->Clone());
    EXPECT_NE(copy->GetSourceImage(), picture.Get());
    // The clone was never rendered itself; its output came with it and points at its own source.
    EXPECT_EQ(copy->GetRenderedImage(), copy->GetSourceImage());
}

// Where the composite differs from the picture the layer composes an image of its own, and the picture
// keeps its pixels: the pixel at (1, 1) of the composite and of the picture after the render.
TEST(LayerRender, APictureNotItsOwnCompositeIsComposedApart) {
    struct Case {
        const char* name;
        PxRgbaBytes colour;
        float opacity;
        VoPoint at;
        VoRect cropping;  // empty: the picture's own
        VoPoint document;
        // What pixel (1, 1) should hold. Moved right by 2 or cropped from x = 2, the picture
        // misses that pixel, so transparent white shows. At half opacity alpha is 255 x 0.5 =
        // 127.5, within the tolerance of 1.
        PxRgbaBytes composite;
    } cases[] = {
        {"a transparent pixel", Rgba(10, 20, 30, 0), 1.0f, VoPoint(), VoRect::kEmpty, VoPoint(6, 4),
         Rgba(255, 255, 255, 0)},
        {"half opacity", Rgba(0, 0, 0, 255), 0.5f, VoPoint(), VoRect::kEmpty, VoPoint(6, 4),
         Rgba(0, 0, 0, 127)},
        {"moved right", Rgba(10, 20, 30, 255), 1.0f, VoPoint(2, 0), VoRect::kEmpty, VoPoint(8, 4),
         Rgba(255, 255, 255, 0)},
        {"cropped", Rgba(10, 20, 30, 255), 1.0f, VoPoint(), VoRect(2, 0, 5, 3), VoPoint(6, 4),
         Rgba(255, 255, 255, 0)},
        {"a smaller document", Rgba(10, 20, 30, 255), 1.0f, VoPoint(), VoRect::kEmpty, VoPoint(3, 3),
         Rgba(10, 20, 30, 255)},
    };
    for (const Case& c : cases) {
        VoImagePtr picture = Picture(6, 4, c.colour);
        VoSmartPtr<VoImageLayer> layer = ImageLayerWith(picture, c.at);
        layer->SetOpacity(c.opacity);
        if (!c.cropping.IsEmpty()) layer->SetCropping(c.cropping, true);
        VoRenderRequest r = RequestFor(c.document.x, c.document.y);
        VoImagePtr out = layer->Render(r);
        ASSERT_TRUE(out) << c.name;
        // In the smaller document the pixel equals the picture's own, so this pointer check is
        // what tells the two images apart.
        EXPECT_NE(out.Get(), picture.Get()) << c.name;
        const PxRgbaBytes p = PixelAt(*out, 1, 1);
        EXPECT_TRUE(Near(p, c.composite, 1)) << c.name << ": " << int(p.r) << " " << int(p.a);
        // The tolerance is 0 because the picture must not change at all.
        EXPECT_TRUE(Near(PixelAt(*picture, 1, 1), c.colour, 0)) << c.name;
    }
}

// A layer that shared its picture and then composes one of its own (its opacity lowered) writes into a
// new image, never into the picture.
TEST(LayerRender, ALayerThatSharedItsPictureComposesIntoAnImageOfItsOwn) {
    VoImagePtr picture = Picture(4, 4, Rgba(0, 0, 0, 255));
    VoSmartPtr<VoImageLayer> layer = ImageLayerWith(picture);
    VoRenderRequest first = RequestFor(4, 4);
    // An assertion, since the rest proves nothing unless the layer's output really is the picture
    // at this point.
    ASSERT_EQ(layer->Render(first).Get(), picture.Get());
    layer->SetOpacity(0.5f);
    layer->MarkChanged(true);
    VoRenderRequest second = RequestFor(4, 4);
    VoImagePtr out = layer->Render(second);
    ASSERT_TRUE(out);
    EXPECT_NE(out.Get(), picture.Get());
    EXPECT_NEAR(PixelAt(*out, 2, 2).a, 128, 1);
    // Had the second render reused the layer's last output as its target, this alpha would have
    // dropped to about 128.
    EXPECT_EQ(PixelAt(*picture, 2, 2).a, 255);
    // Back at full opacity it shares the picture again.
    layer->SetOpacity(1.0f);
    layer->MarkChanged(true);
    VoRenderRequest third = RequestFor(4, 4);
    EXPECT_EQ(layer->Render(third).Get(), picture.Get());
}

}  // namespace
