// The selection layer: its action table, the render of its mask, the display overlay, streaming,
// cloning, rescaling, step counting and its links.
#include <gtest/gtest.h>

#include <functional>

#include "SpecialLayerTestSupport.h"
#include "core/actions/VoActionIDActionData.h"
#include "core/actions/VoPointListWithModifiersActionData.h"
#include "core/actions/VoRectActionData.h"
#include "document/catalog/VoEffectCatalog.h"
#include "document/messages/DocumentMessages.h"
#include "document/render/VoImageReferenceActionData.h"
#include "effects/special/PaintSelectionStrokes.h"
#include "effects/special/VoAuxiliaryBrushSetting.h"
#include "effects/special/VoAuxiliaryColorSetting.h"
#include "effects/special/VoAuxiliaryToleranceSetting.h"
#include "effects/special/VoSelectionLayer.h"
#include "render/brush/VoPointListWithBrushActionData.h"
#include "support/ParallelThreads.h"

namespace {

using special_test::ByteAt;
using special_test::BytesOf;
using special_test::FlatPicture;
using special_test::HeldKeysGlobals;
using special_test::Mask;
using special_test::Px;
using special_test::RgbaAt;
using special_test::RoundTrip;
using special_test::SameRgba;
using special_test::SawRenderAndUndo;
using special_test::StartUpOnce;
using special_test::ViewRequest;
using special_test::WatchEditOutputs;

const VoID kType = VoSelectionLayer::kActionType;

// Each test gets its own HeldKeysGlobals as the primary globals, so a test can press Alt by
// setting settings->alt. The layer looks at the key while it receives an action and stores the
// outcome in the stroke, so Alt has to be set around ReceiveAction, not around the render.
class SelectionLayer : public ::testing::Test {
protected:
    void SetUp() override {
        StartUpOnce();
        settings = new HeldKeysGlobals();
        VoGlobals::SetPrimary(settings);
    }
    void TearDown() override { VoGlobals::SetPrimary(nullptr); }

    // Renders the layer over a picture of the size with the incoming mask (may be null); the mask it hands
    // on.
    static VoImagePtr MaskAfterRender(VoSelectionLayer& layer, int32_t w, int32_t h, VoImagePtr incoming) {
        // maskImage goes in and comes out: the layer reads the incoming selection from it and
        // replaces it with what it hands on, null for no selection. SetDirty comes first because a
        // clean layer hands on its cached mask without rendering.
        VoRenderRequest r = ViewRequest(w, h);
        r.image = FlatPicture(w, h, Px(30, 30, 30));
        r.maskImage = incoming;
        layer.SetDirty(true, true);
        layer.Render(r);
        return r.maskImage;
    }

    HeldKeysGlobals* settings = nullptr;
};

// Null when the stroke carries a setting of another class, which is how the checks tell a
// rectangle's colour setting from a lasso's tolerance or a brush's own.
template <class T>
T* SettingOf(const VoStreamablePenStroke& s) {
    return dynamic_cast<T*>(s.AuxData.Get().Get());
}

VoSmartPtr<VoActionData> BrushPayload() {
    VoSmartPtr<VoBrush> brush(new VoBrush(12.0f, 0.4f, 0.8f, 0.25f, nullptr));
    return VoSmartPtr<VoActionData>(
        new VoPointListWithBrushActionData({VoPoint(1, 1), VoPoint(9, 4)}, brush.Get()));
}

// ---- the action table: each id of the layer's type with a payload, and what it does

using Payload = std::function<VoSmartPtr<VoActionData>()>;
using Check = std::function<void(VoSelectionLayer&, VoActionData*)>;

VoSmartPtr<VoActionData> None() {
    return VoSmartPtr<VoActionData>();
}
// Payloads are factories, run when their case runs, so each case gets a fresh object. That matters
// because the layer changes what it is given: it turns the update flag on for a rectangle.
Payload Number(float v) {
    return Payload([v] { return VoSmartPtr<VoActionData>(new VoFloatActionData(v)); });
}
VoSmartPtr<VoActionData> Outline() {
    return VoSmartPtr<VoActionData>(
        new VoPointListWithModifiersActionData({VoPoint(1, 1), VoPoint(20, 2), VoPoint(9, 15)}));
}
VoSmartPtr<VoActionData> Rect() {
    return VoSmartPtr<VoActionData>(new VoRectActionData(VoRect(1, 2, 10, 12), false));
}
VoSmartPtr<VoActionData> Point() {
    return VoSmartPtr<VoActionData>(new VoPointActionData(VoPoint(3, 4)));
}
VoSmartPtr<VoActionData> Wide() {
    return VoSmartPtr<VoActionData>(new VoRectActionData(VoRect(0, 0, 40, 20), false));
}
// The same area as Wide, given from the opposite corner; the shape must come out as if the corners
// had been in order.
VoSmartPtr<VoActionData> Reversed() {
    return VoSmartPtr<VoActionData>(new VoRectActionData(VoRect(40, 20, 0, 0), false));
}
VoSmartPtr<VoActionData> Colour() {
    return VoSmartPtr<VoActionData>(new VoColorActionData(PxRgba64(1, 2, 3, 4)));
}
VoSmartPtr<VoActionData> Flag() {
    return VoSmartPtr<VoActionData>(new VoBoolActionData(true));
}

void Nothing(VoSelectionLayer&, VoActionData*) {}
// The alpha of the last stroke's colour.
Check LastAlpha(uint16_t a) {
    // Lasso and wand strokes keep their colour in a tolerance setting, rectangles in a colour
    // setting; whichever is present supplies the alpha. Brush strokes have neither and are checked
    // with BrushColour.
    return Check([a](VoSelectionLayer& l, VoActionData*) {
        const VoStreamablePenStroke& s = l.Strokes().back();
        PxRgba64 c;
        if (auto* t = SettingOf<VoAuxiliaryToleranceSetting>(s)) c = t->Color.Get();
        if (auto* k = SettingOf<VoAuxiliaryColorSetting>(s)) c = k->Color.Get();
        EXPECT_EQ(c.a, a);
    });
}
Check BrushColour(PxRgba64 colour) {
    return Check([colour](VoSelectionLayer& l, VoActionData*) {
        auto* b = SettingOf<VoAuxiliaryBrushSetting>(l.Strokes().back());
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->Color.Get(), colour);
    });
}
const PxRgba64 kOpaqueBlack(0, 0, 0, 65535);
// A rectangle or a lasso recorded first, for the opacity and anti-alias to re-parameterise.
void WithRect(VoSelectionLayer& l) {
    VoSmartPtr<VoActionData> r(new VoRectActionData(VoRect(0, 0, 3, 3)));
    l.ReceiveAction(kType, 7, r.Get());
}
void WithLasso(VoSelectionLayer& l) {
    VoSmartPtr<VoActionData> o(
        new VoPointListWithModifiersActionData({VoPoint(0, 0), VoPoint(5, 0), VoPoint(0, 5)}));
    l.ReceiveAction(kType, 5, o.Get());
}

// One row of the table, filled by position, so a new field has to go at the end with a default.
// handled is the expected return value. renders asks for both a render and an undo message; when
// it is false, the spy must have seen nothing at all. before prepares the layer, and its strokes
// and messages are not counted.
struct ActionCase {
    int32_t id;
    Payload payload;
    bool alt;
    bool handled;
    bool renders;
    int32_t recorded;  // the new stroke's ID, 0 for none
    Check check;
    std::function<void(VoSelectionLayer&)> before = nullptr;
};

// The selection types and the strokes the tools record.
std::vector<ActionCase> TypeAndStrokeCases() {
    // Actions 2, 3, 4 and 19 choose the type and store their own id as SelectionType; 3 ignores
    // the number it gets. For the tools, a payload of the wrong class records nothing and returns
    // false. Alt gives a lasso or rectangle alpha 0 but turns the brush of action 6 black at full
    // alpha; action 12 is black with Alt or without.
    return {
        {1, None, false, false, false, 0, Nothing},
        {2, None, false, true, true, 0,
         [](VoSelectionLayer& l, VoActionData*) { EXPECT_EQ(l.SelectionType.Get(), 2); }},
        {3, Number(1), false, true, true, 0,
         [](VoSelectionLayer& l, VoActionData*) { EXPECT_EQ(l.SelectionType.Get(), 3); }},
        {4, None, false, true, true, 0,
         [](VoSelectionLayer& l, VoActionData*) { EXPECT_EQ(l.SelectionType.Get(), 4); }},
        {19, None, false, true, true, 0,
         [](VoSelectionLayer& l, VoActionData*) { EXPECT_EQ(l.SelectionType.Get(), 19); }},
        {5, Outline, false, true, true, kSelectionLasso,
         [](VoSelectionLayer& l, VoActionData*) {
             const VoStreamablePenStroke& s = l.Strokes().back();
             // The lasso is stored just as drawn, three points for three, without a closing point,
             // whereas the shape tools below repeat their first point at the end.
             ASSERT_EQ(s.Points.Get().size(), 3u);
             EXPECT_EQ(s.Points.Get()[1], VoDPoint2d(20, 2));
             auto* t = SettingOf<VoAuxiliaryToleranceSetting>(s);
             ASSERT_NE(t, nullptr);
             // 100 x the single-precision 0.01 x 65535.
             EXPECT_EQ(t->Color.Get(), PxRgba64(65535, 65535, 65535, 65534));
             // For a lasso this field holds the layer's AntiAlias: the row for action 16 sets it
             // to 5 and finds 5 here.
             EXPECT_FLOAT_EQ(t->Tolerance.Get(), 8.0f);
         }},
        {5, Outline, true, true, true, kSelectionLasso, LastAlpha(0)},
        {18, Outline, false, true, true, kSelectionLasso, LastAlpha(65534)},
        {5, Number(2), false, false, false, 0, Nothing},
        {6, BrushPayload, false, true, true, kSelectionBrush,
         [](VoSelectionLayer& l, VoActionData*) {
             auto* b = SettingOf<VoAuxiliaryBrushSetting>(l.Strokes().back());
             ASSERT_NE(b, nullptr);
             EXPECT_FLOAT_EQ(b->Diameter.Get(), 12.0f);
             EXPECT_FLOAT_EQ(b->Softness.Get(), 0.4f);
             EXPECT_FLOAT_EQ(b->Opacity.Get(), 0.8f);
             // Spacing is worked out from the softness, 0.4 x 0.35 = 0.14, and no number of the
             // payload's brush is taken over for it.
             EXPECT_FLOAT_EQ(b->Spacing.Get(), 0.4f * 0.35f);
             EXPECT_FLOAT_EQ(b->Strength.Get(), 1.0f);
             EXPECT_EQ(b->Color.Get(), kOpaqueWhite64);
             EXPECT_EQ(l.Strokes().back().Points.Get().size(), 2u);
         }},
        {6, BrushPayload, true, true, true, kSelectionBrush, BrushColour(kOpaqueBlack)},
        {6, Outline, false, false, false, 0, Nothing},
        {7, Rect, false, true, true, kSelectionRectangle,
         [](VoSelectionLayer& l, VoActionData* d) {
             EXPECT_TRUE(d->GetUpdate());
             const VoDPoint2dList& p = l.Strokes().back().Points.Get();
             ASSERT_EQ(p.size(), 2u);
             EXPECT_EQ(p[0], VoDPoint2d(1, 2));
             EXPECT_EQ(p[1], VoDPoint2d(10, 12));
             ASSERT_NE(SettingOf<VoAuxiliaryColorSetting>(l.Strokes().back()), nullptr);
         }},
        {7, Rect, true, true, true, kSelectionRectangle, LastAlpha(0)},
        {7, Point, false, false, false, 0, Nothing},
        {8, Colour, false, true, true, 0,
         [](VoSelectionLayer& l, VoActionData*) { EXPECT_EQ(l.Color.Get(), PxRgba64(1, 2, 3, 4)); }},
        {9, Rect, false, false, false, 0, Nothing},
        // Recorded, reported as not handled, no render.
        {10, Rect, false, false, false, kSelectionRectangleNoRender,
         [](VoSelectionLayer&, VoActionData* d) { EXPECT_TRUE(d->GetUpdate()); }},
        {11, Point, false, true, true, kSelectionWand,
         [](VoSelectionLayer& l, VoActionData*) {
             auto* t = SettingOf<VoAuxiliaryToleranceSetting>(l.Strokes().back());
             ASSERT_NE(t, nullptr);
             EXPECT_FLOAT_EQ(t->Tolerance.Get(), 8.0f);
             EXPECT_EQ(t->Color.Get().a, 65534);
             EXPECT_EQ(l.Strokes().back().Points.Get().front(), VoDPoint2d(3, 4));
         }},
        {12, BrushPayload, false, true, true, kSelectionBrush, BrushColour(kOpaqueBlack)},
        {12, BrushPayload, true, true, true, kSelectionBrush, BrushColour(kOpaqueBlack)},
    };
}

// The settings, which re-parameterise the recorded strokes.
std::vector<ActionCase> SettingCases() {
    // Opacity (13) is stored even with no stroke, but then counts as not handled; after a
    // rectangle or lasso it also rewrites that stroke's alpha and renders. Tolerance (14) is
    // handled without a render. Action 15 changes only the alpha of Color: since the
    // single-precision 0.01 lies just under 0.01, 40 percent truncates to 26213 and not to 26214.
    return {
        {13, Number(50), false, false, false, 0,
         [](VoSelectionLayer& l, VoActionData*) { EXPECT_FLOAT_EQ(l.SelectionOpacity.Get(), 50.0f); }},
        // 50 x 0.01 x 65535 truncated.
        {13, Number(50), false, true, true, 0, LastAlpha(32767), WithRect},
        {13, Number(50), false, true, true, 0, LastAlpha(32767), WithLasso},
        {14, Number(3), false, true, false, 0,
         [](VoSelectionLayer& l, VoActionData*) { EXPECT_FLOAT_EQ(l.SelectionTolerance.Get(), 3.0f); }},
        {15, Number(40), false, true, true, 0,
         [](VoSelectionLayer& l, VoActionData*) { EXPECT_EQ(l.Color.Get(), PxRgba64(65535, 0, 0, 26213)); }},
        {16, Number(5), false, true, true, 0,
         [](VoSelectionLayer& l, VoActionData*) {
             // Anti-alias reaches both places: the layer's own value and the lasso already
             // recorded, whose setting must follow. The row after this one shows that the action
             // is handled without a lasso as well.
             EXPECT_FLOAT_EQ(l.AntiAlias.Get(), 5.0f);
             EXPECT_FLOAT_EQ(SettingOf<VoAuxiliaryToleranceSetting>(l.Strokes().back())->Tolerance.Get(),
                             5.0f);
         },
         WithLasso},
        {16, Number(5), false, true, true, 0,
         [](VoSelectionLayer& l, VoActionData*) { EXPECT_FLOAT_EQ(l.AntiAlias.Get(), 5.0f); }},
        {17, None, false, true, true, kSelectionInvert,
         [](VoSelectionLayer& l, VoActionData*) {
             // Inverting needs no geometry, yet the stroke still gets one point at (0, 0) and a
             // generic setting, so code that reads the first point or the setting finds something
             // there.
             const VoStreamablePenStroke& s = l.Strokes().back();
             EXPECT_EQ(s.Points.Get().front(), VoDPoint2d(0, 0));
             EXPECT_NE(dynamic_cast<VoGenericAuxData*>(s.AuxData.Get().Get()), nullptr);
         }},
        {20, Number(1), false, false, false, 0, Nothing},
        {21, Number(2.5f), false, true, true, 0,
         [](VoSelectionLayer& l, VoActionData*) { EXPECT_FLOAT_EQ(l.SmoothEdge.Get(), 2.5f); }},
        {22, Number(4), false, true, true, 0,
         [](VoSelectionLayer& l, VoActionData*) { EXPECT_FLOAT_EQ(l.RetractAmount.Get(), 4.0f); }},
        {23, BrushPayload, true, true, true, kSelectionGrowShrink,
         [](VoSelectionLayer& l, VoActionData*) {
             auto* b = SettingOf<VoAuxiliaryBrushSetting>(l.Strokes().back());
             // The strength is -3 whether Alt is held or not: the round-trip test records the same
             // action without Alt and finds -3 too. The colour also ignores Alt and stays white,
             // unlike the brush of action 6.
             EXPECT_FLOAT_EQ(b->Strength.Get(), -3.0f);
             EXPECT_EQ(b->Color.Get(), kOpaqueWhite64);
         }},
        {24, Flag, false, true, true, 0,
         [](VoSelectionLayer& l, VoActionData*) { EXPECT_TRUE(l.ShowLayersAbove.Get()); }},
        {24, Number(1), false, false, false, 0, Nothing},
    };
}

// The shape tools' rectangle (either corner first) becomes the lasso outline of the shape inside
// it: 4 quarter arcs of 25 points, closed. The ellipse in 40 x 20 runs round (20, 10) with radii
// 20 and 10; the rounded rectangle's corners have a quarter of the shorter side, 5.
std::vector<ActionCase> ShapeCases() {
    return {
        {30, Wide, false, true, true, kSelectionLasso,
         [](VoSelectionLayer& l, VoActionData*) {
             const VoDPoint2dList& p = l.Strokes().back().Points.Get();
             // Arcs start at 0, 25, 50 and 75 and each includes both its ends, so on an ellipse
             // neighbours such as 24 and 25 fall on the same place. Point 100 repeats point 0 to
             // close the outline, which makes 4 x 25 + 1 = 101.
             ASSERT_EQ(p.size(), 101u);
             EXPECT_EQ(p[0], VoDPoint2d(40, 10));
             EXPECT_EQ(p[24], VoDPoint2d(20, 20));
             EXPECT_EQ(p[50], VoDPoint2d(0, 10));
             EXPECT_EQ(p[74], VoDPoint2d(20, 0));
             EXPECT_EQ(p[100], p[0]);
             auto* t = SettingOf<VoAuxiliaryToleranceSetting>(l.Strokes().back());
             ASSERT_NE(t, nullptr);
             EXPECT_FLOAT_EQ(t->Tolerance.Get(), 8.0f);  // the anti-alias, as a lasso's
         }},
        {31, Reversed, false, true, true, kSelectionLasso,
         [](VoSelectionLayer& l, VoActionData*) {
             const VoDPoint2dList& p = l.Strokes().back().Points.Get();
             ASSERT_EQ(p.size(), 101u);
             // The corner radius is 20 / 4 = 5. The first arc turns round (35, 15), from (40, 15)
             // to (35, 20); the second round (5, 15), from (5, 20) to (0, 15). The straight sides
             // need no points of their own: they are the jumps between arcs, such as 24 to 25.
             EXPECT_EQ(p[0], VoDPoint2d(40, 15));
             EXPECT_EQ(p[24], VoDPoint2d(35, 20));
             EXPECT_EQ(p[25], VoDPoint2d(5, 20));
             EXPECT_EQ(p[49], VoDPoint2d(0, 15));
             EXPECT_EQ(p[74], VoDPoint2d(5, 0));
             EXPECT_EQ(p[99], VoDPoint2d(40, 5));
         }},
        {30, Point, false, false, false, 0, Nothing},
    };
}

TEST_F(SelectionLayer, ActionTable) {
    std::vector<ActionCase> cases = TypeAndStrokeCases();
    for (auto more : {SettingCases(), ShapeCases()})
        cases.insert(cases.end(), more.begin(), more.end());
    ActionSpy spy;
    WatchEditOutputs(spy);
    for (const ActionCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "id " << c.id << (c.alt ? " with Alt" : ""));
        VoSmartPtr<VoSelectionLayer> layer(new VoSelectionLayer());
        if (c.before) c.before(*layer);
        // Counted after before has run, and the spy is cleared after that too, so the rectangle or
        // lasso it recorded does not pass for the action's own stroke or messages.
        const size_t strokes = layer->Strokes().size();
        spy.seen.clear();
        // Alt is held only for the call. The check runs with the key up, which shows that the
        // effect of Alt was stored in the stroke.
        settings->alt = c.alt;
        VoSmartPtr<VoActionData> payload = c.payload();
        EXPECT_EQ(layer->ReceiveAction(kType, c.id, payload.Get()), c.handled);
        settings->alt = false;
        if (c.recorded) {
            ASSERT_EQ(layer->Strokes().size(), strokes + 1);
            EXPECT_EQ(layer->Strokes().back().ID.Get(), c.recorded);
        } else {
            EXPECT_EQ(layer->Strokes().size(), strokes);
        }
        if (c.renders)
            EXPECT_TRUE(SawRenderAndUndo(spy, layer->LinkOwner()));
        else
            EXPECT_TRUE(spy.seen.empty());
        // The check gets the very payload that was sent, so it can see what the layer changed in
        // it, such as the update flag.
        c.check(*layer, payload.Get());
    }
}

TEST_F(SelectionLayer, ControlsReadTheirValues) {
    VoSelectionLayer layer;
    layer.SelectionType = 3;
    layer.SelectionOpacity = 60.0f;
    layer.SelectionTolerance = 9.0f;
    layer.AntiAlias = 2.0f;
    layer.SmoothEdge = 1.5f;
    layer.RetractAmount = 6.0f;
    layer.ShowLayersAbove = true;
    // Reads one control as a float and requires the update flag as well. A missing answer or one
    // of another class gives -1; none of the expected values is negative, so the comparison then
    // fails too.
    auto value = [&](int32_t id) {
        VoSmartPtr<VoActionData> d = layer.MakeActionData(nullptr, kType, id);
        auto* f = dynamic_cast<VoFloatActionData*>(d.Get());
        EXPECT_TRUE(f && f->GetUpdate()) << id;
        return f ? f->GetValue() : -1.0f;
    };
    EXPECT_EQ(value(13), 60.0f);
    EXPECT_EQ(value(14), 9.0f);
    // Alpha 32767 of 65535 as a percent.
    EXPECT_FLOAT_EQ(value(15), 32767.0f * (1.0f / 65535.0f) * 100.0f);
    EXPECT_EQ(value(16), 2.0f);
    EXPECT_EQ(value(21), 1.5f);
    EXPECT_EQ(value(22), 6.0f);
    VoSmartPtr<VoActionData> type = layer.MakeActionData(nullptr, kType, 1);
    auto* ids = dynamic_cast<VoActionIDActionData*>(type.Get());
    ASSERT_NE(ids, nullptr);
    VoID t = 0;
    int32_t id = 0;
    ids->Get(t, id);
    EXPECT_EQ(t, kType);
    EXPECT_EQ(id, 3);
    VoSmartPtr<VoActionData> colour = layer.MakeActionData(nullptr, kType, 8);
    ASSERT_NE(dynamic_cast<VoColorActionData*>(colour.Get()), nullptr);
    EXPECT_EQ(dynamic_cast<VoColorActionData*>(colour.Get())->GetColor(), VoSelectionLayer::kDefaultColor);
    VoSmartPtr<VoActionData> shown = layer.MakeActionData(nullptr, kType, 24);
    ASSERT_NE(dynamic_cast<VoBoolActionData*>(shown.Get()), nullptr);
    EXPECT_TRUE(dynamic_cast<VoBoolActionData*>(shown.Get())->GetBool());
    for (int32_t none : {2, 5, 9, 17, 20, 23})
        EXPECT_FALSE(layer.MakeActionData(nullptr, kType, none)) << none;
}

TEST_F(SelectionLayer, StartingMasks) {
    VoImagePtr incoming = Mask(16, 8, 0);
    // Selects the left half: corners are inclusive, so x = 0..7 of 16. Below, (3, 3) is the probe
    // inside and (12, 3) the one outside.
    incoming->FillRect(VoRect(0, 0, 7, 7), PxRgba64(65535, 65535, 65535, 65535), true, false, nullptr);
    {
        // No strokes, nothing incoming: no selection handed on, for types 2 and 4.
        for (int32_t type : {2, 4}) {
            VoSmartPtr<VoSelectionLayer> layer(new VoSelectionLayer());
            layer->SelectionType = type;
            EXPECT_FALSE(MaskAfterRender(*layer, 16, 8, nullptr)) << type;
            // Both types hand on null, but type 4 still keeps an empty mask of the picture's size
            // for itself, while type 2 keeps none.
            if (type == 4) {
                VoImage* empty = layer->GetMaskImage();
                ASSERT_NE(empty, nullptr);
                EXPECT_EQ(empty->GetWidth(), 16);
                EXPECT_EQ(empty->GetHeight(), 8);
                EXPECT_EQ(ByteAt(*empty, 3, 3), 0);
            } else {
                EXPECT_EQ(layer->GetMaskImage(), nullptr);
            }
        }
    }
    VoSmartPtr<VoSelectionLayer> passing(new VoSelectionLayer());
    VoImagePtr same = MaskAfterRender(*passing, 16, 8, incoming);
    ASSERT_TRUE(same);
    EXPECT_EQ(ByteAt(*same, 3, 3), 255);
    EXPECT_EQ(ByteAt(*same, 12, 3), 0);
    // The layer hands on an image of its own and leaves the incoming one as it was. The inverting
    // and removing layers below start from the same incoming mask, so a change to it here would
    // spoil their results.
    EXPECT_NE(same.Get(), incoming.Get());

    VoSmartPtr<VoSelectionLayer> inverting(new VoSelectionLayer());
    inverting->SelectionType = 3;
    VoImagePtr inverted = MaskAfterRender(*inverting, 16, 8, incoming);
    ASSERT_TRUE(inverted);
    EXPECT_EQ(ByteAt(*inverted, 3, 3), 0);
    EXPECT_EQ(ByteAt(*inverted, 12, 3), 255);

    // Type 4 with an incoming selection and no strokes hands on none.
    VoSmartPtr<VoSelectionLayer> nothing(new VoSelectionLayer());
    nothing->SelectionType = 4;
    EXPECT_FALSE(MaskAfterRender(*nothing, 16, 8, incoming));

    // An Alt rectangle removes from the incoming selection.
    VoSmartPtr<VoSelectionLayer> removing(new VoSelectionLayer());
    settings->alt = true;
    VoSmartPtr<VoActionData> r(new VoRectActionData(VoRect(2, 2, 4, 4)));
    removing->ReceiveAction(kType, 7, r.Get());
    settings->alt = false;
    // Alt is already up again when this renders. The removal works because the stroke recorded
    // alpha 0 at the time of the action.
    VoImagePtr cut = MaskAfterRender(*removing, 16, 8, incoming);
    ASSERT_TRUE(cut);
    EXPECT_EQ(ByteAt(*cut, 3, 3), 0);
    EXPECT_EQ(ByteAt(*cut, 1, 1), 255);
    EXPECT_EQ(ByteAt(*cut, 12, 3), 0);
    EXPECT_FALSE(removing->ShowsLayersAbove());
}

// The layer's whole mask render: the incoming selection, a rectangle added to it and the edge smoothed.
TEST_F(SelectionLayer, SameBytesAtEveryThreadCount) {
    VoImagePtr incoming = Mask(120, 80, 0);
    incoming->FillRect(VoRect(10, 10, 60, 50), PxRgba64(65535, 65535, 65535, 65535), true, false, nullptr);
    VoSmartPtr<VoSelectionLayer> layer(new VoSelectionLayer());
    layer->SmoothEdge = 20.0f;
    VoSmartPtr<VoActionData> r(new VoRectActionData(VoRect(50, 30, 100, 70)));
    layer->ReceiveAction(kType, 7, r.Get());
    // Every call renders from the same incoming mask and the same strokes, and MaskAfterRender
    // marks the layer dirty so that the cached mask is not handed back. A null mask becomes an
    // empty vector, so the bytes fail to match and nothing is read through null.
    ExpectReferenceRenderAtEveryThreadCount("selection layer", 0x8742a51cf7867f6bull, 120, [&] {
        VoImagePtr mask = MaskAfterRender(*layer, 120, 80, incoming);
        return mask ? BytesOf(*mask) : std::vector<uint8_t>();
    });
}

TEST_F(SelectionLayer, SmoothEdgeBelowTheScaleDoesNothing) {
    // A 960-pixel picture: scale 2.
    VoImagePtr incoming = Mask(960, 12, 0);
    incoming->FillRect(VoRect(100, 0, 860, 11), PxRgba64(65535, 65535, 65535, 65535), true, false, nullptr);
    VoSmartPtr<VoSelectionLayer> below(new VoSelectionLayer()), above(new VoSelectionLayer());
    // 0.5 is under the scale of 2 and 4 is over it. So the first layer must keep the hard step
    // from 0 to 255 at x = 100, while in the second the first selected pixel already drops below
    // 255.
    below->SmoothEdge = 0.5f;
    above->SmoothEdge = 4.0f;
    VoImagePtr a = MaskAfterRender(*below, 960, 12, incoming);
    VoImagePtr b = MaskAfterRender(*above, 960, 12, incoming);
    ASSERT_TRUE(a && b);
    for (int32_t x = 95; x <= 105; ++x)
        EXPECT_EQ(ByteAt(*a, x, 6), x >= 100 ? 255 : 0) << x;
    EXPECT_LT(ByteAt(*b, 100, 6), 255);
}

TEST_F(SelectionLayer, OverlayOnlyWhileSelected) {
    VoSmartPtr<VoSelectionLayer> layer(new VoSelectionLayer());
    VoSmartPtr<VoActionData> r(new VoRectActionData(VoRect(2, 2, 5, 5)));
    layer->ReceiveAction(kType, 7, r.Get());
    MaskAfterRender(*layer, 10, 10, nullptr);
    const VoImagePtr display = FlatPicture(8, 8, Px(0, 0, 255));
    for (bool selected : {false, true}) {
        layer->SetSelected(selected);
        // The request carries the address of this handle. A selected layer points it at a new
        // picture; an unselected one leaves it alone, yet the action counts as handled both times.
        VoImagePtr handle = display;
        // The display shows the document from (1, 1) on.
        VoSmartPtr<VoActionData> ref(new VoImageReferenceActionData(&handle, VoRect(1, 1, 8, 8)));
        EXPECT_TRUE(layer->ReceiveAction(docview_msg::kDecorateDisplay.type, docview_msg::kDecorateDisplay.id,
                                         ref.Get()));
        if (!selected) {
            EXPECT_EQ(handle.Get(), display.Get());
            continue;
        }
        ASSERT_NE(handle.Get(), display.Get());
        // The display picture itself is left as it was.
        EXPECT_TRUE(SameRgba(RgbaAt(*display, 2, 2), Px(0, 0, 255)));
        // Document (3, 3) is display (2, 2): half-transparent red over blue; document (7, 7) untouched.
        const PxRgbaBytes tinted = RgbaAt(*handle, 2, 2);
        // The default Color is red with alpha 32767 of 65535, about a half, so the blend lies near
        // 127 for red and blue and the limits leave room around it. A shift the wrong way would
        // look up document (1, 1), outside the rectangle, and leave this pixel blue.
        EXPECT_GT(tinted.r, 100);
        EXPECT_LT(tinted.b, 160);
        EXPECT_TRUE(SameRgba(RgbaAt(*handle, 6, 6), Px(0, 0, 255)));
        EXPECT_TRUE(SameRgba(RgbaAt(*handle, 0, 0), Px(0, 0, 255)));
    }
}

TEST_F(SelectionLayer, StrokesRoundTripCloneAndRescale) {
    VoSelectionLayer layer;
    VoSmartPtr<VoActionData> r(new VoRectActionData(VoRect(2, 2, 5, 5)));
    VoSmartPtr<VoActionData> p(new VoPointActionData(VoPoint(3, 4)));
    VoSmartPtr<VoActionData> o(
        new VoPointListWithModifiersActionData({VoPoint(0, 0), VoPoint(50, 0), VoPoint(0, 40)}));
    layer.ReceiveAction(kType, 7, r.Get());
    layer.ReceiveAction(kType, 11, p.Get());
    layer.ReceiveAction(kType, 5, o.Get());
    layer.ReceiveAction(kType, 6, BrushPayload().Get());
    layer.ReceiveAction(kType, 17, nullptr);
    layer.ReceiveAction(kType, 23, BrushPayload().Get());
    layer.SelectionType = 19;
    layer.SmoothEdge = 3.0f;
    // These are stroke kinds, not action ids, in the order recorded: rectangle 2, wand 3, lasso 5,
    // brush 1, invert 6 and grow or shrink 7. The checks below pick strokes by these positions.
    const std::vector<int32_t> ids{2, 3, 5, 1, 6, 7};
    // Shared by both streamed copies and the clone, so the three are held to the same standard.
    // The ASSERT returns from the lambda only, and the test goes on after it.
    auto check = [&](const VoSelectionLayer& b) {
        ASSERT_EQ(b.Strokes().size(), ids.size());
        for (size_t i = 0; i < ids.size(); ++i)
            EXPECT_EQ(b.Strokes()[i].ID.Get(), ids[i]) << i;
        EXPECT_NE(SettingOf<VoAuxiliaryColorSetting>(b.Strokes()[0]), nullptr);
        EXPECT_NE(SettingOf<VoAuxiliaryToleranceSetting>(b.Strokes()[1]), nullptr);
        EXPECT_FLOAT_EQ(SettingOf<VoAuxiliaryToleranceSetting>(b.Strokes()[2])->Tolerance.Get(), 8.0f);
        EXPECT_FLOAT_EQ(SettingOf<VoAuxiliaryBrushSetting>(b.Strokes()[3])->Diameter.Get(), 12.0f);
        EXPECT_NE(dynamic_cast<VoGenericAuxData*>(b.Strokes()[4].AuxData.Get().Get()), nullptr);
        EXPECT_FLOAT_EQ(SettingOf<VoAuxiliaryBrushSetting>(b.Strokes()[5])->Strength.Get(), -3.0f);
        EXPECT_EQ(b.Strokes()[2].Points.Get()[1], VoDPoint2d(50, 0));
        EXPECT_EQ(b.SelectionType.Get(), 19);
        EXPECT_FLOAT_EQ(b.SmoothEdge.Get(), 3.0f);
    };
    for (bool text : {true, false}) {
        VoSmartPtr<VoSelectionLayer> back = RoundTrip<VoSelectionLayer>(layer, text);
        ASSERT_TRUE(back);
        check(*back);
    }
    VoSmartPtr<VoLayer> copy(layer.Clone());
    auto* clone = dynamic_cast<VoSelectionLayer*>(copy.Get());
    ASSERT_NE(clone, nullptr);
    check(*clone);
    // Settings are cloned, not shared.
    EXPECT_NE(clone->Strokes()[3].AuxData.Get().Get(), layer.Strokes()[3].AuxData.Get().Get());

    // From the stored 640 x 480 to 1280 x 960: points and brush sizes double.
    clone->ApplyResolutionChange(VoDPoint2d(1280, 960));
    EXPECT_EQ(clone->Strokes()[2].Points.Get()[1], VoDPoint2d(100, 0));
    EXPECT_FLOAT_EQ(SettingOf<VoAuxiliaryBrushSetting>(clone->Strokes()[3])->Diameter.Get(), 24.0f);
    // The original still has 12 after the clone was rescaled to 24; a shared setting would have
    // changed in both.
    EXPECT_FLOAT_EQ(SettingOf<VoAuxiliaryBrushSetting>(layer.Strokes()[3])->Diameter.Get(), 12.0f);
    EXPECT_TRUE(PrototypeListHasClass(SelectionLayerPrototypes(), "VoSelectionLayer"));
}

TEST_F(SelectionLayer, StepCountAndTheRenderNotice) {
    VoSelectionLayer layer;
    VoRenderRequest r = ViewRequest(64, 480);
    r.image = FlatPicture(64, 480, Px(1, 1, 1));
    // One step is there without strokes; the rectangle then adds 2, and the brush stroke 101,
    // which makes 3 + 101 = 104. The 480 is the picture's height, its longer side, not its width
    // of 64.
    EXPECT_EQ(layer.CountRenderSteps(r), 1);
    VoSmartPtr<VoActionData> rect(new VoRectActionData(VoRect(0, 0, 1, 1)));
    layer.ReceiveAction(kType, 7, rect.Get());
    EXPECT_EQ(layer.CountRenderSteps(r), 3);
    // A brush stroke adds 480 / 15 x 3 + 5 = 101.
    layer.ReceiveAction(kType, 6, BrushPayload().Get());
    EXPECT_EQ(layer.CountRenderSteps(r), 104);

    ActionSpy spy;
    spy.Watch(docview_msg::kNeedsRender);
    layer.SetDirty(true, true);
    layer.Render(r);
    ASSERT_EQ(spy.seen.size(), 1u);
    auto* flag = dynamic_cast<VoBoolActionData*>(spy.seen[0].data.Get());
    ASSERT_NE(flag, nullptr);
    // One render sends one notice, and its payload is false: the layer has just rendered and needs
    // no further render.
    EXPECT_FALSE(flag->GetBool());
    EXPECT_EQ(layer.GetPictureSize(), VoPoint(64, 480));
    // Clean and cached: the mask is handed on again without a render.
    VoRenderRequest again = ViewRequest(64, 480);
    again.image = r.image;
    layer.Render(again);
    // The same image object is handed on, not a copy, and the spy still holds one message because
    // the cached path sends no notice.
    EXPECT_EQ(again.maskImage.Get(), layer.GetRenderedImage());
    EXPECT_EQ(spy.seen.size(), 1u);
    // Hidden: the incoming selection stays.
    layer.SetVisible(false, nullptr);
    VoRenderRequest hidden = ViewRequest(64, 480);
    hidden.maskImage = Mask(64, 480, 9);
    VoImage* before = hidden.maskImage.Get();
    layer.Render(hidden);
    EXPECT_EQ(hidden.maskImage.Get(), before);
}

TEST_F(SelectionLayer, DestroyedWhileLinkedLeavesNoRegistration) {
    {
        // No DisconnectControls here: the layer goes out of scope while linked, and its
        // destruction alone must remove the links.
        VoSmartPtr<VoSelectionLayer> layer(new VoSelectionLayer());
        layer->BuildControls(nullptr, layer.Get());
        EXPECT_TRUE(VoActionHandler::Get().RequestData(selection::kSelectionOpacity));
        EXPECT_TRUE(VoActionHandler::Get().RequestData(selection::kSmoothEdge));
        VoSmartPtr<VoActionData> opacity(new VoFloatActionData(25.0f, false));
        VoActionHandler::Get().SendActionFrom(nullptr, selection::kSelectionOpacity, opacity.Get());
        EXPECT_FLOAT_EQ(layer->SelectionOpacity.Get(), 25.0f);
    }
    for (int32_t id = 1; id <= 24; ++id)
        EXPECT_FALSE(VoActionHandler::Get().RequestData(VoFilePair(kType, id))) << id;
    // Nothing is left to receive the display request either.
    VoImagePtr handle = FlatPicture(2, 2, Px(0, 0, 0));
    VoSmartPtr<VoActionData> ref(new VoImageReferenceActionData(&handle, VoRect(0, 0, 1, 1)));
    // No expectation follows: a link left behind would call into the destroyed layer, and the test
    // would most likely crash here.
    VoActionHandler::Get().SendActionFrom(nullptr, docview_msg::kDecorateDisplay, ref.Get());
}

}  // namespace
