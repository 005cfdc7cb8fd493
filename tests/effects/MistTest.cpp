/*
 * Tests the mist effect through streaming, cloning, panel requests, received actions, rescaling
 * and rendering. Values enter through ReceiveAction by numeric id and change a member; the render
 * request and edit step that may follow are recorded by an ActionSpy. Renders go through a Scene
 * that joins the picture, the mist and an optional selection mask, and are compared by bytes or by
 * pixels. The strokes have mask images beside their lists, which a clone shares and a rescale
 * drops. The last tests check the coverage curve by itself, without an effect.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "AtmosphereTestSupport.h"
#include "PanelTypes.h"
#include "core/actions/VoActionHandler.h"
#include "core/registry/ClassRegistry.h"
#include "document/catalog/VoEffectCatalog.h"
#include "document/messages/DocumentMessages.h"
#include "effects/atmosphere/AtmosphereNoise.h"
#include "effects/atmosphere/VoEffectMist.h"
#include "render/placements/VoEllipsesActionData.h"
#include "support/ActionSpy.h"
#include "support/ParallelThreads.h"

namespace {

using atmosphere_test::ByteAt;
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

// Start-up runs once for the suite, while each test gets its own settings and its own mist. The
// order of the members matters: the mist is built after the settings are in place and destroyed
// before they go.
struct MistFixture : ::testing::Test {
    static void SetUpTestSuite() { EnsureStarted(); }
    ScopedSettings settings;
    VoSmartPtr<VoEffectMist> mist{new VoEffectMist()};
};

// Every own member away from its default.
void ChangeEveryMember(VoEffectMist& m) {
    // One ellipse here and one stroke in each list below make the nested lists part of the round
    // trip too.
    VoEllipse2d e;
    e.Center.Set(VoDPoint2d(10, 12));
    e.Radii.Set(VoDPoint2d(30, 20));
    e.Inner.Set(0.4);
    m.Ellipses.Get().push_back(e);
    m.Softness.Set(3);
    m.Coverage.Set(55);
    // The channels are numbered 1 to 20 across the five colours, so a swapped channel or two
    // colour members mixed up would change the text.
    m.Color1.Set(PxRgba64(1, 2, 3, 4));
    m.BackgroundColor.Set(PxRgba64(5, 6, 7, 8));
    m.MottleOpacity.Set(50);
    m.AreaZoom.Set(2);
    m.Color1Zoom.Set(7);
    m.Color3Zoom.Set(8);
    m.MaskEdgeSoftness.Set(9);
    m.Color2.Set(PxRgba64(9, 10, 11, 12));
    m.Color3.Set(PxRgba64(13, 14, 15, 16));
    m.Soften1.Set(1);
    m.Soften3.Set(2);
    m.PaperSizeBack.Set(3);
    m.PaperStrengthBack.Set(4);
    m.PaperTextureBack.Set(".\\PaperTextures\\Tex02.jpg");
    m.PaperLastItem.Set("Tex02");
    m.Variation.Set(4);
    m.Invert.Set(false);
    m.ProtectInvert.Set(true);
    m.EllipseColor.Set(PxRgba64(17, 18, 19, 20));
    // One stroke object serves both lists. Each push_back stores a copy, so the first keeps Dept
    // when the type is changed to UnDe for the second.
    VoStreamableBrushStroke stroke;
    stroke.SetPoints({VoPoint(1, 2), VoPoint(30, 40)});
    stroke.Type.Set(FourCC("Dept"));
    m.Strokes.Get().push_back(stroke);
    stroke.Type.Set(FourCC("UnDe"));
    m.ProtectStrokes.Get().push_back(stroke);
}

TEST_F(MistFixture, RegistersByNameAndAsAPrototype) {
    VoSmartPtr<VoStreamable> made(ClassRegistry::Instance().Create("VoEffectMist"));
    EXPECT_NE(dynamic_cast<VoEffectMist*>(made.Get()), nullptr);
    // The prototype list may not be filled yet when this test runs. The late start is called only
    // in that case, so a list that is already complete is left alone.
    if (!PrototypeListHasClass(EffectPrototypes(), "VoEffectMist")) ModuleInit::StartLate();
    EXPECT_TRUE(PrototypeListHasClass(EffectPrototypes(), "VoEffectMist"));
    EXPECT_TRUE(PrototypeListHasClass(EffectPrototypes(), "VoEffectHaze"));
    VoID kind = 0, group = 0;
    EXPECT_EQ(mist->GetKindCode(kind), FourCC("EMis"));
    EXPECT_EQ(mist->GetGroupCode(group), FourCC("GMis"));
    EXPECT_EQ(mist->PanelFileNameRef(), "Mist.iqu");
    EXPECT_EQ(mist->GetActivationAction(), (VoEffectLayer::ControlLink{kFocu, 401}));
}

TEST_F(MistFixture, DefaultWritesOnlyTheEllipsesAndReadsBackEqual) {
    // Members at their defaults are left out, but the ellipse list is written even while it is
    // empty.
    const std::string text = StreamedText(*mist);
    EXPECT_NE(text.find("Ellipses"), std::string::npos) << text;
    for (const char* key : {"Softness", "Coverage", "Color1", "BackgroundColor", "MottleOpacity", "Variation",
                            "Invert", "EllipseColor", "Strokes", "ProtectStrokes", "PaperLastItem"})
        EXPECT_EQ(text.find(key), std::string::npos) << key << " in " << text;
    VoSmartPtr<VoStreamable> back = ReadBack(*mist, true);
    auto* read = dynamic_cast<VoEffectMist*>(back.Get());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(StreamedText(*read), text);
    EXPECT_FLOAT_EQ(read->Coverage.Get(), 80.0f);
    // The default alpha of 26214 is 40 percent of 65535.
    EXPECT_EQ(read->Color1.Get(), PxRgba64(65535, 65535, 65535, 26214));
}

TEST_F(MistFixture, EveryMemberRoundTripsInBothEncodings) {
    ChangeEveryMember(*mist);
    const std::string text = StreamedText(*mist);
    // The object read back is written as text whichever encoding it came through, so the binary
    // round trip is checked against the same string.
    for (bool encoding : {true, false}) {
        VoSmartPtr<VoStreamable> back = ReadBack(*mist, encoding);
        auto* read = dynamic_cast<VoEffectMist*>(back.Get());
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(StreamedText(*read), text) << (encoding ? "text" : "binary");
        ASSERT_EQ(read->ProtectStrokes.Get().size(), 1u);
        EXPECT_EQ(read->ProtectStrokes.Get()[0].Type.Get(), FourCC("UnDe"));
    }
}

TEST_F(MistFixture, CloneEqualsTheSourceAndSharesTheWorkImages) {
    ChangeEveryMember(*mist);
    VoSmartPtr<VoImage> picture = CroppedTestPicture();
    if (!picture) GTEST_SKIP() << "the test picture could not be made (python3)";
    Scene scene(picture, mist.Get());
    // The render comes first so that there are masks to share; without it the pointer comparisons
    // below could pass with null on both sides.
    scene.Render(*mist);
    ASSERT_NE(mist->GetStrokeMask(), nullptr);
    VoSmartPtr<VoLayer> clone(mist->Clone());
    auto* copy = dynamic_cast<VoEffectMist*>(clone.Get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(StreamedText(*copy), StreamedText(*mist));
    // Equal pointers, not just equal pixels: the clone holds the same mask images, while its
    // values and lists are its own.
    EXPECT_EQ(copy->GetStrokeMask(), mist->GetStrokeMask());
    EXPECT_EQ(copy->GetProtectMask(), mist->GetProtectMask());
    EXPECT_EQ(copy->GetEllipseMask(), mist->GetEllipseMask());
    // The clone also carries the width of the last render, which is 160 for the cropped picture.
    EXPECT_EQ(copy->LastRenderWidth(), 160.0f);
    // The copy is its own: the source changes, the copy keeps the old values.
    mist->Coverage.Set(1);
    mist->Ellipses.Get().clear();
    EXPECT_FLOAT_EQ(copy->Coverage.Get(), 55.0f);
    EXPECT_EQ(copy->Ellipses.Get().size(), 1u);
}

TEST_F(MistFixture, PanelAnswersByIdWithItsPayloadKinds) {
    // Id 404 answers with this alpha as a percentage: 32767 / 65535 x 100 = 49.999237. Id 454 does
    // the same for EllipseColor, where an alpha of 49151 gives 74.999619.
    mist->Color1.Set(PxRgba64(65535, 0, 0, 32767));
    struct Case {
        int32_t id;
        const char* kind;
        float value;  // the float answer, where the kind is a float
    } cases[] = {
        {401, "float", 100.0f}, {402, "float", 5.4f},  {404, "float", 49.999237f}, {405, "float", 10.0f},
        {409, "float", 0.0f},   {414, "float", 80.0f}, {438, "float", 0.0f},       {454, "float", 74.999619f},
        {400, "colour", 0},     {410, "colour", 0},    {453, "colour", 0},         {114, "ellipses", 0},
        {115, "none", 0},       {116, "none", 0},      {450, "none", 0},           {451, "none", 0},
        {452, "none", 0},       {3113, "none", 0},     {3114, "none", 0},          {6006, "none", 0},
        {9999, "none", 0},
    };
    // An id with no value to show answers with an empty pointer. That holds for the unknown 9999
    // and also for ids the mist does act on when it receives them, such as 3113 and 6006.
    for (const Case& c : cases) {
        // The type is never compared.
        for (VoID type : {kDoub, kFocu}) {
            VoSmartPtr<VoActionData> answer = mist->MakeActionData(nullptr, type, c.id);
            const std::string kind = c.kind;
            if (kind == "none") {
                EXPECT_FALSE(answer) << c.id;
                continue;
            }
            ASSERT_TRUE(answer) << c.id;
            EXPECT_TRUE(answer->GetUpdate()) << c.id;
            if (kind == "float") {
                auto* f = dynamic_cast<VoFloatActionData*>(answer.Get());
                ASSERT_NE(f, nullptr) << c.id;
                EXPECT_FLOAT_EQ(f->GetValue(), c.value) << c.id;
            } else if (kind == "colour") {
                EXPECT_NE(dynamic_cast<VoColorActionData*>(answer.Get()), nullptr) << c.id;
            } else {
                auto* e = dynamic_cast<VoEllipsesActionData*>(answer.Get());
                ASSERT_NE(e, nullptr);
                EXPECT_EQ(e->GetEllipses(), &mist->Ellipses.Get());
            }
        }
    }
    auto colour = mist->MakeActionData(nullptr, kDoub, 410);
    // The colour answer includes the alpha, although the alpha also has an id of its own.
    EXPECT_EQ(static_cast<VoColorActionData*>(colour.Get())->GetColor(), PxRgba64(65535, 0, 0, 32767));
}

TEST_F(MistFixture, ReceivedValuesChangeTheirMembers) {
    // A percentage becomes an alpha by scaling and cutting off the fraction: for Color1, 50 gives
    // 0.5 x 65535 = 32767.5, stored as 32767, and 20 gives 13107. EllipseColor ends one lower, at
    // 65534 for 100 and 13106 for 20, so the two members need separate expected values.
    struct Case {
        int32_t id;
        float value;
        uint16_t alpha;  // expected alpha of the colour member
        const char* member;
    } cases[] = {
        {404, 50, 32767, "Color1"},       {404, 100, 65535, "Color1"},
        {404, 20, 13107, "Color1"},       {454, 100, 65534, "EllipseColor"},
        {454, 20, 13106, "EllipseColor"}, {404, 101, 65535, "Color1"},
        {404, -1, 0, "Color1"},  // clamped, not wrapped
    };
    for (const Case& c : cases) {
        VoSmartPtr<VoActionData> p(new VoFloatActionData(c.value, false));
        EXPECT_TRUE(mist->ReceiveAction(kDoub, c.id, p.Get())) << c.id;
        // The member is looked up by name, so one loop can check both colours.
        auto* m = dynamic_cast<VoStreamingRgba64*>(mist->FindMember(c.member));
        EXPECT_EQ(m->Get().a, c.alpha) << c.id << " with " << c.value;
        EXPECT_EQ(m->Get().r, 65535) << "the colour stays";
    }
    // The colour sent has alpha 0, but only its red, green and blue are taken. Color1 keeps 26214,
    // because its alpha is changed through id 404.
    VoSmartPtr<VoActionData> red(new VoColorActionData(PxRgba64(65535, 0, 0, 0)));
    red->SetUpdate(false);
    mist->Color1.Set(PxRgba64(65535, 65535, 65535, 26214));
    EXPECT_TRUE(mist->ReceiveAction(kDoub, 410, red.Get()));
    EXPECT_EQ(mist->Color1.Get(), PxRgba64(65535, 0, 0, 26214));
    VoSmartPtr<VoActionData> soft(new VoFloatActionData(33, false));
    EXPECT_TRUE(mist->ReceiveAction(kFocu, 405, soft.Get()));
    EXPECT_FLOAT_EQ(mist->Softness.Get(), 33.0f);
    VoSmartPtr<VoActionData> text(new VoStringActionData("Tex01"));
    EXPECT_TRUE(mist->ReceiveAction(kDoub, 6006, text.Get()));
    EXPECT_EQ(mist->PaperLastItem.Get(), "Tex01");
    // A payload of the wrong kind is answered differently by id: 6006 refuses a float and returns
    // false, while 405 below ignores a text and still returns true.
    EXPECT_FALSE(mist->ReceiveAction(kDoub, 6006, soft.Get())) << "a text id takes only a text";
    // Another kind changes nothing but counts as handled.
    EXPECT_TRUE(mist->ReceiveAction(kDoub, 405, text.Get()));
    EXPECT_FLOAT_EQ(mist->Softness.Get(), 33.0f);
}

TEST_F(MistFixture, HandledIdsAskForARenderThenAnEdit) {
    ActionSpy spy;
    spy.Watch(docview_msg::kRenderAgain);
    spy.Watch(edit_msg::kRecordStep);
    // With the update flag off, a value is handled without asking for a render or an edit step. A
    // call without a payload has no flag to turn off, so 401 and 114 still announce, while 450 and
    // 116 return false and stay silent.
    struct Case {
        int32_t id;
        bool payload, update, handled, render;
    } cases[] = {
        {401, true, true, true, true},     {401, true, false, true, false},   {401, false, false, true, true},
        {450, false, false, false, false}, {116, false, false, false, false}, {114, false, false, true, true},
        {115, true, true, true, true},
    };
    for (const Case& c : cases) {
        // The spy keeps gathering messages, so each case has to begin with an empty list.
        spy.seen.clear();
        VoSmartPtr<VoActionData> p(new VoFloatActionData(42.5f, c.update));
        EXPECT_EQ(mist->ReceiveAction(kDoub, c.id, c.payload ? p.Get() : nullptr), c.handled) << c.id;
        if (c.render) {
            // The order counts: the render request goes out before the edit step. It carries no
            // data here, unlike the request after a stroke, which names an area.
            ASSERT_EQ(spy.seen.size(), 2u) << c.id;
            EXPECT_EQ(spy.seen[0].type, FourCC("DOCV"));
            EXPECT_EQ(spy.seen[1].type, FourCC("EDIT"));
            EXPECT_EQ(spy.seen[0].sender, mist->LinkOwner());
            EXPECT_FALSE(spy.seen[0].data);
        } else {
            EXPECT_TRUE(spy.seen.empty()) << c.id;
        }
    }
}

TEST_F(MistFixture, EllipseIdsSelectOneAndHandTheLiveList) {
    EXPECT_TRUE(mist->ReceiveAction(kFocu, 114, nullptr)) << "an empty list is fine";
    mist->Ellipses.Get().resize(3);
    // The test marks none of the three new ellipses as selected; after id 115 the first one is.
    EXPECT_TRUE(mist->ReceiveAction(kFocu, 115, nullptr));
    EXPECT_TRUE(mist->Ellipses.Get()[0].IsSelected());
    // The answer holds a pointer to the mist's own list, so it may be used only while the mist
    // lives, and a change made through it takes effect at once.
    auto answer = mist->MakeActionData(nullptr, kFocu, 114);
    auto* list = static_cast<VoEllipsesActionData*>(answer.Get())->GetEllipses();
    ASSERT_EQ(list->size(), 3u);
    (*list)[2].Inner.Set(0.9);
    EXPECT_EQ(mist->Ellipses.Get()[2].Inner.Get(), 0.9) << "edited in place";
}

TEST_F(MistFixture, StrokesAreRecordedWithTheirTypeAndAnnounced) {
    ActionSpy spy;
    spy.Watch(docview_msg::kRenderAgain);
    spy.Watch(edit_msg::kRecordStep);
    // The return value is false although the stroke is recorded and announced, so it must not be
    // read as a failure.
    EXPECT_FALSE(mist->ReceiveAction(kDoub, 3113, StrokeOf({VoPoint(5, 5), VoPoint(40, 9)}, 12).Get()));
    ASSERT_EQ(mist->Strokes.Get().size(), 1u);
    const VoStreamableBrushStroke& s = mist->Strokes.Get()[0];
    EXPECT_EQ(s.Type.Get(), FourCC("Dept"));
    EXPECT_FLOAT_EQ(s.Diameter.Get(), 12.0f);
    EXPECT_FLOAT_EQ(s.Level.Get(), 1.0f);
    ASSERT_EQ(s.Points.Get().size(), 2u);
    EXPECT_EQ(s.Points.Get()[1].x, 40.0);
    // Before any render the masks are made 1 x 1.
    ASSERT_NE(mist->GetStrokeMask(), nullptr);
    EXPECT_EQ(mist->GetStrokeMask()->GetWidth(), 1);
    EXPECT_EQ(mist->GetProtectMask()->GetHeight(), 1);
    ASSERT_EQ(spy.seen.size(), 2u);
    // The render request names the area to redraw. For a finished stroke that is the whole bounds
    // of the mist, not just the surroundings of the stroke.
    auto* area = dynamic_cast<VoActionDataRect*>(spy.seen[0].data.Get());
    ASSERT_NE(area, nullptr);
    VoRect bounds;
    EXPECT_EQ(area->GetRect(), mist->GetBounds(bounds));
    EXPECT_EQ(spy.seen[1].type, FourCC("EDIT"));

    // With alt held the next stroke is stored as UnDe, where the one above was stored as Dept.
    settings.settings->alt = true;
    mist->ReceiveAction(kDoub, 3114, StrokeOf({VoPoint(1, 1)}, 8).Get());
    ASSERT_EQ(mist->ProtectStrokes.Get().size(), 1u);
    EXPECT_EQ(mist->ProtectStrokes.Get()[0].Type.Get(), FourCC("UnDe"));

    // A live stroke records nothing, but the area (empty) is still announced.
    spy.seen.clear();
    mist->ReceiveAction(kDoub, 3113, StrokeOf({VoPoint(1, 1)}, 8, false).Get());
    EXPECT_EQ(mist->Strokes.Get().size(), 1u);
    ASSERT_EQ(spy.seen.size(), 2u);
    EXPECT_TRUE(static_cast<VoActionDataRect*>(spy.seen[0].data.Get())->GetRect().IsEmpty());
    // Another payload kind: nothing at all.
    spy.seen.clear();
    VoSmartPtr<VoActionData> other(new VoFloatActionData(1));
    // False again, but this time nothing was stored or sent; the return value alone does not tell
    // the two cases apart.
    EXPECT_FALSE(mist->ReceiveAction(kDoub, 3113, other.Get()));
    EXPECT_TRUE(spy.seen.empty());
}

TEST_F(MistFixture, LinksComeAndGoWithThePanel) {
    // This connects the panel's actions to the mist. From here on the shared handler can ask it
    // for a value as well as send it one.
    mist->BuildControls(nullptr, mist.Get());
    // A control's request reaches the mist through its pass action.
    VoSmartPtr<VoActionData> asked = VoActionHandler::Get().RequestData(mist::kCoverage);
    ASSERT_TRUE(asked);
    EXPECT_FLOAT_EQ(static_cast<VoFloatActionData*>(asked.Get())->GetValue(), 80.0f);
    VoSmartPtr<VoActionData> value(new VoFloatActionData(12, false));
    VoActionHandler::Get().SendAction(mist::kCoverage, value.Get());
    EXPECT_FLOAT_EQ(mist->Coverage.Get(), 12.0f);
    // After this the handler no longer reaches the mist: the 3 sent next changes nothing, and a
    // request finds nobody to answer it.
    mist->DisconnectControls();
    VoActionHandler::Get().SendAction(mist::kCoverage,
                                      VoSmartPtr<VoActionData>(new VoFloatActionData(3)).Get());
    EXPECT_FLOAT_EQ(mist->Coverage.Get(), 12.0f);
    EXPECT_FALSE(VoActionHandler::Get().RequestData(mist::kCoverage));
}

TEST_F(MistFixture, StepsAreTheHeightOverFifteenAndSix) {
    VoRenderRequest r;
    // The image is 10 wide and 480 high, so the result shows that the height is what counts: 480 /
    // 15 = 32, and 6 more make 38.
    r.image = MaskOf(10, 480, 0);
    EXPECT_EQ(mist->CountRenderSteps(r), 32 + 6);
    VoRenderRequest none;
    EXPECT_EQ(mist->CountRenderSteps(none), 32 + 6) << "the default 640 x 480 target";
}

TEST_F(MistFixture, RescaleMovesStrokesWithStretchAndDropsTheMasks) {
    // Recording a stroke also makes the masks, so the null at the end comes from the rescale and
    // not from a mist that never had any.
    mist->ReceiveAction(kDoub, 3113, StrokeOf({VoPoint(64, 48)}, 10).Get());
    mist->SetScalingMode(kScaleFit);
    // The size goes from 640 x 480 to 1280 x 480. In this mode each axis has its own factor: x
    // doubles from 64 to 128 while y stays at 48.
    mist->ApplyResolutionChange(VoDPoint2d(1280, 480));
    EXPECT_EQ(mist->Strokes.Get()[0].Points.Get()[0].x, 128.0);
    EXPECT_EQ(mist->Strokes.Get()[0].Points.Get()[0].y, 48.0);
    // The old masks no longer match the moved strokes, so they have to be made anew before they
    // are used again.
    EXPECT_EQ(mist->GetStrokeMask(), nullptr);
}

// ---- renders over the test picture

struct MistRender : MistFixture {
    // A skip in SetUp also keeps the test body from running, so the tests below can use the
    // picture without checking it.
    void SetUp() override {
        picture = CroppedTestPicture();
        if (!picture) GTEST_SKIP() << "the test picture could not be made (python3)";
    }
    VoSmartPtr<VoImage> picture;
};

TEST_F(MistRender, NoSelectionAndNoStrokesGiveThePicture) {
    // Coverage is at its default of 80 and the picture still comes through unchanged: without a
    // selection or a stroke the mist has no area to lie on.
    Scene scene(picture, mist.Get());
    VoSmartPtr<VoImage> out = scene.Render(*mist);
    ASSERT_TRUE(out);
    EXPECT_EQ(BytesOf(*out), BytesOf(*picture));
    // At least the promised 120 / 15 + 6 = 14 steps have to arrive during the render.
    EXPECT_GE(scene.steps, 120 / 15 + 6);
    mist->SetOpacity(0.0f);
    EXPECT_EQ(BytesOf(*scene.Render(*mist)), BytesOf(*picture));
}

TEST_F(MistRender, AFullSelectionLaysWhiteMistAndOpacityZeroGivesThePicture) {
    Scene scene(picture, mist.Get(), MaskOf(160, 120, 255));
    VoSmartPtr<VoImage> out = scene.Render(*mist);
    int lighter = 0, darker = 0;
    // Every third row and column gives 40 x 54 = 2160 samples, of which more than 200 have to
    // become lighter. The sum of the three channels stands for brightness, and pixels that are not
    // opaque are left out.
    for (int32_t y = 0; y < 120; y += 3)
        for (int32_t x = 0; x < 160; x += 3) {
            const PxRgbaBytes p = RgbaAt(*out, x, y), q = RgbaAt(*picture, x, y);
            if (q.a < 255) continue;
            if (p.r + p.g + p.b > q.r + q.g + q.b) ++lighter;
            if (p.r + p.g + p.b < q.r + q.g + q.b) ++darker;
        }
    EXPECT_GT(lighter, 200) << "white mist lightens";
    // Laying white over an opaque pixel cannot lower a channel, so a single darker sample fails
    // the test.
    EXPECT_EQ(darker, 0);
    const std::vector<uint8_t> first = BytesOf(*out);
    // The second render finds the masks and work images of the first in place, and they must not
    // alter the result.
    EXPECT_EQ(BytesOf(*scene.Render(*mist)), first) << "two renders give the same bytes";
    mist->SetOpacity(0.0f);
    EXPECT_EQ(BytesOf(*scene.Render(*mist)), BytesOf(*picture));
}

TEST_F(MistRender, OneStrokePutsMistOnlyUnderItsSoftenedFootprint) {
    // A lower Coverage means more mist, because it acts as a threshold. At 0 the stroke gets dense
    // mist, which makes its footprint easy to measure.
    mist->Coverage.Set(0);
    Scene scene(picture, mist.Get());
    mist->ReceiveAction(kDoub, 3113, StrokeOf({VoPoint(20, 60), VoPoint(140, 60)}, 16).Get());
    VoSmartPtr<VoImage> out = scene.Render(*mist);
    // Stroke radius 8, softening at s = 1/3: (10 x 0.8 + 15) / 3, two box passes of about 3.8 and 3.
    int changedNear = 0;
    // Of the 120 pixels checked along the centre line more than 80 have to change; the noise may
    // leave some of the others bare.
    for (int32_t x = 20; x < 140; ++x)
        if (!SamePixel(*out, *picture, x, 60)) ++changedNear;
    EXPECT_GT(changedNear, 80);
    // These rows are at least 40 pixels from the centre line, well beyond the radius of 8 and
    // about 7 pixels of softening, so not even a small rounding difference is allowed.
    for (int32_t y : {0, 20, 100, 119})
        for (int32_t x = 0; x < 160; ++x)
            ASSERT_TRUE(SamePixel(*out, *picture, x, y)) << x << "," << y;
}

TEST_F(MistRender, AProtectStrokeRestoresThePicture) {
    Scene scene(picture, mist.Get(), MaskOf(160, 120, 255));
    mist->ReceiveAction(kDoub, 3114, StrokeOf({VoPoint(80, 0), VoPoint(80, 119)}, 30, true, 0.0f).Get());
    VoSmartPtr<VoImage> out = scene.Render(*mist);
    // A painted protect mask climbs toward 255 dab by dab: the picture comes back in that proportion.
    ASSERT_GE(ByteAt(*mist->GetProtectMask(), 80, 60), 250);
    // The strip reaches 5 pixels to each side of a stroke of radius 15 and stays 20 rows away from
    // the top and bottom, so the edges and ends of the stroke do not matter. A mask of 250 still
    // lets 5 / 255 of the mist through, hence the allowance of 6 over three channels.
    for (int32_t y = 20; y < 100; ++y)
        for (int32_t x = 75; x <= 85; ++x) {
            const PxRgbaBytes p = RgbaAt(*out, x, y), q = RgbaAt(*picture, x, y);
            ASSERT_LE(std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b), 6) << x << "," << y;
        }
    // Mist must remain away from the stroke. One of the two points is enough, since the noise may
    // leave the other bare.
    EXPECT_FALSE(SamePixel(*out, *picture, 20, 60) && SamePixel(*out, *picture, 140, 30));
}

TEST_F(MistRender, OnlyTheWholePartOfVariationChoosesThePattern) {
    Scene scene(picture, mist.Get(), MaskOf(160, 120, 255));
    // Variation is cut to a whole number: 0.9 becomes 0 and must repeat these bytes, while 1.0
    // moves on to another pattern.
    const std::vector<uint8_t> zero = BytesOf(*scene.Render(*mist));
    mist->Variation.Set(0.9f);
    EXPECT_EQ(BytesOf(*scene.Render(*mist)), zero);
    mist->Variation.Set(1.0f);
    EXPECT_NE(BytesOf(*scene.Render(*mist)), zero);
}

// A coverage far below 0, as a damaged file may hold, covers all under the selection as -1000 does.
TEST_F(MistRender, ACoverageFarBelowZeroCoversAllAsAnyLowEnoughOne) {
    Scene scene(picture, mist.Get(), MaskOf(160, 120, 255));
    mist->Coverage.Set(-1000.0f);
    const std::vector<uint8_t> low = BytesOf(*scene.Render(*mist));
    // This is close to the lowest float. Converting a value of that size to an integer is
    // undefined in C++, so it has to be limited before any such step.
    mist->Coverage.Set(-3e38f);
    EXPECT_EQ(BytesOf(*scene.Render(*mist)), low);
}

TEST_F(MistRender, SameBytesAtEveryThreadCount) {
    Scene scene(picture, mist.Get(), MaskOf(160, 120, 255));
    // One pinned value serves every thread count, so it catches a split of the work that alters
    // pixels as well as a change to the render itself. A deliberate change to the render needs a
    // new value.
    ExpectReferenceRenderAtEveryThreadCount("mist", 0xa71096c6aecb8ee2ull, 160,
                                            [&] { return BytesOf(*scene.Render(*mist)); });
}

}  // namespace

// The curve's step is trunc(N - 255 c) with the difference exact: 255 x 0.2 lies just above 51, so N = 52
// is still on step 0 (in double precision the product rounds to 51 and N = 52 would be step 1).
TEST(MistCoverageCurve, EachThresholdsStepsAreTheExactDifferences) {
    // The step number is turned into a coverage: 153 at threshold 0 is step 153 and gives 200. The
    // double 0.4 lies just above 0.4, so 200 - 255 x 0.4 falls just short of 98 and lands on step
    // 97, which gives 158. The expected values run from 0 below the threshold to a cap of 235.
    struct Case {
        float n255;
        double threshold;
        float coverage;
    } const cases[] = {
        {0.0f, 0.0, 0.0f},        {153.0f, 0.0, 200.0f},      {255.0f, 0.0, 235.0f},
        {300.0f, 0.0, 235.0f},    {-4.0f, 0.0, 0.0f},         {200.0f, 0.4, 158.0f},
        {255.0f, 0.8, 100.0f},    {52.0f, 0.2, 0.0f},         {52.000004f, 0.2, 2.0f},
        {53.0f, 0.2, 2.0f},       {std::nanf(""), 0.2, 0.0f}, {100.0f, std::nan(""), 0.0f},
        {100.0f, -1e300, 235.0f},
    };
    // 52.000004 is the next float above 52, enough to pass the bound and reach step 1 with a
    // coverage of 2. NaN gives 0 both as value and as threshold, and a hugely negative threshold
    // gives the cap of 235.
    for (const Case& c : cases) {
        EXPECT_EQ(MistCoverage(c.n255, c.threshold), c.coverage) << c.n255 << " at " << c.threshold;
        // The steps prepared for one threshold must agree with the direct function on the odd
        // inputs too.
        EXPECT_EQ(MistCoverageSteps(c.threshold).Coverage(c.n255), c.coverage)
            << c.n255 << " at " << c.threshold;
    }
}

// Across 0..256 and at the 20 floats around each step's bound, one threshold's steps against the curve.
TEST(MistCoverageCurve, TheStepsOfAThresholdGiveTheCurveAtEveryBound) {
    // At 0 the bounds are whole numbers, at 0.2 and 0.8 they lie a hair above whole numbers, and
    // the other two thresholds put them well off or slightly below.
    for (double threshold : {0.0, 0.2, 0.0586 * 0.8, 0.7999999, 0.8}) {
        const MistCoverageSteps steps(threshold);
        std::vector<float> ns;
        // 1 / 64 is exact in binary, so the sweep gathers no rounding error and meets each whole
        // number from -1 to 256.
        for (float n = -1.0f; n <= 256.0f; n += 1.0f / 64.0f)
            ns.push_back(n);
        for (int32_t k = 0; k <= 256; ++k) {
            // Step k begins at k + 255 x threshold, but rounding to float can land on either side
            // of that bound. The walk therefore goes ten floats down first and then takes twenty
            // on the way up, which covers both sides.
            float n = static_cast<float>(k + 255.0 * threshold);
            for (int32_t i = 0; i < 10; ++i)
                n = std::nextafter(n, -1.0f);
            for (int32_t i = 0; i < 20; ++i, n = std::nextafter(n, 512.0f))
                ns.push_back(n);
        }
        int32_t wrong = 0;
        // The comparison stands first so that wrong rises only on a mismatch. Each mismatch is
        // counted, but just the first five are printed.
        for (float n : ns)
            if (steps.Coverage(n) != MistCoverage(n, threshold) && wrong++ < 5)
                ADD_FAILURE() << n << " at " << threshold;
        EXPECT_EQ(wrong, 0) << threshold;
    }
}
