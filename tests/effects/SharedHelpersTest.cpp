#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "core/actions/VoActionData.h"
#include "document/layers/VoEffectLayer.h"
#include "effects/EffectPixels.h"
#include "effects/shared/ChoiceButton.h"
#include "effects/shared/ComposeByBlendCode.h"
#include "effects/shared/ComposeLight.h"
#include "effects/shared/LightCastSteps.h"
#include "effects/shared/RequestRender.h"
#include "effects/shared/TextureMask.h"
#include "effects/shared/VoProtectMask.h"
#include "image/core/VoTypedImage.h"
#include "support/ActionSpy.h"

namespace {

using effect_test::ByteAt;
using effect_test::RgbaAt;

VoSmartPtr<VoImage> Rgba(int32_t w, int32_t h, PxRgbaBytes colour) {
    VoSmartPtr<VoImage> image(new VoTypedImage<PxRgbaBytes>(w, h));
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            image->SetPixelRgbaBytes(&colour, x, y);
    return image;
}

// ---- the picture taken into a light's output

// The picture is taken over the untaken rectangle, held to the images, but for the laid part; the rest
// of the output keeps what it held. For a plain output (streamed rows) and a 16-bit one (converted).
TEST(TakePictureOutside, CopiesTheUntakenPartButTheLaidPart) {
    constexpr int32_t kW = 8, kH = 6;
    VoSmartPtr<VoImage> picture(new VoTypedImage<PxRgbaBytes>(kW, kH));
    for (int32_t y = 0; y < kH; ++y)
        for (int32_t x = 0; x < kW; ++x) {
            const PxRgbaBytes p(static_cast<uint8_t>(10 * x), static_cast<uint8_t>(10 * y), 7, 255);
            picture->SetPixelRgbaBytes(&p, x, y);
        }
    struct Case {
        VoRect untaken, laid;
    };
    const Case cases[] = {
        {VoRect(1, 1, 6, 4), VoRect::kEmpty},
        {VoRect(0, 0, 7, 5), VoRect(2, 2, 4, 3)},
        {VoRect(0, 0, 7, 2), VoRect(5, 1, 9, 4)},    // laid past the untaken part and the picture
        {VoRect(-2, -1, 3, 9), VoRect(0, 4, 0, 4)},  // untaken past the picture
    };
    const PxRgbaBytes held(1, 2, 3, 4);
    for (bool plain : {true, false})
        for (const Case& c : cases) {
            VoSmartPtr<VoImage> output(plain ? static_cast<VoImage*>(new VoTypedImage<PxRgbaBytes>(kW, kH))
                                             : new VoTypedImage<PxRgba64>(kW, kH));
            for (int32_t y = 0; y < kH; ++y)
                for (int32_t x = 0; x < kW; ++x)
                    output->SetPixelRgbaBytes(&held, x, y);
            VoRect untaken = c.untaken;
            TakePictureOutside(*output, *picture, untaken, c.laid);
            EXPECT_TRUE(untaken.IsEmpty());
            for (int32_t y = 0; y < kH; ++y)
                for (int32_t x = 0; x < kW; ++x) {
                    const bool taken =
                        x >= c.untaken.left && x <= c.untaken.right && y >= c.untaken.top &&
                        y <= c.untaken.bottom &&
                        !(x >= c.laid.left && x <= c.laid.right && y >= c.laid.top && y <= c.laid.bottom);
                    const PxRgbaBytes want = taken ? PxRgbaBytes(static_cast<uint8_t>(10 * x),
                                                                 static_cast<uint8_t>(10 * y), 7, 255)
                                                   : held;
                    const PxRgbaBytes got = RgbaAt(*output, x, y);
                    EXPECT_TRUE(got.r == want.r && got.g == want.g && got.b == want.b && got.a == want.a)
                        << (plain ? "plain" : "16-bit") << " untaken " << c.untaken.left << ","
                        << c.untaken.top << " at " << x << "," << y << ": " << int(got.r) << " " << int(got.g)
                        << " " << int(got.b) << " " << int(got.a);
                }
        }
}

// ---- texture masks

TEST(TextureMask, GreyLevelsAreDoubledAndHeldAt255InAPrivateCopy) {
    VoSmartPtr<VoImage> texture(new VoTypedImage<PxRgbBytes>(3, 1));
    const PxRgbBytes levels[] = {PxRgbBytes(100, 100, 100), PxRgbBytes(200, 200, 200),
                                 PxRgbBytes(30, 60, 90)};
    for (int32_t x = 0; x < 3; ++x)
        texture->SetPixelRgbBytes(&levels[x], x, 0);
    VoSmartPtr<VoImage> mask = MakeTextureMask(texture);
    ASSERT_TRUE(mask);
    EXPECT_EQ(mask->GetPixelTag(), FourCC("AlpB"));
    EXPECT_EQ(ByteAt(*mask, 0, 0), 200);
    EXPECT_EQ(ByteAt(*mask, 1, 0), 255);
    EXPECT_EQ(ByteAt(*mask, 2, 0), 120);  // grey (30 + 60 + 90) / 3 = 60
}

// The rays read a texture's first row: a record's texture gives the mask of that row alone, a texture
// that is a mask already too, and none a lone 255.
TEST(TextureMask, ARecordsTextureGivesTheMaskOfItsFirstRow) {
    VoSmartPtr<VoImage> rgb(new VoTypedImage<PxRgbBytes>(3, 2));
    const PxRgbBytes first[] = {PxRgbBytes(100, 100, 100), PxRgbBytes(200, 200, 200), PxRgbBytes(30, 60, 90)};
    const PxRgbBytes second(10, 10, 10);
    for (int32_t x = 0; x < 3; ++x) {
        rgb->SetPixelRgbBytes(&first[x], x, 0);
        rgb->SetPixelRgbBytes(&second, x, 1);
    }
    VoSmartPtr<VoImage> grey(new VoTypedImage<PxAlphaByte>(2, 3));
    const PxAlphaByte seventy{70}, five{5};
    for (int32_t y = 0; y < 3; ++y)
        for (int32_t x = 0; x < 2; ++x)
            grey->SetPixelByte(y == 0 ? &seventy : &five, x, y);
    struct Case {
        const char* name;
        VoSmartPtr<VoImage> texture;
        std::vector<uint8_t> row;
    };
    const Case cases[] = {
        {"grey levels doubled", rgb, {200, 255, 120}},
        {"a mask doubled", grey, {140, 140}},
        {"none", VoSmartPtr<VoImage>(), {255}},
    };
    for (const Case& c : cases) {
        VoRayTextureMasks masks;
        const VoSmartPtr<VoImage> mask = masks.Of(c.texture, VoString("unused"));
        ASSERT_TRUE(mask) << c.name;
        EXPECT_EQ(mask->GetHeight(), 1) << c.name;
        ASSERT_EQ(mask->GetWidth(), static_cast<int32_t>(c.row.size())) << c.name;
        for (int32_t x = 0; x < mask->GetWidth(); ++x)
            EXPECT_EQ(ByteAt(*mask, x, 0), c.row[static_cast<size_t>(x)]) << c.name << " at " << x;
    }
    EXPECT_EQ(ByteAt(*grey, 0, 0), 70);  // the record's own mask left as it was
}

TEST(TextureMask, AMaskTextureIsNeverChangedAndNoTextureLeavesTheLightUnweighted) {
    VoSmartPtr<VoImage> texture(new VoTypedImage<PxAlphaByte>(2, 1));
    const PxAlphaByte seventy{70};
    texture->SetPixelByte(&seventy, 0, 0);
    VoSmartPtr<VoImage> mask = MakeTextureMask(texture);
    EXPECT_NE(mask.Get(), texture.Get());
    EXPECT_EQ(ByteAt(*mask, 0, 0), 140);
    EXPECT_EQ(ByteAt(*texture, 0, 0), 70);

    VoSmartPtr<VoImage> none = MakeTextureMask(VoSmartPtr<VoImage>());
    ASSERT_TRUE(none);
    EXPECT_EQ(none->GetWidth(), 1);
    EXPECT_EQ(ByteAt(*none, 0, 0), 255);
}

// ---- protect masks

TEST(ProtectMask, EnsureCreatesGrowsAndNeverShrinks) {
    VoProtectMask mask;
    mask.Ensure(0, -3);
    ASSERT_TRUE(mask);
    EXPECT_EQ(mask.Get()->GetWidth(), 1);
    EXPECT_EQ(mask.Get()->GetHeight(), 1);

    VoProtectMask grown;
    grown.Ensure(200, 40);
    const PxAlphaByte full{255};
    grown.Get()->SetPixelByte(&full, 199, 39);
    grown.Ensure(100, 50);
    EXPECT_EQ(grown.Get()->GetWidth(), 200);
    EXPECT_EQ(grown.Get()->GetHeight(), 50);
    EXPECT_EQ(ByteAt(*grown.Get(), 199, 39), 255);  // kept
    EXPECT_EQ(ByteAt(*grown.Get(), 199, 49), 0);    // new area
    grown.Ensure(10, 10);
    EXPECT_EQ(grown.Get()->GetWidth(), 200);
}

VoStreamableBrushStroke HelperStroke(VoID type, std::vector<VoPoint> points) {
    VoStreamableBrushStroke stroke;
    stroke.Type.Set(type);
    stroke.Diameter.Set(8.0f);
    stroke.Softness.Set(0.0f);
    stroke.Level.Set(1.0f);
    stroke.SetPoints(points);
    return stroke;
}

TEST(ProtectMask, StrokesProtectAndEraseStrokesGiveTheLightBack) {
    VoProtectMask mask;
    mask.Ensure(40, 20);
    VoStreamableBrushStrokes strokes;
    strokes.push_back(HelperStroke(FourCC("Dept"), {VoPoint(5, 10), VoPoint(30, 10)}));
    mask.Repaint(strokes);
    EXPECT_GT(ByteAt(*mask.Get(), 18, 10), 200);
    EXPECT_EQ(ByteAt(*mask.Get(), 18, 1), 0);

    // A full-strength erasing dab over the protected pixels clears them (to the brush's rounding).
    strokes.push_back(HelperStroke(VoProtectMask::kEraseType, {VoPoint(18, 10)}));
    mask.Repaint(strokes);
    EXPECT_LE(ByteAt(*mask.Get(), 18, 10), 1);
    EXPECT_GT(ByteAt(*mask.Get(), 28, 10), 200);

    // One point is one dab; repainting starts from a clear mask.
    VoStreamableBrushStrokes dab;
    dab.push_back(HelperStroke(FourCC("Dept"), {VoPoint(35, 5)}));
    mask.Repaint(dab);
    EXPECT_GT(ByteAt(*mask.Get(), 35, 5), 200);
    EXPECT_EQ(ByteAt(*mask.Get(), 18, 10), 0);
}

// A fresh mask is repainted without a clear; once handed out (a panel paints live segments into it), or
// shared by a copy whose strokes differ, the next repaint clears it.
TEST(ProtectMask, ARepaintClearsWhatWasPaintedIntoTheMaskSinceItWasMade) {
    const PxAlphaByte full{255};
    VoStreamableBrushStrokes none;
    VoProtectMask handed;
    handed.Ensure(40, 20);
    handed.Get()->SetPixelByte(&full, 3, 4);
    handed.Repaint(none);
    EXPECT_EQ(ByteAt(*handed.Get(), 3, 4), 0);

    VoProtectMask original;
    original.Ensure(40, 20);
    VoProtectMask copy = original;
    VoProtectMask assigned;
    assigned = original;
    VoStreamableBrushStrokes strokes;
    strokes.push_back(HelperStroke(FourCC("Dept"), {VoPoint(5, 10), VoPoint(30, 10)}));
    original.Repaint(strokes);
    EXPECT_GT(ByteAt(*original.Get(), 18, 10), 200);
    copy.Repaint(none);
    EXPECT_EQ(ByteAt(*copy.Get(), 18, 10), 0);
    original.Repaint(strokes);
    assigned.Repaint(none);
    EXPECT_EQ(ByteAt(*assigned.Get(), 18, 10), 0);
}

// The level is the dab's strength: the tip keeps its full diameter, and half the level paints half.
TEST(ProtectMask, TheLevelIsTheStrengthAndTheTipKeepsItsSize) {
    auto rowCoverage = [](float level) {
        VoProtectMask mask;
        mask.Ensure(40, 20);
        VoStreamableBrushStrokes strokes;
        strokes.push_back(HelperStroke(FourCC("Dept"), {VoPoint(20, 10)}));
        strokes[0].Level.Set(level);
        strokes[0].Diameter.Set(22.0f);
        mask.Repaint(strokes);
        std::vector<int> row;
        for (int32_t x = 0; x < 40; ++x)
            row.push_back(ByteAt(*mask.Get(), x, 10));
        return row;
    };
    const std::vector<int> full = rowCoverage(1.0f);
    // A hard 22-pixel tip covers 21 pixels of its middle row; scaled by 10 / 11 as a pressure of 1 would
    // scale it, it would cover 19.
    EXPECT_EQ(std::count_if(full.begin(), full.end(), [](int v) { return v > 0; }), 21);
    EXPECT_EQ(full[20], 255);
    const std::vector<int> half = rowCoverage(0.5f);
    EXPECT_NEAR(half[20], 127, 1);
    EXPECT_EQ(std::count_if(half.begin(), half.end(), [](int v) { return v > 0; }), 21);
}

// ---- composing light

TEST(ComposeLight, ChoicesMapFromTheEffectsFirstId) {
    struct Case {
        int32_t choice, first;
        VoLightCompose mode;
    } cases[] = {{501, 501, VoLightCompose::kOver},    {502, 501, VoLightCompose::kHardLight},
                 {506, 501, VoLightCompose::kReveal},  {507, 501, VoLightCompose::kSource},
                 {500, 501, VoLightCompose::kNone},    {508, 501, VoLightCompose::kNone},
                 {601, 601, VoLightCompose::kOver},    {INT_MIN, 501, VoLightCompose::kNone},
                 {INT_MAX, -10, VoLightCompose::kNone}};
    for (const Case& c : cases)
        EXPECT_EQ(LightComposeFromChoice(c.choice, c.first), c.mode) << c.choice << " from " << c.first;
}

TEST(ComposeLight, OverRevealAndSourceWithoutOne) {
    const PxRgbaBytes black(0, 0, 0, 255);
    VoSmartPtr<VoImage> light = Rgba(2, 1, PxRgbaBytes(255, 0, 0, 255));
    const PxRgbaBytes clear(0, 0, 255, 0);
    light->SetPixelRgbaBytes(&clear, 1, 0);

    VoSmartPtr<VoImage> over = Rgba(2, 1, black);
    ComposeLight(VoLightCompose::kOver, *over, *light, nullptr, nullptr);
    EXPECT_EQ(RgbaAt(*over, 0, 0), PxRgbaBytes(255, 0, 0, 255));
    EXPECT_EQ(RgbaAt(*over, 1, 0), black);

    VoSmartPtr<VoImage> sourceLess = Rgba(2, 1, black);
    ComposeLight(VoLightCompose::kSource, *sourceLess, *light, nullptr, nullptr);
    EXPECT_EQ(RgbaAt(*sourceLess, 0, 0), RgbaAt(*over, 0, 0));
    EXPECT_EQ(RgbaAt(*sourceLess, 1, 0), RgbaAt(*over, 1, 0));

    // The picture shows where the light's alpha is, whatever the light's colour.
    VoSmartPtr<VoImage> picture = Rgba(2, 1, PxRgbaBytes(20, 200, 90, 255));
    VoSmartPtr<VoImage> revealed = Rgba(2, 1, black);
    ComposeLight(VoLightCompose::kReveal, *revealed, *light, picture.Get(), nullptr);
    EXPECT_EQ(RgbaAt(*revealed, 0, 0), PxRgbaBytes(20, 200, 90, 255));
    EXPECT_EQ(RgbaAt(*revealed, 1, 0), black);

    VoSmartPtr<VoImage> untouched = Rgba(2, 1, black);
    ComposeLight(VoLightCompose::kNone, *untouched, *light, picture.Get(), picture.Get());
    EXPECT_EQ(RgbaAt(*untouched, 0, 0), black);
}

// A one-pixel light at (1, 1) of a 3 x 2 output: only that pixel is composed, in the output and in the
// pictures shown through the light.
TEST(ComposeLight, APartOfTheOutputComposesOnlyWhereItLies) {
    const PxRgbaBytes black(0, 0, 0, 255), red(255, 0, 0, 255), green(0, 255, 0, 255), blue(0, 0, 255, 255);
    VoSmartPtr<VoImage> light = Rgba(1, 1, red);
    VoSmartPtr<VoImage> picture = Rgba(3, 2, green);
    VoSmartPtr<VoImage> source = Rgba(3, 2, blue);
    struct Case {
        VoLightCompose mode;
        PxRgbaBytes lit;
    } cases[] = {
        {VoLightCompose::kOver, red}, {VoLightCompose::kReveal, green}, {VoLightCompose::kSource, blue}};
    for (const Case& c : cases) {
        VoSmartPtr<VoImage> output = Rgba(3, 2, black);
        ComposeLightPart(c.mode, *output, *light, VoPoint(1, 1), picture.Get(), source.Get());
        for (int32_t y = 0; y < 2; ++y)
            for (int32_t x = 0; x < 3; ++x)
                EXPECT_EQ(RgbaAt(*output, x, y), x == 1 && y == 1 ? c.lit : black)
                    << static_cast<int>(c.mode) << " at " << x << ", " << y;
    }
}

TEST(ComposeLight, TheSecondOverlayPassUsesTheLightAt165Of255) {
    VoSmartPtr<VoImage> light = Rgba(1, 1, PxRgbaBytes(255, 255, 255, 255));
    VoSmartPtr<VoImage> output = Rgba(1, 1, PxRgbaBytes(100, 100, 100, 255));
    ComposeLight(VoLightCompose::kOverlay, *output, *light, nullptr, nullptr);
    EXPECT_EQ(RgbaAt(*light, 0, 0).a, 165);
    // First pass, decided by the grey 100: 255 x 100 >> 7 = 199. Second, decided by 199: 255, laid over
    // 199 at 165/255: 199 + 56 x 165 / 255 = 235.
    EXPECT_NEAR(RgbaAt(*output, 0, 0).r, 235, 1);
}

// Opaque white composed into grey 100 by each blend code, in both forms of 1002. Burn and brighten
// mixes half the alpha (w = 128) toward o + o x (x - 0.5): 100 -> 125 -> 156 -> 195; brighten gives
// 100 + 100; the overlay of white gives white.
TEST(ComposeByBlendCode, EachCodeAndBothFormsOf1002) {
    struct Case {
        int32_t code;
        VoBlendCode1002 form;
        bool composed;
        uint8_t grey;
    } cases[] = {
        {1001, VoBlendCode1002::kOverlay, true, 255},
        {1002, VoBlendCode1002::kOverlay, true, 255},
        {1002, VoBlendCode1002::kBurnBrightenTwice, true, 156},
        {1003, VoBlendCode1002::kOverlay, true, 195},
        {1003, VoBlendCode1002::kBurnBrightenTwice, true, 195},
        {1004, VoBlendCode1002::kBurnBrightenTwice, true, 235},
        {1005, VoBlendCode1002::kOverlay, true, 200},
        {1000, VoBlendCode1002::kOverlay, false, 100},
        {1006, VoBlendCode1002::kBurnBrightenTwice, false, 100},
    };
    for (const Case& c : cases) {
        VoSmartPtr<VoImage> layer = Rgba(1, 1, PxRgbaBytes(255, 255, 255, 255));
        VoSmartPtr<VoImage> output = Rgba(1, 1, PxRgbaBytes(100, 100, 100, 255));
        EXPECT_EQ(ComposeByBlendCode(c.code, *output, *layer, c.form), c.composed) << c.code;
        EXPECT_NEAR(RgbaAt(*output, 0, 0).g, c.grey, 1) << c.code;
        EXPECT_EQ(RgbaAt(*output, 0, 0).a, 255) << c.code;
    }
}

// ---- render requests

TEST(RequestRender, DirtyThenRenderThenUndoStepFromTheEffect) {
    VoSmartPtr<VoEffectLayer> effect(new VoEffectLayer());
    ActionSpy spy;
    spy.Watch(docview_msg::kRenderAgain);
    spy.Watch(edit_msg::kRecordStep);
    RequestRender(*effect);
    ASSERT_EQ(spy.seen.size(), 2u);
    EXPECT_EQ(spy.seen[0].type, docview_msg::kType);
    EXPECT_EQ(spy.seen[1].type, edit_msg::kType);
    for (const Sent& s : spy.seen) {
        EXPECT_EQ(s.sender, effect->LinkOwner());
        EXPECT_FALSE(s.data);
    }

    spy.seen.clear();
    RequestRenderOfRect(*effect, VoRect(1, 2, 30, 40), false);
    ASSERT_EQ(spy.seen.size(), 1u);
    auto* area = dynamic_cast<VoActionDataRect*>(spy.seen[0].data.Get());
    ASSERT_TRUE(area);
    EXPECT_EQ(area->GetRect(), VoRect(1, 2, 30, 40));
    // Transparent mid-grey, first flag on, second off.
    EXPECT_EQ(area->GetColor().r, 32896);
    EXPECT_EQ(area->GetColor().g, 32896);
    EXPECT_EQ(area->GetColor().b, 32896);
    EXPECT_EQ(area->GetColor().a, 0);
    EXPECT_TRUE(area->GetFirstFlag());
    EXPECT_FALSE(area->GetSecondFlag());
    spy.seen.clear();
    RequestRenderOfRect(*effect, VoRect::kEmpty, true);
    EXPECT_EQ(spy.Ids(edit_msg::kType), std::vector<int32_t>{edit_msg::kRecordStep.id});
}

// A choice member's value names the group's button it stands for; a value of no button names none.
TEST(ChoiceButton, AValueNamesItsButtonAndAnyOtherNone) {
    constexpr VoMessage kSpreadButton{FourCC("CHBT"), 16};
    constexpr VoMessage kSmearButton{FourCC("CHBT"), 17};
    constexpr VoMessage kCutOutButton{FourCC("CHBT"), 18};
    struct Case {
        VoID chosen;
        VoMessage button;
    };
    const Case cases[] = {
        {16, kSpreadButton},
        {17, kSmearButton},
        {18, kCutOutButton},
        {15, VoMessage{}},  // the group's own query id is no button
        {19, VoMessage{}},
        {0, VoMessage{}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChoiceButton({kSpreadButton, kSmearButton, kCutOutButton}, c.chosen), c.button)
            << "value " << c.chosen;
}

}  // namespace
