/*
 * Checks a mottled background layer from its stored form through its panel actions and ellipse
 * masks to the rendered bytes. The tests drive the layer through ReceiveAction, MakeActionData,
 * streaming and rendering, and watch the messages it sends with an ActionSpy and its work with a
 * ProgressSpy. A test of the Mottled fixture starts with a new layer and its own settings;
 * MottledRender adds a picture and empties three texture paths. Order matters in the render tests:
 * the first render places a default ellipse and leaves masks behind that later renders of the same
 * layer may reuse.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "AtmosphereTestSupport.h"
#include "PanelTypes.h"
#include "core/actions/VoActionIDActionData.h"
#include "core/actions/VoKelTreeActionData.h"
#include "core/registry/ClassRegistry.h"
#include "core/settings/VoSettingsRecords.h"
#include "document/messages/DocumentMessages.h"
#include "effects/atmosphere/VoEffectMottledBackground.h"
#include "effects/messages/EffectMessages.h"
#include "support/ActionSpy.h"
#include "support/ParallelThreads.h"
#include "support/ProgressSpy.h"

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

using effect_test::kDoub;
using effect_test::kFocu;

// Members are built in the order they are declared and destroyed in reverse, so the settings are
// in place before the layer is constructed and are still there when it is released.
struct Mottled : ::testing::Test {
    static void SetUpTestSuite() { EnsureStarted(); }
    ScopedSettings settings;
    VoSmartPtr<VoEffectMottledBackground> mottled{new VoEffectMottledBackground()};

    // Wraps the path in a path preference and stores it under the given code in the test's own
    // settings. Paths that start with ".\" are resolved later by the code that reads the
    // preference, so the base folder can be set before or after this call.
    void SetPath(VoID code, const VoString& path) {
        VoSmartPtr<VoStreamable> pref(new VoPathPreference(path));
        settings.settings->SetPreference(code, pref.Get());
    }
    // Asks the layer for the payload it would give the panel and reads it as a float. The cast is
    // unchecked and the payload is dereferenced, so pass only ids that answer with a float, not
    // buttons or notices, for which MakeActionData returns nothing.
    float FloatOf(int32_t id) {
        auto a = mottled->MakeActionData(nullptr, kDoub, id);
        return static_cast<VoFloatActionData&>(*a).GetValue();
    }
    // Like FloatOf, but for menu and choice queries: the payload holds an action pair, and the id
    // in it names the chosen entry, so 300 answers 301 on a new layer. The type half is checked
    // here so that callers compare the id alone.
    int32_t ChoiceOf(int32_t id) {
        auto a = mottled->MakeActionData(nullptr, kDoub, id);
        VoID type = 0;
        int32_t chosen = 0;
        static_cast<VoActionIDActionData&>(*a).Get(type, chosen);
        EXPECT_EQ(type, kDoub);
        return chosen;
    }
};

// Builds a round ellipse, with r used for both radii. A type of 0 leaves it without mottle data,
// which the layer treats differently from an ellipse whose data names a type: such an ellipse
// counts for neither mask pass.
VoEllipse2d Ellipse(double x, double y, double r, double inner, VoID type) {
    VoEllipse2d e;
    e.Center.Set(VoDPoint2d(x, y));
    e.Radii.Set(VoDPoint2d(r, r));
    e.Inner.Set(inner);
    if (type) {
        VoSmartPtr<VoMottleData> data(new VoMottleData());
        data->MottleType.Set(type);
        e.SetAuxData(data.Get());
    }
    return e;
}

// Gives 0 both for an ellipse without data and for one whose data is of another class, so a
// comparison with 0 means "no mottle data" rather than a particular type.
VoID TypeOf(const VoEllipse2d& e) {
    auto* data = dynamic_cast<VoMottleData*>(e.GetAuxData());
    return data ? data->MottleType.Get() : 0;
}

// ---- layer

TEST_F(Mottled, RegistersAndADefaultLayerWritesOnlyItsEllipses) {
    VoSmartPtr<VoStreamable> made(ClassRegistry::Instance().Create("VoEffectMottledBackground"));
    EXPECT_TRUE(dynamic_cast<VoEffectMottledBackground*>(made.Get()));
    VoSmartPtr<VoStreamable> data(ClassRegistry::Instance().Create("VoMottleData"));
    EXPECT_TRUE(dynamic_cast<VoMottleData*>(data.Get()));
    // Members still at their defaults are left out of the stream, so the text of a new layer must
    // name the ellipses and none of the keys below. A default changed in one place but not in the
    // other would make one of them appear.
    const std::string text = StreamedText(*mottled);
    EXPECT_NE(text.find("Ellipses"), std::string::npos);
    for (const char* key : {"BackgroundColor", "PaperTexture1", "Initialized", "AdjustMenu", "LastItem"})
        EXPECT_EQ(text.find(key), std::string::npos) << key;
}

TEST_F(Mottled, MembersAndEllipseDataRoundTripAndClonesOwnTheirTypes) {
    // The values set here differ from the defaults where it matters: a member left at its default
    // would not be written, and its round trip would prove nothing.
    mottled->Coverage2.Set(12);
    mottled->PaperTexture2.Set("C:\\elsewhere\\b.png");
    mottled->LastItemBack.Set("Tex03");
    mottled->Initialized.Set(true);
    mottled->AdjustMenu.Set(303);
    mottled->ProtectionOpacity.Set(40);
    mottled->Ellipses.Get().push_back(Ellipse(10, 10, 5, 0.2, VoMottleData::kTint));
    // Runs once per stream form. Comparing the streamed text of both layers covers the members in
    // one go, while the ellipse's data is checked separately by type.
    for (bool text : {true, false}) {
        auto read = ReadBack(*mottled, text);
        auto* back = dynamic_cast<VoEffectMottledBackground*>(read.Get());
        ASSERT_TRUE(back);
        EXPECT_EQ(StreamedText(*back), StreamedText(*mottled));
        ASSERT_EQ(back->Ellipses.Get().size(), 1u);
        EXPECT_EQ(TypeOf(back->Ellipses.Get()[0]), VoMottleData::kTint);
    }
    // The ellipse is a tint already, so 451 changes nothing that is streamed but does set the
    // current type, which Clone has to carry over by itself.
    mottled->ReceiveAction(kDoub, 451, nullptr);
    VoSmartPtr<VoEffectMottledBackground> copy(static_cast<VoEffectMottledBackground*>(mottled->Clone()));
    EXPECT_EQ(copy->CurrentMottleType(), VoMottleData::kTint);
    EXPECT_EQ(StreamedText(*copy), StreamedText(*mottled));
    // 452 reaches the data of the copy's ellipse as well as its current type. If the clone shared
    // that data object, the original's ellipse would turn into a protection too.
    copy->ReceiveAction(kDoub, 452, nullptr);
    EXPECT_EQ(TypeOf(copy->Ellipses.Get()[0]), VoMottleData::kProtection);
    EXPECT_EQ(TypeOf(mottled->Ellipses.Get()[0]), VoMottleData::kTint) << "the copy has its own data";
    EXPECT_EQ(mottled->CurrentMottleType(), VoMottleData::kTint);
}

// The current type is not stored: a layer read back (an undo step, a document) answers the type query
// with the kind of its selected ellipse, the first when none is selected, and keeps 452 without one.
TEST_F(Mottled, AReadLayerShowsTheKindOfItsSelectedEllipse) {
    struct Case {
        const char* name;
        std::vector<VoID> types;  // one ellipse per entry, 0 for one without mottle data
        int selected;             // -1: none selected
        VoID shown;
    };
    const Case cases[] = {
        {"no ellipse", {}, -1, VoMottleData::kProtection},
        {"one tint, none selected", {VoMottleData::kTint}, -1, VoMottleData::kTint},
        {"tint selected over protection",
         {VoMottleData::kProtection, VoMottleData::kTint},
         1,
         VoMottleData::kTint},
        {"protection selected over tint",
         {VoMottleData::kTint, VoMottleData::kProtection},
         1,
         VoMottleData::kProtection},
        {"selected ellipse without data", {VoMottleData::kTint, 0}, 1, VoMottleData::kProtection},
    };
    // The last case is the one easily broken: the selected ellipse has no data, and the answer is
    // the default protection, not the tint of the first ellipse. Falling back to the first is
    // right only when none is selected.
    for (const Case& c : cases) {
        VoSmartPtr<VoEffectMottledBackground> layer(new VoEffectMottledBackground());
        for (size_t i = 0; i < c.types.size(); ++i) {
            layer->Ellipses.Get().push_back(Ellipse(10.0 + 20.0 * i, 10, 5, 0.2, c.types[i]));
            layer->Ellipses.Get().back().SetSelected(static_cast<int>(i) == c.selected);
        }
        auto read = ReadBack(*layer, true);
        auto* back = dynamic_cast<VoEffectMottledBackground*>(read.Get());
        ASSERT_TRUE(back) << c.name;
        EXPECT_EQ(back->CurrentMottleType(), c.shown) << c.name;
        // ChoiceOf asks the fixture's layer, so the layer read back takes its place before the
        // panel query is compared with CurrentMottleType.
        mottled = back;
        EXPECT_EQ(ChoiceOf(VoEffectMottledBackground::kMottleTypeQueryID), static_cast<int32_t>(c.shown))
            << c.name;
    }
}

TEST_F(Mottled, StepsAddThreeFifteenthsOfTheHeightAndFive) {
    struct Case {
        int32_t height, added;
    } cases[] = {{480, 101}, {14, 5}, {15, 8}};
    VoRenderRequest none;
    // The base class's count is measured rather than written down, so the test pins only what this
    // layer adds.
    const int32_t base = VoEffectLayer().CountRenderSteps(none);
    // The division by 15 drops the remainder before the tripling: 480 rows give 3 * 32 + 5 = 101,
    // 14 rows give 3 * 0 + 5 = 5, and 15 rows give 3 * 1 + 5 = 8.
    for (const Case& c : cases) {
        VoRenderRequest r;
        r.image = VoImagePtr(new VoTypedImageRgbaBytes(4, c.height));
        EXPECT_EQ(mottled->CountRenderSteps(r), base + c.added) << c.height;
    }
}

// Reading resolves ".\" below 'ApFl', loads the picture, names the slot, then tells about the ellipses.
TEST_F(Mottled, ReadingLoadsTheTexturesBelowTheResourceFolder) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::absolute("mottled_resources");
    // Clears what an earlier run may have left: a failed ASSERT returns before the removal at the
    // end of the test.
    fs::remove_all(folder);
    fs::create_directories(folder / "Res" / "PaperTextures");
    fs::copy_file(fs::path(ORVELLE_SOURCE_ROOT) / "resources/Orvelle/PaperTextures/Tex01.jpg",
                  folder / "Res" / "PaperTextures" / "Tex01.jpg");
    settings.settings->GetBaseFolder() = os::FromNativePath(folder.string());
    SetPath(FourCC("ApFl"), ".\\Res\\");
    // Three kinds of slot in one layer: the first keeps its default path, which leads to the file
    // copied above, the second names a file that does not exist, and the third has no path.
    mottled->PaperTexture2.Set(".\\PaperTextures\\Missing.jpg");
    mottled->PaperTexture3.Set("");
    const std::string stored = StreamedText(*mottled);

    // The spy has to watch before the layer is read, since the notices are sent during ReadObject.
    ActionSpy spy;
    for (int32_t id : {440, 441, 442, 448, 458, 459})
        spy.Watch(kDoub, id);
    VoSmartPtr<VoMemoryStream> s = EmptyTextStream();
    s->WriteObject(*mottled);
    // Closing ends the writing, and opening again lets the same stream be read from its start.
    s->Close();
    s->Open();
    VoSmartPtr<VoStreamable> read(s->ReadObject());
    auto* back = dynamic_cast<VoEffectMottledBackground*>(read.Get());
    ASSERT_TRUE(back) << stored;
    ASSERT_NE(back->GetPaperImage(0), nullptr);
    EXPECT_EQ(back->GetPaperImage(0)->GetWidth(), 512);
    EXPECT_EQ(back->GetPaperImage(1), nullptr) << "a missing file leaves the slot empty";
    EXPECT_EQ(back->GetPaperImage(3), nullptr);
    // The whole list is compared, so the empty and the missing slots must stay silent while
    // reading. 458 is the notice for a layer without ellipses; 459 would tell of some.
    EXPECT_EQ(spy.Ids(kDoub), (std::vector<int32_t>{440, 458}));
    EXPECT_EQ(spy.Texts(kDoub, 440), std::vector<std::string>{"Tex01"});

    // The panel shows the name of what loaded and the no-texture text of the rest.
    spy.seen.clear();
    // Unlike reading, a refresh also tells about the slots without a picture, so the panel does
    // not keep a name from the layer it showed before.
    back->RefreshControls();
    EXPECT_EQ(spy.Texts(kDoub, 440), std::vector<std::string>{"Tex01"});
    EXPECT_EQ(spy.Texts(kDoub, 448), std::vector<std::string>{settings.settings->GetString(FourCC("B052"))});
    EXPECT_EQ(spy.Texts(kDoub, 441), std::vector<std::string>{settings.settings->GetString(FourCC("B048"))});
    fs::remove_all(folder);
}

// ---- panel and actions

TEST_F(Mottled, AFreshLayerAnswersAsThePanelShowsIt) {
    struct Case {
        int32_t id;
        float value;
    } cases[] = {{401, 100.0f}, {402, 5.4f},   {404, 100.0f},     {406, 49.999237f},
                 {408, 40.0f},  {439, 100.0f}, {454, 74.999619f}, {305, 100.0f}};
    // 305 has no member of its own: it answers for whichever entry the adjust menu is on, here the
    // default 301.
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(FloatOf(c.id), c.value) << c.id;
    EXPECT_EQ(ChoiceOf(300), 301);
    EXPECT_EQ(ChoiceOf(450), 452);
    // These ids are commands, menu entries or notices without a value, and the layer gives no
    // payload for them.
    for (int32_t id : {115, 116, 301, 425, 428, 431, 435, 445, 449, 451, 6006})
        EXPECT_FALSE(mottled->MakeActionData(nullptr, kDoub, id)) << id;
    // Guards the table of links as a whole: a row added or dropped by accident shows here even if
    // no other test uses its id.
    EXPECT_EQ(mottled->Links().Rows().size(), 59u);
}

TEST_F(Mottled, ReceivedIdsFollowTheirRules) {
    ActionSpy spy;
    spy.Watch(docview_msg::kRenderAgain);
    spy.Watch(edit_msg::kRecordStep);
    spy.Watch(kDoub, 448);
    VoSmartPtr<VoActionData> f(new VoFloatActionData(42.5f));
    VoSmartPtr<VoActionData> yes(new VoBoolActionData(true));
    // The cases run in order on one layer and build on each other. 302 moves the adjust menu, so
    // the later 305 with a float lands in ProtectionOpacity; the boolean sent to 305 in between is
    // refused and changes nothing.
    struct Case {
        int32_t id;
        VoActionData* data;
        bool handled, render;
    } cases[] = {
        {401, f.Get(), true, true},   {302, nullptr, false, false},  {305, yes.Get(), false, false},
        {305, f.Get(), true, true},   {6009, nullptr, false, false}, {300, nullptr, false, false},
        {440, f.Get(), false, false}, {449, nullptr, false, false},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so after the loop the spy holds only what the last one, 449,
        // sent. The check of the 448 text below depends on 449 staying last.
        spy.seen.clear();
        EXPECT_EQ(mottled->ReceiveAction(kDoub, c.id, c.data), c.handled) << c.id;
        EXPECT_EQ(spy.AskedForRender(), c.render) << c.id;
    }
    EXPECT_EQ(mottled->MottleOpacity.Get(), 42.5f);
    // ReceiveAction returned false for 302 and yet the menu moved: the result tells whether the
    // action was claimed, not whether it had an effect.
    EXPECT_EQ(mottled->AdjustMenu.Get(), 302u);
    EXPECT_EQ(mottled->ProtectionOpacity.Get(), 42.5f);
    EXPECT_EQ(mottled->PaperTextureBack.Get(), "");
    EXPECT_EQ(spy.Texts(kDoub, 448), std::vector<std::string>{settings.settings->GetString(FourCC("B052"))});

    VoSmartPtr<VoActionData> text(new VoStringActionData("Tex07"));
    // Another id that stores its payload and still returns false. The name must go to the
    // background slot's LastItemBack and leave the first slot's LastItem alone; the same id
    // without a payload did nothing harmful above.
    EXPECT_FALSE(mottled->ReceiveAction(kDoub, 6009, text.Get()));
    EXPECT_EQ(mottled->LastItemBack.Get(), "Tex07");
    EXPECT_EQ(mottled->LastItem.Get(), "");
}

TEST_F(Mottled, TheBrowserOpensInItsWindowOnTheSlotsIds) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::absolute("mottled_browser");
    fs::remove_all(folder);
    fs::create_directories(folder / "Styles");
    // Any object stands in for the browser's window.
    std::ofstream(folder / "Styles" / "Browser.iqu") << "IQUI \"x\" Version(1.31)\r\nVoMottleData { }\r\nEND";
    settings.settings->GetBaseFolder() = os::FromNativePath(folder.string()) + "\\";
    SetPath(FourCC("Pte2"), ".\\Styles\\Browser.iqu");
    mottled->LastItem2.Set("Tex15");

    ActionSpy spy;
    spy.Watch(browser_msg::kWindow);
    spy.Watch(browser_msg::kOpenStartItem);
    spy.Watch(docview_msg::kRenderAgain);
    // 426 opens the browser for the second slot, so it reads the 'Pte2' preference and must hand
    // over that slot's ids.
    EXPECT_FALSE(mottled->ReceiveAction(kDoub, 426, nullptr));
    // Exactly two messages, the window first and its start item second, because the item needs a
    // window to go to. The render message is watched as well, so this count also shows that
    // opening the browser asks for no render.
    ASSERT_EQ(spy.seen.size(), 2u);
    EXPECT_EQ(spy.seen[0].type, FourCC("KeSw"));
    EXPECT_EQ(spy.seen[1].type, FourCC("KeTr"));
    auto* tree = dynamic_cast<VoKelTreeStartItemActionData*>(spy.seen[1].data.Get());
    ASSERT_TRUE(tree);
    // These pairs are what the browser sends back when the user picks something. An id of another
    // slot here would put the chosen texture in the wrong place; 441 is the second slot's name
    // display.
    EXPECT_EQ(tree->NoneAction(), (VoActionPair{kDoub, 432}));
    EXPECT_EQ(tree->CustomAction(), (VoActionPair{kDoub, 436}));
    EXPECT_EQ(tree->SpecListAction(), (VoActionPair{kDoub, 429}));
    EXPECT_EQ(tree->TextAction(), (VoActionPair{kDoub, 441}));
    EXPECT_EQ(tree->FolderPreference(), FourCC("PtxP"));
    fs::remove_all(folder);
}

TEST_F(Mottled, EllipseNoticesGiveTheSelectedEllipseMottleData) {
    ActionSpy spy;
    for (int32_t id : {458, 459, 987, 451, 452})
        spy.Watch(kDoub, id);
    // With no ellipse there is nothing to select or to give data to, so the notice is claimed and
    // only 458 goes out.
    EXPECT_TRUE(mottled->ReceiveAction(kFocu, 114, nullptr));
    EXPECT_EQ(spy.Ids(kDoub), std::vector<int32_t>{458});

    spy.seen.clear();
    mottled->Ellipses.Get().push_back(Ellipse(1, 1, 1, 0, 0));
    mottled->Ellipses.Get().push_back(Ellipse(2, 2, 1, 0, 0));
    // Neither ellipse is selected, so the layer selects the first and gives it data of the current
    // type, protection on a new layer. The second keeps none: data is given on selection, not to
    // the whole list.
    EXPECT_TRUE(mottled->ReceiveAction(kFocu, 114, nullptr));
    EXPECT_EQ(spy.Ids(kDoub), (std::vector<int32_t>{459, 987}));
    EXPECT_TRUE(mottled->Ellipses.Get()[0].IsSelected());
    EXPECT_EQ(TypeOf(mottled->Ellipses.Get()[0]), VoMottleData::kProtection);
    EXPECT_EQ(TypeOf(mottled->Ellipses.Get()[1]), 0u);

    // One ellipse without data: 451 sets the current type only, 115 then hands it over.
    mottled->Ellipses.Get().clear();
    mottled->Ellipses.Get().push_back(Ellipse(1, 1, 1, 0, 0));
    EXPECT_TRUE(mottled->ReceiveAction(kDoub, 451, nullptr));
    EXPECT_EQ(TypeOf(mottled->Ellipses.Get()[0]), 0u);
    EXPECT_TRUE(mottled->ReceiveAction(kFocu, 115, nullptr));
    EXPECT_EQ(TypeOf(mottled->Ellipses.Get()[0]), VoMottleData::kTint);

    // 116 takes the selected ellipse's type and shows it; only with an integer payload.
    mottled->ReceiveAction(kDoub, 452, nullptr);
    static_cast<VoMottleData*>(mottled->Ellipses.Get()[0].GetAuxData())->MottleType.Set(VoMottleData::kTint);
    spy.seen.clear();
    VoSmartPtr<VoActionData> f(new VoFloatActionData(1));
    EXPECT_FALSE(mottled->ReceiveAction(kFocu, 116, f.Get()));
    EXPECT_TRUE(spy.seen.empty());
    VoSmartPtr<VoActionData> n(new VoInt32ActionData(0));
    EXPECT_FALSE(mottled->ReceiveAction(kFocu, 116, n.Get()));
    // 116 returned false in both calls, but with the integer it brought the current type in line
    // with the ellipse and announced it by sending 451.
    EXPECT_EQ(mottled->CurrentMottleType(), VoMottleData::kTint);
    EXPECT_EQ(spy.Ids(kDoub), std::vector<int32_t>{451});
}

// ---- masks

TEST_F(Mottled, EllipseMasksOfBothPasses) {
    // The mask must exist before it is built or fetched: the reference taken below is then used
    // for the rest of the test, and each build overwrites the same pixels.
    mottled->PrepareEllipseMask(100, 100);
    const VoRect all(0, 0, 99, 99);
    VoImage& mask = *mottled->GetEllipseMask();
    // Without counting ellipses: 255 for the protection pass, 0 for the tint pass.
    mottled->Ellipses.Get().push_back(Ellipse(50, 50, 40, 0.5, 0));
    // The result says whether an ellipse counted for the pass. The one here has no mottle data, so
    // none does, but the mask is still filled with the value that leaves the pass without
    // influence.
    EXPECT_FALSE(mottled->BuildMottleEllipseMask(all, true));
    EXPECT_EQ(ByteAt(mask, 50, 50), 255);
    EXPECT_FALSE(mottled->BuildMottleEllipseMask(all, false));
    EXPECT_EQ(ByteAt(mask, 0, 0), 0);

    // d = 0.75 of the way out with inner 0.5: t = 0.5, smoothed 0.5, 127; inside the core 0; outside 255.
    mottled->Ellipses.Get()[0] = Ellipse(50, 50, 40, 0.5, VoMottleData::kProtection);
    EXPECT_TRUE(mottled->BuildMottleEllipseMask(all, true));
    EXPECT_EQ(ByteAt(mask, 50, 50), 0);
    EXPECT_EQ(ByteAt(mask, 80, 50), 127);
    EXPECT_EQ(ByteAt(mask, 95, 50), 255);
    // d = 0.625: t = 0.25, smoothed 0.15625, 39.
    EXPECT_EQ(ByteAt(mask, 75, 50), 39);
    // Inverting takes the value from 255: 127 becomes 128 and the core's 0 becomes 255.
    mottled->ProtectInvert.Set(true);
    mottled->BuildMottleEllipseMask(all, true);
    EXPECT_EQ(ByteAt(mask, 80, 50), 128);
    EXPECT_EQ(ByteAt(mask, 50, 50), 255);
    // Half the protection opacity fades halfway to 255: 0 -> 127.
    mottled->ProtectInvert.Set(false);
    mottled->ProtectionOpacity.Set(50);
    mottled->BuildMottleEllipseMask(all, true);
    EXPECT_EQ(ByteAt(mask, 50, 50), 127);
    // At opacity 0 even the core reaches 255, the same as having no protection ellipse.
    mottled->ProtectionOpacity.Set(0);
    mottled->BuildMottleEllipseMask(all, true);
    EXPECT_EQ(ByteAt(mask, 50, 50), 255);
    mottled->ProtectionOpacity.Set(100);
    // A second protection ellipse far away smooths the first one's value a second time: 0.5 -> 0.5 stays,
    // 0.15625 -> 0.0656, 16.
    mottled->Ellipses.Get().push_back(Ellipse(5, 5, 2, 0.0, VoMottleData::kProtection));
    mottled->BuildMottleEllipseMask(all, true);
    EXPECT_EQ(ByteAt(mask, 80, 50), 127);
    EXPECT_EQ(ByteAt(mask, 75, 50), 16);
    // An inner size of 1 is a hard edge.
    mottled->Ellipses.Get().resize(1);
    // With an inner size of 1 the fading ring has no width, and t would divide by 1 - 1 = 0. The
    // pixel at 85 lies at 35 / 40 = 0.875, inside, and the one at 95 at 45 / 40 = 1.125, outside.
    mottled->Ellipses.Get()[0].Inner.Set(1.0);
    mottled->BuildMottleEllipseMask(all, true);
    EXPECT_EQ(ByteAt(mask, 85, 50), 0);
    EXPECT_EQ(ByteAt(mask, 95, 50), 255);
}

// ---- renders

struct MottledRender : Mottled {
    // A skip in SetUp also keeps the test body from running, so the tests can use the picture
    // without checking it.
    void SetUp() override {
        picture = CroppedTestPicture();
        if (!picture) GTEST_SKIP() << "the test picture could not be made (python3)";
        // No textures: the defaults' files are not where these settings look.
        for (auto* path : {&mottled->PaperTexture1, &mottled->PaperTexture2, &mottled->PaperTexture3})
            path->Set("");
    }
    VoSmartPtr<VoImage> picture;
};

TEST_F(MottledRender, TheFirstRenderPlacesTheDefaultEllipseOnce) {
    // The picture is 160 by 120, so the default ellipse is centred at 80, 60 and reaches 60 up and
    // down to the edges.
    Scene scene(picture, mottled.Get());
    const std::vector<uint8_t> first = BytesOf(*scene.Render(*mottled));
    ASSERT_EQ(mottled->Ellipses.Get().size(), 1u);
    const VoEllipse2d& e = mottled->Ellipses.Get()[0];
    EXPECT_EQ(e.Center.Get().x, 80.0);
    EXPECT_EQ(e.Radii.Get().y, 60.0);
    EXPECT_EQ(e.Inner.Get(), 0.3);
    EXPECT_EQ(TypeOf(e), VoMottleData::kProtection);
    EXPECT_TRUE(mottled->Initialized.Get());
    EXPECT_EQ(BytesOf(*scene.Render(*mottled)), first) << "byte-identical, nothing appended";
    EXPECT_EQ(mottled->Ellipses.Get().size(), 1u);
    // The centre shows the backdrop colour alone, covering the picture.
    const PxRgbaBytes centre = RgbaAt(*scene.Render(*mottled), 80, 60);
    EXPECT_EQ(centre.r, 10);
    EXPECT_EQ(centre.g, 0);
    EXPECT_EQ(centre.b, 0);

    // Removed ellipses stay removed once placed.
    mottled->Ellipses.Get().clear();
    scene.Render(*mottled);
    EXPECT_TRUE(mottled->Ellipses.Get().empty());
}

TEST_F(MottledRender, ASecondLayerOfNoAlphaIsSkipped) {
    Scene scene(picture, mottled.Get());
    ProgressSpy drawn;
    scene.Render(*mottled);
    // Read out before the second render, so that nothing from it can enter the first count.
    const int64_t withLayer2 = drawn.steps;
    mottled->Color2.Set(PxRgba64(1, 2, 3, 0));
    // Another variation, so that the other layers' coverage is made anew as in the first render.
    mottled->Variation.Set(3.0f);
    // If the first render's coverage were reused here, the steps of layers 1 and 3 would be
    // missing as well and the difference would exceed layer 2's 9.
    ProgressSpy skipped;
    scene.Render(*mottled);
    // Layer 2 takes a step every 15 rows (8 for 120 rows) and one after its noise.
    EXPECT_EQ(withLayer2 - skipped.steps, 9);
}

TEST_F(MottledRender, TheSubjectUnderTheSelectionIsRestored) {
    VoSmartPtr<VoImage> selection = MaskOf(160, 120, 0);
    const PxAlphaByte on(255);
    for (int32_t y = 30; y < 90; ++y)
        for (int32_t x = 40; x < 120; ++x)
            selection->SetPixelByte(&on, x, y);
    Scene scene(picture, mottled.Get(), selection);
    VoSmartPtr<VoImage> out = scene.Render(*mottled);
    // Every seventh pixel in each direction is enough, since the selection is a plain rectangle of
    // full 255 and has no soft edge to look at.
    for (int32_t y = 30; y < 90; y += 7)
        for (int32_t x = 40; x < 120; x += 7)
            ASSERT_TRUE(SamePixel(*out, *picture, x, y)) << x << "," << y;
    EXPECT_FALSE(SamePixel(*out, *picture, 5, 5));
    // At layer opacity 0 the result must be the picture byte for byte, including the part outside
    // the selection.
    mottled->SetOpacity(0.0f);
    EXPECT_EQ(BytesOf(*scene.Render(*mottled)), BytesOf(*picture));
}

// A render after a change shows what a fresh copy of the layer shows: the masks kept from the last
// render serve only the settings they were made from, and a change of a colour or an opacity makes none
// of them anew (fewer progress steps than the fresh copy's).
TEST_F(MottledRender, AChangedLayerRendersAsAFreshCopyDoes) {
    using Mottle = VoEffectMottledBackground;
    struct Change {
        const char* what;
        // A plain function pointer is enough because the lambdas capture nothing; each gets the
        // layer to change as its argument.
        void (*apply)(Mottle&);
        bool keepsMasks;
    };
    const Change changes[] = {
        {"opacity 1", [](Mottle& m) { m.Color1.Set(PxRgba64(9174, 16383, 34733, 20000)); }, true},
        {"background colour", [](Mottle& m) { m.BackgroundColor.Set(PxRgba64(0, 30000, 0, 65535)); }, true},
        {"ellipse colour", [](Mottle& m) { m.EllipseColor.Set(PxRgba64(65535, 0, 0, 65535)); }, true},
        {"layer opacity", [](Mottle& m) { m.SetOpacity(0.5f); }, true},
        {"coverage 1", [](Mottle& m) { m.Coverage1.Set(20.0f); }, false},
        {"zoom 2", [](Mottle& m) { m.Color2Zoom.Set(30.0f); }, false},
        {"soften 3", [](Mottle& m) { m.Soften3.Set(12.0f); }, false},
        {"variation", [](Mottle& m) { m.Variation.Set(7.0f); }, false},
        // The protection mask is kept apart from the coverage: each of its inputs makes it anew.
        {"ellipse moved", [](Mottle& m) { m.Ellipses.Get()[0].Center.Set(VoDPoint2d(30, 40)); }, true},
        {"ellipse turned", [](Mottle& m) { m.Ellipses.Get()[0].Rotation.Set(0.7); }, true},
        {"inner size", [](Mottle& m) { m.Ellipses.Get()[0].Inner.Set(0.8); }, true},
        {"ellipse radii", [](Mottle& m) { m.Ellipses.Get()[0].Radii.Set(VoDPoint2d(20, 90)); }, true},
        {"protection inverted", [](Mottle& m) { m.ProtectInvert.Set(true); }, true},
        {"protection opacity", [](Mottle& m) { m.ProtectionOpacity.Set(40.0f); }, true},
        {"a second ellipse",
         [](Mottle& m) {
             VoEllipse2d e;
             e.Center.Set(VoDPoint2d(40, 30));
             e.Radii.Set(VoDPoint2d(30, 20));
             e.Inner.Set(0.2);
             VoSmartPtr<VoMottleData> data(new VoMottleData());
             e.SetAuxData(data.Get());
             m.Ellipses.Get().push_back(e);
         },
         true},
        {"ellipse a tint",
         [](Mottle& m) {
             auto* data = dynamic_cast<VoMottleData*>(m.Ellipses.Get()[0].GetAuxData());
             if (data) data->MottleType.Set(static_cast<VoID>(VoMottleData::kTint));
         },
         true},
    };
    for (const Change& change : changes) {
        // The fixture's layer is never rendered here, so each clone starts without ellipses or
        // masks. The render before apply is therefore needed twice over: it makes the masks to be
        // kept, and it places the ellipse that several changes reach as Ellipses[0].
        VoSmartPtr<Mottle> warm(static_cast<Mottle*>(mottled->Clone()));
        Scene scene(picture, warm.Get());
        scene.Render(*warm);
        change.apply(*warm);
        ProgressSpy warmSteps;
        const std::vector<uint8_t> after = BytesOf(*scene.Render(*warm));
        // Cloned after the change, so it has the same settings and ellipses but has to make its
        // masks itself. It gets its own scene as well, which leaves the first one out of the
        // comparison.
        VoSmartPtr<Mottle> fresh(static_cast<Mottle*>(warm->Clone()));
        Scene again(picture, fresh.Get());
        ProgressSpy freshSteps;
        EXPECT_EQ(BytesOf(*again.Render(*fresh)), after) << change.what;
        if (change.keepsMasks) {
            // This can hold only if the fresh render's steps go to freshSteps alone: warmSteps is
            // still alive and would otherwise have counted them too.
            EXPECT_LT(warmSteps.steps, freshSteps.steps) << change.what;
        }
    }
}

// A render of kept masks still looks for a click between its passes: after the copy of the picture,
// after each colour layer and before the ellipse tint and the composite.
TEST_F(MottledRender, ARenderOfKeptMasksCanBeCancelled) {
    Scene scene(picture, mottled.Get());
    scene.Render(*mottled);
    mottled->Color1.Set(PxRgba64(1, 2, 3, 40000));
    ProgressSpy kept;
    scene.Render(*mottled);
    // One check after the copy, one after each of the three colour layers, and one each before the
    // tint and the composite: 1 + 3 + 2 = 6.
    EXPECT_GE(kept.checks, 6);
}

// A render cancelled while a layer's coverage is made anew keeps nothing half made.
TEST_F(MottledRender, ACancelledRenderKeepsNoHalfMadeCoverage) {
    Scene scene(picture, mottled.Get());
    scene.Render(*mottled);
    // The first render left complete coverage; this change makes layer 2's stale, so the next
    // render is at work on it when it is stopped.
    mottled->Coverage2.Set(10.0f);
    {
        // The inner block ends the spy's life before the next render, which must run to its end.
        ProgressSpy cancel(12);
        EXPECT_THROW(scene.Render(*mottled), VoAbort);
    }
    // Nothing was changed since the abort, so coverage wrongly marked as finished would be reused
    // here and differ from what the fresh copy makes.
    const std::vector<uint8_t> after = BytesOf(*scene.Render(*mottled));
    VoSmartPtr<VoEffectMottledBackground> fresh(static_cast<VoEffectMottledBackground*>(mottled->Clone()));
    Scene again(picture, fresh.Get());
    EXPECT_EQ(BytesOf(*again.Render(*fresh)), after);
}

// The fixture's layer is only cloned, never rendered, so each run goes through the full first
// render, placing the default ellipse included.
TEST_F(MottledRender, SameBytesAtEveryThreadCount) {
    // A fresh copy each time: its masks are made at that thread count, none kept from the last.
    ExpectReferenceRenderAtEveryThreadCount("mottled background", 0x422fbf3e9daa98f0ull, 160, [&] {
        VoSmartPtr<VoEffectMottledBackground> fresh(
            static_cast<VoEffectMottledBackground*>(mottled->Clone()));
        Scene scene(picture, fresh.Get());
        return BytesOf(*scene.Render(*fresh));
    });
}

}  // namespace
