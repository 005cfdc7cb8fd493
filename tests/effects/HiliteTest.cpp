/*
 * Checks a brush that lightens and one that darkens the picture under its strokes, both handled
 * through the common base VoStrokeBlendEffect. The Hilites fixture holds a new one of each for the
 * tests of defaults, streaming, cloning, panel ids and links. The static helpers for blur, tonal
 * weight and layer alpha are tested alone with worked numbers. HiliteRender adds a picture and the
 * helper Stroke, which sends a stroke in as an action. A Scene then renders the effect, and the
 * result is compared with the untouched picture.
 */
#include <gtest/gtest.h>

#include <string>

#include "AtmosphereTestSupport.h"
#include "PanelTypes.h"
#include "core/actions/VoActionIDActionData.h"
#include "core/registry/ClassRegistry.h"
#include "document/messages/DocumentMessages.h"
#include "effects/atmosphere/VoHilite.h"
#include "effects/atmosphere/VoShadeBrush.h"
#include "render/color/VoColorPosListActionData.h"
#include "support/ActionSpy.h"
#include "support/ParallelThreads.h"

namespace {

using atmosphere_test::BytesOf;
using atmosphere_test::CroppedTestPicture;
using atmosphere_test::EnsureStarted;
using atmosphere_test::MaskOf;
using atmosphere_test::ReadBack;
using atmosphere_test::RgbaAt;
using atmosphere_test::SamePixel;
using atmosphere_test::Scene;
using atmosphere_test::ScopedSettings;
using atmosphere_test::StreamedText;
using atmosphere_test::StrokeOf;

using effect_test::kDoub;
using effect_test::kFocu;

// Both effects are made anew for each test. The settings are constructed before them and destroyed
// after them, so they outlast both.
struct Hilites : ::testing::Test {
    static void SetUpTestSuite() { EnsureStarted(); }
    ScopedSettings settings;
    VoSmartPtr<VoHilite> hilite{new VoHilite()};
    VoSmartPtr<VoShadeBrush> shade{new VoShadeBrush()};
};

// ---- layers

TEST_F(Hilites, BothRegisterAndCarryTheirDefaults) {
    for (const char* name : {"VoHilite", "VoShadeBrush"}) {
        VoSmartPtr<VoStreamable> made(ClassRegistry::Instance().Create(name));
        ASSERT_TRUE(made) << name;
    }
    // The blend code is stored as a plain number, the same one that later serves as the action id
    // selecting it. The two brushes start from different codes.
    EXPECT_EQ(hilite->ComposeType.Get(), 1005u);
    EXPECT_EQ(shade->ComposeType.Get(), 1002u);
    ASSERT_EQ(hilite->LightColors.Get().size(), 3u);
    EXPECT_EQ(hilite->LightColors.Get()[1].GetColor(), PxRgba64(54227, 54227, 54227, 65535));
    EXPECT_EQ(hilite->LightColors.Get()[2].GetPos(), 100.0f);
    EXPECT_EQ(shade->LightColors.Get()[2].GetColor(), PxRgba64(49601, 43947, 37522, 65535));
    VoID code = 0;
    EXPECT_EQ(hilite->GetKindCode(code), FourCC("HOrv"));
    EXPECT_EQ(shade->GetKindCode(code), FourCC("SOrv"));
    EXPECT_EQ(shade->GetGroupCode(code), FourCC("GOrv"));
}

TEST_F(Hilites, StreamsRoundTripAndTheShadeBrushHasNoBackdropColours) {
    hilite->Opacity.Set(75);
    hilite->Ghosting.Set(2.5f);
    hilite->ComposeType.Set(2000);  // outside the codes: kept as stored
    hilite->BackgroundColor.Set(PxRgba64(1, 2, 3, 4));
    hilite->UseTonal.Set(true);
    VoStreamableBrushStroke stroke;
    stroke.SetPoints({VoPoint(3, 4), VoPoint(50, 60)});
    stroke.Level.Set(1.0f);
    hilite->Strokes.Get().push_back(stroke);
    // Both encodings are read back, so a member missing from just one of them is noticed too.
    for (bool text : {true, false}) {
        auto read = ReadBack(*hilite, text);
        auto* back = dynamic_cast<VoHilite*>(read.Get());
        ASSERT_TRUE(back);
        EXPECT_EQ(StreamedText(*back), StreamedText(*hilite));
        EXPECT_EQ(back->ComposeType.Get(), 2000u);
        EXPECT_EQ(back->Strokes.Get().size(), 1u);
    }
    shade->ComposeType.Set(1003);
    const std::string text = StreamedText(*shade);
    // The search is for parts of the text, so it also rules out longer names that begin with one
    // of these keys.
    for (const char* key : {"BackgroundColor", "Color2", "Color3"})
        EXPECT_EQ(text.find(key), std::string::npos) << key;
    auto back = ReadBack(*shade, true);
    // A cast to a reference throws if the object read back is of another class, which fails the
    // test without a separate null check.
    EXPECT_EQ(dynamic_cast<VoShadeBrush&>(*back).ComposeType.Get(), 1003u);
}

TEST_F(Hilites, ClonesOwnTheirValuesAndShareTheMasks) {
    VoStreamableBrushStroke stroke;
    stroke.SetPoints({VoPoint(3, 4)});
    hilite->Strokes.Get().push_back(stroke);
    hilite->Strokes.Get().push_back(stroke);
    VoSmartPtr<VoImage> picture = CroppedTestPicture(40, 30);
    // The picture is optional here. Without it the checks on the copied values still run, whereas
    // the render tests further down are skipped.
    if (picture) {
        Scene scene(picture, hilite.Get());
        scene.Render(*hilite);
    }
    VoSmartPtr<VoHilite> copy(static_cast<VoHilite*>(hilite->Clone()));
    EXPECT_EQ(StreamedText(*copy), StreamedText(*hilite));
    EXPECT_EQ(copy->Strokes.Get().size(), 2u);
    EXPECT_EQ(copy->LightColors.Get().size(), 3u);
    // The pointers themselves are compared: the copy refers to the same mask image. Painting into
    // that image in place would show in both layers.
    EXPECT_EQ(copy->GetStrokeMask(), hilite->GetStrokeMask());
    copy->Opacity.Set(12);
    // 40 is the default opacity of the hilite, so the original did not follow the change made to
    // its copy.
    EXPECT_EQ(hilite->Opacity.Get(), 40.0f);
}

TEST_F(Hilites, StepsCountTwoPerFifteenRowsPerStroke) {
    VoRenderRequest r;
    r.image = VoImagePtr(new VoTypedImageRgbaBytes(4, 480));
    // The count without strokes is taken first, so the check covers only what strokes add: 480 /
    // 15 = 32, times 2 is 64 for each stroke, and three of them make 192.
    const int32_t base = hilite->CountRenderSteps(r);
    VoStreamableBrushStroke stroke;
    stroke.SetPoints({VoPoint(1, 1)});
    for (int i = 0; i < 3; ++i)
        hilite->Strokes.Get().push_back(stroke);
    EXPECT_EQ(hilite->CountRenderSteps(r), base + 192);
}

TEST_F(Hilites, RescaleMovesStrokesAndDropsTheMasks) {
    // Receiving the stroke already builds its mask, without a render. The test needs one to exist,
    // or its disappearance below would mean nothing.
    hilite->ReceiveAction(kDoub, 3113, StrokeOf({VoPoint(64, 48)}, 10).Get());
    ASSERT_TRUE(hilite->GetStrokeMask());
    // The old size has to be set before the change, as the factor comes from both: 1280 / 640 and
    // 960 / 480 are 2, which takes the point (64, 48) to (128, 96). A mask made for the old size
    // no longer fits and is dropped.
    hilite->SetResolution(VoDPoint2d(640, 480));
    hilite->ApplyResolutionChange(VoDPoint2d(1280, 960));
    EXPECT_EQ(hilite->Strokes.Get()[0].Points.Get()[0].x, 128.0);
    EXPECT_EQ(hilite->Strokes.Get()[0].Points.Get()[0].y, 96.0);
    EXPECT_EQ(hilite->GetStrokeMask(), nullptr);
}

// ---- panel and actions

TEST_F(Hilites, AnswersOfTheirOwnIds) {
    // Id 1000 does not answer with a number but with an action pair, whose id is the blend code in
    // force.
    auto compose = [](VoStrokeBlendEffect& e) {
        auto a = e.MakeActionData(nullptr, kDoub, 1000);
        VoID type = 0;
        int32_t id = 0;
        static_cast<VoActionIDActionData&>(*a).Get(type, id);
        EXPECT_EQ(type, kDoub);
        return id;
    };
    EXPECT_EQ(compose(*hilite), 1005);
    EXPECT_EQ(compose(*shade), 1002);
    // Some of these ids can still be received. 1003 selects a blend code when it is sent, but
    // gives no answer when asked.
    for (int32_t id : {410, 450, 451, 452, 115, 116, 1003})
        EXPECT_FALSE(hilite->MakeActionData(nullptr, kDoub, id)) << id;
    auto ramp = hilite->MakeActionData(nullptr, kDoub, 500);
    ASSERT_TRUE(dynamic_cast<VoColorPosListActionData*>(ramp.Get()));
    EXPECT_EQ(static_cast<VoColorPosListActionData&>(*ramp).GetColorPosList().size(), 3u);
    auto opacity = shade->MakeActionData(nullptr, kFocu, 416);
    EXPECT_EQ(static_cast<VoFloatActionData&>(*opacity).GetValue(), 100.0f) << "the type is not looked at";
    EXPECT_TRUE(hilite->MakeActionData(nullptr, kDoub, 400));
    EXPECT_FALSE(shade->MakeActionData(nullptr, kDoub, 400));
}

TEST_F(Hilites, ReceivedIdsChangeTheirMembersAndAskForARender) {
    ActionSpy spy;
    spy.Watch(docview_msg::kRenderAgain);
    spy.Watch(edit_msg::kRecordStep);
    VoSmartPtr<VoActionData> f75(new VoFloatActionData(75.0f, true));
    // Apart from the value, this differs from the data above in its second argument only. With
    // false the new opacity is stored just the same, but no render is asked for.
    VoSmartPtr<VoActionData> quiet(new VoFloatActionData(60.0f, false));
    VoSmartPtr<VoActionData> yes(new VoBoolActionData(true, true));
    // The rows run in order on one hilite, so the checks after the loop see the last accepted
    // value: 75 and then 60 for the opacity. 402 with a boolean counts as handled and asks for a
    // render although Ghosting stays 0, while 415 turns a number down. 1003 needs no data because
    // the id itself is the value.
    struct Case {
        int32_t id;
        VoActionData* data;
        bool handled, render;
    } cases[] = {
        {416, f75.Get(), true, true},   {416, quiet.Get(), true, false}, {402, yes.Get(), true, true},
        {415, f75.Get(), false, false}, {415, yes.Get(), true, true},    {1003, nullptr, true, true},
        {1000, nullptr, false, false},  {410, f75.Get(), false, false},  {450, nullptr, false, false},
        {500, f75.Get(), false, false},
    };
    for (const Case& c : cases) {
        // Emptied for each row, or a render asked for by an earlier one would be counted again.
        spy.seen.clear();
        EXPECT_EQ(hilite->ReceiveAction(kDoub, c.id, c.data), c.handled) << c.id;
        EXPECT_EQ(spy.AskedForRender(), c.render) << c.id;
        if (c.render) EXPECT_EQ(spy.Ids(FourCC("EDIT")).size(), 1u) << c.id;
    }
    EXPECT_EQ(hilite->Opacity.Get(), 60.0f);
    EXPECT_EQ(hilite->Ghosting.Get(), 0.0f) << "a boolean is no ghosting value";
    EXPECT_TRUE(hilite->UseTonal.Get());
    EXPECT_EQ(hilite->ComposeType.Get(), 1003u);

    // The shade brush has no 400: the lighting set answers, nothing changes.
    EXPECT_FALSE(shade->ReceiveAction(kDoub, 400, nullptr));
    hilite->ReceiveAction(kDoub, 400, nullptr);

    VoSmartPtr<VoActionData> blue(new VoColorActionData(PxRgba64(0, 0, 65535, 0)));
    EXPECT_TRUE(hilite->ReceiveAction(kDoub, 453, blue.Get()));
    // The colour arrives with alpha 0, but the alpha stays at 49151: 453 sets only red, green and
    // blue, and the opacity belongs to 454.
    EXPECT_EQ(hilite->EllipseColor.Get(), PxRgba64(0, 0, 65535, 49151));
    VoSmartPtr<VoActionData> half(new VoFloatActionData(50.0f));
    EXPECT_TRUE(hilite->ReceiveAction(kDoub, 454, half.Get()));
    // Half of 65535 is 32767.5 and is cut to 32767. Asked back, that is 49.99924 %, so the value
    // does not return as exactly 50.
    EXPECT_EQ(hilite->EllipseColor.Get().a, 32767);
    auto answer = hilite->MakeActionData(nullptr, kDoub, 454);
    EXPECT_NEAR(static_cast<VoFloatActionData&>(*answer).GetValue(), 49.99924f, 1e-4);

    VoColorPosList two;
    two.push_back(VoColorPos(PxRgba64(1, 2, 3, 65535), 0.0f));
    two.push_back(VoColorPos(PxRgba64(4, 5, 6, 65535), 100.0f));
    two.Ramp.assign(4, PxRgba64(7, 7, 7, 7));
    VoSmartPtr<VoActionData> ramp(new VoColorPosListActionData(two));
    EXPECT_TRUE(hilite->ReceiveAction(kDoub, 500, ramp.Get()));
    // The three default colours have become two: the received list replaces the old one and is not
    // merged into it.
    EXPECT_EQ(hilite->LightColors.Get().size(), 2u);
    EXPECT_EQ(hilite->LightColors.Get().Ramp.size(), 4u) << "the table is taken over, not sampled";
}

TEST_F(Hilites, TheLinkTablesDifferOnlyIn400) {
    // Id 400 accounts for the whole difference of one row. A row added for both brushes changes
    // both numbers.
    EXPECT_EQ(hilite->Links().Rows().size(), 18u);
    EXPECT_EQ(shade->Links().Rows().size(), 17u);
    EXPECT_TRUE(hilite->Links().Find(400));
    EXPECT_FALSE(shade->Links().Find(400));
    for (int32_t id : {415, 416, 500, 1000, 1001})
        EXPECT_FALSE(hilite->Links().Find(id)) << id << " is understood but not linked";
}

// ---- render pieces

TEST(StrokeBlend, BlurPlansFollowGhosting) {
    // With s = 1 the rows fit a radius of (5 + dreamy / 2 + 10 x ghosting) / (1 + ghosting), and
    // the passes are 2 plus the ghosting rounded up. Ghosting 0.5 gives 17.5 / 1.5 in 3 passes. In
    // the row with s = 0.5 the 5 becomes 2.5.
    struct Case {
        float dreamy, ghosting, s;
        int32_t passes;
        float radius;
    } cases[] = {
        {15, 0, 1, 2, 12.5f},  {15, 1, 1, 3, 11.25f},       {15, 0.5f, 1, 3, 17.5f / 1.5f},
        {0, 0, 0.5f, 2, 2.5f}, {15, 5, 1, 7, 62.5f / 6.0f}, {15, 20, 1, 22, 212.5f / 21.0f},
    };
    for (const Case& c : cases) {
        const VoStrokeBlurPlan plan = VoStrokeBlendEffect::BlurPlan(c.dreamy, c.ghosting, c.s);
        EXPECT_EQ(plan.passes, c.passes) << c.ghosting;
        EXPECT_FLOAT_EQ(plan.radius, c.radius) << c.ghosting;
    }
    // Here 5 - 40 / 2 would be -15, so the result is held at 0.
    EXPECT_EQ(VoStrokeBlendEffect::BlurPlan(-40, 0, 1).radius, 0.0f) << "no negative radius";
}

TEST(StrokeBlend, TonalWeights) {
    // The three channels differ on purpose of the check: the largest one, green, sets the
    // brightness, and an average would give other weights.
    auto grey = [](uint8_t v) { return PxRgbaBytes(v / 2, v, v / 3, 255); };  // brightness from the top
    // Hilite at "Tonal" 20: t = 0.8, from 0 at 70 % to 1 at 80 %.
    EXPECT_EQ(VoHilite::TonalWeight(grey(179), 0.8f, 0.1f), 0.0f);          // 70 %
    // 192 / 255 is 75.3 %, which would give a weight of 0.53. The expected 0.5 holds because the
    // brightness is cut to whole percents first, just as 179 counts as 70 % and not 70.2 %.
    EXPECT_NEAR(VoHilite::TonalWeight(grey(192), 0.8f, 0.1f), 0.5f, 1e-4);  // 75 %
    EXPECT_EQ(VoHilite::TonalWeight(grey(207), 0.8f, 0.1f), 1.0f);          // 81 %
    // Shade brush at 50: a hard threshold.
    EXPECT_EQ(VoShadeBrush::TonalWeight(grey(128), 0.5f, 0.1f), 1.0f);  // 50 %
    // The direction is the reverse of the hilite's: dark parts get the full weight. 128 / 255 is
    // cut to 50 % and still passes, while 131 / 255 is cut to 51 % and gets nothing, although a
    // width of 0.1 is passed.
    EXPECT_EQ(VoShadeBrush::TonalWeight(grey(131), 0.5f, 0.1f), 0.0f);  // 51 %
    EXPECT_FLOAT_EQ(TonalBrightness(grey(255)), 1.0f);
}

TEST(StrokeBlend, LayerAlphaIsHeldToTheByte) {
    // A full-density hilite stroke at the default 40 %: 0.4 x 255.
    EXPECT_EQ(VoStrokeBlendEffect::LayerAlpha(40, 255.0f * (1.0f / 255.0f), 255), 102);
    EXPECT_EQ(VoStrokeBlendEffect::LayerAlpha(100, 1.0f, 255), 255);
    EXPECT_EQ(VoStrokeBlendEffect::LayerAlpha(150, 1.0f, 255), 255) << "above 100 % clamps";
    EXPECT_EQ(VoStrokeBlendEffect::LayerAlpha(-20, 1.0f, 255), 0);
    // The last argument is a factor and not just an upper limit: 0.5 x 0.5 x 200 = 50.
    EXPECT_EQ(VoStrokeBlendEffect::LayerAlpha(50, 0.5f, 200), 50);
}

// ---- renders

struct HiliteRender : Hilites {
    void SetUp() override {
        picture = CroppedTestPicture();
        if (!picture) GTEST_SKIP() << "the test picture could not be made (python3)";
    }
    void Stroke(VoStrokeBlendEffect& e) {
        // The stroke goes in as an action and is not pushed into the list. It runs along row 60
        // from x = 20 to 140, the row the pixel checks below read.
        e.ReceiveAction(kDoub, 3113, StrokeOf({VoPoint(20, 60), VoPoint(140, 60)}, 30, true, 0.2f).Get());
    }
    VoSmartPtr<VoImage> picture;
};

TEST_F(HiliteRender, NoStrokesGiveThePictureForEveryBlendCode) {
    for (VoStrokeBlendEffect* e :
         {static_cast<VoStrokeBlendEffect*>(hilite.Get()), static_cast<VoStrokeBlendEffect*>(shade.Get())}) {
        // The scene gets its own copy, so the picture kept for comparison stays apart from
        // whatever is done with it.
        VoSmartPtr<VoImage> copy(picture->Clone(true));
        Scene scene(copy, e);
        // 2000 is no blend code. It is included so that an id the effect does not know leaves the
        // result unchanged as well.
        for (int32_t code : {1001, 1002, 1003, 1004, 1005, 2000}) {
            e->ReceiveAction(kDoub, code, nullptr);
            EXPECT_EQ(BytesOf(*scene.Render(*e)), BytesOf(*picture)) << code;
        }
    }
}

TEST_F(HiliteRender, AStrokeLightensOrDarkensUnderItOnly) {
    struct Case {
        VoStrokeBlendEffect* effect;
        int32_t code;
        bool lighter;
    } cases[] = {{hilite.Get(), 1005, true},
                 {hilite.Get(), 1001, true},
                 {shade.Get(), 1001, false},
                 {shade.Get(), 1002, false}};
    for (const Case& c : cases) {
        VoSmartPtr<VoImage> copy(picture->Clone(true));
        Scene scene(copy, c.effect);
        // Each effect appears in two rows, so strokes from an earlier row are cleared. They would
        // otherwise add to the new one.
        hilite->Strokes.Get().clear();
        shade->Strokes.Get().clear();
        Stroke(*c.effect);
        c.effect->ReceiveAction(kDoub, c.code, nullptr);
        VoSmartPtr<VoImage> out = scene.Render(*c.effect);
        int brighter = 0, darker = 0;
        // 50 pixels are sampled, from 10 inside the left end of the stroke to just over 10 inside
        // the right one. More than 40 must change in the expected direction and none in the other,
        // so a few pixels that cannot get lighter or darker are allowed.
        for (int32_t x = 30; x < 130; x += 2) {
            const PxRgbaBytes p = RgbaAt(*out, x, 60), q = RgbaAt(*picture, x, 60);
            // The sums are formed as int, so three bytes do not overflow, and the comparison adds
            // 0 or 1 to the count.
            brighter += p.r + p.g + p.b > q.r + q.g + q.b;
            darker += p.r + p.g + p.b < q.r + q.g + q.b;
        }
        EXPECT_GT(c.lighter ? brighter : darker, 40) << c.code;
        EXPECT_EQ(c.lighter ? darker : brighter, 0) << c.code;
        for (int32_t x = 0; x < 160; x += 5)
            ASSERT_TRUE(SamePixel(*out, *picture, x, 5)) << c.code << " far from the stroke";
        EXPECT_EQ(BytesOf(*scene.Render(*c.effect)), BytesOf(*out)) << "byte-identical twice";
    }
}

TEST_F(HiliteRender, TheSelectionAndTheLayerOpacityGiveThePictureBack) {
    Stroke(*hilite);
    {
        // The scene with the selection ends with this block, so the second half starts from a new
        // one without a mask.
        Scene scene(picture, hilite.Get(), MaskOf(160, 120, 255));
        EXPECT_EQ(BytesOf(*scene.Render(*hilite)), BytesOf(*picture));
    }
    VoSmartPtr<VoImage> copy(picture->Clone(true));
    Scene scene(copy, hilite.Get());
    // The layer's opacity is separate from the effect's own Opacity member, which action 416 sets.
    // At 0 it hides the stroke whatever that member says.
    hilite->SetOpacity(0.0f);
    EXPECT_EQ(BytesOf(*scene.Render(*hilite)), BytesOf(*picture));
}

// Left half at 70 % brightness, right half at 81 %: with "Tonal" 20 only the right half is lit.
TEST_F(HiliteRender, TonalLimitsTheHiliteToBrightParts) {
    VoSmartPtr<VoImage> halves(new VoTypedImageRgbaBytes(160, 120));
    for (int32_t y = 0; y < 120; ++y)
        for (int32_t x = 0; x < 160; ++x) {
            // Green is the largest channel: 179 / 255 counts as 70 %, where the weight is 0, and
            // 207 / 255 as 81 %, where it has reached 1.
            const uint8_t v = x < 80 ? 179 : 207;
            const PxRgbaBytes p(v / 2, v, v / 2, 255);
            halves->SetPixelRgbaBytes(&p, x, y);
        }
    hilite->ComposeType.Set(1001);
    Stroke(*hilite);
    Scene plain(halves, hilite.Get());
    const VoSmartPtr<VoImage> full = plain.Render(*hilite);
    hilite->UseTonal.Set(true);
    // The same scene renders again with only the tonal switch changed, so any difference from the
    // full render comes from that limit.
    const VoSmartPtr<VoImage> tonal = plain.Render(*hilite);
    // These samples and the ones on the right stay at least 25 pixels from the border between the
    // halves at x = 80, where the two brightnesses meet.
    for (int32_t x : {25, 40, 55})
        EXPECT_TRUE(SamePixel(*tonal, *halves, x, 60)) << x << " at 70 % untouched";
    for (int32_t x : {105, 120, 135}) {
        EXPECT_TRUE(SamePixel(*tonal, *full, x, 60)) << x << " at 81 % fully affected";
        EXPECT_FALSE(SamePixel(*tonal, *halves, x, 60)) << x;
    }
}

// The two differ in kind and defaults only, so each is pinned by its own reference.
TEST_F(HiliteRender, SameBytesAtEveryThreadCount) {
    const struct {
        const char* what;
        VoStrokeBlendEffect* effect;
        uint64_t reference;
    } cases[] = {{"shade brush", shade.Get(), 0x3784cb356db1bbadull},
                 {"hilite", hilite.Get(), 0x57f94021996ce1f2ull}};
    for (const auto& c : cases) {
        // Each effect has one row only, so it carries exactly one stroke, and the reference holds
        // for that stroke over this picture.
        Stroke(*c.effect);
        Scene scene(picture, c.effect);
        ExpectReferenceRenderAtEveryThreadCount(c.what, c.reference, 160,
                                                [&] { return BytesOf(*scene.Render(*c.effect)); });
    }
}

}  // namespace
