// The photo layer: its first placement, the picture choice and fit, the pixel options of the render,
// the selection options, placement edits, reading with a missing or damaged picture file, the panel
// answers and the render's bytes at any thread count.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>

#include "EffectTestSupport.h"
#include "SpecialLayerTestSupport.h"
#include "core/actions/VoActionIDActionData.h"
#include "document/layers/LoadImageFile.h"
#include "document/layers/VoEffectLayer.h"
#include "document/layers/VoLayerActionData.h"
#include "effects/special/VoImageSourceActionData.h"
#include "effects/special/VoPhotoLayer.h"
#include "os/testing_dialogs.h"
#include "render/placements/VoPlacementActionData.h"
#include "render/placements/VoSegmentsActionData.h"
#include "support/ParallelThreads.h"
#include "support/PayloadReport.h"
#include "support/ProgressSpy.h"

namespace {

using special_test::BytesOf;
using special_test::FlatPicture;
using special_test::Mask;
using special_test::Px;
using special_test::RgbaAt;
using special_test::RoundTrip;
using special_test::SameRgba;
using special_test::SawRenderAndUndo;
using special_test::StartUpOnce;
using special_test::ViewRequest;
using special_test::WatchEditOutputs;

using effect_test::EffectSettings;
using effect_test::Internal;
using effect_test::WritePng;

// Drives the photo layer as the panel, the placement tool, the renderer and the stream reader do,
// and compares pixels, placements and action outputs with worked values. Most tests build a layer
// with PlacedPhoto, TurnedPhoto or WithPlacements, change it directly or through ReceiveAction,
// then look at the result of Render or at the layer's fields. A placement has to exist before it
// can be adjusted, so the builders call EnsureFirstPlacement first; a layer without one gets it
// from its first render. The layer's placement list, its selected index, the current photo data
// and the template placement have to agree after an edit, and many checks compare them.
constexpr int32_t kLayerW = 40, kLayerH = 30;

// The picture below: a gradient, opaque.
VoImagePtr Below(int32_t w = kLayerW, int32_t h = kLayerH) {
    VoImagePtr image(new VoTypedImageRgbaBytes(w, h));
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            // The products fit a byte at the default size: at most 3 * 39 = 117 and 5 * 29 = 145.
            // At 300 x 260 they wrap through the cast, for instance 3 * 299 = 897 becomes 129,
            // which still gives the same picture on each run.
            const PxRgbaBytes p = Px(static_cast<uint8_t>(3 * x), static_cast<uint8_t>(5 * y), 77);
            image->SetPixelRgbaBytes(&p, x, y);
        }
    return image;
}

// Renders the layer over the given picture at that picture's size, with an optional selection
// mask, and returns the image the layer holds. The reference is borrowed from the layer, so it
// must be read before the layer goes away or renders again.
VoImage& Render(VoPhotoLayer& layer, const VoImagePtr& below, VoImagePtr mask = nullptr) {
    VoRenderRequest r = ViewRequest(below->GetWidth(), below->GetHeight());
    r.image = below;
    r.maskImage = mask;
    layer.RenderImage(r);
    return *layer.GetRenderedImage();
}

// A photo layer whose first placement covers the document and whose picture is `picture`.
VoSmartPtr<VoPhotoLayer> PlacedPhoto(const VoImagePtr& picture) {
    VoSmartPtr<VoPhotoLayer> layer(new VoPhotoLayer());
    layer->EnsureFirstPlacement(kLayerW, kLayerH, nullptr);
    // The picture is put in place directly, without the fit that a choice through the chooser
    // makes. A 2 x 2 or 8 x 8 picture is therefore stretched over the 40 x 30 frame and its aspect
    // has no effect on the scale.
    layer->PictureRef() = picture;
    return layer;
}

TEST(PhotoLayer, NewLayerRendersTheSourceAndMakesOneCentredPlacement) {
    StartUpOnce();
    VoSmartPtr<VoPhotoLayer> layer(new VoPhotoLayer());
    // Building a layer makes no placement; the size of the document becomes known with the first
    // render. Until then the selected index is -1.
    EXPECT_TRUE(layer->GetPlacements().empty());
    EXPECT_EQ(layer->SelectedPlacementIndex(), -1);
    const VoImagePtr below = Below();
    // Without a chosen picture the layer passes the source through byte for byte, yet this same
    // render creates the placement checked next.
    EXPECT_EQ(BytesOf(Render(*layer, below)), BytesOf(*below));
    ASSERT_EQ(layer->GetPlacements().size(), 1u);
    const VoSimpleTransform& t = layer->GetPlacements()[0].transform;
    // The centre is half the document, 40 / 2 and 30 / 2, and the scale below is its full size, so
    // scale is measured in pixels of the drawn frame.
    EXPECT_EQ(t.Center.x, 20.0);
    EXPECT_EQ(t.Center.y, 15.0);
    EXPECT_EQ(t.Scale.x, 40.0);
    EXPECT_EQ(t.Scale.y, 30.0);
    // Its photo data holds the top-left 101 x 101 pixels of the source.
    auto* data = dynamic_cast<VoPhotoLayerData*>(layer->GetPlacements()[0].auxData.Get());
    ASSERT_NE(data, nullptr);
    ASSERT_TRUE(data->ImageRef());
    // The size is 101 x 101 even though the source here is just 40 x 30, so the record's picture
    // can be larger than the source. The pixel compared below lies inside both.
    EXPECT_EQ(data->ImageRef()->GetWidth(), 101);
    EXPECT_EQ(data->ImageRef()->GetHeight(), 101);
    EXPECT_TRUE(SameRgba(RgbaAt(*data->ImageRef(), 3, 2), RgbaAt(*below, 3, 2)));
    VoID kind;
    EXPECT_EQ(layer->GetKindCode(kind), FourCC("PhtL"));
    EXPECT_EQ(layer->PanelFileNameRef(), "PhotoLayer.iqu");
}

TEST(PhotoLayer, ContrastTableWorkedValues) {
    const auto t100 = VoPhotoLayer::ContrastTable(100.0f);
    EXPECT_EQ(t100[0], 0);
    EXPECT_EQ(t100[1], 22);
    EXPECT_EQ(t100[128], 222);
    EXPECT_EQ(t100[255], 255);
    // Beyond about 192 entry 255 would reach 256 and wrap white to black: it stays 255.
    for (float c : {0.0f, 192.0f, 250.0f, 1000.0f}) {
        const auto t = VoPhotoLayer::ContrastTable(c);
        EXPECT_EQ(t[0], 0) << c;
        for (int32_t v : t) {
            EXPECT_GE(v, 0) << c;
            EXPECT_LE(v, 255) << c;
        }
    }
    EXPECT_EQ(VoPhotoLayer::ContrastTable(250.0f)[255], 255);
}

// A 2 x 2 grey picture stretched over the whole document: every drawn pixel is the grey.
struct PixelCase {
    const char* what;
    float opacity, brightness, contrast;
    PxRgbaBytes grey;
    PxRgbaBytes drawn;  // the pixel of the layer image before composition, as its options make it
};

TEST(PhotoLayer, OpacityBrightnessAndContrastOfEveryDrawnPixel) {
    StartUpOnce();
    const PixelCase cases[] = {
        {"unchanged", 100, 0, 0, Px(100, 128, 1, 255), Px(100, 128, 1, 255)},
        {"opacity 50 halves alpha", 50, 0, 0, Px(100, 128, 1, 255), Px(100, 128, 1, 127)},
        {"brightness -100 blackens", 100, -100, 0, Px(100, 128, 1, 255), Px(0, 0, 0, 255)},
        {"brightness +100 doubles, clamped", 100, 100, 0, Px(100, 128, 1, 255), Px(200, 255, 2, 255)},
        {"contrast 100 through the table", 100, 0, 100, Px(0, 128, 1, 255), Px(0, 222, 22, 255)},
    };
    // Worked values: opacity 50 turns alpha 255 into 127.5, cut to 127. Brightness +100 doubles
    // each colour channel, so 100 gives 200, 128 gives 256 clamped to 255, and 1 gives 2. Contrast
    // 100 looks up 128 as 222 and 1 as 22. Brightness and contrast leave alpha alone.
    for (const PixelCase& c : cases) {
        // A new layer for each case keeps the options of one case out of the next.
        VoSmartPtr<VoPhotoLayer> layer = PlacedPhoto(FlatPicture(2, 2, c.grey));
        layer->PhotoOpacity = c.opacity;
        layer->PhotoBrightness = c.brightness;
        layer->PhotoContrast = c.contrast;
        // Composition over a transparent below leaves the drawn pixel itself.
        const VoImagePtr clear = FlatPicture(kLayerW, kLayerH, Px(0, 0, 0, 0));
        VoImage& out = Render(*layer, clear);
        // A 2 x 2 picture is sampled where sx < 1: the left-top part of the document.
        EXPECT_TRUE(SameRgba(RgbaAt(out, 5, 5), c.drawn)) << c.what;
    }
}

TEST(PhotoLayer, TheLastRowAndColumnTakeThePicture) {
    StartUpOnce();
    // The picture is placed larger than the document, so its sampled part covers every pixel.
    VoSmartPtr<VoPhotoLayer> layer = PlacedPhoto(FlatPicture(8, 8, Px(9, 9, 9, 255)));
    VoSimpleTransform& t = layer->GetPlacements()[0].transform;
    // Twice the document about the centre (20, 15) is a frame from -20 to 60 across and from -15
    // to 45 down. Column 39 then reads picture column (39 + 20) / 80 * 8 = 5.9, well inside the 8
    // x 8 picture, so an uncovered edge pixel can only come from the drawing loop's bounds.
    t.Scale = VoDPoint2d(kLayerW * 2, kLayerH * 2);
    // The scale is a plain field; Update follows a change of it before the transform is used for
    // drawing.
    t.Update();
    VoImage& out = Render(*layer, Below());
    EXPECT_TRUE(SameRgba(RgbaAt(out, kLayerW - 1, kLayerH - 1), Px(9, 9, 9, 255)));
    EXPECT_TRUE(SameRgba(RgbaAt(out, kLayerW - 1, 0), Px(9, 9, 9, 255)));
    EXPECT_TRUE(SameRgba(RgbaAt(out, 0, kLayerH - 1), Px(9, 9, 9, 255)));
}

TEST(PhotoLayer, BrokenPlacementsDrawNothing) {
    StartUpOnce();
    const double nan = std::nan("");
    // One case for each way a scale can fail: not a number, infinite, zero on both axes, and zero
    // on one axis while the other is sound. One bad axis is enough to draw nothing.
    const VoDPoint2d scales[] = {{nan, 10}, {INFINITY, 10}, {0, 0}, {10, 0}};
    for (const VoDPoint2d& scale : scales) {
        VoSmartPtr<VoPhotoLayer> layer = PlacedPhoto(FlatPicture(8, 8, Px(9, 9, 9, 255)));
        layer->GetPlacements()[0].transform.Scale = scale;
        const VoImagePtr below = Below();
        EXPECT_EQ(BytesOf(Render(*layer, below)), BytesOf(*below)) << scale.x << " " << scale.y;
    }
    VoSmartPtr<VoPhotoLayer> layer = PlacedPhoto(FlatPicture(8, 8, Px(9, 9, 9, 255)));
    // A centre that is not a number has to be caught as well, although the scale of this placement
    // is good.
    layer->GetPlacements()[0].transform.Center = VoDPoint2d(nan, 3);
    const VoImagePtr below = Below();
    EXPECT_EQ(BytesOf(Render(*layer, below)), BytesOf(*below));
}

TEST(PhotoLayer, SelectionUseWithAndWithoutASelection) {
    StartUpOnce();
    // A red of 250 does not occur in the picture below, whose red channel reaches 117, so a red
    // pixel can be put down to the placed picture.
    const PxRgbaBytes red = Px(250, 0, 0, 255);
    // The selection: the left half.
    VoImagePtr selection = Mask(kLayerW, kLayerH, 0);
    for (int32_t y = 0; y < kLayerH; ++y)
        for (int32_t x = 0; x < kLayerW / 2; ++x) {
            const PxAlphaByte v(255);
            // Columns 0 to 19 get 255 and the others stay 0. The probes at x = 5 and x = 30 below
            // therefore stand one inside and one outside the selection.
            selection->SetPixelByte(&v, x, y);
        }
    struct Case {
        int32_t use;
        bool withSelection;
        bool pictureLeft, pictureRight;
    };
    // Use 19 draws outside the selection, 20 inside it and 21 everywhere. With no selection
    // nothing counts as inside, so 19 and 21 draw the whole picture and 20 draws nothing.
    const Case cases[] = {
        {19, false, true, true}, {20, false, false, false}, {21, false, true, true},
        {19, true, false, true}, {20, true, true, false},   {21, true, true, true},
    };
    for (const Case& c : cases) {
        VoSmartPtr<VoPhotoLayer> layer = PlacedPhoto(FlatPicture(8, 8, red));
        VoSimpleTransform& t = layer->GetPlacements()[0].transform;
        // The enlarged frame covers the document, so a probe that lacks the picture lacks it
        // because of the selection and not because it lies beyond the frame.
        t.Scale = VoDPoint2d(kLayerW * 2, kLayerH * 2);
        t.Update();
        layer->SelectionUse = c.use;
        const VoImagePtr below = Below();
        VoImage& out = Render(*layer, below, c.withSelection ? selection : nullptr);
        const auto shows = [&](int32_t x) { return SameRgba(RgbaAt(out, x, 10), red); };
        EXPECT_EQ(shows(5), c.pictureLeft) << c.use << " " << c.withSelection;
        EXPECT_EQ(shows(30), c.pictureRight) << c.use << " " << c.withSelection;
        // Where the selection keeps the picture out, the pixel has to equal the one below exactly,
        // not merely differ from red.
        if (!c.pictureLeft) {
            EXPECT_TRUE(SameRgba(RgbaAt(out, 5, 10), RgbaAt(*below, 5, 10)));
        }
    }
}

TEST(PhotoLayer, LayerOpacityZeroGivesTheSource) {
    StartUpOnce();
    VoSmartPtr<VoPhotoLayer> layer = PlacedPhoto(FlatPicture(8, 8, Px(250, 0, 0, 255)));
    // This is the opacity of the layer as a whole, not PhotoOpacity, which works on the alpha of
    // the placed picture's pixels.
    layer->SetOpacity(0.0f);
    const VoImagePtr below = Below();
    EXPECT_EQ(BytesOf(Render(*layer, below)), BytesOf(*below));
}

// A photo layer over a 300 x 260 document, its picture turned and sized, at contrast 50.
VoSmartPtr<VoPhotoLayer> TurnedPhoto(const VoImagePtr& picture) {
    VoSmartPtr<VoPhotoLayer> layer(new VoPhotoLayer());
    layer->EnsureFirstPlacement(300, 260, nullptr);
    VoSimpleTransform& t = layer->GetPlacements()[0].transform;
    t.Rotation = 0.3;
    // The frame is smaller than the 300 x 260 document and turned by 0.3, so a render has slanted
    // edges and also pixels that the picture does not reach.
    t.Scale = VoDPoint2d(230, 170);
    t.Update();
    layer->PictureRef() = picture;
    layer->PhotoContrast = 50.0f;
    return layer;
}

TEST(PhotoLayer, RenderIsTheSameAtEveryThreadCount) {
    StartUpOnce();
    VoImagePtr picture(new VoTypedImageRgbaBytes(97, 61));
    for (int32_t y = 0; y < 61; ++y)
        for (int32_t x = 0; x < 97; ++x) {
            // Each channel varies on its own and stays within a byte: at most 192, 240 and 156 for
            // the colours, and 200 to 249 for alpha. Partly clear pixels make the composition
            // count in the result.
            const PxRgbaBytes p = Px(static_cast<uint8_t>(x * 2), static_cast<uint8_t>(y * 4),
                                     static_cast<uint8_t>(x + y), static_cast<uint8_t>(200 + y % 50));
            picture->SetPixelRgbaBytes(&p, x, y);
        }
    const VoImagePtr below = Below(300, 260);
    ExpectReferenceRenderAtEveryThreadCount("photo layer", 0x9fb63455039efd62ull, 300, [&] {
        // The layer is built anew in each call, so nothing kept from an earlier render can stand
        // in for work at the present thread count.
        VoSmartPtr<VoPhotoLayer> layer = TurnedPhoto(picture);
        layer->PhotoBrightness = 20.0f;
        layer->PhotoOpacity = 80.0f;
        return BytesOf(Render(*layer, below));
    });
}

// A render cancelled anywhere, in the picture's drawing or in the passes after it, leaves the picture
// below as it was, and the next render over it gives the bytes of a layer that never rendered.
TEST(PhotoLayer, ACancelledRenderLeavesNothingTheNextOneTrusts) {
    StartUpOnce();
    SetRenderAbortEnabled(true);
    // One thread: every check is the calling thread's, so a count of them names one place.
    ScopedParallelThreads serial(1);
    VoImagePtr picture = FlatPicture(8, 8, Px(250, 10, 0, 200));
    auto placed = [&] { return TurnedPhoto(picture); };
    const VoImagePtr below = Below(300, 260);
    const std::vector<uint8_t> belowBytes = BytesOf(*below);
    // The bytes of an undisturbed render at contrast 50, against which each recovery is compared.
    // The temporary layer lives to the end of the statement, so the borrowed image is still there
    // while its bytes are copied.
    const std::vector<uint8_t> fresh = BytesOf(Render(*placed(), below));
    int64_t checks = 0;
    {
        // The checks of a step's render.
        VoSmartPtr<VoPhotoLayer> counted = placed();
        Render(*counted, below);
        counted->PhotoContrast = 10.0f;
        // The spy is made after the first render, so it counts the checks of the second one alone.
        // That second render follows a change of contrast, just as the cancelled ones do below.
        ProgressSpy count;
        Render(*counted, below);
        checks = count.checks;
    }
    // More than 20 checks keep the four cancel points apart: 21 would give 1, 5, 10 and 20. With
    // very few checks some would fall together and the later passes would go untested.
    ASSERT_GT(checks, 20);
    // The points are the first check, a quarter and half of the way, and the last but one. With
    // 100 checks these are 1, 25, 50 and 99.
    for (const int64_t at : {int64_t{1}, checks / 4, checks / 2, checks - 1}) {
        VoSmartPtr<VoPhotoLayer> layer = placed();
        // A render before, then a step of the contrast back and forth: the cancelled render is a step's.
        Render(*layer, below);
        layer->PhotoContrast = 10.0f;
        {
            // The spy lives in its own block so that it is gone before the recovery render, which
            // must run to its end.
            ProgressSpy cancel(at);
            EXPECT_THROW(Render(*layer, below), VoAbort) << at;
        }
        // The picture below belongs to the caller, so a half-finished render must not have written
        // into it.
        EXPECT_EQ(BytesOf(*below), belowBytes) << at;
        // Back to the contrast of the reference bytes. If the layer took partial results of the
        // cancelled render for finished ones, they would show up in this comparison.
        layer->PhotoContrast = 50.0f;
        EXPECT_EQ(BytesOf(Render(*layer, below)), fresh) << at;
    }
}

// ---- placements and the tool

VoSmartPtr<VoPhotoLayer> WithPlacements(int32_t count) {
    VoSmartPtr<VoPhotoLayer> layer(new VoPhotoLayer());
    layer->EnsureFirstPlacement(kLayerW, kLayerH, nullptr);
    // Starts at 1 because EnsureFirstPlacement has made placement 0 at (20, 15). Placement i is
    // then added at (10 * i, 5), so a count of 3 gives the x centres 20, 10 and 20. A count below
    // 1 still leaves one placement.
    for (int32_t i = 1; i < count; ++i) {
        VoSmartPtr<VoActionData> at(new VoPointActionData(VoPoint(10 * i, 5)));
        EXPECT_TRUE(
            layer->ReceiveAction(VoPhotoLayer::kToolActionType, VoPhotoLayer::kAddPlacement, at.Get()));
    }
    return layer;
}

TEST(PhotoLayer, AddingAPlacementCopiesTheTemplateAtThePointWithANewId) {
    StartUpOnce();
    VoSmartPtr<VoPhotoLayer> layer = WithPlacements(2);
    ASSERT_EQ(layer->GetPlacements().size(), 2u);
    const VoPlacement& added = layer->GetPlacements()[1];
    EXPECT_EQ(added.transform.Center.x, 10.0);
    EXPECT_EQ(added.transform.Center.y, 5.0);
    auto* first = dynamic_cast<VoPhotoLayerData*>(layer->GetPlacements()[0].auxData.Get());
    auto* second = dynamic_cast<VoPhotoLayerData*>(added.auxData.Get());
    ASSERT_TRUE(first && second);
    // The ids must differ although the new placement is a copy of the template, because a plain
    // Clone of the photo data would keep the id and the two could not be told apart.
    EXPECT_NE(first->GetId(), second->GetId());
    // The image place moves to the new point together with the placement's own transform;
    // otherwise the picture would stay where the template stood.
    EXPECT_EQ(second->GetImagePlace().Center.x, 10.0);
    // Without a point payload the placement goes to (0, 0).
    EXPECT_TRUE(layer->ReceiveAction(VoPhotoLayer::kToolActionType, VoPhotoLayer::kAddPlacement, nullptr));
    EXPECT_EQ(layer->GetPlacements()[2].transform.Center.x, 0.0);
}

TEST(PhotoLayer, SelectingIndexSevenOfThreeSelectsTheLast) {
    StartUpOnce();
    VoSmartPtr<VoPhotoLayer> layer = WithPlacements(3);
    // Three placements have the indexes 0 to 2, so 7 is brought down to 2 and not refused.
    VoSmartPtr<VoActionData> index(new VoInt32ActionData(7));
    // Bookkeeping only: not handled here, so the lighting part sees it and nothing renders.
    ActionSpy spy;
    WatchEditOutputs(spy);
    layer->ReceiveAction(VoPhotoLayer::kToolActionType, VoPhotoLayer::kSelectPlacement, index.Get());
    EXPECT_TRUE(spy.seen.empty());
    EXPECT_EQ(layer->SelectedPlacementIndex(), 2);
    EXPECT_TRUE(layer->GetPlacements()[2].Selected);
    EXPECT_FALSE(layer->GetPlacements()[0].Selected);
    auto* data = dynamic_cast<VoPhotoLayerData*>(layer->GetPlacements()[2].auxData.Get());
    EXPECT_EQ(layer->CurrentPhotoData().GetId(), data->GetId());
    // The template follows the selection: placement 2 stands at 10 * 2 = 20, and the next
    // placement added would be modelled on it.
    EXPECT_EQ(layer->TemplatePlacement().transform.Center.x, 20.0);
    // An empty payload or list changes nothing.
    layer->ReceiveAction(VoPhotoLayer::kToolActionType, VoPhotoLayer::kSelectPlacement, nullptr);
    EXPECT_EQ(layer->SelectedPlacementIndex(), 2);
}

TEST(PhotoLayer, AReorderOrDeletionToldByItsIndexMovesThePanelToThePlacementSelected) {
    StartUpOnce();
    // What the placement tool does to the list, then tells as the index selected now (a bare integer).
    struct Case {
        const char* what;
        void (*change)(VoPlacements&);
        size_t left;
        int32_t selected;
        size_t wasAt;  // where the placement now selected stood before
    };
    const Case cases[] = {
        {"the first deleted", [](VoPlacements& l) { l.erase(l.begin()); }, 2, 1, 2},
        {"the first to the front",
         [](VoPlacements& l) {
             // The entry is copied before the erase, since erasing shifts the list and l[0] would
             // then be another placement.
             VoPlacement moved(l[0]);
             l.erase(l.begin());
             l.push_back(moved);
         },
         3, 2, 0},
    };
    // Traced for the list p0, p1, p2: deleting the first leaves p1, p2, and index 1 is p2, which
    // stood at 2. Moving the first to the end gives p1, p2, p0, and index 2 is p0, which stood at
    // 0.
    for (const Case& c : cases) {
        VoSmartPtr<VoPhotoLayer> layer = WithPlacements(3);
        // Placement 0 is selected beforehand, so the layer's index is out of date in both cases
        // once the list has changed under it.
        VoSmartPtr<VoActionData> first(new VoInt32ActionData(0));
        layer->ReceiveAction(VoPhotoLayer::kToolActionType, VoPhotoLayer::kSelectPlacement, first.Get());
        std::vector<int32_t> ids;
        std::vector<double> xs;
        for (const VoPlacement& p : layer->GetPlacements()) {
            // Ids and centres are noted before the change. Placements 0 and 2 both stand at x =
            // 20, so it is the id that shows which of them the panel now holds.
            ids.push_back(dynamic_cast<VoPhotoLayerData*>(p.auxData.Get())->GetId());
            xs.push_back(p.transform.Center.x);
        }
        c.change(layer->GetPlacements());
        // Plays the tool's part: the list already carries the new selected flag when the layer is
        // told, and the layer has to bring its own index, photo data and template into line.
        layer->GetPlacements().SelectOnly(c.selected);
        ActionSpy spy;
        WatchEditOutputs(spy);
        // Catches what the layer prints while it handles the integer. An empty report means that a
        // bare index is accepted here as well as a full placement payload.
        testing::internal::CaptureStderr();
        VoSmartPtr<VoActionData> told(new VoInt32ActionData(c.selected, true));
        layer->ReceiveAction(VoPhotoLayer::kToolActionType, VoPhotoLayer::kPlacementEdited, told.Get());
        EXPECT_EQ(PayloadReport(testing::internal::GetCapturedStderr()), "") << c.what;
        ASSERT_EQ(layer->GetPlacements().size(), c.left) << c.what;
        EXPECT_EQ(layer->SelectedPlacementIndex(), c.selected) << c.what;
        EXPECT_EQ(layer->CurrentPhotoData().GetId(), ids[c.wasAt]) << c.what;
        EXPECT_EQ(layer->TemplatePlacement().transform.Center.x, xs[c.wasAt]) << c.what;
        EXPECT_TRUE(SawRenderAndUndo(spy, layer->LinkOwner())) << c.what;
    }
}

// The tool's edit: the selected placement changed from `old` to its present transform.
void Edited(VoPhotoLayer& layer, const VoPlacement& old, bool update = true) {
    VoSmartPtr<VoPlacementActionData> edit(new VoPlacementActionData(0, update));
    // The payload carries the state before the edit, while the new state already stands in the
    // layer's list. The layer works out the change from the two, so the caller must copy the
    // placement before altering it.
    edit->SetPlacement(old);
    layer.ReceiveAction(VoPhotoLayer::kToolActionType, VoPhotoLayer::kPlacementEdited, edit.Get());
}

TEST(PhotoLayer, EditingAPlacementCarriesItsImagePlace) {
    StartUpOnce();
    VoSmartPtr<VoPhotoLayer> layer = WithPlacements(1);
    // p and ip refer to objects inside the layer. They stay valid through the test because no
    // placement is added or removed.
    VoPlacement& p = layer->GetPlacements()[0];
    auto* data = dynamic_cast<VoPhotoLayerData*>(p.auxData.Get());
    VoSimpleTransform& ip = data->GetImagePlace();
    // The image place gets the same centre as its placement, (20, 15), so turning or scaling the
    // placement later leaves that centre where it is.
    ip.Center = VoDPoint2d(20, 15);
    ip.Scale = VoDPoint2d(30, 20);
    ip.Rotation = 0.25;

    // Moved by (10, 0).
    VoPlacement old(p);
    // The move of 10 is handed on to the image place, whose centre goes from 20 to 30. Its scale
    // and rotation must come through unchanged.
    p.transform.Center.x += 10;
    ActionSpy spy;
    WatchEditOutputs(spy);
    Edited(*layer, old);
    EXPECT_TRUE(SawRenderAndUndo(spy, layer->LinkOwner()));
    EXPECT_NEAR(ip.Center.x, 30.0, 1e-9);
    EXPECT_NEAR(ip.Center.y, 15.0, 1e-9);
    EXPECT_NEAR(ip.Rotation, 0.25, 1e-12);
    EXPECT_NEAR(ip.Scale.x, 30.0, 1e-9);
    EXPECT_NEAR(ip.Scale.y, 20.0, 1e-9);
    EXPECT_EQ(layer->TemplatePlacement().transform.Center.x, 30.0);

    // Scale.x doubled, Scale.y kept: the ratio of the axis that changed less is 1.
    VoPlacement before(p);
    // The width goes from 40 to 80, a ratio of 2, while the height stays at 30, a ratio of 1. The
    // image place takes the ratio 1 for both axes, so stretching the frame does not distort the
    // picture.
    p.transform.Scale.x *= 2;
    Edited(*layer, before);
    EXPECT_NEAR(ip.Scale.x, 30.0, 1e-9);
    EXPECT_NEAR(ip.Scale.y, 20.0, 1e-9);

    // Both axes grow by half and the x axis mirrors: the scale follows, x mirrored too.
    VoPlacement grown(p);
    // The scale goes from (80, 30) to (-120, 45), a ratio of 1.5 on both axes with x mirrored. The
    // image place therefore goes from (30, 20) to (-45, 30), and the turn of 0.5 adds to its own
    // 0.25 to give 0.75.
    p.transform.Scale = VoDPoint2d(-p.transform.Scale.x * 1.5, p.transform.Scale.y * 1.5);
    p.transform.Rotation = 0.5;
    Edited(*layer, grown);
    EXPECT_NEAR(ip.Scale.y, 30.0, 1e-9);
    EXPECT_NEAR(ip.Scale.x, -45.0, 1e-9);
    EXPECT_NEAR(ip.Rotation, 0.75, 1e-12);

    // An edit whose update flag is clear changes nothing and renders nothing.
    spy.seen.clear();
    VoPlacement same(p);
    p.transform.Center.x += 5;
    Edited(*layer, same, false);
    EXPECT_TRUE(spy.seen.empty());
    EXPECT_NEAR(ip.Center.x, 30.0, 1e-9);
}

TEST(PhotoLayer, PanelAnswersAndTheToolsListPayloadKeepsTheLayer) {
    StartUpOnce();
    VoSmartPtr<VoPhotoLayer> layer = WithPlacements(1);
    layer->PhotoOpacity = 40;
    layer->SelectionUse = VoPhotoLayer::kInsideSelection;
    auto answer = layer->MakeActionData(nullptr, VoPhotoLayer::kActionType, VoPhotoLayer::kOpacityID);
    auto* f = dynamic_cast<VoFloatActionData*>(answer.Get());
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->GetValue(), 40.0f);
    EXPECT_TRUE(f->GetUpdate());
    auto group = layer->MakeActionData(nullptr, VoPhotoLayer::kActionType, VoPhotoLayer::kSelectionGroupID);
    auto* id = dynamic_cast<VoActionIDActionData*>(group.Get());
    ASSERT_NE(id, nullptr);
    VoID groupType = 0;
    int32_t chosen = 0;
    // The group answers with a pair: the action type and the number of the button that is on. The
    // panel can mark one button from it without asking each in turn.
    id->Get(groupType, chosen);
    EXPECT_EQ(groupType, VoPhotoLayer::kActionType);
    EXPECT_EQ(chosen, VoPhotoLayer::kInsideSelection);
    for (int32_t tool : {113, 193, 214}) {
        auto list = layer->MakeActionData(nullptr, VoPhotoLayer::kToolActionType, tool);
        auto* placements = dynamic_cast<VoPhotoPlacementsActionData*>(list.Get());
        ASSERT_NE(placements, nullptr) << tool;
        // The payload points at the layer's live list and not at a copy, so the tool's changes
        // reach the layer directly. That is why it also holds the layer as its keeper: the list
        // has to stay alive while the payload does.
        EXPECT_EQ(placements->GetPlacements(), &layer->GetPlacements());
        EXPECT_EQ(placements->GetKeeper(), static_cast<CP_M_ReferenceCounted*>(layer.Get()));
    }
    // A tool number that the layer has no answer for gives an empty pointer, so a caller must test
    // the answer before using it.
    EXPECT_FALSE(layer->MakeActionData(nullptr, VoPhotoLayer::kToolActionType, 521));

    // The sliders store their value and ask for a render.
    ActionSpy spy;
    WatchEditOutputs(spy);
    VoSmartPtr<VoActionData> v(new VoFloatActionData(-30.0f));
    EXPECT_TRUE(layer->ReceiveAction(VoPhotoLayer::kActionType, VoPhotoLayer::kBrightnessID, v.Get()));
    EXPECT_EQ(layer->PhotoBrightness.Get(), -30.0f);
    EXPECT_TRUE(SawRenderAndUndo(spy, layer->LinkOwner()));
    // A selection button brings no payload; its action number is itself the value stored in
    // SelectionUse.
    EXPECT_TRUE(layer->ReceiveAction(VoPhotoLayer::kActionType, VoPhotoLayer::kOutsideSelection, nullptr));
    EXPECT_EQ(layer->SelectionUse.Get(), VoPhotoLayer::kOutsideSelection);
}

// ---- the picture chosen with the image chooser

// A flat picture of the size, one colour.
VoImagePtr Sized(int32_t w, int32_t h) {
    VoImagePtr image(new VoTypedImageRgbaBytes(w, h));
    image->Fill(PxRgba64(0xffff, 0, 0, 0xffff));
    return image;
}

struct SourceCase {
    const char* what;
    int32_t width, height;  // of the chosen picture
    char kind;
    const char* path;
    double scaleX, scaleY, aspect;  // the first placement's fit into 300 x 300
    const char* name;
};

TEST(PhotoLayerSource, EveryWayTheChoiceArrivesFitsTheFirstPlacement) {
    StartUpOnce();
    // The fit keeps the picture's aspect inside 300 x 300. 400 x 200 has aspect 2 and becomes 300
    // x 150, 100 x 200 has aspect 0.5 and becomes 150 x 300, and 60 x 60 is enlarged to 300 x 300.
    const SourceCase cases[] = {
        // The source button's chooser: a layer of the document, named after the layer.
        {"layer", 400, 200, 'U', "", 300, 150, 2.0, "Sky"},
        // The placement source tool: the record it built from a loaded file.
        {"image source", 100, 200, 'L', "C:\\pics\\tall.png", 150, 300, 0.5, "tall"},
        // The pick tool wrote the choice into the placement's own record.
        {"none", 60, 60, 'T', "", 300, 300, 1.0, ""},
    };
    for (const SourceCase& c : cases) {
        SCOPED_TRACE(c.what);
        VoSmartPtr<VoPhotoLayer> layer(new VoPhotoLayer());
        layer->EnsureFirstPlacement(300, 300, nullptr);
        auto* record = dynamic_cast<VoPhotoLayerData*>(layer->GetPlacements()[0].auxData.Get());
        ASSERT_NE(record, nullptr);
        const VoImagePtr picture = Sized(c.width, c.height);
        VoSmartPtr<VoLayer> chosen(new VoLayer());
        chosen->SetName("Sky");
        chosen->SetSourceImage(picture.Get());
        // Declared ahead of the payload that points to it, so it is destroyed after the payload.
        VoImageSource source(nullptr);
        VoSmartPtr<VoActionData> payload;
        if (c.what == std::string("layer")) {
            payload = VoSmartPtr<VoActionData>(new VoLayerActionData(chosen.Get(), c.kind, c.path));
        } else if (c.what == std::string("image source")) {
            source.ImageRef() = picture;
            source.SourcePath.Set(c.path);
            source.SourceType.Set(static_cast<VoPlacedSourceType>(c.kind));
            payload = VoSmartPtr<VoActionData>(new VoImageSourceActionData(&source));
        } else {
            // Here the payload stays null: the layer has to find the picture in the first
            // placement's record. The same empty payload changes nothing when the record holds no
            // picture.
            record->ImageRef() = picture;
            record->SourceType.Set(static_cast<VoPlacedSourceType>(c.kind));
        }
        ActionSpy spy;
        WatchEditOutputs(spy);
        EXPECT_TRUE(layer->ReceiveAction(VoPhotoLayer::kToolActionType, VoPhotoLayer::kPictureSource,
                                         payload.Get()));
        EXPECT_TRUE(SawRenderAndUndo(spy, layer->LinkOwner()));
        ASSERT_TRUE(layer->GetPicture());
        EXPECT_EQ(layer->GetPicture()->GetWidth(), c.width);
        EXPECT_EQ(layer->GetPicture()->GetHeight(), c.height);
        // A copy: the chosen layer renders into its own image again later.
        EXPECT_NE(layer->GetPicture(), picture.Get());
        const VoSimpleTransform& t = layer->GetPlacements()[0].transform;
        EXPECT_EQ(t.Scale.x, c.scaleX);
        EXPECT_EQ(t.Scale.y, c.scaleY);
        EXPECT_EQ(t.Aspect, c.aspect);
        EXPECT_EQ(layer->PhotoPath.Get(), c.path);
        // The third case has no layer or file to take a name from, so its name is not checked.
        if (*c.name) {
            EXPECT_EQ(layer->PhotoName.Get(), c.name);
        }
        // The placement's record keeps the source.
        EXPECT_EQ(record->ImageRef().Get(), layer->GetPicture());
        EXPECT_EQ(record->SourceType.Get(), static_cast<VoPlacedSourceType>(c.kind));
        EXPECT_EQ(record->SourcePath.Get(), c.path);
    }
}

TEST(PhotoLayerSource, ChoicesWithoutAPictureOrOfTheLayerItselfChangeNothing) {
    StartUpOnce();
    VoSmartPtr<VoPhotoLayer> layer(new VoPhotoLayer());
    layer->EnsureFirstPlacement(300, 300, nullptr);
    // The layer gets a source image of its own, so choosing it is refused because it is the layer
    // itself and not for want of a picture.
    layer->SetSourceImage(Sized(50, 50).Get());
    VoSmartPtr<VoLayer> empty(new VoLayer());
    // An effect that gave its 600 x 300 output up, in no document that could make it again: only its
    // 256 x 128 copy is left, which is no picture to place.
    VoSmartPtr<VoEffectLayer> released(new VoEffectLayer());
    released->SetRenderedImage(Sized(600, 300).Get());
    released->ReleaseOutput();
    // Makes sure the output really is gone; otherwise this payload would offer a full picture and
    // test nothing.
    ASSERT_TRUE(released->OutputReleased());
    VoImageSource blank(nullptr);
    const VoSmartPtr<VoActionData> payloads[] = {
        VoSmartPtr<VoActionData>(new VoLayerActionData(layer.Get(), 'U')),
        VoSmartPtr<VoActionData>(new VoLayerActionData(nullptr, 'U')),
        VoSmartPtr<VoActionData>(new VoLayerActionData(empty.Get(), 'U')),  // a layer without a picture
        VoSmartPtr<VoActionData>(new VoLayerActionData(released.Get(), 'U')),
        VoSmartPtr<VoActionData>(new VoImageSourceActionData(&blank)),
        VoSmartPtr<VoActionData>(new VoImageSourceActionData(nullptr)),
        VoSmartPtr<VoActionData>(),  // the record holds no picture
    };
    // One layer takes the payloads in turn, so a picture or a scale wrongly accepted from one
    // would still show after the next.
    for (const VoSmartPtr<VoActionData>& payload : payloads) {
        layer->ReceiveAction(VoPhotoLayer::kToolActionType, VoPhotoLayer::kPictureSource, payload.Get());
        EXPECT_EQ(layer->GetPicture(), nullptr);
        // The scale is checked along with the picture, since a fit made before the refusal would
        // change it.
        EXPECT_EQ(layer->GetPlacements()[0].transform.Scale.x, 300.0);
    }
}

TEST(PhotoLayerSource, ANewEmptyLayerGivesAPictureOfTheFirstPlacementsSize) {
    StartUpOnce();
    struct EmptyCase {
        char kind;
        PxRgbaBytes pixel;
    };
    // The kind decides what an empty layer stands for: 'T' gives clear pixels and 'B' opaque
    // white, whereas the 'U' of the test before gives no picture at all.
    const EmptyCase cases[] = {{'T', Px(0, 0, 0, 0)}, {'B', Px(255, 255, 255, 255)}};
    for (const EmptyCase& c : cases) {
        SCOPED_TRACE(c.kind);
        VoSmartPtr<VoPhotoLayer> layer(new VoPhotoLayer());
        layer->EnsureFirstPlacement(120, 80, nullptr);
        VoSmartPtr<VoLayer> empty(new VoLayer());
        VoSmartPtr<VoActionData> payload(new VoLayerActionData(empty.Get(), c.kind));
        EXPECT_TRUE(layer->ReceiveAction(VoPhotoLayer::kToolActionType, VoPhotoLayer::kPictureSource,
                                         payload.Get()));
        ASSERT_TRUE(layer->GetPicture());
        EXPECT_EQ(layer->GetPicture()->GetWidth(), 120);
        EXPECT_EQ(layer->GetPicture()->GetHeight(), 80);
        EXPECT_TRUE(SameRgba(RgbaAt(*layer->GetPicture(), 60, 40), c.pixel));
        // The made picture has the frame's own size, 120 x 80, so fitting it leaves the scale as
        // it was.
        EXPECT_EQ(layer->GetPlacements()[0].transform.Scale.x, 120.0);
        EXPECT_EQ(layer->GetPlacements()[0].transform.Scale.y, 80.0);
    }
}

TEST(PhotoLayerSource, TheToolsListGivesEveryPlacementItsFrameAsOutline) {
    StartUpOnce();
    VoSmartPtr<VoPhotoLayer> layer(new VoPhotoLayer());
    layer->EnsureFirstPlacement(100, 100, nullptr);  // centre (50, 50), scale (100, 100)
    // The new placement copies the template's scale of 100 x 100 around (200, 40). Its frame runs
    // from 150 to 250 across and from -10 to 90 down, and may leave the document.
    VoSmartPtr<VoActionData> at(new VoPointActionData(VoPoint(200, 40)));
    layer->ReceiveAction(VoPhotoLayer::kToolActionType, VoPhotoLayer::kAddPlacement, at.Get());
    auto list = layer->MakeActionData(nullptr, VoPhotoLayer::kToolActionType, VoPhotoLayer::kPictureSource);
    auto* placements = dynamic_cast<VoPhotoPlacementsActionData*>(list.Get());
    ASSERT_NE(placements, nullptr);
    EXPECT_EQ(placements->GetPlacements(), &layer->GetPlacements());
    // Top-left, top-right, bottom-right, bottom-left of each frame.
    const double frames[2][4][2] = {{{0, 0}, {100, 0}, {100, 100}, {0, 100}},
                                    {{150, -10}, {250, -10}, {250, 90}, {150, 90}}};
    for (int n = 0; n < 2; ++n) {
        auto* record = dynamic_cast<VoPhotoLayerData*>(layer->GetPlacements()[n].auxData.Get());
        ASSERT_NE(record, nullptr);
        // The outlines are filled in while the list payload is made; they are not asked for
        // separately. Four points are one corner each, without repeating the first to close the
        // shape.
        ASSERT_EQ(record->Outline().size(), 4u) << n;
        for (int k = 0; k < 4; ++k) {
            EXPECT_NEAR(record->Outline()[k].x, frames[n][k][0], 1e-9) << n << " " << k;
            EXPECT_NEAR(record->Outline()[k].y, frames[n][k][1], 1e-9) << n << " " << k;
        }
    }
}

// ---- pictures from files

struct PhotoFiles : EffectSettings {
    // A PNG of the given size below the scratch folder; its internal path.
    std::string PngFile(const std::string& name, int32_t w, int32_t h) const {
        return WriteResourcePng(name, w, h, Px(10, 200, 30, 255));
    }
    // A file of the given bytes; its internal path.
    std::string RawFile(const std::string& name, const std::string& bytes) const {
        // The stream is a temporary, so it is closed at the end of this statement and the bytes
        // are on disk before the path is returned. Binary mode keeps them unchanged.
        std::ofstream(Native(name), std::ios::binary) << bytes;
        return ResourcePath(name);
    }
};

TEST_F(PhotoFiles, ChoosingAPictureFitsTheFirstPlacement) {
    StartUpOnce();
    const std::string path = PngFile("wide.png", 400, 200);
    VoSmartPtr<VoPhotoLayer> layer(new VoPhotoLayer());
    layer->EnsureFirstPlacement(300, 300, nullptr);
    // Sets the answer that the file dialog will give, so no window has to be worked by hand. It
    // must come before the action that opens the dialog.
    os::testing::ScriptFileAnswer({path});
    ActionSpy spy;
    WatchEditOutputs(spy);
    EXPECT_TRUE(layer->ReceiveAction(VoPhotoLayer::kActionType, VoPhotoLayer::kChoosePicture, nullptr));
    EXPECT_TRUE(SawRenderAndUndo(spy, layer->LinkOwner()));
    ASSERT_TRUE(layer->GetPicture());
    EXPECT_EQ(layer->GetPicture()->GetWidth(), 400);
    EXPECT_EQ(layer->PhotoPath.Get(), path);
    EXPECT_EQ(layer->PhotoName.Get(), "wide");
    const VoSimpleTransform& t = layer->GetPlacements()[0].transform;
    // 400 x 200 fitted into the 300 x 300 frame gives 300 x 150. The centre stays at 150, so the
    // fit shrinks the frame around its middle.
    EXPECT_EQ(t.Scale.x, 300.0);
    EXPECT_EQ(t.Scale.y, 150.0);
    EXPECT_EQ(t.Aspect, 2.0);
    EXPECT_EQ(t.Center.x, 150.0);

    // A cancel changes nothing and still counts.
    os::testing::ScriptFileAnswer({});
    EXPECT_TRUE(layer->ReceiveAction(VoPhotoLayer::kActionType, VoPhotoLayer::kChoosePicture, nullptr));
    EXPECT_EQ(layer->PhotoPath.Get(), path);
}

TEST_F(PhotoFiles, ChoosingAPictureBeforeTheFirstRenderMakesTheFirstPlacement) {
    StartUpOnce();
    const std::string path = PngFile("tall.png", 100, 200);
    VoSmartPtr<VoPhotoLayer> layer(new VoPhotoLayer());
    // No render has told the layer its document size, so the resolution has to supply it. The
    // placement is centred at 400 / 2 = 200, and the 100 x 200 picture fills the height of 300 at
    // a width of 150.
    layer->SetResolution(VoDPoint2d(400, 300));
    os::testing::ScriptFileAnswer({path});
    layer->ReceiveAction(VoPhotoLayer::kActionType, VoPhotoLayer::kChoosePicture, nullptr);
    ASSERT_EQ(layer->GetPlacements().size(), 1u);
    const VoSimpleTransform& t = layer->GetPlacements()[0].transform;
    EXPECT_EQ(t.Center.x, 200.0);
    EXPECT_EQ(t.Scale.x, 150.0);
    EXPECT_EQ(t.Scale.y, 300.0);
    EXPECT_EQ(t.Aspect, 0.5);
}

VoSmartPtr<VoPhotoLayer> ReadBack(VoPhotoLayer& layer, bool text) {
    return RoundTrip<VoPhotoLayer>(layer, text);
}

TEST_F(PhotoFiles, ReadingReloadsThePictureInBothEncodings) {
    StartUpOnce();
    const std::string path = PngFile("pic.png", 60, 20);
    for (bool text : {true, false}) {
        VoSmartPtr<VoPhotoLayer> layer = WithPlacements(2);
        // Just the path is set and no picture is loaded, so a picture in the layer read back must
        // have come from the file.
        layer->PhotoPath.Set(path);
        layer->PhotoOpacity = 70;
        layer->PhotoContrast = 12.5f;
        layer->SelectionUse = VoPhotoLayer::kOutsideSelection;
        VoSmartPtr<VoPhotoLayer> back = ReadBack(*layer, text);
        ASSERT_TRUE(back) << text;
        ASSERT_TRUE(back->GetPicture()) << text;
        EXPECT_EQ(back->GetPicture()->GetWidth(), 60);
        EXPECT_EQ(back->PhotoName.Get(), "pic");
        EXPECT_EQ(back->PhotoPath.Get(), path);
        EXPECT_TRUE(back->LastLoadError().empty());
        EXPECT_EQ(back->PhotoOpacity.Get(), 70.0f);
        EXPECT_EQ(back->PhotoContrast.Get(), 12.5f);
        EXPECT_EQ(back->SelectionUse.Get(), VoPhotoLayer::kOutsideSelection);
        ASSERT_EQ(back->GetPlacements().size(), 2u);
        // The aspect 60 / 20 = 3 comes from the reloaded picture, as the written layer never had
        // one fitted.
        EXPECT_EQ(back->GetPlacements()[0].transform.Aspect, 3.0);
        EXPECT_EQ(back->GetPlacements()[1].transform.Center.x, 10.0);
        EXPECT_TRUE(dynamic_cast<VoPhotoLayerData*>(back->GetPlacements()[1].auxData.Get()));
    }
}

// Shipped presets name their pictures below the resource folder; such a path never reads out of it.
TEST_F(PhotoFiles, AShippedPathReadsBelowTheResourceFolderAndNeverOutOfIt) {
    StartUpOnce();
    // The two files differ in width, 60 against 30, so the width of the loaded picture tells which
    // of them was read.
    PngFile("Overlays\\leak.png", 60, 20);
    PngFile("..\\outside.png", 30, 30);
    VoSmartPtr<VoPhotoLayer> layer = WithPlacements(1);
    layer->PhotoPath.Set(".\\Overlays\\leak.png");
    VoSmartPtr<VoPhotoLayer> back = ReadBack(*layer, true);
    ASSERT_TRUE(back && back->GetPicture());
    EXPECT_EQ(back->GetPicture()->GetWidth(), 60);
    EXPECT_EQ(back->PhotoPath.Get(), ".\\Overlays\\leak.png");
    EXPECT_EQ(back->PhotoName.Get(), "leak");
    EXPECT_TRUE(back->LastLoadError().empty());

    // This path begins like a resource path but climbs out with "..". The file it leads to exists,
    // so a refusal cannot be mistaken for a missing file.
    layer->PhotoPath.Set(".\\..\\outside.png");
    back = ReadBack(*layer, true);
    ASSERT_TRUE(back && back->GetPicture());
    // The layer gets a placeholder instead. Width is compared because the placement is 40 x 30, so
    // the height alone could match the outside picture.
    EXPECT_NE(back->GetPicture()->GetWidth(), 30);
    EXPECT_EQ(back->PhotoPath.Get(), "");
    EXPECT_FALSE(back->LastLoadError().empty());
}

TEST_F(PhotoFiles, AnUnreadablePictureGivesTheBlackPlaceholderAndSaysWhy) {
    StartUpOnce();
    // The name shown with a placeholder is looked up under the layer's kind code, so the table
    // needs this entry before the first read.
    Globals().GetStringTable().Add(FourCC("PhtL"), "Photo");
    const std::string good = PngFile("good.png", 16, 16);
    std::ifstream in(Native("good.png"), std::ios::binary);
    // The extra parentheses around the first iterator keep the line from being parsed as a
    // function declaration.
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    struct Case {
        const char* what;
        std::string path;
    };
    // The damaged files fail at different depths: no file, a PNG cut in half, its 8-byte signature
    // alone, plain words under a PNG name, and no bytes at all. Each has to end in the same
    // placeholder.
    const Case cases[] = {
        {"missing", ResourcePath("none.png")},
        {"truncated", RawFile("cut.png", bytes.substr(0, bytes.size() / 2))},
        {"header only", RawFile("head.png", bytes.substr(0, 8))},
        {"not a picture", RawFile("text.png", "just some words")},
        {"empty", RawFile("empty.png", "")},
    };
    for (const Case& c : cases) {
        VoSmartPtr<VoPhotoLayer> layer = WithPlacements(1);
        VoSimpleTransform& t = layer->GetPlacements()[0].transform;
        // The placeholder takes its size from the frame: the sign is dropped and the fraction cut,
        // so -25.8 gives 25 and 12.3 gives 12.
        t.Scale = VoDPoint2d(-25.8, 12.3);
        layer->PhotoPath.Set(c.path);
        VoSmartPtr<VoPhotoLayer> back = ReadBack(*layer, true);
        ASSERT_TRUE(back) << c.what;
        ASSERT_TRUE(back->GetPicture()) << c.what;
        // A mirrored placement still gives a picture of whole pixels.
        EXPECT_EQ(back->GetPicture()->GetWidth(), 25) << c.what;
        EXPECT_EQ(back->GetPicture()->GetHeight(), 12) << c.what;
        EXPECT_TRUE(SameRgba(RgbaAt(*back->GetPicture(), 3, 3), Px(0, 0, 0, 255))) << c.what;
        EXPECT_EQ(back->PhotoPath.Get(), "") << c.what;
        EXPECT_EQ(back->PhotoName.Get(), "Photo") << c.what;
        // The layer's own path is cleared by now, so the message is where the user can still learn
        // which file failed.
        EXPECT_NE(back->LastLoadError().find(c.path), std::string::npos) << c.what;
    }
    // A collapsed placement: one pixel per axis.
    VoSmartPtr<VoPhotoLayer> layer = WithPlacements(1);
    // Cutting 0.4 and 0 to whole numbers would give an image without pixels, so each axis is
    // raised to at least 1.
    layer->GetPlacements()[0].transform.Scale = VoDPoint2d(0.4, 0);
    layer->PhotoPath.Set(ResourcePath("none.png"));
    VoSmartPtr<VoPhotoLayer> back = ReadBack(*layer, false);
    ASSERT_TRUE(back && back->GetPicture());
    EXPECT_EQ(back->GetPicture()->GetWidth(), 1);
    EXPECT_EQ(back->GetPicture()->GetHeight(), 1);
}

TEST_F(PhotoFiles, ALayerThatNeverHadAPictureReadsBackEmpty) {
    StartUpOnce();
    VoSmartPtr<VoPhotoLayer> layer(new VoPhotoLayer());
    const VoImagePtr below = Below();
    // The render creates the first placement, so what is written has a placement but an empty
    // path.
    Render(*layer, below);
    VoSmartPtr<VoPhotoLayer> back = ReadBack(*layer, true);
    ASSERT_TRUE(back);
    // An empty path means no picture was chosen, which is not a failed load: there is no black
    // placeholder and no error, and the layer read back still passes the source through.
    EXPECT_FALSE(back->GetPicture());
    EXPECT_TRUE(back->LastLoadError().empty());
    EXPECT_EQ(BytesOf(Render(*back, below)), BytesOf(*below));
}

TEST_F(PhotoFiles, CloneSharesThePictureAndCopiesEverything) {
    StartUpOnce();
    VoSmartPtr<VoPhotoLayer> layer = WithPlacements(2);
    layer->PictureRef() = FlatPicture(4, 4, Px(1, 2, 3, 255));
    layer->PhotoName.Set("x");
    layer->PhotoBrightness = 5;
    VoSmartPtr<VoActionData> index(new VoInt32ActionData(1));
    // Selecting the second placement first shows that the clone takes over the selection and does
    // not fall back to the first.
    layer->ReceiveAction(VoPhotoLayer::kToolActionType, VoPhotoLayer::kSelectPlacement, index.Get());
    VoSmartPtr<VoLayer> copy(layer->Clone());
    auto* c = dynamic_cast<VoPhotoLayer*>(copy.Get());
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->GetPicture(), layer->GetPicture());
    EXPECT_EQ(c->PhotoName.Get(), "x");
    EXPECT_EQ(c->PhotoBrightness.Get(), 5.0f);
    EXPECT_EQ(c->SelectedPlacementIndex(), 1);
    ASSERT_EQ(c->GetPlacements().size(), 2u);
    // The picture is shared but the placements' records are separate objects, so moving a
    // placement in the clone does not move it in the original. The ids stay equal, as Clone of a
    // record keeps them.
    EXPECT_NE(c->GetPlacements()[1].auxData.Get(), layer->GetPlacements()[1].auxData.Get());
    EXPECT_EQ(c->CurrentPhotoData().GetId(), layer->CurrentPhotoData().GetId());
}

// Writes the test picture with itself placed over it, turned, sized and half opaque, for a person to
// look at, when ORVELLE_DUMP names a folder.
TEST(PhotoLayerLook, APlacedTurnedAndSizedPictureOverTheTestPicture) {
    const char* dump = std::getenv("ORVELLE_DUMP");
    // Without a folder there is nowhere to write, so the test reports itself as skipped and
    // ordinary runs do not depend on Python.
    if (!dump) GTEST_SKIP() << "set ORVELLE_DUMP to write the picture";
    StartUpOnce();
    const std::string input = std::string(dump) + "/test_picture_640.png";
    ASSERT_EQ(std::system(("python3 " + std::string(ORVELLE_SOURCE_ROOT) +
                           "/scripts/make_test_picture.py 640 480 " + input)
                              .c_str()),
              0);
    VoImagePtr picture = LoadImageFile(Internal(input), false, false);
    ASSERT_TRUE(picture);
    // The picture below is a separate copy, so the image being placed and the image being drawn
    // over are not the same object.
    VoImagePtr below(new VoTypedImageRgbaBytes(640, 480));
    below->CopyFrom(picture.Get());
    VoSmartPtr<VoPhotoLayer> layer(new VoPhotoLayer());
    layer->EnsureFirstPlacement(640, 480, nullptr);
    VoSimpleTransform& t = layer->GetPlacements()[0].transform;
    t.Center = VoDPoint2d(420, 250);
    t.Rotation = 0.5;
    // 300 x 225 keeps the 4 : 3 shape of the 640 x 480 picture. It is set by hand because the
    // picture is put in directly, without a fit.
    t.Scale = VoDPoint2d(300, 225);
    t.Update();
    layer->PictureRef() = picture;
    layer->PhotoOpacity = 85;
    layer->PhotoContrast = 30;
    EXPECT_TRUE(WritePng(&Render(*layer, below), Internal(std::string(dump) + "/photo_layer_placed.png")));
}

}  // namespace
