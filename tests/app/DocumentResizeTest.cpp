// Resampling a document and resizing its canvas, on small pictures whose every pixel is known: where
// each pixel goes, what the layers' places and the effects' sizes become, and what is refused.
#include <gtest/gtest.h>

#include "app/docview/VoDocumentResize.h"
#include "app/docview/VoPictureDocument.h"
#include "document/DocumentTestSupport.h"
#include "document/layers/VoEffectLayer.h"
#include "document/layers/VoLayerManager.h"
#include "document/model/VoDocument.h"

namespace {

// Records the sizes it is rescaled between: the old one must still be its own when it is asked.
class SpyEffect : public VoEffectLayer {
public:
    void ApplyResolutionChange(const VoDPoint2d& newSize) override {
        GetResolution(seenOld);
        seenNew = newSize;
        ++calls;
    }
    VoDPoint2d seenOld, seenNew;
    int calls = 0;
};

struct Fixture {
    // A 4 x 2 document: red in its left half, blue in its right; a 2 x 2 green picture at (2, 0); an
    // effect made at the document's size.
    Fixture() {
        document = VoSmartPtr<VoDocument>(new VoDocument());
        SetPictureGeometry(*document, VoPoint(4, 2), VoRect(0, 0, 3, 1), false, "pixels");
        document->SetPixelWidthValue(4);
        document->SetPixelHeightValue(2);
        VoImagePtr base = Picture(4, 2, Rgba(255, 0, 0, 255));
        const PxRgbaBytes blue = Rgba(0, 0, 255, 255);
        for (int y = 0; y < 2; ++y)
            for (int x = 2; x < 4; ++x)
                base->SetPixelRgbaBytes(&blue, x, y);
        baseLayer = VoSmartPtr<VoImageLayer>(new VoImageLayer());
        baseLayer->SetSourceImage(base.Get());
        document->Layers()->AddBaseLayer(baseLayer.Get(), nullptr);
        placed = VoSmartPtr<VoImageLayer>(new VoImageLayer());
        placed->SetSourceImage(Picture(2, 2, Rgba(0, 255, 0, 255)).Get());
        placed->SetPosition(VoPoint(2, 0));
        document->Layers()->InsertSubLayerAfter(placed.Get(), baseLayer.Get());
        effect = VoSmartPtr<SpyEffect>(new SpyEffect());
        effect->SetResolution(VoDPoint2d(4, 2));
        document->Layers()->InsertSubLayerAfter(effect.Get(), placed.Get());
    }
    VoImage& Base() const { return *baseLayer->SourceImageRef(); }
    VoSmartPtr<VoDocument> document;
    VoSmartPtr<VoImageLayer> baseLayer, placed;
    VoSmartPtr<SpyEffect> effect;
};

TEST(DocumentResize, ResamplingScalesEveryPictureAndPlaceAndTellsTheEffects) {
    Fixture f;
    f.effect->SetRescale(true);
    ASSERT_TRUE(ResampleDocument(*f.document, 8, 4, 144.0f));
    EXPECT_EQ(f.document->GetPixelSize(), VoPoint(8, 4));
    EXPECT_FLOAT_EQ(f.document->GetResolution(), 144.0f);
    EXPECT_FLOAT_EQ(f.document->GetPixelWidthValue(), 8.0f);
    ASSERT_EQ(f.Base().GetWidth(), 8);
    ASSERT_EQ(f.Base().GetHeight(), 4);
    // Far from the seam each half keeps its colour.
    EXPECT_EQ(PixelAt(f.Base(), 0, 0).r, 255);
    EXPECT_EQ(PixelAt(f.Base(), 7, 3).b, 255);
    // The placed picture doubles and moves from (2, 0) to (4, 0).
    EXPECT_EQ(f.placed->SourceImageRef()->GetWidth(), 4);
    VoPoint at;
    f.placed->GetPosition(at);
    EXPECT_EQ(at, VoPoint(4, 0));
    // The effect was asked with its old size still its own, then took the new one.
    EXPECT_EQ(f.effect->calls, 1);
    EXPECT_DOUBLE_EQ(f.effect->seenOld.x, 4.0);
    EXPECT_DOUBLE_EQ(f.effect->seenNew.x, 8.0);
    VoDPoint2d now;
    f.effect->GetResolution(now);
    EXPECT_DOUBLE_EQ(now.y, 4.0);
}

TEST(DocumentResize, AnEffectThatDoesNotRescaleOnlyLearnsTheNewSize) {
    Fixture f;
    f.effect->SetRescale(false);
    ASSERT_TRUE(ResampleDocument(*f.document, 2, 1, 72.0f));
    EXPECT_EQ(f.effect->calls, 0);
    VoDPoint2d now;
    f.effect->GetResolution(now);
    EXPECT_DOUBLE_EQ(now.x, 2.0);
    // Halved, the placed picture's place rounds (2 x 0.5 = 1).
    VoPoint at;
    f.placed->GetPosition(at);
    EXPECT_EQ(at, VoPoint(1, 0));
}

TEST(DocumentResize, TheCanvasKeepsItsCornerAndClearsWhatIsNew) {
    Fixture f;
    f.effect->SetRescale(true);
    ASSERT_TRUE(ResizeCanvas(*f.document, 6, 1, 72.0f));
    EXPECT_EQ(f.document->GetPixelSize(), VoPoint(6, 1));
    ASSERT_EQ(f.Base().GetWidth(), 6);
    ASSERT_EQ(f.Base().GetHeight(), 1);
    const struct {
        int x;
        PxRgbaBytes colour;
    } row[] = {{0, Rgba(255, 0, 0, 255)}, {1, Rgba(255, 0, 0, 255)}, {2, Rgba(0, 0, 255, 255)},
               {3, Rgba(0, 0, 255, 255)}, {4, Rgba(0, 0, 0, 0)},     {5, Rgba(0, 0, 0, 0)}};
    for (const auto& p : row) {
        const PxRgbaBytes got = PixelAt(f.Base(), p.x, 0);
        EXPECT_EQ(got.a, p.colour.a) << p.x;
        if (p.colour.a) EXPECT_EQ(got.r + 2 * got.b, p.colour.r + 2 * p.colour.b) << p.x;
    }
    // The placed picture reaches from its place (2, 0) to the canvas's edge: 4 x 1, its place kept.
    EXPECT_EQ(f.placed->SourceImageRef()->GetWidth(), 4);
    EXPECT_EQ(f.placed->SourceImageRef()->GetHeight(), 1);
    VoPoint at;
    f.placed->GetPosition(at);
    EXPECT_EQ(at, VoPoint(2, 0));
    // Shapes keep their places: no rescale, only the new size.
    EXPECT_EQ(f.effect->calls, 0);
    VoDPoint2d now;
    f.effect->GetResolution(now);
    EXPECT_DOUBLE_EQ(now.x, 6.0);
}

TEST(DocumentResize, RefusedSizesAndAReducedCopyChangeNothing) {
    const struct {
        const char* what;
        int32_t w, h;
        float resolution;
        float pictureScale;
    } cases[] = {
        {"no width", 0, 2, 72, 1},          {"too wide", 30001, 2, 72, 1}, {"too many pixels", 20000, 20000, 72, 1},
        {"no resolution", 4, 2, 0, 1},      {"resolution too high", 4, 2, 10001, 1},
        {"a reduced working copy", 8, 4, 72, 0.5f},
    };
    for (const auto& c : cases)
        for (bool canvas : {false, true}) {
            Fixture f;
            f.document->SetPictureScale(c.pictureScale);
            EXPECT_FALSE(canvas ? ResizeCanvas(*f.document, c.w, c.h, c.resolution)
                                : ResampleDocument(*f.document, c.w, c.h, c.resolution))
                << c.what << canvas;
            EXPECT_EQ(f.document->GetPixelSize(), VoPoint(4, 2)) << c.what;
            EXPECT_EQ(f.Base().GetWidth(), 4) << c.what;
            EXPECT_FLOAT_EQ(f.document->GetResolution(), 72.0f) << c.what;
        }
}

}  // namespace
