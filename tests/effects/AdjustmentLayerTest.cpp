// The adjustment layer: its render table, the panel protocol, streaming, cloning and its step count.
#include <gtest/gtest.h>

#include "SpecialLayerTestSupport.h"
#include "core/actions/VoActionIDActionData.h"
#include "document/catalog/VoEffectCatalog.h"
#include "effects/messages/EffectMessages.h"
#include "effects/special/AdjustmentLayerParameters.h"
#include "effects/special/VoAdjustmentLayer.h"
#include "render/shading/ShadingParameters.h"
#include "support/ParallelThreads.h"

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
using special_test::TextOf;
using special_test::ViewRequest;
using special_test::WatchEditOutputs;

class AdjustmentLayer : public ::testing::Test {
protected:
    // Runs ahead of each test body, so layers, prototype lists and the action handler are used
    // after start-up.
    void SetUp() override { StartUpOnce(); }

    // Renders the layer over a one-pixel picture of the colour (with a mask of the value when given) and
    // returns the result's pixel.
    static PxRgbaBytes Adjusted(VoAdjustmentLayer& layer, PxRgbaBytes colour, int mask = -1) {
        VoRenderRequest r = ViewRequest(1, 1);
        r.image = FlatPicture(1, 1, colour);
        // A mask of 0 and no mask are different inputs: with 0 there is a selection that leaves
        // the pixel out, with -1 the request has no selection at all.
        if (mask >= 0) r.maskImage = Mask(1, 1, static_cast<uint8_t>(mask));
        // Marks the layer itself as changed, so the whole picture is computed instead of an
        // earlier result being reused.
        layer.SetDirty(true, true);
        VoImagePtr out = layer.Render(r);
        return RgbaAt(*out, 0, 0);
    }
};

// Each row changes a few members of a new layer and compares one rendered pixel. The expected 198
// for an input of 200 fits a trip through whole percentages: 200 of 255 is 78 percent, and 78
// percent of 255 is 198. Order matters too: red 100 with balance 20 and brightness -50 gives 120
// halved to 59, while brightness first would give 49 + 20 = 69. SelectionUse 19 works outside the
// selection, 20 inside it and 21 on the whole picture.
TEST_F(AdjustmentLayer, RenderTable) {
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas in the table cannot capture; each gets the
        // layer to change as its argument.
        void (*set)(VoAdjustmentLayer&);
        PxRgbaBytes in;
        int mask;  // -1: no selection
        PxRgbaBytes out;
    } cases[] = {
        {"all zero", [](VoAdjustmentLayer&) {}, Px(12, 200, 99), -1, Px(12, 200, 99)},
        // Hue 200 on hue 200: 400 becomes 40.
        {"hue 200", [](VoAdjustmentLayer& l) { l.Hue = 200; }, Px(0, 100, 200), -1, Px(198, 99, 0)},
        // Hue -90 on hue 30: -60 becomes 300.
        {"hue -90", [](VoAdjustmentLayer& l) { l.Hue = -90; }, Px(240, 80, 0), -1, Px(239, 0, 239)},
        {"sat -100 greys", [](VoAdjustmentLayer& l) { l.Sat = -100; }, Px(200, 150, 120), -1,
         Px(198, 198, 198)},
        // Saturation 40 doubles to 80.
        {"sat +100 doubles", [](VoAdjustmentLayer& l) { l.Sat = 100; }, Px(200, 150, 120), -1,
         Px(198, 96, 39)},
        {"sat +100 stops at 100", [](VoAdjustmentLayer& l) { l.Sat = 100; }, Px(200, 0, 0), -1,
         Px(198, 0, 0)},
        {"bright -100", [](VoAdjustmentLayer& l) { l.Bright = -100; }, Px(200, 150, 120), -1, Px(0, 0, 0)},
        // The single-precision 0.01: 100 x 1.99999995 is 199.
        {"bright +100", [](VoAdjustmentLayer& l) { l.Bright = 100; }, Px(100, 200, 1), -1, Px(199, 255, 1)},
        {"red 300", [](VoAdjustmentLayer& l) { l.Red = 300; }, Px(0, 10, 20), -1, Px(255, 10, 20)},
        {"balance clamps at 0", [](VoAdjustmentLayer& l) { l.Green = -50, l.Blue = 5; }, Px(0, 10, 20), -1,
         Px(0, 0, 25)},
        // Contrast 100: the curve of exponent 2.01 takes 128 to 222; -100 (0.51) takes it to 23.
        {"contrast 100", [](VoAdjustmentLayer& l) { l.Contrast = 100; }, Px(128, 1, 255), -1,
         Px(222, 22, 255)},
        {"contrast -100", [](VoAdjustmentLayer& l) { l.Contrast = -100; }, Px(128, 0, 200), -1,
         Px(23, 0, 76)},
        // Beyond 100 from a document: the top entry stays white.
        {"contrast 300", [](VoAdjustmentLayer& l) { l.Contrast = 300; }, Px(255, 0, 0), -1, Px(255, 0, 0)},
        // 120 x 0.49999998: 59.
        {"balance before brightness", [](VoAdjustmentLayer& l) { l.Red = 20, l.Bright = -50; }, Px(100, 0, 0),
         -1, Px(59, 0, 0)},
        {"inside, no selection: everything",
         [](VoAdjustmentLayer& l) { l.Bright = -100, l.SelectionUse = 20; }, Px(50, 60, 70), -1, Px(0, 0, 0)},
        {"outside, no selection: nothing", [](VoAdjustmentLayer& l) { l.Bright = -100, l.SelectionUse = 19; },
         Px(50, 60, 70), -1, Px(50, 60, 70)},
        {"inside, selected", [](VoAdjustmentLayer& l) { l.Bright = -100, l.SelectionUse = 20; },
         Px(50, 60, 70), 255, Px(0, 0, 0)},
        {"inside, not selected", [](VoAdjustmentLayer& l) { l.Bright = -100, l.SelectionUse = 20; },
         Px(50, 60, 70), 0, Px(50, 60, 70)},
        {"outside, selected", [](VoAdjustmentLayer& l) { l.Bright = -100, l.SelectionUse = 19; },
         Px(50, 60, 70), 255, Px(50, 60, 70)},
        {"outside, not selected", [](VoAdjustmentLayer& l) { l.Bright = -100, l.SelectionUse = 19; },
         Px(50, 60, 70), 0, Px(0, 0, 0)},
        {"whole picture ignores the selection",
         [](VoAdjustmentLayer& l) { l.Bright = -100, l.SelectionUse = 21; }, Px(50, 60, 70), 0, Px(0, 0, 0)},
        {"layer opacity 0", [](VoAdjustmentLayer& l) { l.Bright = -100, l.SetOpacity(0.0f); }, Px(50, 60, 70),
         -1, Px(50, 60, 70)},
        // (0 x 128 + 100 x 128 + 127) >> 8.
        {"layer opacity 0.5", [](VoAdjustmentLayer& l) { l.Bright = -100, l.SetOpacity(0.5f); },
         Px(100, 60, 70), -1, Px(50, 30, 35)},
        // Lightness is kept but not applied.
        {"lightness", [](VoAdjustmentLayer& l) { l.Lightness = 50; }, Px(100, 100, 100), -1,
         Px(100, 100, 100)},
    };
    for (const Case& c : cases) {
        // A new layer for each row keeps one row's settings from reaching the next.
        VoSmartPtr<VoAdjustmentLayer> layer(new VoAdjustmentLayer());
        c.set(*layer);
        const PxRgbaBytes got = Adjusted(*layer, c.in, c.mask);
        EXPECT_TRUE(SameRgba(got, c.out)) << c.what << ": got " << int(got.r) << "," << int(got.g) << ","
                                          << int(got.b) << "," << int(got.a);
    }
}

// A change below the layer is redone where it changed only; a change of the layer's own, everywhere.
// Brightness -50 scales by 0.49999998: 100 becomes 49, 200 becomes 99.
TEST_F(AdjustmentLayer, AChangeBelowRedoesItsAreaAndAChangeOfItsOwnTheWhole) {
    VoSmartPtr<VoAdjustmentLayer> layer(new VoAdjustmentLayer());
    layer->Bright = -50;
    VoRenderRequest first = ViewRequest(4, 1);
    first.image = FlatPicture(4, 1, Px(100, 100, 100));
    layer->SetDirty(true, true);
    // Leaves 49 in all four pixels, the result the next render builds on.
    layer->Render(first);

    const VoImagePtr changed = FlatPicture(4, 1, Px(200, 200, 200));
    VoRenderRequest below = ViewRequest(4, 1);
    below.image = changed;
    // The picture is 200 everywhere now, but the request names just columns 1 and 2, both ends of
    // the rectangle included. The layer itself is not marked, so this rectangle alone decides what
    // is redone.
    below.AddDirtyRect(VoRect(1, 0, 2, 0));
    VoImagePtr out = layer->Render(below);
    // Columns 0 and 3 keep 49 from the first render although their input is now 200. A full redo
    // would give 99 there, and an ignored rectangle would leave 49 in the middle.
    const int expected[] = {49, 99, 99, 49};
    for (int32_t x = 0; x < 4; ++x)
        EXPECT_EQ(RgbaAt(*out, x, 0).r, expected[x]) << x;

    VoRenderRequest own = ViewRequest(4, 1);
    own.image = changed;
    // This request carries no dirty rectangle, so the layer's own mark has to bring the outer
    // columns to 99 as well.
    layer->SetDirty(true, true);
    out = layer->Render(own);
    for (int32_t x = 0; x < 4; ++x)
        EXPECT_EQ(RgbaAt(*out, x, 0).r, 99) << x;
}

TEST_F(AdjustmentLayer, AlphaStaysAndTransparentPixelsStayTransparent) {
    VoSmartPtr<VoAdjustmentLayer> layer(new VoAdjustmentLayer());
    layer->Bright = 50;
    const PxRgbaBytes got = Adjusted(*layer, Px(100, 100, 100, 0));
    EXPECT_EQ(got.a, 0);
    PxRgbaBytes p = Px(100, 100, 100, 77);
    // Calls the pixel steps directly, one after the other on the same pixel, with an alpha of 77
    // that neither 0 nor 255 could be mistaken for.
    layer->AdjustBrightness(p);
    layer->AdjustHue(p);
    EXPECT_EQ(p.a, 77);
}

// The contrast scale is not symmetric: -100 maps to -0.5 but 100 maps to 1. The exponents 0.51 and
// 2.01 named in the render table are these amounts plus 1.01.
TEST_F(AdjustmentLayer, ContrastAmountsAndLightnessOnItsOwn) {
    VoAdjustmentLayer layer;
    layer.Contrast = -100;
    EXPECT_EQ(layer.ContrastAmount(), -0.5f);
    layer.Contrast = 100;
    EXPECT_EQ(layer.ContrastAmount(), 1.0f);
    layer.Contrast = 0;
    EXPECT_EQ(layer.ContrastAmount(), 0.0f);

    // Grey 100 has lightness 39; +50 gives 89.
    layer.Lightness = 50;
    PxRgbaBytes p = Px(100, 100, 100, 9);
    // Called directly because a render leaves Lightness out, as the last row of the render table
    // shows.
    layer.AdjustLightness(p);
    // 89 percent of 255 is 226.95, so the channels of a grey can come back one apart, here 226 and
    // 227.
    EXPECT_TRUE(SameRgba(p, Px(226, 227, 227, 9)));
    // 39 + 200 runs past the top of the scale, and the result has to stop at white.
    layer.Lightness = 200;
    p = Px(100, 100, 100);
    layer.AdjustLightness(p);
    EXPECT_TRUE(SameRgba(p, Px(255, 255, 255)));
}

TEST_F(AdjustmentLayer, PanelActionsStoreRenderAndRecord) {
    const VoID type = VoAdjustmentLayer::kActionType;
    ActionSpy spy;
    WatchEditOutputs(spy);
    VoSmartPtr<VoAdjustmentLayer> layer(new VoAdjustmentLayer());
    // The order follows the action ids: Bright is 10, Sat 11, Hue 12, then Red, Green, Blue,
    // Contrast and Lightness at 17. The loop finds the member at id - 10, so a changed order would
    // check the wrong one.
    VoInt32Member* members[] = {&layer->Bright, &layer->Sat,  &layer->Hue,      &layer->Red,
                                &layer->Green,  &layer->Blue, &layer->Contrast, &layer->Lightness};
    for (int32_t id = 10; id <= 17; ++id) {
        spy.seen.clear();
        // The panel sends floats while the members hold whole numbers. -37.9 is cut towards zero
        // to -37; rounding would give -38. The set update flag asks for the render and the undo
        // record as well.
        VoSmartPtr<VoActionData> value(new VoFloatActionData(-37.9f, true));
        EXPECT_TRUE(layer->ReceiveAction(type, id, value.Get())) << id;
        EXPECT_EQ(members[id - 10]->Get(), -37) << id;
        EXPECT_TRUE(SawRenderAndUndo(spy, layer->LinkOwner())) << id;
        // A slider moving with its update flag clear stores only.
        spy.seen.clear();
        VoSmartPtr<VoActionData> moving(new VoFloatActionData(12.5f, false));
        EXPECT_TRUE(layer->ReceiveAction(type, id, moving.Get()));
        EXPECT_EQ(members[id - 10]->Get(), 12);
        EXPECT_TRUE(spy.seen.empty()) << id;
        // Another payload kind is not handled and changes nothing.
        VoSmartPtr<VoActionData> other(new VoInt32ActionData(5));
        EXPECT_FALSE(layer->ReceiveAction(type, id, other.Get()));
        EXPECT_FALSE(layer->ReceiveAction(type, id, nullptr));
        // The 12 stored by the moving slider is still there, so neither the whole-number payload
        // nor the null one got through.
        EXPECT_EQ(members[id - 10]->Get(), 12);
        EXPECT_TRUE(spy.seen.empty());
    }
    // The three selection choices work without a payload, since the id itself is the value stored
    // in SelectionUse.
    for (int32_t id : {19, 20, 21}) {
        spy.seen.clear();
        EXPECT_TRUE(layer->ReceiveAction(type, id, nullptr));
        EXPECT_EQ(layer->SelectionUse.Get(), id);
        EXPECT_TRUE(SawRenderAndUndo(spy, layer->LinkOwner()));
    }
    spy.seen.clear();
    // 18 lies between the sliders and the choices and 22 just past them, so a range check that is
    // one too wide at either place fails here.
    EXPECT_FALSE(layer->ReceiveAction(type, 18, nullptr));
    EXPECT_FALSE(layer->ReceiveAction(type, 22, nullptr));
    EXPECT_TRUE(spy.seen.empty());
}

TEST_F(AdjustmentLayer, LinksAnswerTheControlsAndLeaveNothingBehind) {
    const VoID type = VoAdjustmentLayer::kActionType;
    {
        VoSmartPtr<VoAdjustmentLayer> layer(new VoAdjustmentLayer());
        layer->Hue = -45;
        layer->Contrast = 30;
        layer->SelectionUse = 19;
        // Links the layer to the action handler. From here on the test asks the handler and not
        // the layer, which is the way a control gets its value. The null first argument shows that
        // the links need no panel window.
        layer->BuildControls(nullptr, layer.Get());
        // The smart pointer must stay alive as long as f is used, because the cast below gives a
        // plain pointer into the same data.
        VoSmartPtr<VoActionData> hue = VoActionHandler::Get().RequestData(adjustment::kHue);
        auto* f = dynamic_cast<VoFloatActionData*>(hue.Get());
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->GetValue(), -45.0f);
        EXPECT_TRUE(f->GetUpdate());
        VoSmartPtr<VoActionData> contrastData = VoActionHandler::Get().RequestData(adjustment::kContrast);
        auto* contrast = dynamic_cast<VoFloatActionData*>(contrastData.Get());
        ASSERT_NE(contrast, nullptr);
        EXPECT_EQ(contrast->GetValue(), 30.0f);
        // The three choices share one answer: a request through kSelectionUse returns the action
        // pair of the current choice, here id 19, and a request through the outside choice returns
        // nothing.
        VoSmartPtr<VoActionData> choice = VoActionHandler::Get().RequestData(adjustment::kSelectionUse);
        auto* ids = dynamic_cast<VoActionIDActionData*>(choice.Get());
        ASSERT_NE(ids, nullptr);
        VoID t = 0;
        int32_t id = 0;
        ids->Get(t, id);
        EXPECT_EQ(t, type);
        EXPECT_EQ(id, 19);
        EXPECT_FALSE(VoActionHandler::Get().RequestData(adjustment::kSelectionUseOutsideTheSelection));
        // A control's action reaches the layer through the links.
        VoSmartPtr<VoActionData> bright(new VoFloatActionData(64.0f, false));
        // The update flag is clear, yet the value must still arrive: storing does not depend on
        // the flag, only the render and the undo record do.
        VoActionHandler::Get().SendActionFrom(nullptr, adjustment::kBright, bright.Get());
        EXPECT_EQ(layer->Bright.Get(), 64);
        // The lighting panel's links come with it.
        EXPECT_TRUE(VoActionHandler::Get().RequestData(shading::kLightIntensity));
        // A disconnect has to take back both sets of links, the layer's own and those of the
        // lighting panel.
        layer->DisconnectControls();
        EXPECT_FALSE(VoActionHandler::Get().RequestData(adjustment::kHue));
        EXPECT_FALSE(VoActionHandler::Get().RequestData(shading::kLightIntensity));
        // Linked again and destroyed without a disconnect.
        layer->BuildControls(nullptr, layer.Get());
    }
    // Goes through the whole id range, the unused 18 included, and expects no answer now that the
    // layer is gone.
    for (int32_t id = 10; id <= 21; ++id)
        EXPECT_FALSE(VoActionHandler::Get().RequestData(VoFilePair(type, id))) << id;
    EXPECT_FALSE(VoActionHandler::Get().RequestData(shading::kLightIntensity));
}

TEST_F(AdjustmentLayer, MembersStreamCloneAndRegister) {
    VoAdjustmentLayer layer;
    // A new layer's text leaves Hue out, so the values below differ from zero to make sure they
    // are really written and read.
    EXPECT_EQ(TextOf(layer).find("Hue("), std::string::npos);
    // The ten values differ from one another, so two members swapped in streaming or cloning would
    // be noticed.
    layer.Hue = 15;
    layer.Sat = -20;
    layer.Lightness = 7;
    layer.Bright = 30;
    layer.Contrast = -40;
    layer.Red = 1;
    layer.Green = -2;
    layer.Blue = 3;
    layer.SelectionUse = 20;
    layer.SetOpacity(0.25f);
    // Shared by both encodings and by the clone, so a member added to this list is checked on all
    // three ways of copying a layer.
    auto check = [](const VoAdjustmentLayer& b) {
        EXPECT_EQ(b.Hue.Get(), 15);
        EXPECT_EQ(b.Sat.Get(), -20);
        EXPECT_EQ(b.Lightness.Get(), 7);
        EXPECT_EQ(b.Bright.Get(), 30);
        EXPECT_EQ(b.Contrast.Get(), -40);
        EXPECT_EQ(b.Red.Get(), 1);
        EXPECT_EQ(b.Green.Get(), -2);
        EXPECT_EQ(b.Blue.Get(), 3);
        EXPECT_EQ(b.SelectionUse.Get(), 20);
        EXPECT_FLOAT_EQ(b.GetOpacity(), 0.25f);
        VoID code = 0;
        EXPECT_EQ(b.GetKindCode(code), FourCC("AdjL"));
        EXPECT_EQ(b.PanelFileNameRef(), "AdjustmentLayer.iqu");
    };
    // The text and the binary encoding are read back separately, because a member can be lost in
    // one of them and not in the other.
    for (bool text : {true, false}) {
        VoSmartPtr<VoAdjustmentLayer> back = RoundTrip<VoAdjustmentLayer>(layer, text);
        ASSERT_TRUE(back);
        check(*back);
    }
    VoSmartPtr<VoLayer> copy(layer.Clone());
    // Clone returns the base type, so the cast proves that the copy is still an adjustment layer
    // before its members are compared.
    auto* clone = dynamic_cast<VoAdjustmentLayer*>(copy.Get());
    ASSERT_NE(clone, nullptr);
    check(*clone);
    VoID group = 0;
    EXPECT_EQ(clone->GetGroupCode(group), FourCC("GhLa"));
    EXPECT_EQ(clone->GetActivationAction(),
              VoEffectLayer::ControlLink(activation_msg::kPlacements.type, activation_msg::kPlacements.id));
    EXPECT_TRUE(PrototypeListHasClass(SpecialLayerPrototypes(), "VoAdjustmentLayer"));
}

TEST_F(AdjustmentLayer, StepCountIsTheBaseAndOneStepPerFifteenRowsAndTwo) {
    // The division drops the remainder: 1 and 14 rows give 0 + 2 = 2 steps, 15 rows give 3, 480
    // give 34 and 1001 give 66 + 2 = 68.
    for (int32_t h : {1, 14, 15, 480, 1001}) {
        VoAdjustmentLayer layer;
        VoRenderRequest r = ViewRequest(8, h);
        r.image = FlatPicture(8, h, Px(1, 2, 3));
        EXPECT_EQ(layer.CountRenderSteps(r), h / 15 + 2) << h;
    }
    // Without a picture the request gets the default one of 480 rows.
    VoAdjustmentLayer layer;
    VoRenderRequest r;
    EXPECT_EQ(layer.CountRenderSteps(r), 480 / 15 + 2);
}

TEST_F(AdjustmentLayer, SameBytesAtEveryThreadCount) {
    // 257 x 131 does not divide evenly among threads, so the parts they work on differ in size.
    VoImagePtr picture(new VoTypedImageRgbaBytes(257, 131));
    for (int32_t y = 0; y < 131; ++y)
        for (int32_t x = 0; x < 257; ++x) {
            // Masking with 255 wraps the patterns into a byte: column 256 starts again at 0.
            // Neighbouring pixels and rows differ, so a shifted or repeated row changes the
            // result.
            const PxRgbaBytes p = Px(x & 255, (y * 7) & 255, (x * y) & 255, 255);
            picture->SetPixelRgbaBytes(&p, x, y);
        }
    VoImagePtr mask = Mask(257, 131, 0);
    // The selection covers part of the picture with an alpha below the full 65535, so the
    // comparison takes in partly selected pixels as well as the untouched border.
    mask->FillRect(VoRect(20, 10, 200, 100), PxRgba64(65535, 65535, 65535, 40000), true, false, nullptr);
    // The number stands for the expected bytes, so a deliberate change to the layer's pixel
    // arithmetic needs a new one. The lambda builds its own layer on each call, and no result of
    // one thread count is carried into the next; the picture and the mask are shared.
    ExpectReferenceRenderAtEveryThreadCount("adjustment", 0x8ca4033c8865d755ull, 257, [&] {
        VoSmartPtr<VoAdjustmentLayer> layer(new VoAdjustmentLayer());
        layer->Hue = 40, layer->Sat = 30, layer->Bright = -10, layer->Contrast = 25, layer->Red = 9;
        layer->SelectionUse = 20;
        VoRenderRequest r = ViewRequest(257, 131);
        r.image = picture;
        r.maskImage = mask;
        return BytesOf(*layer->Render(r));
    });
}

}  // namespace
