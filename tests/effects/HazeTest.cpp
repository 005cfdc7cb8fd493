/*
 * Checks the haze layer from its panel answers, streaming and received actions down to its ellipse
 * mask and finished renders. HazeFixture gives each test a new haze and settings object, and
 * HazeRender adds a picture. Panel tests call MakeActionData and ReceiveAction and use an
 * ActionSpy to see what is sent on. Mask tests prepare a mask, set ellipses, build the mask and
 * read single bytes, while render tests put the picture and the layer into a Scene and compare
 * pixels. The first render places a default ellipse, once, so a test that wants none has to render
 * first and clear the list afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "AtmosphereTestSupport.h"
#include "PanelTypes.h"
#include "core/actions/VoActionHandler.h"
#include "core/actions/VoKelTreeActionData.h"
#include "core/actions/VoSpecActionData.h"
#include "core/settings/VoSettingsRecords.h"
#include "document/messages/DocumentMessages.h"
#include "effects/atmosphere/VoEffectHaze.h"
#include "effects/messages/EffectMessages.h"
#include "support/ActionSpy.h"
#include "support/ParallelThreads.h"

namespace {

using atmosphere_test::ByteAt;
using atmosphere_test::BytesOf;
using atmosphere_test::CroppedTestPicture;
using atmosphere_test::EnsureStarted;
using atmosphere_test::MaskOf;
using atmosphere_test::ReadBack;
using atmosphere_test::SamePixel;
using atmosphere_test::Scene;
using atmosphere_test::ScopedSettings;
using atmosphere_test::StreamedText;
using atmosphere_test::StrokeOf;

using effect_test::kDoub;
using effect_test::kFocu;

// Googletest builds a new fixture for each test, so no changed member or kept mask reaches the
// next one. The order of the members counts: settings is constructed before the haze and destroyed
// after it, so the haze lives wholly within them.
struct HazeFixture : ::testing::Test {
    static void SetUpTestSuite() { EnsureStarted(); }
    ScopedSettings settings;
    VoSmartPtr<VoEffectHaze> haze{new VoEffectHaze()};
};

// The opacity answers are percentages of a 16-bit alpha. 52428 of 65535 is exactly 80, while 49151
// of 65535 gives 74.999619 rather than 75, so the odd decimals are what the stored integers give
// and must not be rounded.
TEST_F(HazeFixture, DefaultsAnswerAsThePanelShowsThem) {
    struct Case {
        int32_t id;
        float value;
    } cases[] = {{401, 100.0f},     {402, 5.4f},   {403, 37.0f},      {404, 80.0f}, {406, 16.862745f},
                 {408, 44.705883f}, {439, 100.0f}, {454, 74.999619f}, {416, 45.0f}, {421, 36.0f}};
    for (const Case& c : cases) {
        auto answer = haze->MakeActionData(nullptr, kFocu, c.id);
        auto* f = dynamic_cast<VoFloatActionData*>(answer.Get());
        ASSERT_NE(f, nullptr) << c.id;
        EXPECT_FLOAT_EQ(f->GetValue(), c.value) << c.id;
    }
    auto colour = haze->MakeActionData(nullptr, kDoub, 410);
    EXPECT_EQ(static_cast<VoColorActionData*>(colour.Get())->GetColor(),
              PxRgba64(48316, 48316, 46260, 52428));
    for (int32_t id : {456, 457}) {
        auto b = haze->MakeActionData(nullptr, kDoub, id);
        ASSERT_NE(dynamic_cast<VoBoolActionData*>(b.Get()), nullptr);
        EXPECT_FALSE(static_cast<VoBoolActionData*>(b.Get())->GetBool());
    }
    // These ids answer with an empty pointer, so whoever asks has to test the answer before using
    // it.
    for (int32_t id : {425, 450, 3114, 440})
        EXPECT_FALSE(haze->MakeActionData(nullptr, kDoub, id)) << id;
    // The count is pinned, so a row added to or taken from the link table has to be matched here.
    EXPECT_EQ(haze->Links().Rows().size(), 55u);
}

TEST_F(HazeFixture, StreamsOnlyTheEllipsesByDefaultAndEveryMemberRoundTrips) {
    const std::string text = StreamedText(*haze);
    // A new haze has an empty ellipse list, yet its name is written. Members still at their
    // defaults, such as the texture path and the zoom, leave no trace in the text.
    EXPECT_NE(text.find("Ellipses"), std::string::npos);
    EXPECT_EQ(text.find("PaperTexture1"), std::string::npos);
    EXPECT_EQ(text.find("Color2Zoom"), std::string::npos);
    // Each of these values differs from its default. A member lost in streaming would otherwise
    // come back as the default and compare equal.
    haze->Color2Zoom.Set(3);
    haze->PaperTexture1.Set("C:\\paper\\a.png");
    haze->Invert.Set(true);
    haze->Color3.Set(PxRgba64(1, 2, 3, 4));
    VoStreamableBrushStroke s;
    s.SetPoints({VoPoint(3, 4)});
    haze->ProtectStrokes.Get().push_back(s);
    haze->Ellipses.Get().resize(2);
    for (bool encoding : {true, false}) {
        ActionSpy spy;
        spy.Watch(kDoub, 459);
        // 458 is watched as well, so that the comparison with the single id 459 also proves that
        // 458 was not sent during reading.
        spy.Watch(kDoub, 458);
        VoSmartPtr<VoStreamable> back = ReadBack(*haze, encoding);
        auto* read = dynamic_cast<VoEffectHaze*>(back.Get());
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(StreamedText(*read), StreamedText(*haze));
        EXPECT_EQ(spy.Ids(kDoub), std::vector<int32_t>{459}) << "reading tells the panel there are ellipses";
        EXPECT_EQ(read->GetPaperImage(0), nullptr) << "textures are not loaded on reading";
    }
    VoSmartPtr<VoLayer> clone(haze->Clone());
    EXPECT_EQ(StreamedText(*clone), StreamedText(*haze));
}

TEST_F(HazeFixture, StepsGrowWithAFifthOfTheHeight) {
    // The steps are the height divided by 5 in whole numbers, plus 3: 480 gives 96 + 3 = 99, 7
    // gives 1 + 3 = 4 and 29 gives 5 + 3 = 8. Height 0 marks the request without a picture.
    struct Case {
        int32_t height, steps;
    } cases[] = {{480, 99}, {7, 4}, {29, 8}, {0, 3}};
    for (const Case& c : cases) {
        VoRenderRequest r;
        if (c.height > 0) r.image = MaskOf(4, c.height, 0);
        const int32_t expected = c.height > 0 ? c.steps : 99;  // no picture: the default 640 x 480
        EXPECT_EQ(haze->CountRenderSteps(r), expected) << c.height;
    }
}

TEST_F(HazeFixture, ActionsFollowTheHazeRules) {
    ActionSpy spy;
    for (auto [t, i] : {std::pair{kDoub, 999},
                        {browser_msg::kOpenStartItem.type, browser_msg::kOpenStartItem.id},
                        {browser_msg::kWindow.type, browser_msg::kWindow.id},
                        {docview_msg::kRenderAgain.type, docview_msg::kRenderAgain.id},
                        {edit_msg::kRecordStep.type, edit_msg::kRecordStep.id},
                        {kDoub, 440}})
        spy.Watch(t, i);
    // The same 100 ends as alpha 65534 through 439 but as 65535 through 404. The two conversions
    // differ in the last unit, so they cannot be merged without changing one of the stored
    // colours.
    VoSmartPtr<VoActionData> hundred(new VoFloatActionData(100));
    EXPECT_TRUE(haze->ReceiveAction(kDoub, 439, hundred.Get()));
    EXPECT_EQ(haze->BackgroundColor.Get().a, 65534);
    EXPECT_TRUE(haze->ReceiveAction(kDoub, 404, hundred.Get()));
    EXPECT_EQ(haze->Color1.Get().a, 65535);
    EXPECT_FALSE(haze->ReceiveAction(kDoub, 451, nullptr));
    EXPECT_FALSE(haze->ReceiveAction(kDoub, 6006, nullptr));

    // 114 with ellipses announces the tool action; without them it sends nothing, but still renders.
    spy.seen.clear();
    EXPECT_TRUE(haze->ReceiveAction(kFocu, 114, nullptr));
    EXPECT_TRUE(spy.Ids(kDoub).empty());
    haze->Ellipses.Get().resize(1);
    EXPECT_TRUE(haze->ReceiveAction(kFocu, 114, nullptr));
    EXPECT_EQ(spy.Ids(kDoub), std::vector<int32_t>{999});
    EXPECT_TRUE(haze->Ellipses.Get()[0].IsSelected());

    // 425 opens the browser on the texture folder below 'ApFl', where the papers ship, answering through
    // slot 1's ids.
    spy.seen.clear();
    // False means only that the action does not count as handled. By then the browser has already
    // been asked to open, as the next check shows.
    EXPECT_FALSE(haze->ReceiveAction(kDoub, 425, nullptr));
    ASSERT_EQ(spy.Ids(FourCC("KeTr")), std::vector<int32_t>{8});
    // The start item must be the last watched action sent. If another one followed it, the cast
    // would give null and the assertion below would stop the test.
    auto* tree = dynamic_cast<VoKelTreeStartItemActionData*>(spy.seen.back().data.Get());
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->SecondFolderPreference(), FourCC("ApFl"));
    EXPECT_EQ(tree->NoneAction(), (VoActionPair{kDoub, 431}));
    EXPECT_EQ(tree->CustomAction(), (VoActionPair{kDoub, 435}));
    EXPECT_EQ(tree->SpecListAction(), (VoActionPair{kDoub, 428}));
    EXPECT_EQ(tree->FolderPreference(), FourCC("PtxP"));
    EXPECT_EQ(tree->TextAction(), (VoActionPair{kDoub, 440}));
    EXPECT_FALSE(spy.AskedForRender());

    // A protect stroke is recorded, announced once and not handled.
    spy.seen.clear();
    EXPECT_FALSE(haze->ReceiveAction(kDoub, 3114, StrokeOf({VoPoint(1, 1), VoPoint(9, 9)}, 5).Get()));
    EXPECT_EQ(haze->ProtectStrokes.Get().size(), 1u);
    EXPECT_EQ(spy.Ids(FourCC("DOCV")).size(), 1u);
    EXPECT_EQ(spy.Ids(FourCC("EDIT")).size(), 1u);
    // The id alone is not enough: a number in place of a stroke is turned down with the same false
    // that a recorded stroke returns.
    EXPECT_FALSE(haze->ReceiveAction(kDoub, 3114, hundred.Get()));

    // Clear empties the slot, shows the no-texture text and asks for no render.
    spy.seen.clear();
    EXPECT_FALSE(haze->ReceiveAction(kDoub, 431, nullptr));
    EXPECT_EQ(haze->PaperTexture1.Get(), "");
    EXPECT_EQ(spy.Ids(kDoub), std::vector<int32_t>{440});
    EXPECT_FALSE(spy.AskedForRender());
}

// The protect stroke is no table row: the panel build links its pair, so a stroke the brush sends
// there reaches the haze, and nothing does once the panel is gone.
TEST_F(HazeFixture, TheProtectStrokeArrivesThroughThePanelsLink) {
    haze->BuildControls(nullptr, haze.Get());
    VoActionHandler::Get().SendAction(stroke_msg::kPaintProtect,
                                      StrokeOf({VoPoint(1, 1), VoPoint(9, 9)}, 5).Get());
    EXPECT_EQ(haze->ProtectStrokes.Get().size(), 1u);
    haze->DisconnectControls();
    VoActionHandler::Get().SendAction(stroke_msg::kPaintProtect,
                                      StrokeOf({VoPoint(2, 2), VoPoint(8, 8)}, 5).Get());
    // The count stays at 1. A link left behind by the panel would have delivered the second stroke
    // and made it 2.
    EXPECT_EQ(haze->ProtectStrokes.Get().size(), 1u);
}

TEST_F(HazeFixture, ABrowserAnswerStoresThePathRelativeToTheTextureFolder) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::absolute("haze_textures");
    // A failed ASSERT leaves the test before the clean-up at its end, so remains of an earlier run
    // are removed here first.
    fs::remove_all(folder);
    fs::create_directories(folder / "Paper");
    const VoString base = os::FromNativePath(folder.string());
    settings.settings->GetBaseFolder() = base;
    // The texture folder below the resource folder, as the shipped preferences give them.
    VoSmartPtr<VoStreamable> pref(new VoPathPreference("Paper\\"));
    settings.settings->SetPreference(FourCC("PtxP"), pref.Get());
    VoSmartPtr<VoStreamable> resources(new VoPathPreference(".\\"));
    settings.settings->SetPreference(FourCC("ApFl"), resources.Get());
    // A picture inside the folder, written through the PNG reader's own writer.
    VoSmartPtr<VoImage> picture = MaskOf(4, 4, 200);
    VoSmartPtr<VoImage> rgba(new VoTypedImageRgbaBytes(4, 4));
    rgba->CopyFrom(picture.Get());
    // The action data carries the path in the form os::FromNativePath gives, while fopen and the
    // script take the native one. Both name the same file.
    const std::string file = os::FromNativePath((folder / "Paper" / "Tex09.png").string());
    {
        // Opening for writing and closing at once leaves a file of zero bytes: it exists, but
        // holds no picture to read.
        std::FILE* f = std::fopen((folder / "Paper" / "Tex09.png").string().c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fclose(f);
    }
    // An empty file reads as no picture: the slot stays, the action is still handled.
    VoSmartPtr<VoActionData> chosen(new VoSpecActionData(CP_FileSpec(file)));
    EXPECT_TRUE(haze->ReceiveAction(kDoub, 446, chosen.Get()));
    EXPECT_EQ(haze->PaperTextureBack.Get(), "");
    // The script writes a real 16 x 16 picture over the empty file. The rest of the test depends
    // on it, so a failing script ends the test here.
    ASSERT_EQ(std::system((std::string("python3 \"") + ORVELLE_SOURCE_ROOT +
                           "/scripts/make_test_picture.py\" 16 16 \"" +
                           (folder / "Paper" / "Tex09.png").string() + "\"")
                              .c_str()),
              0);
    // The same action data is sent a second time. The failed attempt before it must not be
    // remembered, or the now readable file would be refused.
    EXPECT_TRUE(haze->ReceiveAction(kDoub, 446, chosen.Get()));
    // The stored path is the resource preference \".\\\" followed by the texture preference
    // \"Paper\\\" and the file name. The absolute base folder is left out.
    EXPECT_EQ(haze->PaperTextureBack.Get(), ".\\Paper\\Tex09.png");
    // Paper images are counted from 0, so the back texture that 446 fills is number 3, and the
    // first slot, which 428 addresses below, is number 0.
    EXPECT_NE(haze->GetPaperImage(3), nullptr);
    // A folder is never opened as a picture.
    VoSmartPtr<VoActionData> dir(
        new VoSpecActionData(CP_FileSpec(os::FromNativePath((folder / "Paper").string()))));
    EXPECT_TRUE(haze->ReceiveAction(kDoub, 428, dir.Get()));
    EXPECT_EQ(haze->GetPaperImage(0), nullptr);
    fs::remove_all(folder);
}

TEST_F(HazeFixture, EllipseMaskRisesLinearlyFromTheInnerFraction) {
    // The mask is one row of 20 pixels and the ellipse is centred on its first pixel, so x is the
    // distance from the centre. The rectangles passed below include their right and bottom edges:
    // 0 to 19 is the whole row.
    haze->PrepareEllipseMask(20, 1);
    VoEllipse2d e;
    e.Center.Set(VoDPoint2d(0, 0));
    e.Radii.Set(VoDPoint2d(10, 10));
    e.Inner.Set(0.5);
    haze->Ellipses.Get().push_back(e);
    haze->BuildHazeEllipseMask(VoRect(0, 0, 19, 0));
    // d = x / 10: 0 up to 0.5, then 255 x (d - 0.5) / 0.5, full from the outline on.
    const uint8_t expected[] = {0,   0,   0,   0,   0,   0,   51,  102, 153, 204,
                                255, 255, 255, 255, 255, 255, 255, 255, 255, 255};
    // At x = 7 the distance is 0.7, which gives 255 x 0.2 / 0.5 = 102. The tolerance of 1 leaves
    // room for rounding either way on the slope.
    for (int32_t x = 0; x < 20; ++x)
        EXPECT_NEAR(ByteAt(*haze->GetEllipseMask(), x, 0), expected[x], 1) << x;
    // Inverting swaps the ends: the centre goes from 0 to 255, and x = 15, beyond the outline,
    // from 255 to 0.
    haze->ProtectInvert.Set(true);
    haze->BuildHazeEllipseMask(VoRect(0, 0, 19, 0));
    EXPECT_EQ(ByteAt(*haze->GetEllipseMask(), 0, 0), 255);
    EXPECT_EQ(ByteAt(*haze->GetEllipseMask(), 15, 0), 0);
    // No ellipses: 255 everywhere, not inverted.
    haze->Ellipses.Get().clear();
    // ProtectInvert is still set here. That is what shows that the empty list takes precedence,
    // because an inverted 255 would read 0.
    haze->BuildHazeEllipseMask(VoRect(0, 0, 19, 0));
    EXPECT_EQ(ByteAt(*haze->GetEllipseMask(), 3, 0), 255);
}

// With an inner fraction of 1 the slope has no width, so the mask jumps from 0 to 255, and a point
// exactly on the outline already counts as outside. The two inverted cases use equal ellipses, yet
// give 0 at the first centre and 255 at the second, so the order in the list matters.
TEST_F(HazeFixture, CommonEllipseMaskEdgeCases) {
    struct Case {
        const char* what;
        double inner1, inner2;  // the second ellipse, when inner2 >= 0
        bool invertEach;
        int32_t x;
        uint8_t expected;
    } cases[] = {
        {"hard edge inside", 1.0, -1, false, 5, 0},
        {"hard edge on the outline", 1.0, -1, false, 10, 255},
        {"hard edge outside", 1.0, -1, false, 15, 255},
        {"centre of a soft one", 0.0, -1, false, 0, 0},
        {"inverted each: at the first centre", 0.0, 0.0, true, 0, 0},
        {"inverted each: at the second centre", 0.0, 0.0, true, 40, 255},
    };
    for (const Case& c : cases) {
        // All cases share one haze, so ellipses of the case before have to go first.
        haze->Ellipses.Get().clear();
        haze->PrepareEllipseMask(41, 1);
        VoEllipse2d e;
        e.Center.Set(VoDPoint2d(0, 0));
        e.Radii.Set(VoDPoint2d(10, 10));
        e.Inner.Set(c.inner1);
        haze->Ellipses.Get().push_back(e);
        if (c.inner2 >= 0) {
            // Only the centre and the inner fraction change, the radius stays 10. The second
            // ellipse therefore begins at x = 30 and does not meet the first, which ends at x =
            // 10.
            e.Center.Set(VoDPoint2d(40, 0));
            e.Inner.Set(c.inner2);
            haze->Ellipses.Get().push_back(e);
        }
        haze->BuildEllipseMask(VoRect(0, 0, 40, 0), c.invertEach);
        EXPECT_EQ(ByteAt(*haze->GetEllipseMask(), c.x, 0), c.expected) << c.what;
    }
}

// Levels become bytes by truncation, held to 0..255: an odd count, so the last goes alone.
TEST(AtmosphereLevels, BytesTruncateAndHoldToTheByteRange) {
    // Rounding to the nearest byte would fail at 0.0039, 0.5 and 0.999, giving 1, 128 and 255. Not
    // a number must come out as 0. Since it fails every ordered comparison, the way the limits are
    // tested decides its result.
    const float levels[] = {-0.5f, 0.0f, 0.0039f, 0.5f, 0.999f, 1.0f, 2.0f, std::nanf(""), 0.2f};
    // 255 x level: -127.5, 0, 0.99, 127.5, 254.75, 255, 510, not a number, 51 (rounded so in a float).
    const uint8_t expected[] = {0, 0, 0, 127, 254, 255, 255, 0, 51};
    uint8_t row[9] = {};
    VoAtmosphereEffect::LevelsToBytes(levels, 9, row);
    for (int32_t i = 0; i < 9; ++i)
        EXPECT_EQ(row[i], expected[i]) << "level " << levels[i];
}

// ---- renders over the test picture

struct HazeRender : HazeFixture {
    // A skip raised in SetUp also keeps the test body from running, so the tests below use the
    // picture without checking it for null.
    void SetUp() override {
        picture = CroppedTestPicture();
        if (!picture) GTEST_SKIP() << "the test picture could not be made (python3)";
    }
    VoSmartPtr<VoImage> picture;
};

TEST_F(HazeRender, DefaultEllipseLeavesTheCentreClearAndTheRimHazed) {
    Scene scene(picture, haze.Get());
    VoSmartPtr<VoImage> out = scene.Render(*haze);
    ASSERT_EQ(haze->Ellipses.Get().size(), 1u);
    EXPECT_TRUE(haze->PlacedDefaultEllipse());
    EXPECT_EQ(haze->Ellipses.Get()[0].Inner.Get(), 0.3);
    EXPECT_TRUE(SamePixel(*out, *picture, 80, 60)) << "inside the inner fraction";
    // One changed rim pixel is enough: the check fails only if both corners equal the picture.
    EXPECT_FALSE(SamePixel(*out, *picture, 1, 1) && SamePixel(*out, *picture, 158, 2));
    EXPECT_EQ(ByteAt(*haze->GetEllipseMask(), 0, 0), 255);
    const std::vector<uint8_t> first = BytesOf(*out);
    EXPECT_EQ(BytesOf(*scene.Render(*haze)), first);
    EXPECT_EQ(haze->Ellipses.Get().size(), 1u) << "placed once";
    haze->ProtectInvert.Set(true);
    VoSmartPtr<VoImage> inverted = scene.Render(*haze);
    EXPECT_FALSE(SamePixel(*inverted, *picture, 80, 60));
    EXPECT_TRUE(SamePixel(*inverted, *picture, 0, 0));
    haze->SetOpacity(0.0f);
    EXPECT_EQ(BytesOf(*scene.Render(*haze)), BytesOf(*picture));
    // Its ellipse deleted, the haze written and read back (a document reopened) places none again.
    haze->SetOpacity(1.0f);
    haze->Ellipses.Get().clear();
    VoSmartPtr<VoEffectHaze> back = effect_test::RoundTrip<VoEffectHaze>(*haze, true);
    ASSERT_TRUE(back);
    // The mark that the default ellipse was placed has to travel with the stream. An empty list
    // alone could not tell a deleted ellipse from a haze that was never rendered.
    EXPECT_TRUE(back->PlacedDefaultEllipse());
    scene.Render(*back);
    EXPECT_TRUE(back->Ellipses.Get().empty());
}

TEST_F(HazeRender, AnEraseStrokeRemovesProtection) {
    haze->Ellipses.Get().clear();
    Scene scene(picture, haze.Get());
    scene.Render(*haze);  // places the default ellipse once
    // With the default ellipse left in place, the centre pixel would be clear even without a
    // stroke, and the check for protection would prove nothing.
    haze->Ellipses.Get().clear();
    haze->ReceiveAction(kDoub, 3114, StrokeOf({VoPoint(20, 60), VoPoint(140, 60)}, 24, true, 0.0f).Get());
    VoSmartPtr<VoImage> guarded = scene.Render(*haze);
    EXPECT_TRUE(SamePixel(*guarded, *picture, 80, 60)) << "protected";
    // Both strokes are sent with the same id, size and level. Apart from their points only the alt
    // state differs, and it turns the second one into an erase stroke.
    settings.settings->alt = true;
    haze->ReceiveAction(kDoub, 3114, StrokeOf({VoPoint(80, 30), VoPoint(80, 90)}, 24, true, 0.0f).Get());
    VoSmartPtr<VoImage> reopened = scene.Render(*haze);
    EXPECT_FALSE(SamePixel(*reopened, *picture, 80, 60)) << "the erase stroke takes the protection away";
    // The strokes cross at (80, 60). The point (40, 60) lies on the first one only, 40 pixels from
    // the second, so its protection has to survive.
    EXPECT_TRUE(SamePixel(*reopened, *picture, 40, 60));
}

TEST_F(HazeRender, TheSelectionKeepsThePicture) {
    // In the selection mask 255 stands for a pixel to be kept, so a full mask gives the picture
    // back unchanged.
    Scene scene(picture, haze.Get(), MaskOf(160, 120, 255));
    EXPECT_EQ(BytesOf(*scene.Render(*haze)), BytesOf(*picture));
}

// A render after a change shows what a fresh copy of the layer shows: the coverage kept from the last
// render serves only the settings it was made from.
TEST_F(HazeRender, AChangedLayerRendersAsAFreshCopyDoes) {
    struct Change {
        const char* what;
        // A plain function pointer takes only lambdas without captures, so a change can reach
        // nothing but the layer handed to it.
        void (*apply)(VoEffectHaze&);
    };
    const Change changes[] = {
        {"opacity 1", [](VoEffectHaze& e) { e.Color1.Set(PxRgba64(65535, 0, 0, 20000)); }},
        {"zoom 3", [](VoEffectHaze& e) { e.Color3Zoom.Set(40.0f); }},
        {"soften 2", [](VoEffectHaze& e) { e.Soften2.Set(12.0f); }},
        {"variation", [](VoEffectHaze& e) { e.Variation.Set(7.0f); }},
        // The ellipse mask is kept too: each of its inputs makes it anew.
        {"ellipse moved", [](VoEffectHaze& e) { e.Ellipses.Get()[0].Center.Set(VoDPoint2d(30, 40)); }},
        {"ellipse turned", [](VoEffectHaze& e) { e.Ellipses.Get()[0].Rotation.Set(0.7); }},
        {"inner size", [](VoEffectHaze& e) { e.Ellipses.Get()[0].Inner.Set(0.8); }},
        {"ellipse radii", [](VoEffectHaze& e) { e.Ellipses.Get()[0].Radii.Set(VoDPoint2d(20, 90)); }},
        {"inverted", [](VoEffectHaze& e) { e.ProtectInvert.Set(true); }},
        {"protect stroke",
         [](VoEffectHaze& e) {
             VoStreamableBrushStroke s;
             s.Diameter.Set(30.0f);
             s.Level.Set(1.0f);
             s.Type.Set(FourCC("Dept"));
             s.SetPoints({VoPoint(10, 20), VoPoint(150, 100)});
             e.ProtectStrokes.Get().push_back(s);
         }},
    };
    for (const Change& change : changes) {
        VoSmartPtr<VoEffectHaze> warm(static_cast<VoEffectHaze*>(haze->Clone()));
        Scene scene(picture, warm.Get());
        // This render has to come before the change: it fills what the layer keeps between renders
        // and places the default ellipse, which several changes address as element 0.
        const std::vector<uint8_t> before = BytesOf(*scene.Render(*warm));
        change.apply(*warm);
        const std::vector<uint8_t> after = BytesOf(*scene.Render(*warm));
        // A change that left the picture as it was would make the comparison with the fresh copy
        // pass without testing anything.
        EXPECT_NE(after, before) << change.what;
        VoSmartPtr<VoEffectHaze> fresh(static_cast<VoEffectHaze*>(warm->Clone()));
        Scene again(picture, fresh.Get());
        EXPECT_EQ(BytesOf(*again.Render(*fresh)), after) << change.what;
    }
}

TEST_F(HazeRender, SameBytesAtEveryThreadCount) {
    // A fresh copy each time: its coverage is made at that thread count, none kept from the last.
    ExpectReferenceRenderAtEveryThreadCount("haze", 0x1de6352ef9bc8090ull, 160, [&] {
        VoSmartPtr<VoEffectHaze> fresh(static_cast<VoEffectHaze*>(haze->Clone()));
        Scene scene(picture, fresh.Get());
        return BytesOf(*scene.Render(*fresh));
    });
}

}  // namespace
