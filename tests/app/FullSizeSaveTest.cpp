// What a file holds while the image proxy works on a reduced copy: the saved document at the picture's
// full size (reopened through the proxy again, its export unchanged), every visible layer in the export,
// and the export asking before it replaces a file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>

#include "FileCommandsTestSupport.h"

#include "app/docview/VoDocumentResize.h"
#include "app/files/VoFileWriting.h"
#include "app/files/VoFullResolution.h"
#include "app/files/VoQnSaveAsDialogAction.h"
#include "app/files/VoSaveActions.h"
#include "core/actions/VoActionHandler.h"
#include "core/registry/ClassRegistry.h"
#include "core/settings/VoSettingsRecords.h"
#include "core/streamers/VoStreamerRvo.h"
#include "core/streaming/VoFileStream.h"
#include "document/layers/LoadImageFile.h"
#include "document/layers/VoAddLayerActionData.h"
#include "document/layers/VoEffectLayer.h"
#include "document/layers/VoImageLayer.h"
#include "document/layers/VoLayerManager.h"
#include "document/layers/VoLayerScaling.h"
#include "document/messages/DocumentMessages.h"
#include "document/model/VoDocument.h"
#include "effects/lightcaster/VoEffectLightCaster.h"
#include "effects/special/VoAuxiliaryBrushSetting.h"
#include "effects/special/VoSelectionLayer.h"
#include "effects/surfacelight/VoEffectPersLight.h"
#include "image/core/VoTypedImage.h"
#include "os/CommonDialogs.h"
#include "os/MessageBox.h"
#include "os/testing.h"
#include "os/testing_dialogs.h"
#include "support/ActionSpy.h"
#include "ui/messages/UiMessages.h"

using ui_test::Id;

namespace {

// An effect that paints the columns [From, To) of its shape space red; the columns are stored and
// follow a new document size.
class VoStoredBarEffect : public VoEffectLayer {
public:
    VO_CLASS_NAME("VoStoredBarEffect")
    VoStoredBarEffect(float from = 0, float to = 0) {
        from_.Set(from);
        to_.Set(to);
    }
    VoLayer* Clone() const override {
        auto* copy = new VoStoredBarEffect(from_.Get(), to_.Get());
        copy->Assign(*this);
        return copy;
    }
    void ApplyResolutionChange(const VoDPoint2d& size) override {
        VoDPoint2d old;
        GetResolution(old);
        from_.Set(static_cast<float>(from_.Get() * size.x / old.x));
        to_.Set(static_cast<float>(to_.Get() * size.x / old.x));
    }
    void RenderImage(VoRenderRequest& request) override {
        request.EnsureImage();
        request.PrepareOutputImage(renderedImage_, true, true);
        VoImage* image = renderedImage_.Get();
        image->CopyFrom(request.image.Get());
        const PxRgbaBytes red(255, 0, 0, 255);
        for (int32_t y = 0; y < image->GetHeight(); ++y)
            for (int32_t x = 0; x < image->GetWidth(); ++x) {
                const double at = x + request.compositeOrigin.x;
                if (at >= from_.Get() && at < to_.Get()) image->SetPixelRgbaBytes(&red, x, y);
            }
    }
    float From() const { return from_.Get(); }

private:
    VoMemberTemplate<float> from_{this, "BarFrom", 0.0f};
    VoMemberTemplate<float> to_{this, "BarTo", 0.0f};
};

// 2000 x 1500, pixel (x, y) = (x mod 256, y mod 256, 60): every column of a stripe differs, so a picture
// enlarged from the working copy cannot pass for it.
VoImagePtr Gradient() {
    VoImagePtr image(new VoTypedImageRgbaBytes(2000, 1500));
    for (int32_t y = 0; y < 1500; ++y)
        for (int32_t x = 0; x < 2000; ++x) {
            const PxRgbaBytes p(static_cast<uint8_t>(x), static_cast<uint8_t>(y), 60, 255);
            image->SetPixelRgbaBytes(&p, x, y);
        }
    return image;
}

int MaxDifference(const VoImage& a, const VoImage& b) {
    int most = 0;
    for (int32_t y = 0; y < a.GetHeight(); ++y)
        for (int32_t x = 0; x < a.GetWidth(); ++x) {
            const PxRgbaBytes p = ui_test::At(a, x, y), q = ui_test::At(b, x, y);
            most = std::max({most, std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
        }
    return most;
}

class FullSizeSaveTest : public files_test::FileCommandsTest {
protected:
    void SetUp() override {
        FileCommandsTest::SetUp();
        ClassRegistry::Instance().Register("VoStoredBarEffect",
                                           []() -> VoStreamable* { return new VoStoredBarEffect; });
        temp.MakeFolder("out");
        SetPreference("PrxS", new VoInt32Preference(512));
        original = Gradient();
        WritePng("big.png", *original);
    }
    // The 2000 x 1500 picture opened with the proxy on: the document works on its 512 x 383 copy
    // (512 * 1499 / 1999 = 383).
    VoDocument* OpenReducedCopy() {
        proxy = VoSmartPtr<VoProxy>(new VoProxy());
        proxy->SetEnabled(true);
        proxy->SetPath(temp.Internal("big.png"));
        view->LoadDocument(temp.Internal("big.png"));
        return view->GetDocument();
    }
    // File > Open... of the saved document over the shown one (left unmodified); the view's document
    // then, which is another one when the file was read.
    VoDocument* Reopen(VoDocument& shown, const std::string& name) {
        shown.SetModified(false);
        os::testing::ScriptFileAnswer({temp.Internal(name)});
        VoActionHandler::Get().SendAction(file_msg::kOpenDocument, nullptr);
        VoDocument* reopened = view->GetDocument();
        return reopened != &shown ? reopened : nullptr;
    }
    VoSmartPtr<VoDocument> ReadDocument(const std::string& name) {
        VoFileStream stream{CP_FileSpec(temp.Internal(name))};
        stream.Open(os::GENERIC_READ);
        VoStreamerRvo reader;
        VoSmartPtr<VoStreamable> object;
        reader.Read(stream, object, VoEmptyStreamingInfo(), 0);
        VoSmartPtr<VoDocument> document;
        document = dynamic_cast<VoDocument*>(object.Get());
        return document;
    }
    VoImagePtr original;
};

TEST_F(FullSizeSaveTest, TheSavedDocumentHoldsTheFullPictureAndReopensThroughTheProxyUnchanged) {
    VoDocument* d = OpenReducedCopy();
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(d->GetPixelSize(), VoPoint(512, 383));
    VoSmartPtr<VoStoredBarEffect> bar(new VoStoredBarEffect(128, 256));
    bar->SetResolution(VoDPoint2d(512, 383));
    d->Layers()->AppendSubLayer(bar.Get());
    const VoImagePtr before = ExportPicture(*d);
    ASSERT_NE(before, nullptr);
    ASSERT_EQ(before->GetWidth(), 2000);

    ASSERT_TRUE(WriteDocumentFile(*d, temp.Internal("out\\photo.evo"), false));
    // The shown document still works on its copy.
    EXPECT_EQ(d->GetPixelSize(), VoPoint(512, 383));
    VoSmartPtr<VoDocument> stored = ReadDocument("out\\photo.evo");
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->GetPixelSize(), VoPoint(2000, 1500));
    EXPECT_FLOAT_EQ(stored->GetPixelWidthValue(), 2000.0f);
    EXPECT_FLOAT_EQ(stored->GetPixelHeightValue(), 1500.0f);
    VoImageLayer* base = stored->Layers()->GetBaseImageLayer();
    ASSERT_NE(base, nullptr);
    ASSERT_NE(base->GetSourceImage(), nullptr);
    // The very picture as opened, not its copy enlarged.
    EXPECT_TRUE(VoLayerScaling::SamePixels(*base->GetSourceImage(), *original));
    ASSERT_EQ(stored->Layers()->SubLayers().size(), 2u);
    auto* storedBar = dynamic_cast<VoStoredBarEffect*>(stored->Layers()->SubLayers()[1].Get());
    ASSERT_NE(storedBar, nullptr);
    VoDPoint2d resolution;
    EXPECT_EQ(storedBar->GetResolution(resolution), VoDPoint2d(2000, 1500));
    // 128 * 2000 / 512 = 500.
    EXPECT_FLOAT_EQ(storedBar->From(), 500.0f);

    // Reopened: the working copy again, and the same export.
    VoDocument* reopened = Reopen(*d, "out\\photo.evo");
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->GetPixelSize(), VoPoint(512, 383));
    EXPECT_FLOAT_EQ(reopened->GetPictureScale(), 512.0f / 2000.0f);
    EXPECT_FLOAT_EQ(reopened->GetPixelWidthValue(), 2000.0f);
    EXPECT_TRUE(proxy->HoldsReducedCopy(reopened));
    const VoImagePtr after = ExportPicture(*reopened);
    ASSERT_NE(after, nullptr);
    ASSERT_EQ(after->GetWidth(), 2000);
    ASSERT_EQ(after->GetHeight(), 1500);
    EXPECT_EQ(MaxDifference(*before, *after), 0);
    EXPECT_EQ(ui_test::At(*after, 500, 700), PxRgbaBytes(255, 0, 0, 255));
    EXPECT_EQ(ui_test::At(*after, 499, 700), ui_test::At(*original, 499, 700));

    // Saved again, it still holds the picture as first opened.
    ASSERT_TRUE(WriteDocumentFile(*reopened, temp.Internal("out\\again.evo"), false));
    VoSmartPtr<VoDocument> again = ReadDocument("out\\again.evo");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetPixelSize(), VoPoint(2000, 1500));
    ASSERT_NE(again->Layers()->GetBaseImageLayer(), nullptr);
    EXPECT_TRUE(
        VoLayerScaling::SamePixels(*again->Layers()->GetBaseImageLayer()->GetSourceImage(), *original));
}

// A document saved from the working copy, reopened (reduced to the copy again) and saved once more holds
// the same full-size shapes, and exports the same. The 512 x 383 copy of 2000 x 1500 has the axis factors
// 0.256 and 0.255333; a size kept in shape (a light's frame, a brush) takes their mean
// sqrt(512 x 383 / (2000 x 1500)) = 0.2556664 both ways. Each reopening once took the smaller factor
// down and the smaller back up (the larger both ways for a brush): a frame of 300 was saved as 1171.9,
// then 1168.8 (its soft edge moved in the export), a brush of 12 as 47.00, then 47.12.
TEST_F(FullSizeSaveTest, AReopenedWorkingCopyKeepsTheSavedShapesAtFullSize) {
    const struct {
        const char* what;
        std::function<VoSmartPtr<VoEffectLayer>()> make;  // shapes at the working size
        std::function<double(VoLayer&)> size;             // NaN when the layer is not the case's
        double full;
        double tolerance;  // a float's step at 47 is 3.8e-6
        bool exported;
    } cases[] = {
        {"a perspective light's frame",
         [] {
             VoSmartPtr<VoEffectPersLight> light(new VoEffectPersLight());
             VoPlacement frame;
             frame.transform.Center = VoDPoint2d(256, 191.5);
             frame.transform.Scale = VoDPoint2d(300, 300);
             light->Settings().LCTexturePath.Set(VoEffectPersLight::kDoorTexture);
             light->Settings().Clone(frame.auxData);
             light->Placements.Get().push_back(frame);
             light->Init.Set(true);
             return VoSmartPtr<VoEffectLayer>(light);
         },
         [](VoLayer& layer) {
             auto* light = dynamic_cast<VoEffectPersLight*>(&layer);
             return light && !light->Placements.Get().empty() ? light->Placements.Get()[0].transform.Scale.x
                                                              : std::nan("");
         },
         // 300 / 0.2556664
         1173.4038656207783, 1e-6, true},
        {"a selection's brush stroke",
         [] {
             VoSmartPtr<VoSelectionLayer> selection(new VoSelectionLayer());
             VoStreamablePenStroke stroke;
             stroke.SetPoints({VoPoint(100, 100), VoPoint(200, 150)});
             VoSmartPtr<VoAuxiliaryBrushSetting> brush(new VoAuxiliaryBrushSetting());
             brush->Diameter.Set(12.0f);
             stroke.AuxData.Set(VoSmartPtr<VoAuxiliaryData>(brush));
             selection->Strokes().push_back(stroke);
             return VoSmartPtr<VoEffectLayer>(selection);
         },
         [](VoLayer& layer) {
             auto* selection = dynamic_cast<VoSelectionLayer*>(&layer);
             auto* brush =
                 selection && !selection->Strokes().empty()
                     ? dynamic_cast<VoAuxiliaryBrushSetting*>(selection->Strokes()[0].AuxData.Get().Get())
                     : nullptr;
             return brush ? static_cast<double>(brush->Diameter.Get()) : std::nan("");
         },
         // 12 / 0.2556664
         46.93615462483114, 1e-5, false},
        // The light caster's vectors stretch each axis by its own factor: 120 x 2000 / 512.
        {"a light caster's vector width",
         [] {
             VoSmartPtr<VoEffectLightCaster> caster(new VoEffectLightCaster());
             VoSmartPtr<VoAuxiliaryData> record;
             caster->panelVector.Clone(record);
             VoTDistanceSegment vector(VoDPoint2d(100, 100), VoDPoint2d(400, 100));
             vector.width = 120;
             caster->LightVectors.Get().push_back(VoSegmentTriPlace(vector, record.Get(), FourCC("segm")));
             return VoSmartPtr<VoEffectLayer>(caster);
         },
         [](VoLayer& layer) {
             auto* caster = dynamic_cast<VoEffectLightCaster*>(&layer);
             return caster && !caster->LightVectors.Get().empty()
                        ? caster->LightVectors.Get()[0].GetSegment().width
                        : std::nan("");
         },
         468.75, 1e-6, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        VoDocument* d = OpenReducedCopy();
        ASSERT_NE(d, nullptr);
        ASSERT_EQ(d->GetPixelSize(), VoPoint(512, 383));
        VoSmartPtr<VoEffectLayer> effect = c.make();
        effect->SetResolution(VoDPoint2d(512, 383));
        d->Layers()->AppendSubLayer(effect.Get());
        const VoImagePtr before = c.exported ? ExportPicture(*d) : nullptr;

        ASSERT_TRUE(WriteDocumentFile(*d, temp.Internal("out\\first.evo"), false));
        VoSmartPtr<VoDocument> first = ReadDocument("out\\first.evo");
        ASSERT_NE(first, nullptr);
        EXPECT_NEAR(c.size(*first->Layers()->SubLayers().back()), c.full, c.tolerance);

        VoDocument* reopened = Reopen(*d, "out\\first.evo");
        ASSERT_NE(reopened, nullptr);
        ASSERT_EQ(reopened->GetPixelSize(), VoPoint(512, 383));
        ASSERT_TRUE(WriteDocumentFile(*reopened, temp.Internal("out\\again.evo"), false));
        VoSmartPtr<VoDocument> again = ReadDocument("out\\again.evo");
        ASSERT_NE(again, nullptr);
        EXPECT_NEAR(c.size(*again->Layers()->SubLayers().back()), c.full, c.tolerance);
        if (c.exported) {
            const VoImagePtr after = ExportPicture(*reopened);
            ASSERT_TRUE(before && after);
            ASSERT_EQ(after->GetWidth(), before->GetWidth());
            ASSERT_EQ(after->GetHeight(), before->GetHeight());
            EXPECT_EQ(MaxDifference(*before, *after), 0);
        }
        reopened->SetModified(false);
    }
}

// Resampled or given a new canvas, a reduced copy changes the picture the file will hold: the saved
// document has the new size, made from the full picture, and the working copy is that size reduced
// again (or, when it now fits, the full size itself).
TEST_F(FullSizeSaveTest, ANewSizeOfAReducedCopyIsTheSavedPicturesSize) {
    const struct {
        const char* what;
        bool canvas;
        int32_t w, h;
        VoPoint working;  // 512 x 384 limit: the height 512 * (h - 1) / (w - 1), truncated
        bool stillReduced;
        // A pixel of the saved base picture and its colour (alpha 0: the new clear area).
        int32_t x, y;
        PxRgbaBytes expected;
        int tolerance;
    } cases[] = {
        // 512 * 749 / 999 = 383; saved (126, 40) is the original's (252.5, 80.5), next to the stripe
        // wrapping at 256 which a copy enlarged from 512 columns blurs away.
        {"halved", false, 1000, 750, VoPoint(512, 383), true, 126, 40, PxRgbaBytes(252, 80, 60, 255), 4},
        // 512 * 599 / 999 = 306; the corner pixel is the original's own, (999 mod 256, 599 mod 256).
        {"cut", true, 1000, 600, VoPoint(512, 306), true, 999, 599, PxRgbaBytes(231, 87, 60, 255), 0},
        // 512 * 1499 / 2399 = 319; right of column 1999 the canvas is new and clear.
        {"widened", true, 2400, 1500, VoPoint(512, 319), true, 2200, 10, PxRgbaBytes(0, 0, 0, 0), 0},
        // Fits the limit: no longer a reduced copy. Saved (20, 10) is the original's (102, 52).
        {"fits", false, 400, 300, VoPoint(400, 300), false, 20, 10, PxRgbaBytes(102, 52, 60, 255), 3},
    };
    for (const auto& c : cases) {
        VoDocument* d = OpenReducedCopy();
        ASSERT_NE(d, nullptr) << c.what;
        ASSERT_EQ(d->GetPixelSize(), VoPoint(512, 383)) << c.what;
        // What the size dialogs show and start from: the picture's own size.
        ASSERT_FLOAT_EQ(d->GetPixelWidthValue(), 2000.0f) << c.what;
        ASSERT_FLOAT_EQ(d->GetPixelHeightValue(), 1500.0f) << c.what;
        const bool changed = ChangeFullSize(*d, [&](VoDocument& full) {
            EXPECT_EQ(full.GetPixelSize(), VoPoint(2000, 1500)) << c.what;
            return c.canvas ? ResizeCanvas(full, c.w, c.h, 72) : ResampleDocument(full, c.w, c.h, 72);
        });
        ASSERT_TRUE(changed) << c.what;
        ASSERT_EQ(view->GetDocument(), d) << c.what;
        EXPECT_EQ(d->GetPixelSize(), c.working) << c.what;
        EXPECT_FLOAT_EQ(d->GetPixelWidthValue(), static_cast<float>(c.w)) << c.what;
        EXPECT_FLOAT_EQ(d->GetPixelHeightValue(), static_cast<float>(c.h)) << c.what;
        EXPECT_FLOAT_EQ(d->GetPictureScale(), c.stillReduced ? 512.0f / c.w : 1.0f) << c.what;
        EXPECT_EQ(proxy->HoldsReducedCopy(d), c.stillReduced) << c.what;
        const VoImage* shown = d->Layers()->GetBaseImageLayer()->GetSourceImage();
        ASSERT_NE(shown, nullptr) << c.what;
        EXPECT_EQ(VoPoint(shown->GetWidth(), shown->GetHeight()), c.working) << c.what;

        ASSERT_TRUE(WriteDocumentFile(*d, temp.Internal("out\\sized.evo"), false)) << c.what;
        VoSmartPtr<VoDocument> stored = ReadDocument("out\\sized.evo");
        ASSERT_NE(stored, nullptr) << c.what;
        EXPECT_EQ(stored->GetPixelSize(), VoPoint(c.w, c.h)) << c.what;
        const VoImage* base = stored->Layers()->GetBaseImageLayer()->GetSourceImage();
        ASSERT_NE(base, nullptr) << c.what;
        ASSERT_EQ(VoPoint(base->GetWidth(), base->GetHeight()), VoPoint(c.w, c.h)) << c.what;
        const PxRgbaBytes px = ui_test::At(*base, c.x, c.y);
        EXPECT_EQ(px.a, c.expected.a) << c.what;
        if (c.expected.a != 0) {
            EXPECT_NEAR(px.r, c.expected.r, c.tolerance) << c.what;
            EXPECT_NEAR(px.g, c.expected.g, c.tolerance) << c.what;
            EXPECT_NEAR(px.b, c.expected.b, c.tolerance) << c.what;
        }
        d->SetModified(false);
    }
}

// A document the proxy does not hold as a reduced copy is left to the dialog's own change.
TEST_F(FullSizeSaveTest, ADocumentAtItsOwnSizeIsNoFullSizeChange) {
    VoDocument* d = OpenReducedCopy();
    ASSERT_NE(d, nullptr);
    proxy->ForgetDocument(d);
    bool called = false;
    EXPECT_FALSE(ChangeFullSize(*d, [&](VoDocument&) { return called = true; }));
    EXPECT_FALSE(called);
    EXPECT_EQ(d->GetPixelSize(), VoPoint(512, 383));
}

// A picture added to the document as a layer (File > Open Image... onto a shown document) used to make
// the proxy forget the document, which was then saved at its working size.
TEST_F(FullSizeSaveTest, APictureAddedAsALayerKeepsTheDocumentAtFullSize) {
    VoDocument* d = OpenReducedCopy();
    ASSERT_NE(d, nullptr);
    WritePng("added.png", *ui_test::Solid(1000, 800, ui_test::Rgba(0, 200, 0)));
    ActionSpy spy, render;
    spy.Watch(layerview_msg::kAddLayer);
    render.Watch(docview_msg::kRenderNow);
    os::testing::ScriptFileAnswer({temp.Internal("added.png")});
    VoActionHandler::Get().SendAction(file_msg::kOpenImageAsLayers, nullptr);
    ASSERT_EQ(view->GetDocument(), d);
    // The palette puts the picture's group on top; the view renders it (a redraw showed the document
    // without the group until something else asked for a render).
    ASSERT_EQ(spy.seen.size(), 1u);
    EXPECT_EQ(render.seen.size(), 1u);
    auto* adding = dynamic_cast<VoAddLayerActionData*>(spy.seen[0].data.Get());
    ASSERT_TRUE(adding && adding->GetLayer());
    d->Layers()->AppendSubLayer(adding->GetLayer());
    EXPECT_TRUE(proxy->HoldsReducedCopy(d));

    ASSERT_TRUE(WriteDocumentFile(*d, temp.Internal("out\\added.evo"), false));
    VoSmartPtr<VoDocument> stored = ReadDocument("out\\added.evo");
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->GetPixelSize(), VoPoint(2000, 1500));
    ASSERT_NE(stored->Layers()->GetBaseImageLayer(), nullptr);
    EXPECT_TRUE(
        VoLayerScaling::SamePixels(*stored->Layers()->GetBaseImageLayer()->GetSourceImage(), *original));
    // The added picture was fitted on its own into 512 x 384: 384 * 999 / 799 = 480 wide. At the
    // document's ratio, 480 * 2000 / 512 = 1875 wide, made from its original.
    ASSERT_EQ(stored->Layers()->SubLayers().size(), 2u);
    const VoLayer* group = stored->Layers()->SubLayers()[1].Get();
    ASSERT_EQ(group->SubLayers().size(), 1u);
    const VoImage* added = group->SubLayers()[0]->GetSourceImage();
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->GetWidth(), 1875);
    EXPECT_EQ(ui_test::At(*added, 1000, 700), ui_test::Rgba(0, 200, 0));
}

// A condensed layer (a picture layer of kind 'BASE' made of the layers below and the haze above them)
// is in the full-size export, enlarged, where the export used to leave it out.
TEST_F(FullSizeSaveTest, ACondensedLayerIsInTheFullSizeExport) {
    VoDocument* d = OpenReducedCopy();
    ASSERT_NE(d, nullptr);
    VoLayerManager* root = d->Layers();
    VoLayer* picture = root->GetBaseImageLayer();
    ASSERT_NE(picture, nullptr);
    VoImagePtr condensedPicture(picture->GetSourceImage()->Clone(true));
    const PxRgbaBytes haze(200, 200, 220, 255);
    for (int32_t y = 0; y < 383; ++y)
        for (int32_t x = 256; x < 512; ++x)
            condensedPicture->SetPixelRgbaBytes(&haze, x, y);
    VoSmartPtr<VoImageLayer> condensed(new VoImageLayer());
    condensed->SetKind(kLayerKindBase);
    condensed->SetSourceImage(condensedPicture.Get());
    root->RemoveSubLayer(picture);
    root->AppendSubLayer(condensed.Get());

    const VoImagePtr written = ExportPicture(*d);
    ASSERT_NE(written, nullptr);
    ASSERT_EQ(written->GetWidth(), 2000);
    ASSERT_EQ(written->GetHeight(), 1500);
    // Column 256 of 512 is column 256 * 2000 / 512 = 1000: the haze from there on, the photo before it.
    EXPECT_EQ(ui_test::At(*written, 1200, 700), haze);
    EXPECT_EQ(ui_test::At(*written, 1999, 1499), haze);
    const PxRgbaBytes left = ui_test::At(*written, 400, 700);
    EXPECT_NE(left, haze);
    EXPECT_LE(std::abs(left.b - 60), 1);
}

// The host's hand-back and the layer saves use the same copy: every visible layer, the hidden ones not.
TEST_F(FullSizeSaveTest, TheFullSizeCopyKeepsEveryLayerAndItsVisibility) {
    VoDocument* d = OpenReducedCopy();
    ASSERT_NE(d, nullptr);
    VoSmartPtr<VoLayer> group(new VoLayer());
    group->SetKind(kLayerKindGroup);
    VoSmartPtr<VoStoredBarEffect> inner(new VoStoredBarEffect(0, 128));
    inner->SetResolution(VoDPoint2d(512, 383));
    group->AppendSubLayer(inner.Get());
    d->Layers()->AppendSubLayer(group.Get());
    VoSmartPtr<VoStoredBarEffect> hidden(new VoStoredBarEffect(384, 512));
    hidden->SetResolution(VoDPoint2d(512, 383));
    hidden->SetVisible(false, nullptr);
    d->Layers()->AppendSubLayer(hidden.Get());

    VoSmartPtr<VoDocument> full = MakeFullSizeDocument(*d);
    ASSERT_NE(full, nullptr);
    EXPECT_EQ(full->GetPixelSize(), VoPoint(2000, 1500));
    ASSERT_EQ(full->Layers()->SubLayers().size(), 3u);
    EXPECT_FALSE(full->Layers()->SubLayers()[2]->IsVisible());
    VoLayer* copied = CopiedLayer(*d->Layers(), inner.Get(), *full->Layers());
    ASSERT_NE(copied, nullptr);
    EXPECT_NE(copied, inner.Get());
    EXPECT_FLOAT_EQ(dynamic_cast<VoStoredBarEffect*>(copied)->From(), 0.0f);
    const VoImagePtr written = RenderWholeDocument(*full);
    ASSERT_NE(written, nullptr);
    // [0, 128) scales to [0, 500); the hidden bar's [1500, 2000) stays the photo.
    EXPECT_EQ(ui_test::At(*written, 499, 10), PxRgbaBytes(255, 0, 0, 255));
    EXPECT_EQ(ui_test::At(*written, 500, 10), ui_test::At(*original, 500, 10));
    EXPECT_EQ(ui_test::At(*written, 1700, 10), ui_test::At(*original, 1700, 10));
    // A document the proxy did not reduce is its own full size.
    proxy->ForgetDocument(d);
    EXPECT_EQ(MakeFullSizeDocument(*d), nullptr);
}

// A mask opened onto the working copy is reduced to it; the picture behind the document stays the photo
// (the mask once took its place, and the export then wrote the mask).
TEST_F(FullSizeSaveTest, AnOpenedMaskLeavesThePictureBehindTheDocument) {
    VoDocument* d = OpenReducedCopy();
    ASSERT_NE(d, nullptr);
    WritePng("mask.png", *ui_test::Solid(2000, 1500, ui_test::Rgba(255, 255, 255)));
    os::testing::ScriptFileAnswer({temp.Internal("mask.png")});
    VoActionHandler::Get().SendAction(file_msg::kOpenMask, nullptr);  // File > Open Mask...
    VoLayer* layer = nullptr;
    for (const VoLayerPtr& sub : d->Layers()->SubLayers())
        if (sub->GetKind() == kLayerKindMask) layer = sub.Get();
    ASSERT_NE(layer, nullptr);
    ASSERT_NE(layer->GetSourceImage(), nullptr);
    EXPECT_EQ(layer->GetSourceImage()->GetWidth(), 512);
    EXPECT_EQ(layer->GetSourceImage()->GetHeight(), 383);
    const VoImagePtr written = ExportPicture(*d);
    ASSERT_NE(written, nullptr);
    ASSERT_EQ(written->GetWidth(), 2000);
    EXPECT_EQ(ui_test::At(*written, 1234, 567), ui_test::At(*original, 1234, 567));
}

TEST_F(FullSizeSaveTest, TheExportAsksBeforeReplacingAFile) {
    OpenPicture(*view, *ui_test::Solid(12, 8, ui_test::Rgba(20, 40, 60)), "photo.png");
    temp.WriteFile("out/photo.PSD", "kept");
    VoQnSaveAsDialogAction action(view.Get());
    struct Case {
        const char* typed;
        int answer;  // to the program's own question
        bool replaced;
    };
    // The dialog asks about a name typed whole; a name the type's extension completes is asked about
    // by the program with the same words.
    const Case cases[] = {{"photo", os::IDNO, false}, {"photo", os::IDYES, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        temp.WriteFile("out/photo.PSD", "kept");
        os::testing::ClearDialogs();
        os::testing::ClearMessageBoxes();
        os::testing::ScriptFileAnswer({temp.Internal(std::string("out\\") + c.typed)}, 1);  // PSD
        if (!c.replaced) os::testing::ScriptDialogCancel();
        os::testing::ScriptMessageBoxAnswer(c.answer);
        action.Execute(nullptr, 0, 0, nullptr);
        ASSERT_GE(os::testing::ShownDialogs().size(), 1u);
        EXPECT_TRUE(os::testing::ShownDialogs()[0].flags & os::OFN_OVERWRITEPROMPT);
        ASSERT_EQ(os::testing::ShownMessageBoxes().size(), 1u);
        EXPECT_EQ(os::testing::ShownMessageBoxes()[0].text,
                  "photo.PSD already exists.\rDo you want to replace it?");
        // A "no" shows the dialog again (cancelled here), and the file stays.
        EXPECT_EQ(os::testing::ShownDialogs().size(), c.replaced ? 1u : 2u);
        EXPECT_EQ(temp.ReadFile("out/photo.PSD").substr(0, 4), c.replaced ? "8BPS" : "kept");
    }
}

}  // namespace
