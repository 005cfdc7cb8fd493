// The radial light caster's render, in a document over the shared test picture (or plain pictures where
// exact values are asked), and its properties: symmetry, repeatability, the bounding-box ray loop, any
// thread count, cancelling and the step count.
#include <limits>

#include "RadialCasterTestSupport.h"
#include "core/progress/RenderProgress.h"
#include "render/mask/SpreadMask.h"
#include "render/mask/VoBevelCallback.h"
#include "support/ParallelThreads.h"

namespace {

using radial_test::AddEllipse;
using radial_test::AddFade;
using radial_test::BytesOf;
using radial_test::EffectSettings;
using radial_test::FlatPicture;
using radial_test::LeaveStaleBlock;
using radial_test::NewCaster;
using radial_test::RecordOf;
using radial_test::RenderAlone;
using radial_test::RenderInDocument;
using radial_test::Request;
using radial_test::RgbaAt;
using radial_test::WriteDefaultTexture;
using radial_test::XorPicture;

constexpr int32_t kPictureW = 240, kPictureH = 180;

int Brightening(const VoImage& out, const VoImage& picture, int32_t x, int32_t y) {
    const PxRgbaBytes a = RgbaAt(out, x, y), b = RgbaAt(picture, x, y);
    return (a.r + a.g + a.b) - (b.r + b.g + b.b);
}

// How far white went over the picture at the pixel: 255 when it became white, 0 when unchanged (the
// alpha of white composed over it).
int Lift(const VoImage& out, const VoImage& picture, int32_t x, int32_t y) {
    const PxRgbaBytes a = RgbaAt(out, x, y), b = RgbaAt(picture, x, y);
    const int room = 3 * 255 - (b.r + b.g + b.b);
    return room > 0 ? ((a.r + a.g + a.b) - (b.r + b.g + b.b)) * 255 / room : 0;
}

struct RadialRender : EffectSettings {
    void SetUp() override {
        EffectSettings::SetUp();
        picture = test_support::ScriptTestPicture(kPictureW, kPictureH);
        ASSERT_TRUE(picture);
        caster = NewCaster();
    }
    // The document without the effect: the picture as composed.
    VoSmartPtr<VoImage> PictureOnly() {
        auto none = NewCaster();
        none->ComposeType.Set(600);
        return RenderInDocument(*none, picture);
    }
    VoSmartPtr<VoImage> picture;
    VoSmartPtr<VoEffectRadialLightCaster> caster;
};

TEST_F(RadialRender, TheFirstRenderAddsOneDefaultEllipseAndADeletedOneDoesNotReturn) {
    const auto plain = PictureOnly();
    const auto out = RenderInDocument(*caster, picture);
    ASSERT_EQ(caster->Ellipses.Get().size(), 1u);
    const VoEllipse2d& e = caster->Ellipses.Get()[0];
    EXPECT_EQ(e.Center.Get(), VoDPoint2d(120, 90));
    EXPECT_EQ(e.Radii.Get(), VoDPoint2d(30, 22.5));
    EXPECT_EQ(e.Inner.Get(), 0.3);
    ASSERT_NE(dynamic_cast<VoRadialLightCastData*>(e.GetAuxData()), nullptr);
    EXPECT_EQ(RecordOf(*caster, 0).ColorMixType.Get(), 18u);
    EXPECT_GT(Brightening(*out, *plain, 120, 90), 100);

    caster->Ellipses.Get().Clear();
    EXPECT_EQ(BytesOf(*RenderInDocument(*caster, picture)), BytesOf(*plain));
    EXPECT_TRUE(caster->Ellipses.Get().empty());
    // Saved and read back (a document reopened), the emptied list stays empty in both encodings. A copy
    // goes through the stream, without the source layer of the render's document, which went with it.
    caster->SourceLayer.SetLayer(nullptr);
    VoSmartPtr<VoLayer> copy(caster->Clone());
    for (const bool text : {true, false}) {
        VoSmartPtr<VoEffectRadialLightCaster> back =
            effect_test::RoundTrip<VoEffectRadialLightCaster>(*copy, text);
        ASSERT_TRUE(back);
        EXPECT_EQ(BytesOf(*RenderInDocument(*back, picture)), BytesOf(*plain)) << (text ? "text" : "binary");
        EXPECT_TRUE(back->Ellipses.Get().empty());
    }
    // A layer that never rendered (a preset without ellipses) still gets the default once read.
    VoSmartPtr<VoEffectRadialLightCaster> fresh =
        effect_test::RoundTrip<VoEffectRadialLightCaster>(*NewCaster(), true);
    ASSERT_TRUE(fresh);
    RenderInDocument(*fresh, picture);
    EXPECT_EQ(fresh->Ellipses.Get().size(), 1u);
}

TEST_F(RadialRender, TheDefaultRecordCastsWhiteRaysPatternedByTheTextureByAngle) {
    // Texture row 0: dark, light, dark, light: a quarter turn each from "down" toward +x.
    WriteDefaultTexture(*this, {0, 128, 0, 128});
    AddEllipse(*caster, {120, 90}, {60, 45}, 0.3, &caster->currentRecord);
    const auto plain = PictureOnly();
    const auto out = RenderInDocument(*caster, picture);
    // Upper right and lower left are lit, the other two quarters barely.
    const int upperRight = Lift(*out, *plain, 145, 70), lowerLeft = Lift(*out, *plain, 95, 110);
    const int lowerRight = Lift(*out, *plain, 145, 110), upperLeft = Lift(*out, *plain, 95, 70);
    // The fall-off there (d about 0.6) weights the rays by some 0.6 before the softening.
    EXPECT_GT(upperRight, 100);
    EXPECT_GT(lowerLeft, 100);
    EXPECT_LT(lowerRight, upperRight / 4);
    EXPECT_LT(upperLeft, lowerLeft / 4);
    // White: every channel rises.
    const PxRgbaBytes lit = RgbaAt(*out, 145, 70), under = RgbaAt(*plain, 145, 70);
    EXPECT_GT(lit.r, under.r);
    EXPECT_GT(lit.g, under.g);
    EXPECT_GT(lit.b, under.b);
    // Nothing beyond the outline and the softening's reach (9 at this resolution).
    for (VoPoint p : {VoPoint(195, 90), VoPoint(120, 30), VoPoint(40, 150), VoPoint(10, 10)})
        EXPECT_EQ(RgbaAt(*out, p.x, p.y), RgbaAt(*plain, p.x, p.y)) << p.x << "," << p.y;
}

TEST_F(RadialRender, ColourByAngleGivesSectorsTwiceRoundAndByDistanceRings) {
    const auto big = test_support::ScriptTestPicture(480, 360);
    ASSERT_TRUE(big);
    auto none = NewCaster();
    none->ComposeType.Set(600);
    const auto plain = RenderInDocument(*none, big);
    for (VoID mix : {VoRadialLightCastData::kMixByAngle, VoRadialLightCastData::kMixByDistance}) {
        auto c = NewCaster();
        VoRadialLightCastData record;
        record.ColorMixType.Set(mix);
        record.BlurAmount.Set(0.0f);  // a 3-pixel softening keeps the bands apart
        AddEllipse(*c, {240, 180}, {80, 80}, 0.95, &record);
        const auto out = RenderInDocument(*c, big);
        struct Probe {
            int32_t x, y;
            bool white;
        };
        // By angle the ramp starts below the centre and turns toward +x; by distance it starts at the
        // centre: white, black, white, black at 0, 1/4, 1/2, 3/4.
        const std::vector<Probe> probes =
            mix == VoRadialLightCastData::kMixByAngle
                ? std::vector<Probe>{{240, 220, true}, {280, 180, false}, {240, 140, true}, {200, 180, false}}
                : std::vector<Probe>{
                      {240, 181, true}, {260, 180, false}, {280, 180, true}, {300, 180, false}};
        for (const Probe& p : probes) {
            const int d = Brightening(*out, *plain, p.x, p.y);
            if (p.white)
                EXPECT_GT(d, 0) << mix << " at " << p.x << "," << p.y;
            else
                EXPECT_LT(d, 0) << mix << " at " << p.x << "," << p.y;
        }
    }
}

TEST_F(RadialRender, FadeSegmentsWeakenTheRaysBeyondThem) {
    // On black, with full-strength rays (untextured, inner 0.95) the output's red is the cast alpha.
    const auto black = FlatPicture(240, 180, PxRgbaBytes(0, 0, 0, 255));
    VoRadialLightCastData record;
    record.BlurAmount.Set(0.0f);
    struct Case {
        std::vector<float> fades;  // vertical segments at x = 140, 160, ... crossing the ellipse
        int red;                   // at (190, 90), beyond them
    };
    const Case cases[] = {{{}, 255}, {{100.0f}, 0}, {{50.0f}, 127}, {{50.0f, 50.0f}, 63}};
    for (const Case& c : cases) {
        auto cast = NewCaster();
        AddEllipse(*cast, {120, 90}, {90, 80}, 0.95, &record);
        for (size_t i = 0; i < c.fades.size(); ++i) {
            const double x = 140 + 20.0 * static_cast<double>(i);
            AddFade(*cast, {x, 0}, {x, 179}, c.fades[i]);
        }
        const auto out = RenderInDocument(*cast, black);
        // Off the centre's row: a ray along that row is level, and the segment test misses such rays.
        EXPECT_NEAR(RgbaAt(*out, 190, 100).r, c.red, 1) << c.fades.size();
        // Before the first segment the rays keep their strength.
        EXPECT_EQ(RgbaAt(*out, 110, 95).r, 255);
    }
}

TEST_F(RadialRender, RevealDarkensAndTheRaysShowThePicture) {
    const auto plain = PictureOnly();
    caster->ComposeType.Set(606);
    AddEllipse(*caster, {120, 90}, {60, 45}, 0.95, &caster->currentRecord);
    const auto out = RenderInDocument(*caster, picture);
    // Far away: black at alpha 127 over the picture, c x 128 / 255.
    const PxRgbaBytes far = RgbaAt(*out, 20, 20), under = RgbaAt(*plain, 20, 20);
    EXPECT_NEAR(far.r, under.r * 128 / 255, 1);
    EXPECT_NEAR(far.g, under.g * 128 / 255, 1);
    // At the centre the rays reveal the undarkened picture.
    const PxRgbaBytes centre = RgbaAt(*out, 120, 90), original = RgbaAt(*plain, 120, 90);
    EXPECT_NEAR(centre.r, original.r, 1);
    EXPECT_NEAR(centre.b, original.b, 1);

    // The mask as it is, and no mask: nothing is darkened and no ray shows.
    caster->DarkenType.Set(VoEffectRadialLightCaster::kMaskAsIs);
    EXPECT_EQ(BytesOf(*RenderInDocument(*caster, picture)), BytesOf(*plain));
}

TEST_F(RadialRender, SourceThroughTheRaysAndComposingNothing) {
    // A blue layer over the picture: the source (the bottom layer, the picture) shows through the rays.
    VoSmartPtr<VoImageLayer> blue(new VoImageLayer());
    blue->SetSourceImage(FlatPicture(kPictureW, kPictureH, PxRgbaBytes(0, 0, 200, 255)).Get());
    AddEllipse(*caster, {120, 90}, {60, 45}, 0.95, &caster->currentRecord);
    caster->ComposeType.Set(507);
    const auto out = RenderInDocument(*caster, picture, blue.Get());
    const auto plain = PictureOnly();
    EXPECT_NEAR(RgbaAt(*out, 120, 90).r, RgbaAt(*plain, 120, 90).r, 1);
    EXPECT_NEAR(RgbaAt(*out, 120, 90).g, RgbaAt(*plain, 120, 90).g, 1);
    EXPECT_EQ(RgbaAt(*out, 10, 10), PxRgbaBytes(0, 0, 200, 255));

    // Without a source 507 is 601.
    auto without = NewCaster();
    AddEllipse(*without, {120, 90}, {60, 45}, 0.95, &without->currentRecord);
    without->ComposeType.Set(507);
    const auto lone = RenderAlone(*without, picture);
    without->ComposeType.Set(601);
    EXPECT_EQ(BytesOf(*RenderAlone(*without, picture)), BytesOf(*lone));
    // 600 (and codes without a mode, such as 607): the picture only.
    for (VoID nothing : {600u, 607u, 1234u}) {
        without->ComposeType.Set(nothing);
        EXPECT_EQ(BytesOf(*RenderAlone(*without, picture)), BytesOf(*picture)) << nothing;
    }
}

TEST_F(RadialRender, MaskSofteningActsFromTheScaleOn) {
    // Resolution 960: scale 2. The selection: the left half; the mask used as it is.
    VoSmartPtr<VoImage> mask(new VoTypedImage<PxAlphaByte>(kPictureW, kPictureH));
    for (int32_t y = 0; y < kPictureH; ++y)
        for (int32_t x = 0; x < kPictureW / 2; ++x) {
            const PxAlphaByte on{255};
            mask->SetPixelByte(&on, x, y);
        }
    AddEllipse(*caster, {120, 90}, {80, 60}, 0.95, &caster->currentRecord);
    caster->DarkenType.Set(VoEffectRadialLightCaster::kMaskAsIs);
    auto render = [&](float soften, const VoSmartPtr<VoImage>& m) {
        caster->SoftenMask.Set(soften);
        return BytesOf(*RenderAlone(*caster, picture, 960, m));
    };
    const auto hard = render(0.0f, mask);
    EXPECT_EQ(render(1.0f, mask), hard);
    // SoftenMask 2 spreads at radius 2 x 0.5 x 2 = 2.
    VoSmartPtr<VoImage> spread(mask->Clone(true));
    VoSmartPtr<VoBevelCallback> profile(new VoBevelCCurve());
    SpreadMaskGray8(spread.Get(), 2.0f, 2.0f, true, profile.Get(), 1);
    const auto soft = render(2.0f, mask);
    EXPECT_NE(soft, hard);
    EXPECT_EQ(soft, render(0.0f, spread));
}

TEST_F(RadialRender, ShapesWithoutTheirRecordCastNothing) {
    AddEllipse(*caster, {120, 90}, {60, 45});  // drawn by a tool, never selected
    VoEllipse2d& foreign = AddEllipse(*caster, {60, 60}, {30, 30});
    VoSmartPtr<VoAuxiliaryData> other(new VoRadialLightCastVectorFadeData());
    foreign.SetAuxData(other.Get());
    VoSegmentPlace bare;
    bare.GetSegment() = VoDSegment(VoDPoint2d(0, 0), VoDPoint2d(200, 150));
    caster->FadeList.Get().push_back(bare);
    EXPECT_EQ(BytesOf(*RenderInDocument(*caster, picture)), BytesOf(*PictureOnly()));
    // The steps count both shapes, without a smoke term.
    auto request = Request(picture, 480);
    EXPECT_EQ(caster->CountRenderSteps(request), 2 + 2 * (12 + 7));
}

TEST_F(RadialRender, ProtectStrokesKeepTheirAreaFreeOfLight) {
    AddEllipse(*caster, {120, 90}, {60, 45}, 0.95, &caster->currentRecord);
    VoStreamableBrushStroke stroke;
    stroke.Diameter.Set(40.0f);
    stroke.Softness.Set(0.0f);
    stroke.Level.Set(1.0f);  // full strength
    stroke.SetPoints({VoPoint(120, 90)});
    caster->ProtectStrokes.Get().push_back(stroke);
    const auto out = RenderAlone(*caster, picture);
    EXPECT_EQ(RgbaAt(*out, 120, 90), RgbaAt(*picture, 120, 90));
    EXPECT_GT(Brightening(*out, *picture, 150, 90), 50);
}

// ---- properties

TEST_F(RadialRender, AUniformCircleIsPointSymmetricAboutItsCentre) {
    const auto black = FlatPicture(121, 101, PxRgbaBytes(0, 0, 0, 255));
    AddEllipse(*caster, {60, 50}, {35, 35}, 0.3, &caster->currentRecord);  // untextured: no texture file
    const auto out = RenderAlone(*caster, black);
    int lit = 0;
    for (int32_t y = 0; y < 101; ++y)
        for (int32_t x = 0; x < 121; ++x) {
            ASSERT_EQ(RgbaAt(*out, x, y), RgbaAt(*out, 120 - x, 100 - y)) << x << "," << y;
            lit += RgbaAt(*out, x, y).r > 0;
        }
    EXPECT_GT(lit, 3000);
}

// Several ellipses (one turned, one partly outside), fades, angle colours and smoke.
void Busy(VoEffectRadialLightCaster& c) {
    VoRadialLightCastData record;
    record.ColorMixType.Set(VoRadialLightCastData::kMixByAngle);
    record.SmokeStrength.Set(60.0f);
    AddEllipse(c, {120, 90}, {50, 30}, 0.2, &record).Rotation.Set(0.7);
    record.ColorMixType.Set(VoRadialLightCastData::kMixByDistance);
    record.SmokeStyle.Set(VoRadialLightCastData::kStreakSmoke);
    AddEllipse(c, {230, 20}, {40, 40}, 0.5, &record);
    AddFade(c, {100, 0}, {140, 179}, 40.0f);
}

TEST_F(RadialRender, TwoRendersBoundedAndFullFrameRayLoopsAndThreadCountsGiveTheSameBytes) {
    Busy(*caster);
    const auto first = BytesOf(*RenderAlone(*caster, picture));
    EXPECT_NE(first, BytesOf(*picture));
    EXPECT_EQ(BytesOf(*RenderAlone(*caster, picture)), first);
    caster->boundedRays = false;
    EXPECT_EQ(BytesOf(*RenderAlone(*caster, picture)), first);
    caster->boundedRays = true;
    ExpectReferenceRenderAtEveryThreadCount("radial light caster", 0x4f6631123817901full, 240,
                                            [&] { return BytesOf(*RenderAlone(*caster, picture)); });
}

// A bounded row covers only the outline's chord: thin turned ellipses (the chord far from the box's
// width), one thinner than a pixel, one near upright, one mostly off the picture, and inners at the
// ends of their range must light the same pixels as the loop over the whole frame.
TEST_F(RadialRender, ThinAndTurnedEllipsesGiveTheSameBytesBoundedAsOverTheWholeFrame) {
    struct Case {
        VoDPoint2d centre, radii;
        double rotation, inner;
    };
    const Case cases[] = {
        {{120, 90}, {100, 1.5}, 0.4, 0.3}, {{120, 90}, {80, 0.3}, 2.0, 0.0},
        {{120, 90}, {70, 4}, 1.5707, 0.5}, {{-40, 90}, {90, 20}, 0.3, 0.2},
        {{120, 90}, {60, 25}, -2.6, 1.0},  {{120, 90}, {60, 25}, 0.9, -0.5},
        {{120, 90}, {30, 20}, 0.5, 1.5},
    };
    for (const Case& c : cases) {
        auto cast = NewCaster();
        VoRadialLightCastData record;
        AddEllipse(*cast, c.centre, c.radii, c.inner, &record).Rotation.Set(c.rotation);
        const auto bounded = BytesOf(*RenderAlone(*cast, picture));
        EXPECT_NE(bounded, BytesOf(*picture)) << c.rotation;
        cast->boundedRays = false;
        EXPECT_EQ(BytesOf(*RenderAlone(*cast, picture)), bounded) << c.rotation;
    }
}

// An inner beyond 1 (from a document: the tools stop short of 1) turns the fall-off outwards: nothing
// inside the outline, full rays from the inner ellipse on out to the picture's edges, bounded or not.
TEST_F(RadialRender, AnInnerBeyondOneLightsFromTheOutlineOutToThePicturesEdges) {
    // On black, untextured white rays at full weight give white; the softening (radius 18 at 480: box
    // passes of 9 and 6) leaves an area lit all round as it is.
    const auto black = FlatPicture(120, 90, PxRgbaBytes(0, 0, 0, 255));
    const PxRgbaBytes white(255, 255, 255, 255);
    struct Case {
        double inner;
        bool bounded;
    };
    for (const Case c : {Case{1.5, true}, Case{1.5, false}, Case{4.0, true}}) {
        auto cast = NewCaster();
        VoRadialLightCastData record;
        AddEllipse(*cast, {60, 45}, {6, 6}, c.inner, &record);
        cast->boundedRays = c.bounded;
        const auto out = RenderAlone(*cast, black);
        // The corners lie 75 pixels out (12.5 radii), the middle of the left edge 60 (10 radii): all
        // of the softening's reach there lies beyond the inner ellipse.
        for (VoPoint p : {VoPoint(0, 0), VoPoint(119, 89), VoPoint(0, 45), VoPoint(119, 0)})
            EXPECT_EQ(RgbaAt(*out, p.x, p.y), white) << c.inner << " at " << p.x << "," << p.y;
    }
}

int gChecksLeft = 0;
bool AbortAfterChecks() {
    return --gChecksLeft < 0;
}

TEST_F(RadialRender, CancellingRaisesAbortAndTheNextRenderIsWhole) {
    Busy(*caster);
    const auto whole = BytesOf(*RenderAlone(*caster, picture));
    SetRenderAbortEnabled(true);
    for (int checks : {0, 3, 40, 200}) {
        gChecksLeft = checks;
        SetRenderAbortHook(&AbortAfterChecks);
        EXPECT_THROW(RenderAlone(*caster, picture), VoAbort) << checks;
        SetRenderAbortHook(nullptr);
    }
    EXPECT_EQ(BytesOf(*RenderAlone(*caster, picture)), whole);
}

TEST_F(RadialRender, StepsCountTheRowsOfEveryEllipseAndTheColumnsOfSmokyOnes) {
    auto request = Request(FlatPicture(30, 45, PxRgbaBytes(0, 0, 0, 255)), 480);
    EXPECT_EQ(caster->CountRenderSteps(request), 2);
    VoRadialLightCastData record;
    AddEllipse(*caster, {10, 10}, {5, 5}, 0.3, &record);
    EXPECT_EQ(caster->CountRenderSteps(request), 2 + 3 + 7);
    record.SmokeStrength.Set(10.0f);
    AddEllipse(*caster, {10, 10}, {5, 5}, 0.3, &record);
    EXPECT_EQ(caster->CountRenderSteps(request), 12 + 2 + 3 + 7);
}

// A lone ellipse's first render leaves nothing of the stale bytes a block handed out again may hold: the
// layer is the picture outside the rays and the rays over the picture inside them; an ellipse without
// its record casts nothing, and its layer is the picture everywhere.
TEST_F(RadialRender, ALoneEllipseWritesEveryPixelOfItsFirstLayer) {
    const int32_t w = 640, h = 480;  // a layer over a megabyte, which comes from the kept blocks
    const VoSmartPtr<VoImage> pattern = XorPicture(w, h);
    for (const bool recorded : {true, false}) {
        std::vector<uint8_t> renders[2];
        const uint8_t stale[2] = {0xA5, 0x5A};
        for (int32_t i = 0; i < 2; ++i) {
            LeaveStaleBlock(w, h, stale[i]);
            auto lone = NewCaster();
            VoRadialLightCastData record;
            AddEllipse(*lone, {320, 240}, {100, 60}, 0.3, recorded ? &record : nullptr);
            const auto out = RenderAlone(*lone, VoSmartPtr<VoImage>(pattern->Clone(true)), 480);
            renders[i] = BytesOf(*out);
            // Far from the ellipse the layer is the picture: (x, y, x ^ y).
            for (auto [x, y] : {std::pair{5, 5}, {630, 20}, {320, 470}, {5, 300}, {635, 300}, {320, 100}})
                EXPECT_EQ(RgbaAt(*out, x, y), PxRgbaBytes(static_cast<uint8_t>(x), static_cast<uint8_t>(y),
                                                          static_cast<uint8_t>(x ^ y), 255))
                    << x << "," << y << (recorded ? " lit" : " no record");
            // Inside the ellipse its rays lighten the picture's (320, 240) = (64, 240, 176).
            const PxRgbaBytes centre = RgbaAt(*out, 320, 240);
            if (recorded)
                EXPECT_GT(centre.r, 64);
            else
                EXPECT_EQ(centre, PxRgbaBytes(64, 240, 176, 255));
        }
        EXPECT_EQ(renders[0], renders[1]) << (recorded ? "lit" : "no record");
    }
}

TEST_F(RadialRender, ValuesThatAreNotNumbersRenderAsTheDefaults) {
    AddEllipse(*caster, {120, 90}, {60, 45}, 0.3, &caster->currentRecord);
    const auto reference = BytesOf(*RenderAlone(*caster, picture));
    VoRadialLightCastData& r = RecordOf(*caster, 0);
    r.BlurAmount.Set(std::numeric_limits<float>::quiet_NaN());
    r.ColorOpacity.Set(std::numeric_limits<float>::infinity());
    EXPECT_EQ(BytesOf(*RenderAlone(*caster, picture)), reference);
    // An inner size that is not a number counts as 0.
    caster->Ellipses.Get()[0].Inner.Set(0.0);
    const auto noInner = BytesOf(*RenderAlone(*caster, picture));
    caster->Ellipses.Get()[0].Inner.Set(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(BytesOf(*RenderAlone(*caster, picture)), noInner);
    // A negative radius casts nothing; an inner of 1 lights the whole inside.
    caster->Ellipses.Get()[0].Radii.Set(VoDPoint2d(-60, 45));
    EXPECT_EQ(BytesOf(*RenderAlone(*caster, picture)), BytesOf(*picture));
    caster->Ellipses.Get()[0].Radii.Set(VoDPoint2d(60, 45));
    caster->Ellipses.Get()[0].Inner.Set(1.0);
    EXPECT_GT(Brightening(*RenderAlone(*caster, picture), *picture, 170, 90), 50);
}

}  // namespace
