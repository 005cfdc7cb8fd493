// The reverie caster: its cast records, streaming, copies and rescaling, its panel links, and its render
// in a document over small pictures with bright patches.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "PanelTypes.h"
#include "core/StreamTestSupport.h"
#include "core/actions/VoActionIDActionData.h"
#include "core/progress/RenderProgress.h"
#include "document/loading/VoImageLoading.h"
#include "document/messages/DocumentMessages.h"
#include "effects/EffectDocument.h"
#include "effects/EffectTestSupport.h"
#include "effects/reverie/VoEffectReverieCaster.h"
#include "render/brush/VoStrokeActionData.h"
#include "render/placements/VoEllipsesActionData.h"
#include "support/ActionSpy.h"
#include "support/ParallelThreads.h"
#include "support/ProgressSpy.h"

namespace {

using effect_test::BytesOf;
using effect_test::EffectDocument;
using effect_test::FlatPicture;
using effect_test::Internal;
using effect_test::RgbaAt;
using effect_test::StreamedText;
using effect_test::WritePng;

constexpr VoID kD = FourCC("DOUB");
using effect_test::kFocu;

VoEllipse2d Ellipse(VoDPoint2d centre, VoDPoint2d radii, double inner, VoAuxiliaryData* data) {
    VoEllipse2d e;
    e.Center.Set(centre);
    e.Radii.Set(radii);
    e.Inner.Set(inner);
    if (data) e.SetAuxData(data);
    return e;
}

// Ellipse i must exist and must carry a VoReverieCastData, because neither the index nor the cast
// is checked. In the render tests ellipse 0 appears with the first Render, so they call that
// before CastOf.
VoReverieCastData& CastOf(VoEffectReverieCaster& effect, size_t i) {
    return *dynamic_cast<VoReverieCastData*>(effect.Ellipses.Get()[i].GetAuxData());
}

// The new record takes its starting values from panelSettings, so whatever a test sets there
// before this call ends up in the ellipse. With an untouched panel those are the defaults, such as
// kind 16 and BlurAmount 10.
void AddEllipse(VoEffectReverieCaster& effect, VoDPoint2d centre, VoDPoint2d radii, double inner = 0.3) {
    VoSmartPtr<VoAuxiliaryData> record(new VoReverieCastData(effect.panelSettings));
    effect.Ellipses.Get().push_back(Ellipse(centre, radii, inner, record.Get()));
}

// ---- records and parameters

TEST(ReverieParameters, NewRecordAndEffectDefaultsAndAnAlwaysWrittenList) {
    if (!ModuleInit::HasRun()) ModuleInit::RunAll();
    const VoReverieCastData d;
    // Kinds are stored under the id of their panel button: receiving action 19 sets CastType to
    // 19, so these numbers must stay in step with the panel ids.
    EXPECT_EQ(d.CastType.Get(), 16u);
    EXPECT_EQ(d.CastColor.Get(), PxRgba64(65535, 65535, 65535, 65535));
    EXPECT_EQ(d.BlurAmount.Get(), 10.0f);
    EXPECT_EQ(d.Blend.Get(), 70.0f);
    EXPECT_EQ(d.Ghosting.Get(), 0.0f);
    EXPECT_EQ(d.TintColor.Get(), PxRgba64(65535, 0, 0, 65535));
    EXPECT_EQ(d.TintOpacity.Get(), 25.0f);
    EXPECT_EQ(d.DirectionalSoftness.Get(), 1.0f);
    EXPECT_EQ(d.TonalRange.Get(), 5.0f);
    EXPECT_EQ(d.Angle.Get(), 0.0f);
    EXPECT_EQ(d.SoftenCast.Get(), 0.0f);

    VoSmartPtr<VoEffectReverieCaster> effect(new VoEffectReverieCaster());
    EXPECT_NE(StreamedText(*effect).find("Ellipses"), std::string::npos);
    VoID kind = 0, group = 0;
    EXPECT_EQ(effect->GetKindCode(kind), FourCC("ECas"));
    EXPECT_EQ(effect->GetGroupCode(group), FourCC("GCas"));
}

TEST(ReverieParameters, ReadingLoadsTheFirstEllipsesRecordIntoThePanel) {
    if (!ModuleInit::HasRun()) ModuleInit::RunAll();
    VoSmartPtr<VoEffectReverieCaster> effect(new VoEffectReverieCaster());
    AddEllipse(*effect, VoDPoint2d(10, 20), VoDPoint2d(5, 6));
    // Only the first record leaves the defaults. The second keeps kind 16 and angle 0, so a reader
    // that took the last record, or none, would fail the checks for 17 and 0.25.
    CastOf(*effect, 0).CastType.Set(17);
    CastOf(*effect, 0).Angle.Set(0.25f);
    AddEllipse(*effect, VoDPoint2d(1, 2), VoDPoint2d(3, 4));
    const std::string text = StreamedText(*effect);
    VoSmartPtr<VoEffectReverieCaster> back(new VoEffectReverieCaster());
    back->ReadFrom(*TextStream(text));
    ASSERT_EQ(back->Ellipses.Get().size(), 2u);
    EXPECT_EQ(back->panelSettings.CastType.Get(), 17u);
    EXPECT_EQ(back->panelSettings.Angle.Get(), 0.25f);
    EXPECT_EQ(back->Ellipses.Get()[1].Center.Get(), VoDPoint2d(1, 2));
    EXPECT_EQ(StreamedText(*back), text);
    // A first ellipse without a record leaves the panel settings alone.
    VoSmartPtr<VoEffectReverieCaster> bare(new VoEffectReverieCaster());
    bare->Ellipses.Get().push_back(Ellipse(VoDPoint2d(1, 1), VoDPoint2d(1, 1), 0, nullptr));
    VoSmartPtr<VoEffectReverieCaster> read(new VoEffectReverieCaster());
    // 3 differs from the default BlurAmount of 10, so the test notices a panel that is reset to
    // defaults as well as one that is overwritten.
    read->panelSettings.BlurAmount.Set(3.0f);
    read->ReadFrom(*TextStream(StreamedText(*bare)));
    EXPECT_EQ(read->panelSettings.BlurAmount.Get(), 3.0f);
}

TEST(ReverieParameters, ClonesShareTheCastMaskButNotTheRecordsAndRescalingStretchesEachAxis) {
    if (!ModuleInit::HasRun()) ModuleInit::RunAll();
    VoSmartPtr<VoEffectReverieCaster> effect(new VoEffectReverieCaster());
    AddEllipse(*effect, VoDPoint2d(100, 50), VoDPoint2d(40, 30), 0.4);
    effect->Ellipses.Get()[0].Rotation.Set(0.7);
    effect->castMask = VoSmartPtr<VoImage>(new VoTypedImage<PxAlphaByte>(4, 4));
    effect->panelSettings.Ghosting.Set(2.0f);
    VoSmartPtr<VoEffectReverieCaster> copy(static_cast<VoEffectReverieCaster*>(effect->Clone()));
    EXPECT_EQ(copy->castMask.Get(), effect->castMask.Get());
    EXPECT_EQ(copy->panelSettings.Ghosting.Get(), 2.0f);
    CastOf(*copy, 0).BlurAmount.Set(99.0f);
    EXPECT_EQ(CastOf(*effect, 0).BlurAmount.Get(), 10.0f);

    effect->ApplyResolutionChange(VoDPoint2d(1280, 480));  // from the default 640 x 480
    const VoEllipse2d& e = effect->Ellipses.Get()[0];
    EXPECT_EQ(e.Center.Get(), VoDPoint2d(200, 50));
    EXPECT_EQ(e.Radii.Get(), VoDPoint2d(80, 30));
    // The factors are 1280 / 640 = 2 across and 480 / 480 = 1 down. They apply to the centre and
    // radii only: Rotation stays as it is even though the axes stretch differently, and Inner is a
    // fraction of the outline, so it needs no scaling.
    EXPECT_EQ(e.Rotation.Get(), 0.7);
    EXPECT_EQ(e.Inner.Get(), 0.4);
}

TEST(ReverieParameters, ToneWeightSpreadPassesAndEllipseFalloff) {
    // Each row is a red level, the threshold as a fraction of full brightness and the weight
    // expected for a width of 0.1. From the threshold up the weight is 1, one width below it is 0,
    // and between them it is 1 - u x u x (3 - 2u) with u = (threshold - brightness) / width. For
    // level 229 that is u = (0.95 - 0.89) / 0.1 = 0.6, hence 1 - 0.36 x 1.8 = 0.352.
    struct Tone {
        uint8_t level;
        double threshold;
        double weight;
    } tones[] = {
        {255, 0.95, 1.0},    // brightness 100
        {243, 0.95, 1.0},    // 95: at the threshold
        {216, 0.95, 0.0},    // 84: below threshold - width
        {229, 0.95, 0.352},  // 89: u = 0.6 gives 1 - 0.36 x 1.8
        {252, 1.00, 0.896},  // 98 with TonalRange 0: u = 0.2 gives 1 - 0.04 x 2.6 = 0.896
    };
    for (const Tone& t : tones) {
        // Green and blue stay at 10, so brightness comes from the largest channel, cut to a whole
        // percent: 229 / 255 = 0.898 counts as 89. An average of the channels would put even the
        // 255 row far below the threshold.
        const double w =
            VoEffectReverieCaster::CastToneWeight(PxRgbaBytes(t.level, 10, 10, 255), t.threshold, 0.1);
        EXPECT_NEAR(w, t.weight, 1e-9) << int(t.level);
    }

    // The finite rows agree with Ghosting + 1 rounded up and held to 0..100: 0.5 gives ceil(1.5) =
    // 2, -0.5 gives 1, -7 is held at 0 and 1.0e9 at 100. NAN and INFINITY have no usable count and
    // come out as a single pass, so infinity spreads less than a huge finite value.
    struct Passes {
        float ghosting;
        int32_t passes;
    } passes[] = {{0, 1},  {0.5f, 2}, {1, 2},   {2, 3},        {-0.5f, 1},
                  {-1, 0}, {-7, 0},   {NAN, 1}, {INFINITY, 1}, {1.0e9f, 100}};
    for (const Passes& p : passes)
        EXPECT_EQ(VoEffectReverieCaster::SpreadPasses(p.ghosting), p.passes) << p.ghosting;

    // The falloff: 0 inside the inner ellipse, a ramp to 255 at the outline, 255 outside; "Inner" 1
    // cuts at the outline and a zero-radius ellipse leaves everything outside.
    VoSmartPtr<VoEffectReverieCaster> effect(new VoEffectReverieCaster());
    // PaintEllipseMask writes into castMask, which has to exist first; here the test supplies one
    // row of 21 pixels instead of running a render. For the first two ellipses, with centre x = 10
    // and radius 10, pixel x lies at d = |x - 10| / 10.
    effect->castMask = VoSmartPtr<VoImage>(new VoTypedImage<PxAlphaByte>(21, 1));
    AddEllipse(*effect, VoDPoint2d(10, 0), VoDPoint2d(10, 10), 0.5);
    AddEllipse(*effect, VoDPoint2d(10, 0), VoDPoint2d(10, 10), 1.0);
    AddEllipse(*effect, VoDPoint2d(10, 0), VoDPoint2d(0, 0), 0.3);
    auto at = [&](int32_t x) {
        PxAlphaByte v;
        effect->castMask->GetPixelByte(&v, x, 0);
        return int(v.value);
    };
    effect->PaintEllipseMask(0, VoRect(0, 0, 20, 0));
    EXPECT_EQ(at(10), 0);
    EXPECT_EQ(at(14), 0);    // d = 0.4
    EXPECT_EQ(at(17), 102);  // d = 0.7: (0.2 / 0.5) x 255 = 102
    EXPECT_EQ(at(20), 255);  // on the outline
    // Painting replaces the mask instead of adding to it. The first ellipse left (0.9 - 0.5) / 0.5
    // x 255 = 204 at x = 19, and with Inner 1 that pixel is inside and must drop to 0.
    effect->PaintEllipseMask(1, VoRect(0, 0, 20, 0));
    EXPECT_EQ(at(19), 0);
    EXPECT_EQ(at(20), 255);  // 0/0 on the outline counts as 1
    EXPECT_EQ(at(0), 255);
    effect->PaintEllipseMask(2, VoRect(0, 0, 20, 0));
    EXPECT_EQ(at(10), 255);
    EXPECT_EQ(at(3), 255);
}

// ---- panel

struct ReveriePanel : ::testing::Test {
    void SetUp() override {
        if (!ModuleInit::HasRun()) ModuleInit::RunAll();
        effect = VoSmartPtr<VoEffectReverieCaster>(new VoEffectReverieCaster());
        // BuildControls links the effect to the process-wide VoActionHandler, which is what Ask
        // talks to. Receive calls the effect directly and returns its verdict without going
        // through the handler.
        effect->BuildControls(nullptr, effect.Get());
        // The spy records only what it watches: the section announcements 401 to 405, the four
        // kind buttons, and the two messages that ask for a render and record a step. An unwatched
        // message would go unnoticed by the checks for silence.
        for (int32_t id : {401, 402, 403, 404, 405, 16, 17, 18, 19})
            spy.Watch(kD, id);
        spy.Watch(docview_msg::kRenderAgain);
        spy.Watch(edit_msg::kRecordStep);
    }
    // The handler outlives the test, so links that stayed behind would still lead to this test's
    // effect while the next one runs.
    void TearDown() override { effect->DisconnectControls(); }
    bool Receive(int32_t id, VoActionData* data = nullptr, VoID type = kD) {
        return effect->ReceiveAction(type, id, data);
    }
    static VoSmartPtr<VoActionData> Float(float v, bool update = true) {
        return VoSmartPtr<VoActionData>(new VoFloatActionData(v, update));
    }
    // The returned pointer belongs to answer and lasts only until the next Ask, which replaces it.
    // It is null when nothing answers.
    VoActionData* Ask(int32_t id, VoID type = kD) {
        answer = VoActionHandler::Get().RequestData(VoFilePair(type, id));
        return answer.Get();
    }
    std::vector<int32_t> Sent(VoID type) const { return spy.Ids(type); }

    VoSmartPtr<VoEffectReverieCaster> effect;
    VoSmartPtr<VoActionData> answer;
    ActionSpy spy;
};

TEST_F(ReveriePanel, TwentyLinksAndNoneAfterDisconnect) {
    const auto rows = VoEffectReverieCaster::PanelLinks().Rows();
    ASSERT_EQ(rows.size(), 20u);
    EXPECT_TRUE(Ask(1));
    effect->DisconnectControls();
    for (const VoPanelLink& row : rows)
        EXPECT_FALSE(VoActionHandler::Get().RequestData(VoFilePair(row.type, row.id))) << row.id;
    effect->BuildControls(nullptr, effect.Get());
}

TEST_F(ReveriePanel, WithoutEllipsesValuesChangeThePanelOnlyAndTheNextEllipseTakesThem) {
    EXPECT_FALSE(Receive(1, Float(25).Get()));
    EXPECT_EQ(effect->panelSettings.BlurAmount.Get(), 25.0f);
    EXPECT_TRUE(spy.seen.empty());
    // An ellipse arriving without a record gets one made from the panel settings.
    effect->Ellipses.Get().push_back(Ellipse(VoDPoint2d(5, 5), VoDPoint2d(2, 2), 0, nullptr));
    EXPECT_TRUE(Receive(114, nullptr, kFocu));
    EXPECT_EQ(CastOf(*effect, 0).BlurAmount.Get(), 25.0f);
    EXPECT_EQ(Sent(kD), std::vector<int32_t>{403});
    EXPECT_EQ(Sent(FourCC("DOCV")), std::vector<int32_t>{102});
    auto* list = dynamic_cast<VoEllipsesActionData*>(Ask(114, kFocu));
    ASSERT_TRUE(list);
    EXPECT_EQ(list->GetEllipses(), &effect->Ellipses.Get());

    // Dragging stores without a render; the final value renders and records one step.
    spy.seen.clear();
    EXPECT_TRUE(Receive(7, Float(1.5f, false).Get()));
    EXPECT_EQ(CastOf(*effect, 0).Ghosting.Get(), 1.5f);
    EXPECT_TRUE(spy.seen.empty());
    EXPECT_TRUE(Receive(7, Float(1.5f).Get()));
    EXPECT_EQ(Sent(FourCC("DOCV")), std::vector<int32_t>{102});
    EXPECT_EQ(Sent(FourCC("EDIT")), std::vector<int32_t>{30});
}

TEST_F(ReveriePanel, CastOpacityInPercentAndTheColourKeepsIt) {
    EXPECT_FALSE(Receive(30, Float(50).Get()));  // no ellipse: nothing changes
    EXPECT_EQ(effect->panelSettings.CastColor.Get().a, 65535);
    AddEllipse(*effect, VoDPoint2d(5, 5), VoDPoint2d(2, 2));
    EXPECT_TRUE(Receive(30, Float(50).Get()));
    EXPECT_EQ(effect->panelSettings.CastColor.Get().a, 32767);  // trunc(50 x 0.01 x 65535)
    EXPECT_EQ(CastOf(*effect, 0).CastColor.Get().a, 32767);
    // Reading back works from the stored 16-bit alpha: 32767 / 65535 x 100 = 49.9992, so the
    // truncation shows and the answer is not exactly 50.
    auto* shown = dynamic_cast<VoFloatActionData*>(Ask(30));
    ASSERT_TRUE(shown);
    EXPECT_NEAR(shown->GetValue(), 49.9992f, 1e-4f);
    EXPECT_TRUE(
        Receive(31, VoSmartPtr<VoActionData>(new VoColorActionData(PxRgba64(65535, 0, 0, 65535))).Get()));
    // The payload's alpha of 65535 is dropped and the 32767 set through action 30 stays, so
    // choosing a colour cannot undo the opacity.
    EXPECT_EQ(CastOf(*effect, 0).CastColor.Get(), PxRgba64(65535, 0, 0, 32767));
    // A colour of another kind still counts for 31.
    EXPECT_TRUE(Receive(31, Float(1).Get()));
    // Huge percentages keep the low 16 bits of the truncated value.
    EXPECT_TRUE(Receive(30, Float(1.0e12f).Get()));
    // 1.0e12 x 0.01 x 65535 is about 6.6e14, which fits int64_t but not uint16_t. Converting it
    // straight to uint16_t would be undefined in C++, so the expected value goes through int64_t
    // and then the mask.
    EXPECT_EQ(effect->panelSettings.CastColor.Get().a,
              static_cast<uint16_t>(static_cast<int64_t>(1.0e12f * 0.01f * 65535.0f) & 0xFFFF));
}

TEST_F(ReveriePanel, CastKindsAnnounceTheirSectionsAndSelectionLoadsTheRecord) {
    EXPECT_FALSE(Receive(19));
    EXPECT_EQ(effect->panelSettings.CastType.Get(), 19u);
    EXPECT_TRUE(Sent(kD).empty());
    AddEllipse(*effect, VoDPoint2d(5, 5), VoDPoint2d(2, 2));
    AddEllipse(*effect, VoDPoint2d(9, 9), VoDPoint2d(2, 2));
    EXPECT_TRUE(Receive(19));
    EXPECT_EQ(CastOf(*effect, 0).CastType.Get(), 19u);  // the first is selected when none is
    EXPECT_EQ(Sent(kD), (std::vector<int32_t>{402, 404}));
    EXPECT_FALSE(Ask(16));

    CastOf(*effect, 1).CastType.Set(18);
    CastOf(*effect, 1).BlurAmount.Set(4.0f);
    effect->Ellipses.Get().SetSelectedIndex(1);
    spy.seen.clear();
    // Selecting an ellipse loads its record into the panel but alters nothing in the picture,
    // hence the false return, no render request and no step.
    EXPECT_FALSE(Receive(116, VoSmartPtr<VoActionData>(new VoInt32ActionData(1)).Get(), kFocu));
    EXPECT_EQ(effect->panelSettings.CastType.Get(), 18u);
    EXPECT_EQ(effect->panelSettings.BlurAmount.Get(), 4.0f);
    // The kind's button, then the refreshed radio group asks 15, which announces the sections.
    EXPECT_EQ(Sent(kD), (std::vector<int32_t>{18, 401, 405}));
    EXPECT_TRUE(Sent(FourCC("DOCV")).empty());
    EXPECT_TRUE(Sent(FourCC("EDIT")).empty());

    // The radio group's question announces the sections before answering.
    spy.seen.clear();
    auto* chosen = dynamic_cast<VoActionIDActionData*>(Ask(15));
    ASSERT_TRUE(chosen);
    VoID type = 0;
    int32_t id = 0;
    chosen->Get(type, id);
    EXPECT_EQ(id, 18);
    EXPECT_EQ(Sent(kD), (std::vector<int32_t>{401, 405}));
}

TEST_F(ReveriePanel, StrokeSegmentsRenderTheTopLeftPixelOnly) {
    spy.seen.clear();
    effect->ReceiveStrokeSegment();
    ASSERT_EQ(Sent(FourCC("DOCV")), std::vector<int32_t>{102});
    EXPECT_TRUE(Sent(FourCC("EDIT")).empty());
    auto* area = dynamic_cast<VoActionDataRect*>(spy.seen[0].data.Get());
    ASSERT_TRUE(area);
    EXPECT_EQ(area->GetRect(), VoRect(0, 0, 0, 0));
    EXPECT_EQ(area->GetColor(), PxRgba64(32896, 32896, 32896, 0));
    // Through the link: a stroke segment sends the same request and counts as not handled; another
    // payload sends nothing.
    spy.seen.clear();
    EXPECT_FALSE(Receive(1000, Float(1).Get()));
    EXPECT_TRUE(Sent(FourCC("DOCV")).empty());
    VoSmartPtr<VoActionData> segment(new VoStrokeActionData(VoDPoint2d(1, 1), VoDPoint2d(5, 5), nullptr));
    EXPECT_FALSE(Receive(1000, segment.Get()));
    EXPECT_EQ(Sent(FourCC("DOCV")), std::vector<int32_t>{102});
}

// ---- render

// A dark picture (brightness 31) with bright patches, in a document at resolution 480.
struct ReverieRender : ::testing::Test {
    // 80 / 255 is brightness 31, far below the 85 where the default tone range starts to cast, so
    // in these tests the light comes from the patches alone.
    static constexpr PxRgbaBytes kDark{80, 80, 80, 255};
    // Make has to run before Patch, Light or a render. The document is built on the same picture
    // object, so pixels patched later are seen by the next Render; effect is handed to the
    // document and kept here as a plain pointer.
    void Make(int32_t w, int32_t h) {
        if (!ModuleInit::HasRun()) ModuleInit::RunAll();
        picture = FlatPicture(w, h, kDark);
        effect = new VoEffectReverieCaster();
        doc = std::make_unique<EffectDocument<VoEffectReverieCaster>>(picture, effect);
    }
    void Patch(int32_t x0, int32_t y0, int32_t size, PxRgbaBytes colour) {
        for (int32_t y = y0; y < y0 + size; ++y)
            for (int32_t x = x0; x < x0 + size; ++x)
                picture->SetPixelRgbaBytes(&colour, x, y);
    }
    // How much the render brightened a pixel.
    int Light(const VoImage& out, int32_t x, int32_t y) const {
        return RgbaAt(out, x, y).r - RgbaAt(*picture, x, y).r;
    }
    // The light-weighted centre of the brightening.
    VoDPoint2d Centroid(const VoImage& out) const {
        double sx = 0, sy = 0, sum = 0;
        for (int32_t y = 0; y < out.GetHeight(); ++y)
            for (int32_t x = 0; x < out.GetWidth(); ++x) {
                const int l = Light(out, x, y);
                sx += l * x;
                sy += l * y;
                sum += l;
            }
        return sum > 0 ? VoDPoint2d(sx / sum, sy / sum) : VoDPoint2d(-1, -1);
    }

    VoSmartPtr<VoImage> picture;
    VoEffectReverieCaster* effect = nullptr;
    std::unique_ptr<EffectDocument<VoEffectReverieCaster>> doc;
};

TEST_F(ReverieRender, TheFirstRenderAddsACentredEllipseThatGlowsOnlyRoundTheBrightestTones) {
    Make(96, 64);
    Patch(20, 28, 6, PxRgbaBytes(255, 255, 255, 255));  // brightness 100
    Patch(70, 28, 6, PxRgbaBytes(214, 214, 214, 255));  // brightness 83: below 85
    const VoImage& out = doc->Render();
    ASSERT_EQ(effect->Ellipses.Get().size(), 1u);
    const VoEllipse2d& e = effect->Ellipses.Get()[0];
    EXPECT_EQ(e.Center.Get(), VoDPoint2d(48, 32));
    EXPECT_EQ(e.Radii.Get(), VoDPoint2d(48, 32));
    EXPECT_EQ(e.Inner.Get(), 0.3);
    EXPECT_TRUE(effect->DefaultEllipseAdded.Get());
    EXPECT_GT(Light(out, 18, 30), 8);  // just outside the white patch
    // This pixel is two to the left of the grey patch, as x = 18 is of the white one, so the
    // missing light is down to the tone: 214 / 255 gives 83, under the cut-off of 95 - 10 = 85.
    EXPECT_EQ(Light(out, 68, 30), 0);  // beside the grey one
    EXPECT_EQ(Light(out, 48, 5), 0);   // far from both
    // The flag keeps an emptied list empty, also once the layer is written and read back.
    effect->Ellipses.Get().clear();
    EXPECT_EQ(BytesOf(doc->Render()), BytesOf(*picture));
    VoSmartPtr<VoEffectReverieCaster> back = effect_test::RoundTrip<VoEffectReverieCaster>(*effect, true);
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->DefaultEllipseAdded.Get());
    VoSmartPtr<VoEffectReverieCaster> fresh(new VoEffectReverieCaster());
    // A fresh effect must come back with the flag off; otherwise a reader that simply sets it
    // would pass the check above.
    EXPECT_FALSE(effect_test::RoundTrip<VoEffectReverieCaster>(*fresh, true)->DefaultEllipseAdded.Get());
}

TEST_F(ReverieRender, TransparentPixelsAndATransparentCastColourCastNothing) {
    Make(64, 48);
    Patch(28, 20, 8, PxRgbaBytes(255, 255, 255, 0));
    EXPECT_EQ(BytesOf(doc->Render()), BytesOf(*picture));
    Patch(28, 20, 8, PxRgbaBytes(255, 255, 255, 255));
    CastOf(*effect, 0).CastColor.Set(PxRgba64(65535, 65535, 65535, 0));
    EXPECT_EQ(BytesOf(doc->Render()), BytesOf(*picture));
}

TEST_F(ReverieRender, AnglesSmearTheLightTheirWayAndResolutionDoublesTheSmear) {
    Make(200, 64);
    Patch(97, 29, 6, PxRgbaBytes(255, 255, 255, 255));
    doc->Render();
    CastOf(*effect, 0).CastType.Set(VoReverieCastData::kFeedingSmear);
    const VoDPoint2d still(99.5, 31.5);
    // Angle counts in turns, and y grows downwards: 0 points right, 0.25 down, 0.5 left. The dot
    // product below measures how far the centroid moved along that direction, and it must exceed 3
    // pixels.
    struct Case {
        float angle;
        double dx, dy;
    } cases[] = {{0.0f, 1, 0}, {0.25f, 0, 1}, {0.5f, -1, 0}};
    for (const Case& c : cases) {
        CastOf(*effect, 0).Angle.Set(c.angle);
        const VoDPoint2d centre = Centroid(doc->Render());
        EXPECT_GT((centre.x - still.x) * c.dx + (centre.y - still.y) * c.dy, 3.0) << c.angle;
    }
    // The smear for BlurAmount 10 is 30 pixels at 480 lines and 60 at 960: the lit run to the right.
    CastOf(*effect, 0).Angle.Set(0.0f);
    // Length of the lit run along row 31: 102 is the patch's last column, so light ending at x =
    // 132 gives 30. At 200 wide the picture still holds the 60 pixel run, which ends near 162.
    // With no light at all the result is -102.
    auto reach = [&]() {
        const VoImage& out = doc->Render();
        int32_t last = 0;
        for (int32_t x = 103; x < out.GetWidth(); ++x)
            if (Light(out, x, 31) > 0) last = x;
        return last - 102;
    };
    const int32_t at480 = reach();
    doc->resolution = 960;
    const int32_t at960 = reach();
    EXPECT_NEAR(at480, 30, 4);
    EXPECT_NEAR(at960, 60, 6);
}

TEST_F(ReverieRender, ACutOutRemovesLightInsideItsInnerEllipseOnly) {
    Make(120, 48);
    Patch(27, 21, 6, PxRgbaBytes(255, 255, 255, 255));
    Patch(87, 21, 6, PxRgbaBytes(255, 255, 255, 255));
    const std::vector<uint8_t> both = BytesOf(doc->Render());
    // Inner 0.5 of radius 16 clears the light within 8 pixels of (30, 24). The probe at x = 25 is
    // 5 away and goes dark; x = 85 is 55 away, outside the cut-out, and has to keep its light.
    AddEllipse(*effect, VoDPoint2d(30, 24), VoDPoint2d(16, 16), 0.5);
    CastOf(*effect, 1).CastType.Set(VoReverieCastData::kCutOut);
    const VoImage& out = doc->Render();
    EXPECT_EQ(Light(out, 25, 24), 0);  // inside the inner ellipse: no light
    EXPECT_GT(Light(out, 85, 24), 8);  // the same place by the other patch keeps it
    // Outside the cut-out the light is as before.
    PxRgbaBytes before;
    // Byte offset of pixel (85, 24): 24 full rows of 120 pixels plus 85, at 4 bytes each, as the
    // copied rows follow one another without padding.
    std::memcpy(&before, &both[(24 * 120 + 85) * 4], 4);
    EXPECT_EQ(RgbaAt(out, 85, 24).r, before.r);
}

TEST_F(ReverieRender, ARenderWithoutACastShowsNoLightTheRenderBeforeLeft) {
    Make(64, 48);
    Patch(29, 21, 6, PxRgbaBytes(255, 255, 255, 255));
    doc->Render();
    AddEllipse(*effect, VoDPoint2d(32, 24), VoDPoint2d(20, 20), 0.3);
    // This render must produce light, or the final comparison would pass even if nothing had been
    // cleared.
    EXPECT_NE(BytesOf(doc->Render()), BytesOf(*picture));
    // Both ellipses cut out: nothing casts, and the picture comes back as it is.
    CastOf(*effect, 0).CastType.Set(VoReverieCastData::kCutOut);
    CastOf(*effect, 1).CastType.Set(VoReverieCastData::kCutOut);
    EXPECT_EQ(BytesOf(doc->Render()), BytesOf(*picture));
}

TEST_F(ReverieRender, GhostingSpreadsFurtherRendersRepeatAndThreadsAgree) {
    Make(64, 48);
    Patch(29, 21, 6, PxRgbaBytes(255, 255, 255, 255));
    std::vector<uint8_t> last;
    for (float g : {0.0f, 0.5f, 2.0f}) {
        // The first pass needs this render to create ellipse 0 before CastOf reads it; later it is
        // only a repeat.
        doc->Render();
        CastOf(*effect, 0).Ghosting.Set(g);
        const std::vector<uint8_t> once = BytesOf(doc->Render());
        EXPECT_EQ(BytesOf(doc->Render()), once) << g;
        EXPECT_NE(once, last) << g;
        last = once;
    }
    CastOf(*effect, 0).CastType.Set(VoReverieCastData::kSmearUnderLight);
    CastOf(*effect, 0).Angle.Set(0.1f);
    // Ghosting is still 2 from the loop, so its last value is part of the reference picture along
    // with the kind and angle set just above. The lambda only renders; changing a setting inside
    // it would make the calls differ for reasons other than the threads.
    ExpectReferenceRenderAtEveryThreadCount("reverie", 0x39a67da6630ecb00ull, 64,
                                            [&] { return BytesOf(doc->Render()); });
    // Ghosting that once divided by zero or never ended now renders.
    for (float g : {-1.0f, -3.0f, NAN, 1.0e9f}) {
        CastOf(*effect, 0).Ghosting.Set(g);
        CastOf(*effect, 0).CastType.Set(VoReverieCastData::kSoftSpread);
        EXPECT_NO_THROW(doc->Render()) << g;
    }
}

TEST_F(ReverieRender, CancellingRaisesAbort) {
    Make(64, 48);
    Patch(29, 21, 6, PxRgbaBytes(255, 255, 255, 255));
    const std::vector<uint8_t> whole = BytesOf(doc->Render());
    int64_t checks = 0;
    {
        // Counts how often a full render checks for cancelling. The block ends this spy before
        // those that abort are made.
        ProgressSpy count;
        doc->Render();
        checks = count.checks;
    }
    ASSERT_GT(checks, 50);
    SetRenderAbortEnabled(true);
    for (int64_t at : {int64_t{1}, int64_t{3}, checks / 2, checks - 1}) {
        ProgressSpy spy(at);
        EXPECT_THROW(doc->Render(), VoAbort) << at;
    }
    // After the aborted runs a full render must match the first one byte for byte, so no
    // half-finished state may survive an abort.
    EXPECT_EQ(BytesOf(doc->Render()), whole);
}

// Writes the default render over the shared test picture when ORVELLE_DUMP names a folder.
TEST(ReverieLook, DefaultRenderOverTheTestPicture) {
    const char* dump = std::getenv("ORVELLE_DUMP");
    if (!dump) GTEST_SKIP() << "set ORVELLE_DUMP to write the picture";
    if (!ModuleInit::HasRun()) ModuleInit::RunAll();
    const std::string input = std::string(dump) + "/test_picture_640.png";
    ASSERT_EQ(std::system(("python3 " + std::string(ORVELLE_SOURCE_ROOT) +
                           "/scripts/make_test_picture.py 640 480 " + input)
                              .c_str()),
              0);
    VoSmartPtr<VoImage> picture;
    LoadImageFromPath(picture, Internal(input));
    ASSERT_TRUE(picture);
    EffectDocument<VoEffectReverieCaster> doc(picture, new VoEffectReverieCaster());
    EXPECT_TRUE(WritePng(&doc.Render(), Internal(std::string(dump) + "/reverie_default.png")));
    CastOf(*doc.effect, 0).CastType.Set(VoReverieCastData::kFeedingSmear);
    CastOf(*doc.effect, 0).Angle.Set(0.1f);
    EXPECT_TRUE(WritePng(&doc.Render(), Internal(std::string(dump) + "/reverie_smear.png")));
}

}  // namespace

TEST(ReverieRenderAlone, WithNothingBelowTheCastReadsOnlyInsideItsMask) {
    // The bottom layer of a 100 x 80 document: the picture below is the 640 x 480 transparent white
    // stand-in, larger than the document's mask.
    if (!ModuleInit::HasRun()) ModuleInit::RunAll();
    VoSmartPtr<VoEffectReverieCaster> effect(new VoEffectReverieCaster());
    VoLayerManager group;
    group.AppendSubLayer(effect.Get());
    // With r.image unset and no layer beneath, the effect works on the 640 x 480 picture, while
    // the three document fields below still describe 100 x 80.
    VoRenderRequest r;
    r.areaToRender = VoRect(0, 0, 99, 79);
    r.documentSize = VoPoint(100, 80);
    r.documentBounds = VoRect(0, 0, 99, 79);
    r.resolution = 480.0;
    group.DirtyAllLayers();
    group.Render(r);
    const VoImage* out = effect->GetRenderedImage();
    ASSERT_TRUE(out);
    ASSERT_EQ(out->GetWidth(), 640);
    ASSERT_EQ(out->GetHeight(), 480);
    // The cast reads the mask at every output pixel: the mask covers them all.
    ASSERT_TRUE(effect->castMask);
    // A mask cut to the document's 100 x 80 would be read past its end at pixels such as (300,
    // 200), so it takes the size of the output.
    EXPECT_EQ(effect->castMask->GetWidth(), 640);
    EXPECT_EQ(effect->castMask->GetHeight(), 480);
    // Transparent pixels cast no light: the output stays the stand-in, inside the document and beyond.
    for (const VoPoint p : {VoPoint(0, 0), VoPoint(99, 79), VoPoint(300, 200), VoPoint(639, 479)})
        EXPECT_EQ(RgbaAt(*out, p.x, p.y), PxRgbaBytes(255, 255, 255, 0)) << p.x << "," << p.y;
}
