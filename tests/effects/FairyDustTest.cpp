// The fairy dust: its records, the layer's members and copies, the step count, the panel and curve-tool
// ids, and its renders.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "AtmosphereTestSupport.h"
#include "core/actions/VoActionHandler.h"
#include "core/actions/VoActionIDActionData.h"
#include "core/registry/ClassRegistry.h"
#include "document/catalog/VoEffectCatalog.h"
#include "document/layers/VoLayerActionData.h"
#include "document/messages/DocumentMessages.h"
#include "document/paths/VoBezierActionData.h"
#include "effects/glow/VoEffectFairyDust.h"
#include "effects/messages/EffectMessages.h"
#include "render/color/VoColorPosListActionData.h"
#include "support/ActionSpy.h"
#include "support/ParallelThreads.h"
#include "support/ProgressSpy.h"

namespace {

using atmosphere_test::BytesOf;
using atmosphere_test::CroppedTestPicture;
using atmosphere_test::EnsureStarted;
using atmosphere_test::MaskOf;
using atmosphere_test::ReadBack;
using atmosphere_test::SamePixel;
using atmosphere_test::ScopedSettings;
using atmosphere_test::StreamedText;

constexpr VoID kPixD = FourCC("PixD");
constexpr VoID kDekl = FourCC("DEKL");

struct FairyDust : ::testing::Test {
    static void SetUpTestSuite() { EnsureStarted(); }
    void TearDown() override { VoEffectFairyDust::RefreshGuard = false; }
    ScopedSettings settings;
    VoSmartPtr<VoEffectFairyDust> dust{new VoEffectFairyDust()};
};

// A curve through the anchors holding a copy of the record.
VoBezierCurve CurveThrough(std::initializer_list<VoDPoint2d> anchors, const VoDustData& record) {
    VoBezierCurve curve;
    for (const VoDPoint2d& a : anchors)
        curve.AppendPoint(a);
    VoSmartPtr<VoAuxiliaryData> copy;
    record.Clone(copy);
    curve.SetAuxData(copy);
    return curve;
}

VoDustData* RecordOf(VoEffectFairyDust& e, size_t i) {
    return VoDustData::Of(e.GetCurves()[i].GetAuxData().Get());
}

// A record of plain dots (no shape set is needed): `items` of brush 1, brush 2's at their default.
VoDustData DotsRecord(float items) {
    VoDustData record;
    record.Shape.Set(0);
    record.Shape2.Set(0);
    record.MaxItems1.Set(items);
    return record;
}

// Every member of the record away from its default.
void ChangeEveryMember(VoDustData& d) {
    float v = 1.5f;
    for (VoMemberTemplate<float>* f : {&d.Brush1Size1,     &d.Fade1,          &d.StartFade1,
                                       &d.MaxItems1,       &d.SizeVariation1, &d.OpacityVarition1,
                                       &d.ColorVariation1, &d.StartDensity1,  &d.Softness1,
                                       &d.Brush2Size,      &d.Fade2,          &d.StartFade2,
                                       &d.MaxItems2,       &d.Size2,          &d.Opacity2,
                                       &d.ColorVariation2, &d.StartDensity2,  &d.Softness,
                                       &d.GlowSize,        &d.GlowSoftness,   &d.Seed})
        f->Set(v += 1.0f);
    d.Color.Set(PxRgba64(1, 2, 3, 4));
    d.Color1.Set(PxRgba64(5, 6, 7, 8));
    d.Color2.Set(PxRgba64(9, 10, 11, 12));
    d.GlowColor.Set(PxRgba64(13, 14, 15, 16));
    d.Shape.Set(3);
    d.Shape2.Set(0);
    d.ColorStyle1.Set(VoDustData::kColourList1);
    d.ColorStyle2.Set(VoDustData::kColourList2);
    d.Colors1.Get().pop_back();
    d.Colors2.Get().push_back(VoColorPos(PxRgba64(0, 0, 65535, 65535), 75.0f));
}

TEST(DustColours, Argb32WidensEachByte) {
    EXPECT_EQ(Rgba64FromArgb32(0x7FFFFFFFu), PxRgba64(65535, 65535, 65535, 32639));
    EXPECT_EQ(Rgba64FromArgb32(0), PxRgba64(0, 0, 0, 0));
    EXPECT_EQ(Rgba64FromArgb32(0x01020304u), PxRgba64(2 * 257, 3 * 257, 4 * 257, 257));
    VoDustData d;
    EXPECT_EQ(d.Color.Get(), PxRgba64(62258, 57015, 49151, 65535));
    EXPECT_EQ(d.GlowColor.Get().a, 32639);
    ASSERT_EQ(d.Colors1.Get().size(), 3u);
    EXPECT_EQ(d.Colors1.Get()[1].Color.Get(), PxRgba64(65535, 0, 0, 65535));
}

TEST_F(FairyDust, RegistersWithItsCodesAndCountsItsSteps) {
    VoSmartPtr<VoStreamable> made(ClassRegistry::Instance().Create("VoEffectFairyDust"));
    EXPECT_NE(dynamic_cast<VoEffectFairyDust*>(made.Get()), nullptr);
    VoSmartPtr<VoStreamable> record(ClassRegistry::Instance().Create("VoDustData"));
    EXPECT_NE(dynamic_cast<VoDustData*>(record.Get()), nullptr);
    if (!PrototypeListHasClass(EffectPrototypes(), "VoEffectFairyDust")) ModuleInit::StartLate();
    EXPECT_TRUE(PrototypeListHasClass(EffectPrototypes(), "VoEffectFairyDust"));
    VoID kind = 0, group = 0;
    EXPECT_EQ(dust->GetKindCode(kind), FourCC("Epix"));
    EXPECT_EQ(dust->GetGroupCode(group), FourCC("Gpix"));
    EXPECT_EQ(dust->PanelFileNameRef(), "PixieDust.iqu");
    EXPECT_EQ(dust->GetActivationAction(),
              (VoEffectLayer::ControlLink{activation_msg::kPlacements.type, activation_msg::kPlacements.id}));

    VoRenderRequest r;
    EXPECT_EQ(dust->CountRenderSteps(r), 3);
    dust->GetCurves().push_back(CurveThrough({{0, 0}, {50, 0}}, VoDustData()));
    dust->GetCurves().push_back(CurveThrough({{0, 9}, {50, 9}}, VoDustData()));
    EXPECT_EQ(dust->CountRenderSteps(r), 1227);
    RecordOf(*dust, 0)->MaxItems1.Set(10.7f);
    EXPECT_EQ(dust->CountRenderSteps(r), 3 + 10 + 12 + 612);
    dust->GetCurves().push_back(VoBezierCurve());
    EXPECT_EQ(dust->CountRenderSteps(r), 3 + 10 + 12 + 612) << "a curve without a record adds nothing";
}

TEST_F(FairyDust, RecordsAndTheLayerRoundTripAndClonesOwnTheirRecords) {
    VoDustData changed;
    ChangeEveryMember(changed);
    dust->GetCurves().push_back(CurveThrough({{1, 2}, {30, 40}}, VoDustData()));
    dust->GetCurves().push_back(CurveThrough({{5, 6}, {70, 80}, {90, 10}}, changed));
    dust->MaskArea.Set(1118);
    dust->ShapeMenu.Set(5051);
    // Reading selects the first curve when none is; selected here, the text reads back the same.
    dust->GetCurves()[0].Selected.Set(true);
    const std::string text = StreamedText(*dust);
    for (bool encoding : {true, false}) {
        VoSmartPtr<VoStreamable> back = ReadBack(*dust, encoding);
        auto* read = dynamic_cast<VoEffectFairyDust*>(back.Get());
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(StreamedText(*read), text) << (encoding ? "text" : "binary");
        ASSERT_EQ(read->GetCurves().size(), 2u);
        EXPECT_EQ(StreamedText(*RecordOf(*read, 1)), StreamedText(changed));
        EXPECT_EQ(read->MaskArea.Get(), 1118u);
        EXPECT_TRUE(read->GetCurves()[0].Selected.Get());
        VoDustData defaults;
        EXPECT_EQ(StreamedText(read->Working), StreamedText(defaults));
    }
    VoSmartPtr<VoLayer> clone(dust->Clone());
    auto* copy = dynamic_cast<VoEffectFairyDust*>(clone.Get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(StreamedText(*copy), text);
    RecordOf(*copy, 1)->Seed.Set(99);
    EXPECT_NE(RecordOf(*dust, 1)->Seed.Get(), 99.0f) << "the clone's curves have their own records";
}

TEST_F(FairyDust, ReadingSelectsTheFirstFlaggedCurveAndLoadsItsRecord) {
    VoDustData second;
    second.MaxItems2.Set(77);
    dust->GetCurves().push_back(CurveThrough({{1, 2}, {30, 40}}, VoDustData()));
    dust->GetCurves().push_back(CurveThrough({{5, 6}, {70, 80}}, second));
    dust->GetCurves().push_back(CurveThrough({{5, 6}, {70, 80}}, VoDustData()));
    dust->GetCurves()[1].Selected.Set(true);
    dust->GetCurves()[2].Selected.Set(true);
    VoSmartPtr<VoStreamable> back = ReadBack(*dust, true);
    auto* read = dynamic_cast<VoEffectFairyDust*>(back.Get());
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(read->GetCurves()[1].Selected.Get());
    EXPECT_FALSE(read->GetCurves()[2].Selected.Get());
    EXPECT_FLOAT_EQ(read->Working.MaxItems2.Get(), 77.0f);
}

TEST_F(FairyDust, OpacitiesColoursAndChoices) {
    VoSmartPtr<VoActionData> full(new VoFloatActionData(100, false));
    EXPECT_TRUE(dust->ReceiveAction(kPixD, 2, full.Get()));
    EXPECT_EQ(dust->Working.Color1.Get().a, 65534);
    VoSmartPtr<VoActionData> shown = dust->MakeActionData(nullptr, kPixD, 2);
    const float percent = static_cast<VoFloatActionData*>(shown.Get())->GetValue();
    EXPECT_LT(percent, 100.0f);
    EXPECT_GT(percent, 99.99f);
    VoSmartPtr<VoActionData> half(new VoFloatActionData(50, false));
    dust->ReceiveAction(kPixD, 2, half.Get());
    VoSmartPtr<VoActionData> red(new VoColorActionData(PxRgba64(65535, 0, 0, 65535)));
    red->SetUpdate(false);
    EXPECT_TRUE(dust->ReceiveAction(kPixD, 11, red.Get()));
    EXPECT_EQ(dust->Working.Color1.Get(), PxRgba64(65535, 0, 0, 32767));
    dust->ReceiveAction(kPixD, 31, half.Get());
    shown = dust->MakeActionData(nullptr, kPixD, 31);
    EXPECT_NEAR(static_cast<VoFloatActionData*>(shown.Get())->GetValue(), 49.99924f, 1e-4);
    // Items and their queries.
    EXPECT_TRUE(dust->ReceiveAction(kPixD, 15, nullptr));
    EXPECT_EQ(dust->Working.Shape.Get(), 2u);
    EXPECT_TRUE(dust->ReceiveAction(kPixD, 47, nullptr));
    EXPECT_EQ(dust->Working.Shape2.Get(), 5u);
    auto choice = [&](int32_t id) {
        VoSmartPtr<VoActionData> a = dust->MakeActionData(nullptr, kPixD, id);
        VoID type = 0;
        int32_t value = 0;
        if (auto* c = dynamic_cast<VoActionIDActionData*>(a.Get())) c->Get(type, value);
        EXPECT_EQ(type, kPixD) << id;
        return value;
    };
    EXPECT_EQ(choice(12), 15);
    EXPECT_EQ(choice(41), 47);
    dust->ReceiveAction(kPixD, 81, nullptr);
    EXPECT_EQ(choice(26), 81);
    EXPECT_EQ(choice(25), 28);
    dust->ReceiveAction(kPixD, 1118, nullptr);
    EXPECT_EQ(choice(1300), 1118);
    dust->ReceiveAction(kPixD, 5051, nullptr);
    EXPECT_EQ(choice(5053), 5051);
    // Wrong kinds and unknown ids are not handled.
    EXPECT_FALSE(dust->ReceiveAction(kPixD, 1, red.Get()));
    EXPECT_FALSE(dust->ReceiveAction(kPixD, 11, full.Get()));
    EXPECT_FALSE(dust->ReceiveAction(kPixD, 1002, full.Get()));
    EXPECT_FALSE(dust->ReceiveAction(kPixD, 12, nullptr));
    EXPECT_FALSE(dust->ReceiveAction(kPixD, 9999, nullptr));
    EXPECT_FALSE(dust->MakeActionData(nullptr, kPixD, 9999));
    EXPECT_FALSE(dust->MakeActionData(nullptr, kDekl, 109));
}

TEST_F(FairyDust, EditsReachTheWorkingRecordAndTheSelectedCurve) {
    VoSmartPtr<VoActionData> items(new VoFloatActionData(44, false));
    EXPECT_TRUE(dust->ReceiveAction(kPixD, 34, items.Get()));
    EXPECT_FLOAT_EQ(dust->Working.MaxItems2.Get(), 44.0f) << "no curves: the working record only";
    dust->GetCurves().push_back(CurveThrough({{1, 2}, {30, 40}}, VoDustData()));
    dust->GetCurves().push_back(CurveThrough({{5, 6}, {70, 80}}, VoDustData()));
    VoSmartPtr<VoActionData> made(new VoInt32ActionData(0));
    dust->GetCurves().SelectCurve(1);
    EXPECT_TRUE(dust->ReceiveAction(kDekl, 132, made.Get()));
    EXPECT_FLOAT_EQ(RecordOf(*dust, 1)->MaxItems2.Get(), 44.0f)
        << "a new curve starts from the working record";
    VoSmartPtr<VoActionData> more(new VoFloatActionData(55, false));
    dust->ReceiveAction(kPixD, 34, more.Get());
    EXPECT_FLOAT_EQ(RecordOf(*dust, 1)->MaxItems2.Get(), 55.0f);
    EXPECT_FLOAT_EQ(RecordOf(*dust, 0)->MaxItems2.Get(), 12.0f);
    dust->GetCurves().SelectCurve(-1);
    VoSmartPtr<VoActionData> again(new VoFloatActionData(66, false));
    dust->ReceiveAction(kPixD, 34, again.Get());
    EXPECT_FLOAT_EQ(RecordOf(*dust, 0)->MaxItems2.Get(), 66.0f) << "none selected: the first curve";
    // A list edit reaches both.
    VoColorPosList ramp;
    ramp.push_back(VoColorPos(PxRgba64(0, 65535, 0, 65535), 0.0f));
    VoSmartPtr<VoActionData> list(new VoColorPosListActionData(ramp, false));
    EXPECT_TRUE(dust->ReceiveAction(kPixD, 2002, list.Get()));
    EXPECT_EQ(dust->Working.Colors2.Get().size(), 1u);
    EXPECT_EQ(RecordOf(*dust, 0)->Colors2.Get().size(), 1u);
    // 'DEKL' 102 makes the selected curve's record an exact copy of the working record.
    VoSmartPtr<VoActionData> tool(new VoColorActionData(PxRgba64(1, 2, 3, 4)));
    tool->SetUpdate(false);
    EXPECT_TRUE(dust->ReceiveAction(kDekl, 102, tool.Get()));
    EXPECT_EQ(StreamedText(*RecordOf(*dust, 0)), StreamedText(dust->Working));
    EXPECT_EQ(RecordOf(*dust, 0)->Color.Get(), PxRgba64(1, 2, 3, 4));
}

TEST_F(FairyDust, CurveToolsSelectAndCreateWithoutARender) {
    ActionSpy spy;
    spy.Watch(docview_msg::kRenderAgain);
    VoDustData other;
    other.Fade1.Set(3);
    dust->GetCurves().push_back(CurveThrough({{1, 2}, {30, 40}}, VoDustData()));
    dust->GetCurves().push_back(CurveThrough({{5, 6}, {70, 80}}, other));
    dust->GetCurves().SelectCurve(1);
    VoSmartPtr<VoActionData> picked(new VoInt32ActionData(1));
    EXPECT_TRUE(dust->ReceiveAction(kDekl, 131, picked.Get()));
    EXPECT_FLOAT_EQ(dust->Working.Fade1.Get(), 3.0f);
    EXPECT_TRUE(dust->ReceiveAction(kDekl, 132, picked.Get()));
    EXPECT_TRUE(dust->ReceiveAction(kDekl, 131, nullptr)) << "another payload: handled, nothing changes";
    EXPECT_TRUE(spy.seen.empty());
    EXPECT_TRUE(dust->ReceiveAction(kDekl, 130, nullptr));
    EXPECT_EQ(spy.seen.size(), 1u);
    auto curves = dust->MakeActionData(nullptr, kDekl, 100);
    EXPECT_EQ(static_cast<VoBezierActionData*>(curves.Get())->GetList(), &dust->GetCurves());
    auto layer = dust->MakeActionData(nullptr, kDekl, 113);
    EXPECT_EQ(static_cast<VoLayerActionData*>(layer.Get())->GetLayer(), dust.Get());
    // 1117 always renders, 5050 never.
    spy.seen.clear();
    VoSmartPtr<VoActionData> quiet(new VoFloatActionData(0, false));
    dust->ReceiveAction(kPixD, 1117, quiet.Get());
    EXPECT_EQ(spy.seen.size(), 1u);
    dust->ReceiveAction(kPixD, 5050, nullptr);
    EXPECT_EQ(spy.seen.size(), 1u);
}

// A control that counts its refreshes and may start a refresh of the fairy dust from inside one.
struct Control : VoAction {
    VO_CLASS_NAME("VoFairyDustTestControl")
    void Execute(void*, VoID, int32_t, VoActionData*) override {
        ++shown;
        if (nested && !inside) {
            inside = true;
            guardSeen = VoEffectFairyDust::RefreshGuard;
            nested->RefreshControls();
            inside = false;
        }
    }
    int shown = 0;
    VoEffectFairyDust* nested = nullptr;
    bool inside = false;
    bool guardSeen = false;
};

TEST_F(FairyDust, LinksComeAndGoAndANestedRefreshSkipsTheLoop) {
    dust->BuildControls(nullptr, dust.Get());
    VoSmartPtr<VoActionData> asked = VoActionHandler::Get().RequestData(fairy_dust::kBrush2Size);
    ASSERT_TRUE(asked);
    EXPECT_FLOAT_EQ(static_cast<VoFloatActionData*>(asked.Get())->GetValue(), 50.0f);
    EXPECT_TRUE(VoActionHandler::Get().RequestData(curve_msg::kList));
    VoSmartPtr<Control> starter(new Control()), later(new Control());
    starter->nested = dust.Get();
    VoActionHandler::Get().AddRecipient(VoSmartPtr<VoAction>(starter), starter.Get(),
                                        fairy_dust::kBrush1Size1);
    VoActionHandler::Get().AddRecipient(VoSmartPtr<VoAction>(later), later.Get(), fairy_dust::kColorStyle2);
    dust->RefreshControls();
    EXPECT_TRUE(starter->guardSeen);
    EXPECT_EQ(starter->shown, 1);
    EXPECT_EQ(later->shown, 1) << "once, by the outer loop";
    EXPECT_FALSE(VoEffectFairyDust::RefreshGuard);
    VoActionHandler::Get().RemoveRecipient(starter.Get(), fairy_dust::kBrush1Size1);
    VoActionHandler::Get().RemoveRecipient(later.Get(), fairy_dust::kColorStyle2);
    dust->DisconnectControls();
    EXPECT_FALSE(VoActionHandler::Get().RequestData(fairy_dust::kBrush2Size));
    EXPECT_FALSE(VoActionHandler::Get().RequestData(curve_msg::kList));
}

// ---- renders

// A render with below itself as the request's picture (as the layer below hands its image on), through
// the mask, the request saying the picture changed within `changed` when given. Returns the layer's bytes.
std::vector<uint8_t> RenderOver(VoEffectFairyDust& e, const VoSmartPtr<VoImage>& below,
                                const VoSmartPtr<VoImage>& mask = nullptr, const VoRect* changed = nullptr) {
    const int32_t w = below->GetWidth(), h = below->GetHeight();
    VoRenderRequest r;
    r.areaToRender = r.documentBounds = VoRect(0, 0, w - 1, h - 1);
    r.documentSize = VoPoint(w, h);
    r.image = below;
    r.maskImage = mask;
    r.resolution = 480;
    if (changed) r.AddDirtyRect(*changed);
    e.SetDirty(true, true);
    e.RenderImage(r);
    return BytesOf(*e.GetRenderedImage());
}

// A render over a copy of the picture.
VoSmartPtr<VoImage> RenderDust(VoEffectFairyDust& e, const VoSmartPtr<VoImage>& picture,
                               const VoSmartPtr<VoImage>& mask = nullptr) {
    RenderOver(e, VoSmartPtr<VoImage>(picture->Clone(true)), mask);
    return VoSmartPtr<VoImage>(e.GetRenderedImage()->Clone(true));
}

struct FairyDustRender : FairyDust {
    void SetUp() override {
        picture = CroppedTestPicture();
        if (!picture) GTEST_SKIP() << "the test picture could not be made (python3)";
        dust->GetCurves().push_back(CurveThrough({{20, 60}, {80, 30}, {140, 70}}, DotsRecord(120)));
    }
    bool Changed(const VoImage& out) const { return BytesOf(out) != BytesOf(*picture); }
    VoSmartPtr<VoImage> picture;
};

TEST_F(FairyDustRender, DustShowsByTheMaskAreaAndRepeats) {
    VoSmartPtr<VoImage> once = RenderDust(*dust, picture);
    EXPECT_TRUE(Changed(*once)) << "1117 without a mask: dust everywhere";
    EXPECT_EQ(BytesOf(*RenderDust(*dust, picture)), BytesOf(*once)) << "two renders";
    dust->MaskArea.Set(1118);
    EXPECT_FALSE(Changed(*RenderDust(*dust, picture))) << "1118 without a mask: none";
    // A selection of the left half: 1118 shows dust only there.
    VoSmartPtr<VoImage> left = MaskOf(160, 120, 0);
    const PxAlphaByte on(255);
    for (int32_t y = 0; y < 120; ++y)
        for (int32_t x = 0; x < 80; ++x)
            left->SetPixelByte(&on, x, y);
    VoSmartPtr<VoImage> inside = RenderDust(*dust, picture, left);
    int32_t leftChanged = 0, rightChanged = 0;
    for (int32_t y = 0; y < 120; ++y)
        for (int32_t x = 0; x < 160; ++x)
            if (!SamePixel(*inside, *picture, x, y)) ++(x < 80 ? leftChanged : rightChanged);
    EXPECT_GT(leftChanged, 0);
    EXPECT_EQ(rightChanged, 0);
    dust->MaskArea.Set(1117);
    ExpectReferenceRenderAtEveryThreadCount("fairy dust", 0xdc9682d0391c9103ull, 160,
                                            [&] { return BytesOf(*RenderDust(*dust, picture)); });
}

// Each curve's glow is worked out around its own items: curves leaving the picture, a wide glow that
// reaches past every edge, a curve whose glow is wider than its items by far and two that overlap must
// give the bytes of the glow taken over the whole frame (the pinned digest is that render's).
TEST_F(FairyDustRender, GlowsAtEdgesAndOverlapsMatchTheWholeFrame) {
    VoDustData wide = DotsRecord(40);
    wide.GlowSoftness.Set(60);  // radius 33: past the picture's sides from any item
    dust->GetCurves().push_back(CurveThrough({{-30, 10}, {40, 5}, {90, -20}}, wide));
    dust->GetCurves().push_back(CurveThrough({{120, 110}, {150, 100}, {190, 130}}, wide));
    VoDustData small = DotsRecord(6);
    small.MaxItems2.Set(0);
    small.Fade1.Set(0);
    small.Brush1Size1.Set(2);
    small.GlowSoftness.Set(30);
    dust->GetCurves().push_back(CurveThrough({{70, 80}, {75, 82}}, small));
    dust->GetCurves().push_back(CurveThrough({{60, 50}, {100, 90}}, small));
    // The small curve's glow lies well beyond its dabs.
    const VoSmartPtr<VoImage> out = RenderDust(*dust, picture);
    EXPECT_FALSE(SamePixel(*out, *picture, 72, 95));
    ExpectReferenceRenderAtEveryThreadCount("fairy dust at the edges", 0x97a59a38772d44e6ull, 160,
                                            [&] { return BytesOf(*RenderDust(*dust, picture)); });
}

// The render keeps its pixels for the next one: a render after one of other curves, and one after
// renders cancelled anywhere along the way, give the bytes of a layer's first render.
TEST_F(FairyDustRender, KeptPixelsKeepNothingOfEarlierOrCancelledRenders) {
    VoDustData other = DotsRecord(60);
    other.GlowColor.Set(PxRgba64(65535, 0, 0, 60000));
    dust->GetCurves().push_back(CurveThrough({{100, 20}, {150, 100}}, other));
    auto firstRender = [&] {
        VoSmartPtr<VoEffectFairyDust> fresh(static_cast<VoEffectFairyDust*>(dust->Clone()));
        return BytesOf(*RenderDust(*fresh, picture));
    };
    const std::vector<uint8_t> both = BytesOf(*RenderDust(*dust, picture));
    // The curve that is left lies within the rectangle both covered.
    dust->GetCurves().erase(dust->GetCurves().begin());
    const std::vector<uint8_t> second = firstRender();
    ASSERT_NE(second, both);
    EXPECT_EQ(BytesOf(*RenderDust(*dust, picture)), second);

    ScopedParallelThreads one(1);
    // Renders cancelled while they paint the curve anew (its kept pixels are of another seed), and
    // while they take its kept pixels.
    VoDustData& record = *RecordOf(*dust, 0);
    const float seed = record.Seed.Get();
    auto keepAnotherSeed = [&] {
        record.Seed.Set(seed + 1.0f);
        RenderDust(*dust, picture);
        record.Seed.Set(seed);
    };
    for (bool painted : {true, false}) {
        int64_t checks = 0;
        if (painted) keepAnotherSeed();
        {
            ProgressSpy count;
            EXPECT_EQ(BytesOf(*RenderDust(*dust, picture)), second) << painted;
            checks = count.checks;
        }
        ASSERT_GT(checks, painted ? 8 : 1);
        for (int64_t at : {int64_t(1), checks / 8, checks / 3, checks / 2, checks * 3 / 4, checks - 1}) {
            if (at < 1) continue;
            if (painted) keepAnotherSeed();
            {
                ProgressSpy spy(at);
                EXPECT_THROW(RenderDust(*dust, picture), VoAbort) << at;
            }
            EXPECT_EQ(BytesOf(*RenderDust(*dust, picture)), second)
                << "after the cancel at check " << at << (painted ? " of a painting" : " of a kept render");
        }
    }
}

// A render after an edit paints only the curves that changed and makes the layer anew only where they
// lay and laid, when the picture and mask are the same: each step must give the bytes of a fresh
// layer's first render of the same state.
TEST_F(FairyDustRender, StepsGiveTheBytesOfAFreshRender) {
    VoDustData other = DotsRecord(50);
    other.GlowColor.Set(PxRgba64(0, 40000, 65535, 50000));
    dust->GetCurves().push_back(CurveThrough({{60, 20}, {110, 90}}, other));
    dust->GetCurves().push_back(CurveThrough({{10, 100}, {150, 110}}, other));
    // The selection: the left two thirds.
    VoSmartPtr<VoImage> selection = MaskOf(160, 120, 0);
    const PxAlphaByte on(255);
    for (int32_t y = 0; y < 120; ++y)
        for (int32_t x = 0; x < 106; ++x)
            selection->SetPixelByte(&on, x, y);
    auto curves = [&]() -> VoBezierCurveList& { return dust->GetCurves(); };
    struct Step {
        const char* what;
        std::function<void()> edit;
    };
    const Step steps[] = {
        {"the same state again", [] {}},
        {"the first curve's seed",
         [&] { RecordOf(*dust, 0)->Seed.Set(RecordOf(*dust, 0)->Seed.Get() + 1.0f); }},
        {"the middle curve's glow colour",
         [&] { RecordOf(*dust, 1)->GlowColor.Set(PxRgba64(65535, 0, 0, 65535)); }},
        {"the last curve moved",
         [&] {
             curves()[2] = CurveThrough({{10, 70}, {150, 80}}, *RecordOf(*dust, 2));
         }},
        {"a curve added",
         [&] {
             curves().push_back(CurveThrough({{100, 100}, {150, 10}}, other));
         }},
        {"the middle curve removed", [&] { curves().erase(curves().begin() + 1); }},
        {"the mask area", [&] { dust->MaskArea.Set(1118); }},
        {"the opacity", [&] { dust->SetOpacity(0.5f); }},
        {"a curve's items off the picture",
         [&] {
             curves()[0] = CurveThrough({{600, 20}, {700, 40}}, *RecordOf(*dust, 0));
         }},
        {"every curve removed", [&] { curves().clear(); }},
    };
    // Each pass edits a copy of the layer (the steps' edits reach it through `dust`).
    for (bool masked : {false, true}) {
        VoSmartPtr<VoEffectFairyDust> layer(static_cast<VoEffectFairyDust*>(dust->Clone()));
        const VoSmartPtr<VoImage> mask = masked ? selection : nullptr;
        // One request picture and mask for every render, as the document's layer below hands them on.
        const VoSmartPtr<VoImage> below(picture->Clone(true));
        std::swap(dust, layer);
        RenderOver(*dust, below, mask);
        for (const Step& step : steps) {
            step.edit();
            VoSmartPtr<VoEffectFairyDust> fresh(static_cast<VoEffectFairyDust*>(dust->Clone()));
            EXPECT_TRUE(RenderOver(*dust, below, mask) == BytesOf(*RenderDust(*fresh, picture, mask)))
                << step.what << (masked ? ", through a mask" : "");
        }
        std::swap(dust, layer);
    }
}

// The tips of a render are kept for later ones: a drag of the dust size up, down and up again, and the
// steps that paint the same items (the colour, the glow) or others (the seed, the softness), must each
// give the bytes of a fresh layer's first render, at one thread and all.
TEST_F(FairyDustRender, KeptTipsGiveTheBytesOfAFreshRender) {
    VoDustData same = DotsRecord(80);
    same.SizeVariation1.Set(0);  // items of one diameter share a tip
    dust->GetCurves().push_back(CurveThrough({{30, 100}, {140, 20}}, same));
    // The first curve's record of the layer edited now: each pass of the loop below edits a clone.
    auto record = [&]() -> VoDustData& { return *RecordOf(*dust, 0); };
    struct Step {
        const char* what;
        std::function<void()> edit;
    };
    const Step steps[] = {
        {"the dust size up", [&] { record().Brush1Size1.Set(14); }},
        {"the dust size down", [&] { record().Brush1Size1.Set(8); }},
        {"the dust size up again", [&] { record().Brush1Size1.Set(14); }},
        {"the same size again", [] {}},
        {"the colour", [&] { record().Color1.Set(PxRgba64(0, 65535, 20000, 65535)); }},
        {"the glow colour", [&] { record().GlowColor.Set(PxRgba64(65535, 30000, 0, 50000)); }},
        {"the seed", [&] { record().Seed.Set(record().Seed.Get() + 1.0f); }},
        {"the softness", [&] { record().Softness1.Set(90); }},
        {"the second curve's size as the first's", [&] { RecordOf(*dust, 1)->Brush1Size1.Set(14); }},
        {"the second curve's size down", [&] { RecordOf(*dust, 1)->Brush1Size1.Set(8); }},
    };
    for (int32_t threads : {1, 0}) {
        ScopedParallelThreads set(threads);
        VoSmartPtr<VoEffectFairyDust> layer(static_cast<VoEffectFairyDust*>(dust->Clone()));
        const VoSmartPtr<VoImage> below(picture->Clone(true));
        RenderOver(*dust, below, nullptr);
        for (const Step& step : steps) {
            step.edit();
            VoSmartPtr<VoEffectFairyDust> fresh(static_cast<VoEffectFairyDust*>(dust->Clone()));
            EXPECT_TRUE(RenderOver(*dust, below, nullptr) == BytesOf(*RenderDust(*fresh, picture)))
                << step.what << " at " << threads << " threads";
        }
        dust = layer;
    }
}

// The kept curves' pixels take at most four times the layer's bytes: with five curves whose glow covers
// the whole picture the fifth is painted again at a later render, only where that render needs it.
TEST_F(FairyDustRender, CurvesPastTheKeptMemoryArePaintedAgainWhereNeeded) {
    VoDustData wide = DotsRecord(30);
    wide.GlowSoftness.Set(300);  // radius 153: every item's glow reaches past every side
    for (int32_t i = 0; i < 4; ++i)
        dust->GetCurves().push_back(CurveThrough({{10.0 + 30 * i, 20}, {40.0 + 30 * i, 100}}, wide));
    VoDustData small = DotsRecord(8);
    small.MaxItems2.Set(0);
    small.Fade1.Set(0);
    small.GlowSoftness.Set(0);
    dust->GetCurves().push_back(CurveThrough({{120, 60}, {130, 64}}, small));
    const VoSmartPtr<VoImage> below(picture->Clone(true));
    RenderOver(*dust, below);
    for (float seed : {1.0f, 2.0f, 3.0f}) {
        RecordOf(*dust, 5)->Seed.Set(seed);
        VoSmartPtr<VoEffectFairyDust> fresh(static_cast<VoEffectFairyDust*>(dust->Clone()));
        EXPECT_TRUE(RenderOver(*dust, below) == BytesOf(*RenderDust(*fresh, picture))) << seed;
    }
}

// The request says where the picture below changed: a render from it makes the layer anew there too. A
// picture grown in place (the document grew) grows the layer image in place, which is made anew whole.
TEST_F(FairyDustRender, APictureChangedBelowIsTakenWhereTheRequestSays) {
    const VoSmartPtr<VoImage> below(picture->Clone(true));
    RenderOver(*dust, below);
    // A grey square near a corner, and one under the curve's items.
    for (const VoRect& square : {VoRect(120, 90, 139, 109), VoRect(40, 40, 59, 59)}) {
        below->FillRect(square, PxRgba64(30000, 30000, 30000, 65535), true, false, nullptr);
        const std::vector<uint8_t> step = RenderOver(*dust, below, nullptr, &square);
        VoSmartPtr<VoEffectFairyDust> fresh(static_cast<VoEffectFairyDust*>(dust->Clone()));
        EXPECT_TRUE(step == BytesOf(*RenderDust(*fresh, below))) << square.left << ", " << square.top;
    }
    // A layer below may render without naming what it changed: the request is pending, its rectangle
    // empty, and the square far from the curve must show all the same.
    below->FillRect(VoRect(4, 96, 19, 115), PxRgba64(60000, 10000, 10000, 65535), true, false, nullptr);
    const std::vector<uint8_t> unnamed = RenderOver(*dust, below, nullptr, &VoRect::kEmpty);
    VoSmartPtr<VoEffectFairyDust> again(static_cast<VoEffectFairyDust*>(dust->Clone()));
    EXPECT_TRUE(unnamed == BytesOf(*RenderDust(*again, below))) << "a change below named by no rectangle";
    const PxRgba64 grey(30000, 30000, 30000, 65535);
    below->Resize(200, 150, true, 0, &grey);
    const VoImage* layer = dust->GetRenderedImage();
    const std::vector<uint8_t> grown = RenderOver(*dust, below);
    ASSERT_EQ(dust->GetRenderedImage(), layer) << "grown in place";
    ASSERT_EQ(layer->GetWidth(), 200);
    VoSmartPtr<VoEffectFairyDust> fresh(static_cast<VoEffectFairyDust*>(dust->Clone()));
    EXPECT_TRUE(grown == BytesOf(*RenderDust(*fresh, below)));
}

TEST_F(FairyDustRender, NoCurvesOrNoOpacityGiveThePicture) {
    dust->SetOpacity(0.0f);
    EXPECT_FALSE(Changed(*RenderDust(*dust, picture)));
    VoSmartPtr<VoEffectFairyDust> empty(new VoEffectFairyDust());
    EXPECT_FALSE(Changed(*RenderDust(*empty, picture)));
}

TEST_F(FairyDustRender, ShortCurvesAndOddSettingsRenderCleanly) {
    VoDustData odd;
    odd.StartDensity1.Set(-200);
    odd.StartDensity2.Set(-200);
    odd.Softness1.Set(-50);
    odd.Brush2Size.Set(-10);
    odd.ColorVariation1.Set(400);
    odd.OpacityVarition1.Set(900);
    dust->GetCurves().push_back(CurveThrough({{30, 30}, {31, 30}}, odd));
    dust->GetCurves().push_back(CurveThrough({{50, 50}, {50, 50}}, odd));  // flattens to one point
    dust->GetCurves().push_back(CurveThrough({{60, 60}}, odd));
    VoSmartPtr<VoImage> out = RenderDust(*dust, picture);
    EXPECT_TRUE(Changed(*out));
}

TEST_F(FairyDustRender, AMissingShapeSetDrawsDots) {
    // The settings hold no resource folder with shape sets: the sets load empty, the items are dots.
    RecordOf(*dust, 0)->Shape.Set(1);
    RecordOf(*dust, 0)->Shape2.Set(2);
    VoSmartPtr<VoImage> out = RenderDust(*dust, picture);
    EXPECT_TRUE(Changed(*out));
    EXPECT_TRUE(dust->Brush1Shapes().IsLoaded());
    EXPECT_EQ(dust->Brush1Shapes().GetCount(), 0);
}

// Settings whose resource folder holds two sprite sets: 1 a white square and a grey one, 2 the grey one.
struct FairyDustSprites : effect_test::EffectSettings {
    void SetUp() override {
        EffectSettings::SetUp();
        effect_test::SetPath(Globals(), FourCC("FAIR"), "Sprites\\");
        WriteResourcePng("Sprites\\white.png", 24, 24, PxRgbaBytes(255, 255, 255, 255));
        WriteResourcePng("Sprites\\grey.png", 16, 16, PxRgbaBytes(180, 180, 180, 255));
        WriteSet(1, "60 2 white.png grey.png");
        WriteSet(2, "30 1 grey.png");
        picture = CroppedTestPicture();
        if (!picture) GTEST_SKIP() << "the test picture could not be made (python3)";
        VoDustData record = DotsRecord(60);
        record.Shape.Set(1);
        record.Shape2.Set(2);
        dust->GetCurves().push_back(CurveThrough({{20, 60}, {80, 30}, {140, 70}}, record));
    }
    void WriteSet(int32_t n, const std::string& body) const {
        const auto path = Native("FairyDust\\FairyDust" + std::to_string(n) + ".iqs");
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << body;
    }
    VoSmartPtr<VoImage> picture;
    VoSmartPtr<VoEffectFairyDust> dust{new VoEffectFairyDust()};
};

// A step of the dust size makes the sprite set anew at the larger side (resized and bevelled) before it
// paints, side by side for small shapes and one after another for large ones: a cancel anywhere along
// it, at one thread or more, ends the render by the cancel, leaves the picture below as it was and keeps
// nothing half made, so the render after gives the bytes of a layer that never saw the cancel, and those
// are the same at every thread count.
TEST_F(FairyDustSprites, ACancelWhileTheShapeSetsAreMadeLeavesNoneHalfMade) {
    // Shapes of 80 and of 520 pixels a side.
    for (const float size : {40.0f, 260.0f}) {
        auto larger = [&](VoEffectFairyDust& e) { RecordOf(e, 0)->Brush1Size1.Set(size); };
        std::vector<uint8_t> serial;
        for (const int32_t threads : {1, 2, 0}) {
            ScopedParallelThreads set(threads);
            VoSmartPtr<VoEffectFairyDust> fresh(static_cast<VoEffectFairyDust*>(dust->Clone()));
            larger(*fresh);
            const std::vector<uint8_t> uncancelled = BytesOf(*RenderDust(*fresh, picture));
            ASSERT_TRUE(fresh->Brush1Shapes().IsLoaded());
            ASSERT_EQ(fresh->Brush1Shapes().GetCount(), 2) << "the sprites of set 1";
            if (serial.empty()) serial = uncancelled;
            EXPECT_TRUE(uncancelled == serial) << "dust size " << size << ", " << threads << " threads";
            // The checks of the whole step (those of the calling thread), the set made from its first.
            int64_t checks = 0;
            {
                VoSmartPtr<VoEffectFairyDust> counted(static_cast<VoEffectFairyDust*>(dust->Clone()));
                RenderDust(*counted, picture);
                larger(*counted);
                ProgressSpy count;
                RenderDust(*counted, picture);
                checks = count.checks;
            }
            ASSERT_GT(checks, 16);
            // Past one thread the calling thread's share of the checks varies from render to render, more
            // so on a loaded machine: a cancel past its last check there finds the render whole.
            for (int64_t at = 1; at < checks; at += checks / 10) {
                SCOPED_TRACE("dust size " + std::to_string(size) + ", cancelled at check " +
                             std::to_string(at) + " of " + std::to_string(checks) + ", " +
                             std::to_string(threads) + " threads");
                VoSmartPtr<VoEffectFairyDust> layer(static_cast<VoEffectFairyDust*>(dust->Clone()));
                const VoSmartPtr<VoImage> below(picture->Clone(true));
                RenderOver(*layer, below);
                larger(*layer);
                bool cancelled = false;
                {
                    ProgressSpy cancel(at);
                    try {
                        EXPECT_TRUE(RenderOver(*layer, below) == uncancelled) << "a render the cancel missed";
                    } catch (const VoAbort&) {
                        cancelled = true;
                    }
                }
                EXPECT_TRUE(cancelled || threads != 1) << "on one thread every check is the render's";
                EXPECT_TRUE(BytesOf(*below) == BytesOf(*picture)) << "the picture below";
                EXPECT_TRUE(RenderOver(*layer, below) == uncancelled);
            }
        }
    }
}

}  // namespace
