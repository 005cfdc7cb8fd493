// The inner glow: its members, copies, steps, panel ids, the ring walk and its renders.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "AtmosphereTestSupport.h"
#include "HardDab.h"
#include "PanelTypes.h"
#include "core/actions/VoActionHandler.h"
#include "core/actions/VoActionIDActionData.h"
#include "core/registry/ClassRegistry.h"
#include "document/catalog/VoEffectCatalog.h"
#include "document/messages/DocumentMessages.h"
#include "effects/glow/VoInnerGlow.h"
#include "render/placements/VoEllipsesActionData.h"
#include "support/ActionSpy.h"
#include "support/ParallelThreads.h"

namespace {

using atmosphere_test::ByteAt;
using atmosphere_test::BytesOf;
using atmosphere_test::EnsureStarted;
using atmosphere_test::MaskOf;
using atmosphere_test::ReadBack;
using atmosphere_test::RgbaAt;
using atmosphere_test::SamePixel;
using atmosphere_test::ScopedSettings;
using atmosphere_test::StreamedText;
using atmosphere_test::StrokeOf;

using effect_test::kDoub;
using effect_test::kFocu;

struct InnerGlowFixture : ::testing::Test {
    static void SetUpTestSuite() { EnsureStarted(); }
    ScopedSettings settings;
    VoSmartPtr<VoInnerGlow> glow{new VoInnerGlow()};
};

void ChangeEveryGlowMember(VoInnerGlow& g) {
    VoEllipse2d e;
    e.Center.Set(VoDPoint2d(10, 12));
    e.Radii.Set(VoDPoint2d(30, 20));
    g.Ellipses.Get().push_back(e);
    g.Softness.Set(3);
    g.InnerGlow.Set(40);
    g.GlowColor.Set(PxRgba64(1, 2, 3, 4));
    g.ComposeType.Set(1002);
    g.GlowAngle.Set(0.25f);
    g.MaskSoftness.Set(2);
    g.PaperSizeBack.Set(3);
    g.PaperStrengthBack.Set(4);
    g.PaperTextureBack.Set(".\\PaperTextures\\Tex02.jpg");
    g.Variation.Set(5);
    g.Invert.Set(false);
    g.ProtectInvert.Set(true);
    VoStreamableBrushStroke stroke;
    stroke.SetPoints({VoPoint(1, 2), VoPoint(30, 40)});
    stroke.Type.Set(FourCC("Dept"));
    g.Strokes.Get().push_back(stroke);
    stroke.Type.Set(FourCC("UnDe"));
    g.ProtectStrokes.Get().push_back(stroke);
}

// A one-byte image w x h whose pixels are 255 where `on` says so.
template <class On>
VoSmartPtr<VoImage> Selection(int32_t w, int32_t h, On on) {
    VoSmartPtr<VoImage> m = MaskOf(w, h, 0);
    const PxAlphaByte full(255);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            if (on(x, y)) m->SetPixelByte(&full, x, y);
    return m;
}

VoSmartPtr<VoImage> Grey(int32_t w, int32_t h) {
    VoSmartPtr<VoImage> p(new VoTypedImageRgbaBytes(w, h));
    p->Fill(PxRgba64(128 * 257, 128 * 257, 128 * 257, 65535));
    return p;
}

// The layer image after a render over the picture, with the selection as the request's mask.
VoSmartPtr<VoImage> RenderGlow(VoInnerGlow& g, const VoSmartPtr<VoImage>& picture,
                               const VoSmartPtr<VoImage>& selection) {
    const int32_t w = picture->GetWidth(), h = picture->GetHeight();
    VoRenderRequest r;
    r.areaToRender = r.documentBounds = VoRect(0, 0, w - 1, h - 1);
    r.documentSize = VoPoint(w, h);
    r.image = VoSmartPtr<VoImage>(picture->Clone(true));
    r.maskImage = selection;
    r.resolution = 480;
    g.SetDirty(true, true);
    g.RenderImage(r);
    return VoSmartPtr<VoImage>(g.GetRenderedImage()->Clone(true));
}

TEST_F(InnerGlowFixture, RegistersAndAFreshLayerWritesOnlyItsEllipses) {
    VoSmartPtr<VoStreamable> made(ClassRegistry::Instance().Create("VoInnerGlow"));
    EXPECT_NE(dynamic_cast<VoInnerGlow*>(made.Get()), nullptr);
    if (!PrototypeListHasClass(EffectPrototypes(), "VoInnerGlow")) ModuleInit::StartLate();
    EXPECT_TRUE(PrototypeListHasClass(EffectPrototypes(), "VoInnerGlow"));
    VoID kind = 0, group = 0;
    EXPECT_EQ(glow->GetKindCode(kind), FourCC("HInn"));
    EXPECT_EQ(glow->GetGroupCode(group), FourCC("GInn"));
    EXPECT_EQ(glow->PanelFileNameRef(), "InnerGlow.iqu");
    EXPECT_EQ(glow->GetActivationAction(), (VoEffectLayer::ControlLink{kFocu, 401}));
    const std::string text = StreamedText(*glow);
    EXPECT_NE(text.find("Ellipses"), std::string::npos) << text;
    for (const char* key : {"Softness", "InnerGlow", "GlowColor", "ComposeType", "GlowAngle", "MaskSoftness",
                            "PaperSizeBack", "Variation", "Invert", "Strokes", "ProtectStrokes"})
        EXPECT_EQ(text.find(key), std::string::npos) << key << " in " << text;
}

TEST_F(InnerGlowFixture, EveryMemberRoundTripsAndClonesShareTheMasks) {
    ChangeEveryGlowMember(*glow);
    const std::string text = StreamedText(*glow);
    for (bool encoding : {true, false}) {
        VoSmartPtr<VoStreamable> back = ReadBack(*glow, encoding);
        auto* read = dynamic_cast<VoInnerGlow*>(back.Get());
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(StreamedText(*read), text) << (encoding ? "text" : "binary");
        EXPECT_EQ(read->ComposeType.Get(), 1002u);
    }
    glow->ReceiveAction(kDoub, 3113, StrokeOf({VoPoint(5, 5)}, 6).Get());
    ASSERT_NE(glow->GetStrokeMask(), nullptr);
    VoSmartPtr<VoLayer> clone(glow->Clone());
    auto* copy = dynamic_cast<VoInnerGlow*>(clone.Get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(StreamedText(*copy), StreamedText(*glow));
    EXPECT_EQ(copy->GetStrokeMask(), glow->GetStrokeMask());
    EXPECT_EQ(copy->GetProtectMask(), glow->GetProtectMask());
    glow->InnerGlow.Set(1);
    EXPECT_FLOAT_EQ(copy->InnerGlow.Get(), 40.0f);
}

TEST_F(InnerGlowFixture, StepsAreTheWidthOverFifteenAndEleven) {
    VoRenderRequest r;
    r.image = MaskOf(480, 10, 0);
    EXPECT_EQ(glow->CountRenderSteps(r), 32 + 11);
    VoRenderRequest none;
    EXPECT_EQ(glow->CountRenderSteps(none), 640 / 15 + 11) << "the default 640 x 480 target";
}

TEST_F(InnerGlowFixture, PanelIdsAnswerTheirKinds) {
    glow->GlowColor.Set(PxRgba64(65535, 0, 0, 32767));
    glow->ComposeType.Set(1003);
    struct Case {
        int32_t id;
        const char* kind;
        float value;
    } cases[] = {
        {402, "float", 25.0f},     {404, "float", 6.0f}, {7001, "float", 0.0f},  {20, "float", 0.0f},
        {405, "float", 49.99924f}, {406, "colour", 0},   {1000, "choice", 1003}, {114, "ellipses", 0},
        {115, "none", 0},          {116, "none", 0},     {1001, "none", 0},      {3113, "none", 0},
        {3114, "none", 0},         {9999, "none", 0},
    };
    for (const Case& c : cases)
        for (VoID type : {kDoub, kFocu}) {
            VoSmartPtr<VoActionData> answer = glow->MakeActionData(nullptr, type, c.id);
            const std::string kind = c.kind;
            if (kind == "none") {
                EXPECT_FALSE(answer) << c.id;
                continue;
            }
            ASSERT_TRUE(answer) << c.id;
            if (kind == "float") {
                auto* f = dynamic_cast<VoFloatActionData*>(answer.Get());
                ASSERT_NE(f, nullptr) << c.id;
                EXPECT_NEAR(f->GetValue(), c.value, 1e-4) << c.id;
            } else if (kind == "colour") {
                auto* colour = dynamic_cast<VoColorActionData*>(answer.Get());
                ASSERT_NE(colour, nullptr);
                EXPECT_EQ(colour->GetColor(), PxRgba64(65535, 0, 0, 32767));
            } else if (kind == "choice") {
                auto* choice = dynamic_cast<VoActionIDActionData*>(answer.Get());
                ASSERT_NE(choice, nullptr);
                VoID type = 0;
                int32_t id = 0;
                choice->Get(type, id);
                EXPECT_EQ(type, kDoub);
                EXPECT_EQ(id, 1003);
            } else {
                auto* e = dynamic_cast<VoEllipsesActionData*>(answer.Get());
                ASSERT_NE(e, nullptr);
                EXPECT_EQ(e->GetEllipses(), &glow->Ellipses.Get());
            }
        }
}

TEST_F(InnerGlowFixture, ReceivedIdsChangeTheirMembers) {
    VoSmartPtr<VoActionData> fifty(new VoFloatActionData(50, false));
    EXPECT_TRUE(glow->ReceiveAction(kDoub, 405, fifty.Get()));
    EXPECT_EQ(glow->GlowColor.Get().a, 32767);
    EXPECT_EQ(glow->GlowColor.Get().r, 65535) << "the colour stays";
    VoSmartPtr<VoActionData> clear(new VoColorActionData(PxRgba64(0, 65535, 0, 0)));
    clear->SetUpdate(false);
    EXPECT_TRUE(glow->ReceiveAction(kDoub, 406, clear.Get()));
    EXPECT_EQ(glow->GlowColor.Get(), PxRgba64(0, 65535, 0, 32767)) << "alpha kept";
    EXPECT_TRUE(glow->ReceiveAction(kDoub, 1003, nullptr));
    EXPECT_EQ(glow->ComposeType.Get(), 1003u);
    EXPECT_FALSE(glow->ReceiveAction(kDoub, 1000, nullptr)) << "the query id sets nothing";
    VoSmartPtr<VoActionData> quarter(new VoFloatActionData(0.25f, false));
    glow->SetDirty(false, false);
    EXPECT_TRUE(glow->ReceiveAction(kDoub, 20, quarter.Get()));
    EXPECT_FLOAT_EQ(glow->GlowAngle.Get(), 0.25f);
    EXPECT_TRUE(glow->IsDirty()) << "the angle marks the layer at once";
    VoSmartPtr<VoActionData> text(new VoStringActionData("x"));
    EXPECT_FALSE(glow->ReceiveAction(kDoub, 20, text.Get())) << "20 of another kind goes to the lighting";
    EXPECT_TRUE(glow->ReceiveAction(kDoub, 402, text.Get())) << "402 of another kind still counts";
    EXPECT_TRUE(glow->ReceiveAction(kDoub, 7001, quarter.Get()));
    EXPECT_FLOAT_EQ(glow->MaskSoftness.Get(), 0.25f);
    VoSmartPtr<VoActionData> size(new VoFloatActionData(9, false));
    EXPECT_TRUE(glow->ReceiveAction(kFocu, 404, size.Get()));
    EXPECT_FLOAT_EQ(glow->Softness.Get(), 9.0f);
    glow->Ellipses.Get().resize(2);
    EXPECT_TRUE(glow->ReceiveAction(kFocu, 115, nullptr));
    EXPECT_TRUE(glow->Ellipses.Get()[0].IsSelected());
    EXPECT_FALSE(glow->ReceiveAction(kFocu, 116, nullptr));
}

TEST_F(InnerGlowFixture, HandledIdsAskForARenderUnlessTheValueIsLive) {
    ActionSpy spy;
    spy.Watch(docview_msg::kRenderAgain);
    spy.Watch(edit_msg::kRecordStep);
    struct Case {
        int32_t id;
        bool payload, update;
        size_t seen;
    } cases[] = {{402, true, true, 2},    {402, true, false, 0},   {405, false, false, 2},
                 {1005, false, false, 2}, {1000, false, false, 0}, {20, true, true, 2}};
    for (const Case& c : cases) {
        spy.seen.clear();
        VoSmartPtr<VoActionData> p(new VoFloatActionData(0.5f, c.update));
        glow->ReceiveAction(kDoub, c.id, c.payload ? p.Get() : nullptr);
        EXPECT_EQ(spy.seen.size(), c.seen) << c.id;
    }
}

TEST_F(InnerGlowFixture, SevenLinksComeAndGoWithThePanel) {
    glow->BuildControls(nullptr, glow.Get());
    EXPECT_EQ(glow->Links().Rows().size(), 7u);
    VoSmartPtr<VoActionData> asked = VoActionHandler::Get().RequestData(inner_glow::kInnerGlow);
    ASSERT_TRUE(asked);
    EXPECT_FLOAT_EQ(static_cast<VoFloatActionData*>(asked.Get())->GetValue(), 25.0f);
    EXPECT_TRUE(VoActionHandler::Get().RequestData(ellipse_msg::kFocus));
    EXPECT_FALSE(VoActionHandler::Get().RequestData(inner_glow_msg::kOpacity)) << "the opacity has no link";
    VoActionHandler::Get().SendAction(inner_glow::kSoftness,
                                      VoSmartPtr<VoActionData>(new VoFloatActionData(2, false)).Get());
    EXPECT_FLOAT_EQ(glow->Softness.Get(), 2.0f);
    glow->DisconnectControls();
    EXPECT_FALSE(VoActionHandler::Get().RequestData(inner_glow::kInnerGlow));
    EXPECT_FALSE(VoActionHandler::Get().RequestData(ellipse_msg::kFocus));
}

// ---- the ring walk, by hand

uint8_t RingAt(const VoImage& ring, int32_t x) {
    return ByteAt(ring, x, 1);
}

TEST(InnerGlowRing, WalkValuesFollowTheSmoothstepOfTheSteps) {
    // Columns 2..9 selected, walks to the left, n = 2 (8 steps), 3 outside pixels a walk.
    // Step j of the first outside landing gives trunc(255 (1 - t^2 (3 - 2t))), t = j / 8.
    VoSmartPtr<VoImage> sel = Selection(12, 3, [](int32_t x, int32_t) { return x >= 2 && x <= 9; });
    VoSmartPtr<VoImage> ring = MaskOf(12, 3, 0);
    BuildInnerGlowRing(*sel, *ring, -1.0f, 0.0f, 2, 3);
    const uint8_t want[12] = {255, 255, 244, 215, 174, 127, 80, 39, 10, 0, 0, 0};
    for (int32_t x = 0; x < 12; ++x)
        EXPECT_EQ(RingAt(*ring, x), want[x]) << x;
}

TEST(InnerGlowRing, WalksToTheRightGiveTheMirroredValues) {
    // Columns 2..9 selected, walks to the right: pixel 9 lands outside at step 1, pixel 2 at step 8 (the
    // last, value 0); the 3 outside pixels a walk would mark end at the picture's side, so 10 and 11.
    VoSmartPtr<VoImage> sel = Selection(12, 3, [](int32_t x, int32_t) { return x >= 2 && x <= 9; });
    VoSmartPtr<VoImage> ring = MaskOf(12, 3, 0);
    BuildInnerGlowRing(*sel, *ring, 1.0f, 0.0f, 2, 3);
    const uint8_t want[12] = {0, 0, 0, 10, 39, 80, 127, 174, 215, 244, 255, 255};
    for (int32_t x = 0; x < 12; ++x)
        EXPECT_EQ(RingAt(*ring, x), want[x]) << x;
}

TEST(InnerGlowRing, BorderWalksGetNothingAndEachWalkMarksAtMostItsOutsideCount) {
    // Everything selected: every walk meets the border first.
    VoSmartPtr<VoImage> all = Selection(8, 3, [](int32_t, int32_t) { return true; });
    VoSmartPtr<VoImage> ring = MaskOf(8, 3, 0);
    BuildInnerGlowRing(*all, *ring, -1.0f, 0.0f, 5, 7);
    for (int32_t x = 0; x < 8; ++x)
        EXPECT_EQ(RingAt(*ring, x), 0) << x;
    // One selected column at 20 walking left over 20 outside pixels: e = 7 marks 13..19 only; the
    // column itself, one step from the edge of 4 x 10 steps: trunc(255 (1 - 3 / 1600 + 2 / 64000)) = 254.
    VoSmartPtr<VoImage> one = Selection(30, 3, [](int32_t x, int32_t) { return x == 20; });
    ring = MaskOf(30, 3, 0);
    BuildInnerGlowRing(*one, *ring, -1.0f, 0.0f, 10, 7);
    for (int32_t x = 0; x < 30; ++x)
        EXPECT_EQ(RingAt(*ring, x), x >= 13 && x <= 19 ? 255 : (x == 20 ? 254 : 0)) << x;
}

// The walk exactly as written, a step at a time over a plain copy of the selection.
std::vector<uint8_t> StepByStepRing(const VoImage& selection, float dx, float dy, int32_t n,
                                    int32_t outside) {
    const int32_t w = selection.GetWidth(), h = selection.GetHeight();
    std::vector<uint8_t> ring(static_cast<size_t>(w) * h, 0);
    for (int32_t x = 0; x < w; ++x)
        for (int32_t y = 0; y < h; ++y) {
            if (ByteAt(selection, x, y) == 0) continue;
            int32_t count = 0;
            for (int32_t j = 0; j <= 4 * n; ++j) {
                const float px = static_cast<float>(x) + static_cast<float>(j) * dx;
                const float py = static_cast<float>(y) + static_cast<float>(j) * dy;
                if (px < 0.0f || px >= static_cast<float>(w) || py < 0.0f || py >= static_cast<float>(h))
                    break;
                const int32_t ix = static_cast<int32_t>(px), iy = static_cast<int32_t>(py);
                if (ByteAt(selection, ix, iy) != 0) continue;
                if (count == 0) {
                    const float t = static_cast<float>(j) / (4.0f * static_cast<float>(n));
                    ring[static_cast<size_t>(y) * w + x] =
                        static_cast<uint8_t>((1.0f - t * t * (3.0f - 2.0f * t)) * 255.0f);
                }
                ring[static_cast<size_t>(iy) * w + ix] = 255;
                if (++count >= outside) break;
            }
        }
    return ring;
}

// The ring skips over selected pixels by their distance to the selection's edge: its bytes must be those
// of the walk a step at a time, for every direction (the axes, where the positions sit a hair off whole
// pixels, the diagonals and odd angles) over a selection with holes, thin bars, a diagonal edge and parts
// on the picture's border, and for walks long enough to cross it all.
TEST(InnerGlowRing, SkippingTheInsideGivesTheStepByStepWalk) {
    VoSmartPtr<VoImage> sel = Selection(97, 71, [](int32_t x, int32_t y) {
        const int32_t u = x - 48, v = y - 35;
        const bool disc = u * u + 2 * v * v < 1500 && !(u * u + v * v < 40);  // a disc with a hole
        const bool bar = x >= 5 && x <= 6 && y >= 3;              // two pixels wide, to the border
        const bool wedge = x + y > 140;                           // a diagonal edge in a corner
        const bool speck = (x * 7 + y * 13) % 29 == 0 && x < 40;  // lone pixels
        return disc || bar || wedge || speck;
    });
    for (float turn : {0.0f, 0.25f, 0.5f, 0.75f, 0.125f, 0.375f, 0.6f, 0.9137f, 0.03f})
        for (int32_t n : {1, 6, 40}) {
            const float a = turn * 2.0f * 3.14159265358979f;
            float dx = -std::cos(a), dy = -std::sin(a);
            const float length = std::sqrt(dx * dx + dy * dy);
            dx /= length, dy /= length;
            VoSmartPtr<VoImage> ring = MaskOf(97, 71, 0);
            BuildInnerGlowRing(*sel, *ring, dx, dy, n, 4);
            std::vector<uint8_t> got;
            for (int32_t y = 0; y < 71; ++y)
                for (int32_t x = 0; x < 97; ++x)
                    got.push_back(ByteAt(*ring, x, y));
            EXPECT_EQ(got, StepByStepRing(*sel, dx, dy, n, 4)) << "turn " << turn << ", n " << n;
        }
}

// Along a row a pixel a step (the default angle and its opposite, with either zero across), the walks'
// bytes for outside counts from none to more than a gap between the selection's parts, and walks that
// end at the last step before they land or before they have marked their count.
TEST(InnerGlowRing, AlongARowTheRingIsTheStepByStepWalk) {
    VoSmartPtr<VoImage> sel = Selection(83, 9, [](int32_t x, int32_t y) {
        const bool runs = (x / (3 + y)) % 3 != 0;  // runs and gaps of widths that change by row
        const bool border = x < 2 || x > 79;       // parts at either side of the picture
        return (runs && x > 10 && x < 70) || (border && y % 2 == 0) || (x == 40 + y);
    });
    struct Case {
        float dx, dy;
    };
    for (const Case c : {Case{-1.0f, 0.0f}, Case{1.0f, 0.0f}, Case{-1.0f, -0.0f}, Case{1.0f, -0.0f}})
        for (int32_t n : {1, 3, 40})
            for (int32_t outside : {0, 1, 4, 30}) {
                VoSmartPtr<VoImage> ring = MaskOf(83, 9, 7);
                BuildInnerGlowRing(*sel, *ring, c.dx, c.dy, n, outside);
                std::vector<uint8_t> got;
                for (int32_t y = 0; y < 9; ++y)
                    for (int32_t x = 0; x < 83; ++x)
                        got.push_back(ByteAt(*ring, x, y));
                EXPECT_EQ(got, StepByStepRing(*sel, c.dx, c.dy, n, outside))
                    << "dx " << c.dx << ", dy " << c.dy << ", n " << n << ", outside " << outside;
            }
}

// ---- renders

struct InnerGlowRender : InnerGlowFixture {
    VoSmartPtr<VoImage> picture = Grey(160, 120);
    // A rectangle 40..119 x 30..89.
    VoSmartPtr<VoImage> rect =
        Selection(160, 120, [](int32_t x, int32_t y) { return x >= 40 && x <= 119 && y >= 30 && y <= 89; });
    bool Lit(const VoImage& out, int32_t x, int32_t y) { return !SamePixel(out, *picture, x, y); }
};

TEST_F(InnerGlowRender, WithoutASelectionTheLayerIsThePicture) {
    VoSmartPtr<VoImage> out = RenderGlow(*glow, picture, nullptr);
    EXPECT_EQ(BytesOf(*out), BytesOf(*picture));
    EXPECT_EQ(glow->LastRenderWidth(), 0.0f) << "the last size waits for a selection";
}

TEST_F(InnerGlowRender, TheAngleChoosesTheInnerEdgeThatGlows) {
    struct Case {
        float angle;
        VoPoint lit, dark;
    } cases[] = {
        {0.0f, VoPoint(42, 60), VoPoint(117, 60)},  // left edge, not right
        {0.5f, VoPoint(117, 60), VoPoint(42, 60)},  // right edge, not left
        {0.25f, VoPoint(80, 32), VoPoint(80, 87)},  // top edge, not bottom
    };
    for (const Case& c : cases) {
        glow->GlowAngle.Set(c.angle);
        VoSmartPtr<VoImage> out = RenderGlow(*glow, picture, rect);
        EXPECT_TRUE(Lit(*out, c.lit.x, c.lit.y)) << c.angle;
        EXPECT_FALSE(Lit(*out, c.dark.x, c.dark.y)) << c.angle;
        EXPECT_FALSE(Lit(*out, 20, 60)) << "outside the selection, angle " << c.angle;
        EXPECT_FALSE(Lit(*out, 80, 60)) << "the middle, angle " << c.angle;
        EXPECT_GT(RgbaAt(*out, c.lit.x, c.lit.y).r, 128) << "white brightens the grey";
    }
    EXPECT_EQ(glow->LastRenderWidth(), 160.0f);
}

TEST_F(InnerGlowRender, PaintedStrokesAreWhereItGlowsAndProtectStrokesWhereItDoesNot) {
    // One hard dab of diameter 60 at (80, 60), no selection: it glows along the dab's left edge (angle 0
    // walks towards smaller x), inside the dab only.
    glow->Strokes.Get().push_back(HardDab(60.0f, 100.0f, VoPoint(80, 60)));
    glow->GlowAngle.Set(0.0f);
    VoSmartPtr<VoImage> out = RenderGlow(*glow, picture, nullptr);
    EXPECT_GT(RgbaAt(*out, 53, 60).r, 128 + 40) << "just inside the left edge, white over grey 128";
    EXPECT_FALSE(Lit(*out, 107, 60)) << "the right edge faces away";
    EXPECT_FALSE(Lit(*out, 40, 60)) << "outside the dab";
    EXPECT_FALSE(Lit(*out, 80, 5)) << "far from it";

    // A protect dab over the left half keeps the glow off there.
    glow->ProtectStrokes.Get().push_back(HardDab(30.0f, 100.0f, VoPoint(55, 60)));
    out = RenderGlow(*glow, picture, nullptr);
    EXPECT_FALSE(Lit(*out, 53, 60)) << "protected";
}

TEST_F(InnerGlowRender, NoGlowChangesNothingWhateverTheBlend) {
    for (float amount : {0.0f, 4.0f}) {  // 4 x 0.2 = 0.8: n = 0
        glow->InnerGlow.Set(amount);
        for (int32_t code : {1001, 1002, 1003, 1004, 1005, 999}) {
            glow->ComposeType.Set(static_cast<VoID>(code));
            VoSmartPtr<VoImage> out = RenderGlow(*glow, picture, rect);
            EXPECT_EQ(BytesOf(*out), BytesOf(*picture)) << amount << " " << code;
        }
    }
}

// The glow is made and composed over the selection's bounds only: in every blend it must give the bytes
// of a glow made over the whole picture, here one whose selection also holds a pixel in the far corner
// (which lights only the corner).
TEST_F(InnerGlowRender, EveryBlendOverTheSelectionsBoundsMatchesTheWholePicture) {
    VoSmartPtr<VoImage> withCorner(rect->Clone(true));
    const PxAlphaByte on(255);
    withCorner->SetPixelByte(&on, 159, 119);
    glow->MaskSoftness.Set(4);
    for (float angle : {0.0f, 0.6f}) {
        glow->GlowAngle.Set(angle);
        for (int32_t code : {1001, 1002, 1003, 1004, 1005}) {
            glow->ComposeType.Set(static_cast<VoID>(code));
            const VoSmartPtr<VoImage> bounded = RenderGlow(*glow, picture, rect);
            const VoSmartPtr<VoImage> whole = RenderGlow(*glow, picture, withCorner);
            int32_t lit = 0, differ = 0;
            for (int32_t y = 0; y < 100; ++y)
                for (int32_t x = 0; x < 140; ++x) {
                    lit += Lit(*bounded, x, y);
                    differ += !SamePixel(*bounded, *whole, x, y);
                }
            EXPECT_GT(lit, 100) << angle << " " << code;
            EXPECT_EQ(differ, 0) << angle << " " << code;
            EXPECT_FALSE(Lit(*bounded, 155, 117)) << "the corner is lit only by its own pixel";
        }
    }
}

TEST_F(InnerGlowRender, OpacityAndMaskSpreadAndThreads) {
    glow->SetOpacity(0.0f);
    EXPECT_EQ(BytesOf(*RenderGlow(*glow, picture, rect)), BytesOf(*picture)) << "LayerOpacity 0";
    glow->SetOpacity(1.0f);
    // A widened selection lets the glow past the rectangle's left side.
    glow->GlowAngle.Set(0.0f);
    glow->ComposeType.Set(1001);
    VoSmartPtr<VoImage> tight = RenderGlow(*glow, picture, rect);
    EXPECT_FALSE(Lit(*tight, 39, 60));
    glow->MaskSoftness.Set(4);
    VoSmartPtr<VoImage> wide = RenderGlow(*glow, picture, rect);
    EXPECT_TRUE(Lit(*wide, 39, 60));
    ExpectReferenceRenderAtEveryThreadCount("inner glow", 0x8561ddf20a6dc952ull, 160,
                                            [&] { return BytesOf(*RenderGlow(*glow, picture, rect)); });
}

}  // namespace
