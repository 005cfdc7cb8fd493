// The colour dialog as the application window's front dialog: opening colours and what every control
// receives, the 'Cpal' inputs, OK and Cancel, picking from the composed window image through injected
// presses, the colour numbers for a naming dialog, and the hue bar.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include "WindowTestSupport.h"
#include "support/ActionSpy.h"
#include "support/ParallelThreads.h"
#include "support/PayloadReport.h"

#include "core/settings/VoSettingsRecords.h"
#include "ui/controls/buttons/VoCheckbox.h"
#include "ui/controls/colour/VoColorPalette.h"
#include "ui/controls/colour/VoColorSliceCtrl.h"
#include "ui/controls/colour/VoColorWheel.h"
#include "ui/controls/colour/VoHSLActionData.h"
#include "ui/controls/colour/VoPixelFromViewActionCtrl.h"
#include "ui/controls/colour/VoSwatchFrame.h"
#include "ui/messages/UiMessages.h"

using namespace ui_test;

namespace {

// The pair of a chip that opens the palette, and a target type whose id 0 names no whole target.
constexpr VoMessage kPaletteChip{FourCC("CHIP"), 7};
constexpr VoMessage kNoWholeTarget{FourCC("CTOL"), 0};

// All of the dialog's controls share this message type, so the id alone tells them apart. The
// inputs below arrive under it and the synchronisation goes out under it.
const VoID kCpal = FourCC("Cpal");

// Fixture for a 400 x 300 application window with the colour dialog opened over it. The spy
// records what the dialog sends its controls, so a test reads the outcome from the messages as
// well as from the dialog's own getters.
class ColorPaletteTest : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        appWindow = ReadWindow<VOAppWindow>("{ Pos(0,0) Size(400,300) MinWindowSize(10,10) }");
        appWindow->Show(true);
        os::testing::PumpMessages();
        // Messages on ids outside this list, such as 400 for the opacity, are not recorded. An
        // empty or exact list of seen ids therefore speaks for these ten only.
        for (int32_t id : {100, 101, 102, 103, 105, 106, 107, 108, 109, 110})
            spy.Watch(kCpal, id);
    }
    // The test's own references to the dialog and the window are dropped before the base fixture
    // takes its environment down, so neither is kept alive past it by a member.
    void TearDown() override {
        palette = nullptr;
        appWindow = nullptr;
        WindowFixture::TearDown();
    }
    // A dialog of 150 x 120 at (200, 100), shown on the colour.
    VoColorPalette& Open(const PxRgba64& colour, VoID type = 0, int32_t id = 0) {
        // The new dialog replaces the one held from an earlier call. The target and the colour are
        // set before it is shown, and the colour's messages to the controls are in the spy by the
        // time this returns; a test that wants only later messages clears the list first.
        palette = ReadWindow<VoColorPalette>("{ Pos(200,100) Size(150,120) DrawType(2) }");
        palette->SetTarget(type, id);
        palette->SetColor(colour, true);
        palette->Show(true);
        return *palette;
    }
    // The last int sent on an id, -1 for none.
    int32_t LastInt(int32_t id) const {
        // Later matches overwrite earlier ones, so the newest value wins. A payload that is not an
        // int is passed over and leaves the previous value standing.
        int32_t v = -1;
        for (const Sent& s : spy.seen)
            if (s.type == kCpal && s.id == id)
                if (auto* n = dynamic_cast<VoInt32ActionData*>(s.data.Get())) v = n->GetValue();
        return v;
    }
    PxRgba64 LastColour(int32_t id) const {
        // The starting value is a colour no test expects, so a control that heard nothing cannot
        // pass for one that was told black or white.
        PxRgba64 c(1, 1, 1, 1);
        for (const Sent& s : spy.seen)
            if (s.type == kCpal && s.id == id)
                if (auto* d = dynamic_cast<VoColorActionData*>(s.data.Get())) c = d->GetColor();
        return c;
    }
    // The front of the modal list is the dialog on top. Comparing the pointers tells this very
    // dialog from another of the same class, and an empty list counts as not in front.
    bool IsFront() const {
        const auto& modals = appWindow->ModalWindows();
        return !modals.empty() && modals.front().Get() == palette.Get();
    }

    VoSmartPtr<VOAppWindow> appWindow;
    VoSmartPtr<VoColorPalette> palette;
    ActionSpy spy;
};

// Opens once on white and once on black, the two ends of the brightness range. Opening lifts the
// brightness by one step, up to 100: white stays at 100 while black becomes 1. The number fields
// still report the true bytes, 255 and 0.
TEST_F(ColorPaletteTest, OpeningColoursReachEveryControl) {
    VoColorPalette& p = Open(PxRgba64(65535, 65535, 65535, 65535));
    EXPECT_TRUE(IsFront());
    EXPECT_EQ(p.GetBytes(), Rgba(255, 255, 255, 255));
    EXPECT_EQ(p.GetHSB().brightness, 100) << "the +1 is capped";
    for (int32_t id : {108, 109, 110})
        EXPECT_EQ(LastInt(id), 255) << id;
    EXPECT_EQ(LastInt(107), 100);
    EXPECT_EQ(LastColour(102), PxRgba64(65535, 65535, 65535, 65535));
    for (const Sent& s : spy.seen) {
        // The cast goes by way of VoView because a base part can lie at another address than the
        // whole object, and void pointers compare plain addresses.
        EXPECT_EQ(s.sender, static_cast<void*>(static_cast<VoView*>(palette.Get()))) << s.id;
        EXPECT_TRUE(s.data->GetUpdate()) << s.id;
    }

    // Without this the front message examined at the end would still be the first one of the white
    // opening.
    spy.seen.clear();
    Open(PxRgba64(0, 0, 0, 65535));
    // Brightness 0 + 1: 1 x 255 / 100 = 2 per channel, widened to 514.
    EXPECT_EQ(palette->GetHSB().brightness, 1);
    EXPECT_EQ(LastColour(103), PxRgba64(514, 514, 514, 65535));
    for (int32_t id : {108, 109, 110})
        EXPECT_EQ(LastInt(id), 0) << id;
    // 102 carries the opening colour as it was given, whereas 103 above shows the colour worked
    // out again from the lifted brightness.
    EXPECT_EQ(LastColour(102), PxRgba64(0, 0, 0, 65535));
    auto* slice = dynamic_cast<VoHSLActionData*>(spy.seen.front().data.Get());
    ASSERT_NE(slice, nullptr) << "the slice hears first";
    EXPECT_EQ(slice->GetHSB().brightness, 1);
}

// Id 200 is OK and id 31 is Cancel. Both close the dialog, but only OK with a whole target sends a
// colour, so the counts at the end must still stand at one after three openings.
TEST_F(ColorPaletteTest, OkSendsTheWidenedColourAndCancelSendsNothing) {
    VoSmartPtr<CountingAction> chosen = Spy(colour_picker_msg::kChosen);
    ActionSpy target;
    target.Watch(colour_picker_msg::kChosen);
    // Each channel is held as a byte and widened by 257 on the way out: 0x1234 is kept as 0x12,
    // and 0x12 x 257 gives 0x1212. The low byte of the opening colour is therefore lost, even when
    // nothing was changed.
    Open(PxRgba64(0x1234, 0x8000, 0xFFFF, 0xFFFF), colour_picker_msg::kChosen.type,
         colour_picker_msg::kChosen.id);
    palette->ApplyActionData(kCpal, 200, nullptr);
    EXPECT_FALSE(IsFront());
    EXPECT_TRUE(appWindow->ModalWindows().empty());
    ASSERT_EQ(target.seen.size(), 1u);
    auto* c = dynamic_cast<VoColorActionData*>(target.seen[0].data.Get());
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->GetColor(), PxRgba64(0x1212, 0x8080, 0xFFFF, 0xFFFF));
    EXPECT_TRUE(c->GetUpdate());

    Open(PxRgba64(0, 0, 0, 65535), colour_picker_msg::kChosen.type, colour_picker_msg::kChosen.id);
    palette->ApplyActionData(kCpal, 31, nullptr);
    EXPECT_TRUE(appWindow->ModalWindows().empty());
    // The fixture's reference keeps the closed dialog alive, which is why it can still be asked
    // after it has left the modal list.
    EXPECT_FALSE(palette->IsVisible());
    Open(PxRgba64(0, 0, 0, 65535), kNoWholeTarget.type, kNoWholeTarget.id);  // OK without a whole target
    palette->ApplyActionData(kCpal, 200, nullptr);
    EXPECT_EQ(target.seen.size(), 1u);
    EXPECT_EQ(chosen->count, 1);
}

// Feeds one input at a time and checks three things: the resulting bytes, the hue, and which
// controls were told, in which order. The wrong payloads after the table start from the state its
// last case leaves, so that case has to stay last.
TEST_F(ColorPaletteTest, InputsChangeTheColourAndSyncTheOtherControls) {
    struct Case {
        const char* what;
        int32_t id;
        VoSmartPtr<VoActionData> data;
        PxRgbaBytes bytes;
        int32_t hue;
    };
    // The hue slider runs backwards, hue = 360 - value, so 240 gives 120. Green 255 added to the
    // opening red gives yellow, hue 60. Brightness 256 keeps its low 8 bits, 0, which is black.
    // From the slice only saturation and brightness are taken: its hue 200 and alpha 7 leave hue 0
    // and alpha 255 as they were.
    const Case cases[] = {
        {"hue slider 0 is hue 360, shown red", 100, VoSmartPtr<VoActionData>(new VoFloatActionData(0.0f)),
         Rgba(255, 0, 0, 255), 360},
        {"hue slider 360 is hue 0", 100, VoSmartPtr<VoActionData>(new VoFloatActionData(360.0f)),
         Rgba(255, 0, 0, 255), 0},
        {"hue slider 240 is hue 120", 100, VoSmartPtr<VoActionData>(new VoFloatActionData(240.0f)),
         Rgba(0, 255, 0, 255), 120},
        {"green field", 109, VoSmartPtr<VoActionData>(new VoInt32ActionData(255)), Rgba(255, 255, 0, 255),
         60},
        {"brightness field wraps in 8 bits", 107, VoSmartPtr<VoActionData>(new VoInt32ActionData(256)),
         Rgba(0, 0, 0, 255), 0},
        {"the slice's saturation and brightness", 101,
         VoSmartPtr<VoActionData>(new VoHSLActionData(PxHsba{200, 0, 100, 7})), Rgba(255, 255, 255, 255), 0},
    };
    for (const Case& c : cases) {
        // Reopening on red gives each case the same start, so no case depends on the one before
        // it.
        Open(PxRgba64(65535, 0, 0, 65535));  // hue 0, saturation 100, brightness 100
        spy.seen.clear();
        palette->ApplyActionData(kCpal, c.id, c.data.Get());
        EXPECT_EQ(palette->GetBytes(), c.bytes) << c.what;
        EXPECT_EQ(palette->GetHSB().hue, c.hue) << c.what;
        // The comparison covers the order too, with the slice 101 first. 102 is absent because it
        // shows the opening colour, which an input does not change.
        std::vector<int32_t> expected{101, 100, 103, 105, 106, 107, 108, 109, 110};
        std::erase(expected, c.id);
        EXPECT_EQ(spy.Ids(kCpal), expected) << c.what << ": everything but the input";
    }
    // Without a payload, or with one of another kind: the value stays and the synchronisation still
    // runs; the red, green and blue fields' place reports the first of them only.
    struct Wrong {
        VoSmartPtr<VoActionData> data;
        const char* report;
    };
    // The null payload has to come first: it uses up the single report, which is why the float
    // after it is expected to be silent.
    const Wrong wrongs[] = {
        {nullptr,
         "('Cpal', 108) carried no payload where VoInt32ActionData is due; not passed on (reported once)\n"},
        {VoSmartPtr<VoActionData>(new VoFloatActionData(7.0f)), ""},
    };
    for (const Wrong& w : wrongs) {
        spy.seen.clear();
        testing::internal::CaptureStderr();
        palette->ApplyActionData(kCpal, 108, w.data.Get());
        EXPECT_EQ(PayloadReport(testing::internal::GetCapturedStderr()), w.report);
        EXPECT_EQ(palette->GetBytes(), Rgba(255, 255, 255, 255)) << "as the slice left it";
        // Eight is the nine ids of the full round less 108, the field the input came from.
        EXPECT_EQ(spy.Ids(kCpal).size(), 8u);
    }
}

// Covers both directions: a percentage coming in through ApplyActionData, and the value
// MakeActionData hands out for a control. 50 percent is 127.5 of 255, cut to 127.
TEST_F(ColorPaletteTest, OpacityIsAPercentageAndId52TheByteOver65535) {
    VoColorPalette& p = Open(PxRgba64(65535, 0, 0, 65535));
    VoSmartPtr<VoActionData> half(new VoFloatActionData(50.0f));
    p.ApplyActionData(kCpal, 400, half.Get());
    EXPECT_EQ(p.GetBytes().a, 127);
    VoSmartPtr<VoActionData> full(new VoFloatActionData(100.0f));
    p.ApplyActionData(kCpal, 400, full.Get());
    EXPECT_EQ(p.GetBytes().a, 255);
    auto value = [&](int32_t id) {
        // MakeActionData answers with the current value for the ids that have one. The -1 below
        // stands for a missing payload or one of another kind, and none of the expected values is
        // negative.
        VoSmartPtr<VoActionData> d = p.MakeActionData(nullptr, kCpal, id);
        auto* f = dynamic_cast<VoFloatActionData*>(d.Get());
        EXPECT_TRUE(f && f->GetUpdate()) << id;
        return f ? f->GetValue() : -1.0f;
    };
    EXPECT_NEAR(value(400), 100.0f, 1e-4);
    // This id divides the alpha byte by 65535 instead of 255, so full opacity reads as about
    // 0.389, not 100.
    EXPECT_NEAR(value(52), 255 * 100.0f / 65535.0f, 1e-6);
    // Red has hue 0 and the slider runs backwards, so its value is 360 - 0.
    EXPECT_NEAR(value(100), 360.0f, 1e-6);
    // The red field has no value to give here, and the answer is null rather than an empty
    // payload.
    EXPECT_EQ(p.MakeActionData(nullptr, kCpal, 108).Get(), nullptr);
}

// The dialog covers (200, 100) to (350, 220), and the red view lies well outside it at (50, 50) to
// (70, 70). The pick has to come from the window's composed image, since the dialog itself is open
// on blue.
TEST_F(ColorPaletteTest, APressOutsideTheDialogPicksTheComposedColour) {
    struct RedView : VoView {
        RedView() : VoView(CP_Rect(50, 50, 70, 70)) {}
        void DrawContent(const VoRect&) override { GetOffscreen()->Fill(PxRgba64(65535, 0, 0, 65535)); }
    };
    appWindow->AddSubView(VoSmartPtr<VoView>(new RedView()));
    // Composes the red view into the window's image before the dialog opens. The assertion after
    // the opening makes sure the red is there, so a failing pick cannot be blamed on the drawing.
    appWindow->Refresh(true);
    Open(PxRgba64(0, 0, 65535, 65535));
    ASSERT_EQ(At(*appWindow->GetOffscreenImage(), 56, 56), Rgba(255, 0, 0));
    spy.seen.clear();
    Press(*appWindow, 55, 55, true);
    Move(*appWindow, 58, 58);
    // The fields are checked before the release: they follow the pointer while the button is still
    // down.
    EXPECT_EQ(LastInt(108), 255);
    EXPECT_EQ(LastInt(109), 0);
    EXPECT_EQ(LastInt(110), 0);
    EXPECT_EQ(LastInt(105), 0);
    Press(*appWindow, 58, 58, false);
    EXPECT_EQ(palette->GetBytes(), Rgba(255, 0, 0, 255));
    EXPECT_EQ(palette->GetHSB().saturation, 100);

    // A press inside the dialog picks nothing.
    os::testing::AdvanceTickCount(2000);
    spy.seen.clear();
    // (250, 150) falls within the dialog's rectangle. The list was cleared just before, so even a
    // message repeating the same colour would show.
    Press(*appWindow, 250, 150, true);
    Move(*appWindow, 253, 153);
    Press(*appWindow, 253, 153, false);
    EXPECT_TRUE(spy.seen.empty());
    EXPECT_EQ(palette->GetBytes(), Rgba(255, 0, 0, 255));
}

TEST_F(ColorPaletteTest, ColourNumbersGoOutUnderCpik) {
    ActionSpy numbers;
    for (int32_t id : {13, 14, 15, 19, 20, 21, 22, 36, 37, 38})
        numbers.Watch(FourCC("CPIK"), id);
    Open(PxRgba64(0, 0, 0, 65535));
    // The colour to report is the argument, not the black the dialog is open on. Multiplying by
    // 257 widens a byte exactly, so the expected numbers can be worked out from 51, 102 and 204.
    palette->SendColorNumbers(PxRgba64(51 * 257, 102 * 257, 204 * 257, 65535));
    std::map<int32_t, int32_t> got;
    for (const Sent& s : numbers.seen)
        got[s.id] = static_cast<VoInt32ActionData*>(s.data.Get())->GetValue();
    // RGB 51/102/204; ink 204/153/51, black 51 taken out: 153/102/0/51; hue 220.
    const std::map<int32_t, int32_t> bytes{{13, 51},  {14, 102}, {15, 204}, {19, 153},
                                           {20, 102}, {21, 0},   {22, 51}};
    for (const auto& [id, v] : bytes)
        EXPECT_EQ(got[id], v) << id;
    // Highest channel 204, lowest 51, difference 153. Hue: 60 x (4 + (51 - 102) / 153) = 220.
    // Lightness: (204 + 51) / 2 is half of 255, so 50. Saturation: 153 / 255 = 60 percent. These
    // are lightness figures; as brightness the colour would have 80 and saturation 75.
    EXPECT_NEAR(got[36], 220, 1);
    EXPECT_NEAR(got[37], 60, 1);
    EXPECT_NEAR(got[38], 50, 1);
}

// Runs the dialog from its real layout files, with messages sent through the action handler as its
// controls would send them. It checks that the panes carry the ids the code sends on and that the
// naming dialog stacks on top of the palette.
TEST_F(ColorPaletteTest, TheInstalledDialogKeepsItsControlsInStepAndNamesTheColour) {
    for (const char* name : {"Colorpicker.iqu", "ColorNaming.iqu"}) {
        std::ifstream in(std::string(ORVELLE_SOURCE_ROOT) + "/styles/Dialogs/" + name, std::ios::binary);
        // The layouts must be in the test's own folder before the palette is opened, and are
        // copied in binary so their bytes arrive unchanged.
        temp.WriteFile(std::string("Styles/Dialogs/") + name,
                       std::string(std::istreambuf_iterator<char>(in), {}));
    }
    ASSERT_TRUE(OpenColorPalette(colour_picker_msg::kChosen.type, colour_picker_msg::kChosen.id,
                                 PxRgba64(65535, 0, 0, 65535)));
    ASSERT_EQ(appWindow->ModalWindows().size(), 1u);
    auto* dialog = dynamic_cast<VoColorPalette*>(appWindow->ModalWindows().front().Get());
    ASSERT_NE(dialog, nullptr);
    // A pane that is absent, or is not a control with text, gives "(none)", so a mistake in the
    // layout shows up as a readable mismatch instead of a crash.
    auto label = [](VoView* root, const char* pane) {
        auto* c = dynamic_cast<VoCtrl*>(root->FindSubView(Id(pane)));
        return c ? std::string(c->GetText()) : std::string("(none)");
    };
    EXPECT_EQ(label(dialog, "N108"), "255");
    EXPECT_EQ(label(dialog, "N110"), "0");
    EXPECT_EQ(label(dialog, "N107"), "100");
    auto* slice = dynamic_cast<VoColorSliceCtrl*>(dialog->FindSubView(Id("SLCE")));
    ASSERT_NE(slice, nullptr);
    EXPECT_EQ(slice->GetSliceColor().saturation, 100);
    // A typed green of 255 reaches the other fields and the slice's hue: yellow, hue 60.
    VoSmartPtr<VoActionData> green(new VoInt32ActionData(255));
    VoActionHandler::Get().SendAction(colour_palette_msg::kGreen, green.Get());
    EXPECT_EQ(label(dialog, "N105"), "60");
    EXPECT_EQ(slice->GetSliceColor().hue, 60);
    // The naming button opens the numbers dialog in front, filled with the colour.
    VoActionHandler::Get().SendAction(colour_palette_msg::kOpenNaming, nullptr);
    ASSERT_EQ(appWindow->ModalWindows().size(), 2u);
    VoView* naming = appWindow->ModalWindows().front().Get();
    EXPECT_EQ(naming->GetActionType(), FourCC("CPIK"));
    EXPECT_EQ(naming->GetActionID(), 23);
    EXPECT_EQ(label(naming, "N013"), "255");
    EXPECT_EQ(label(naming, "N014"), "255");
    EXPECT_EQ(label(naming, "N021"), "255") << "yellow ink";
    // The naming dialog closes on its own message and leaves the palette open beneath it; the
    // palette then needs its own Cancel.
    VoActionHandler::Get().SendAction(colour_palette_msg::kNamingClose, nullptr);
    EXPECT_EQ(appWindow->ModalWindows().size(), 1u);
    VoActionHandler::Get().SendAction(colour_palette_msg::kCancel, nullptr);
    EXPECT_TRUE(appWindow->ModalWindows().empty());
}

// Takes a colour from each source in turn on one open dialog, so every step starts from the colour
// the step before left. Alpha 127 is set at the start and has to survive them all, up to the
// colour OK sends.
TEST_F(ColorPaletteTest, TheInstalledDialogTakesColoursFromItsWheelGreyStripSwatchesAndOpening) {
    for (const char* name : {"Dialogs/Colorpicker.iqu", "Panels/Swatches.iqu"}) {
        std::ifstream in(std::string(ORVELLE_SOURCE_ROOT) + "/styles/" + name, std::ios::binary);
        temp.WriteFile(std::string("Styles/") + name, std::string(std::istreambuf_iterator<char>(in), {}));
    }
    // Plain pictures for the wheel and the strip, so each pick's colour is known.
    WritePng("Skin/wheel.png", *Solid(120, 120, Rgba(200, 100, 50)));
    WritePng("Skin/grey.png", *Solid(120, 14, Rgba(64, 64, 64)));
    LoadSkinFile("Skin/Colour.iqk",
                 "\r\nCWHL \".\\Skin\\wheel.png\" L L\r\n\tLayers{ } Trim(N) Color{ 0 0 0 0} N 85 { }\r\n"
                 "CGRY \".\\Skin\\grey.png\" L L\r\n\tLayers{ } Trim(N) Color{ 0 0 0 0} N 85 { }\r\n"
                 "Done\r\nEND\r\n");
    // No default-name text here: the shipped set's name is the one read. Red, then (0, 128, 255).
    SetPreference("SWAT", new VoPathPreference("Swatches"));
    temp.WriteFile("Swatches/Swatches.iqp", "2\r\n{Color(1,0,0,1)}\r\n{Color(0,0.501961,1,1)}\r\n");
    // The layouts, skin pictures, preference and swatch file are all in place by now; the swatches
    // are already loaded when this returns.
    ASSERT_TRUE(OpenColorPalette(kPaletteChip.type, kPaletteChip.id, PxRgba64(65535, 65535, 65535, 65535)));
    auto* dialog = dynamic_cast<VoColorPalette*>(appWindow->ModalWindows().front().Get());
    ASSERT_NE(dialog, nullptr);
    auto* wheel = dynamic_cast<VoColorWheel*>(dialog->FindSubView(Id("WHEL")));
    auto* grey = dynamic_cast<VoPixelFromViewActionCtrl*>(dialog->FindSubView(Id("GREY")));
    auto* swatches = dynamic_cast<VoSwatchFrame*>(dialog->FindSubView(Id("SWFR")));
    ASSERT_TRUE(wheel && grey && swatches);
    ASSERT_EQ(swatches->GetSwatches().size(), 2u) << "the shipped set is loaded";
    // 0.501961 of full scale is byte 128, and 128 x 257 = 32896.
    EXPECT_EQ(swatches->GetSwatches()[1].GetColor(), PxRgba64(0, 32896, 65535, 65535));
    auto number = [dialog](const char* pane) {
        auto* c = dynamic_cast<VoCtrl*>(dialog->FindSubView(Id(pane)));
        return c ? std::string(c->GetText()) : std::string("(none)");
    };
    // Half opacity (alpha 127) first: the picks below leave it alone.
    VoSmartPtr<VoActionData> half(new VoFloatActionData(50.0f));
    VoActionHandler::Get().SendAction(colour_palette_msg::kOpacity, half.Get());
    // The picks read pixels from the drawn pictures, so both controls are drawn before the first
    // press.
    for (VoView* v : {static_cast<VoView*>(wheel), static_cast<VoView*>(grey)})
        v->Redraw();

    wheel->OnMouseDown(CP_Point{60, 60});
    EXPECT_EQ(dialog->GetBytes(), Rgba(200, 100, 50, 127));
    EXPECT_EQ(number("N108"), "200");
    EXPECT_EQ(number("N110"), "50");
    // The wheel is told the colour back and answers with it; that answer is not taken again.
    EXPECT_EQ(dialog->GetBytes(), Rgba(200, 100, 50, 127));

    // A press alone on the strip picks nothing; the release does.
    grey->OnMouseDown(CP_Point{30, 7});
    EXPECT_EQ(dialog->GetBytes(), Rgba(200, 100, 50, 127));
    grey->OnMouseUp(CP_Point{30, 7});
    EXPECT_EQ(dialog->GetBytes(), Rgba(64, 64, 64, 127));
    EXPECT_EQ(number("N107"), "25") << "brightness 64 x 100 / 255";

    // Nothing under a pick: a transparent colour changes nothing.
    VoSmartPtr<VoActionData> none(new VoColorActionData(PxRgba64(0, 0, 0, 0)));
    VoActionHandler::Get().SendAction(colour_palette_msg::kTakeColour, none.Get());
    EXPECT_EQ(dialog->GetBytes(), Rgba(64, 64, 64, 127));

    // The second swatch (cells of 24 x 24) is taken; Add puts the colour, opacity and all, after the last.
    swatches->OnMouseDown(CP_Point{30, 5});
    // With cells 24 wide, x = 30 falls in the second one (24 to 47). The swatch itself is opaque,
    // but only its colour is taken.
    EXPECT_EQ(dialog->GetBytes(), Rgba(0, 128, 255, 127));
    VoActionHandler::Get().SendAction(colour_palette_msg::kAddSwatch, nullptr);
    ASSERT_EQ(swatches->GetSwatches().size(), 3u);
    // The alpha byte 127 is widened like the other channels: 127 x 257 = 32639. The new swatch is
    // also selected, at column 2 counted from 0.
    EXPECT_EQ(swatches->GetSwatches()[2].GetColor(), PxRgba64(0, 32896, 65535, 32639));
    EXPECT_EQ(swatches->GetSelX(), 2);

    // Revert: the opening colour's swatch is sampled and taken back, the opacity kept.
    VoView* opening = dialog->FindSubView(Id("OLDC"));
    ASSERT_NE(opening, nullptr);
    // Revert samples this swatch's pixels, so it has to be drawn before the message is sent.
    opening->Redraw();
    VoActionHandler::Get().SendAction(colour_palette_msg::kRevert, nullptr);
    EXPECT_EQ(dialog->GetBytes(), Rgba(255, 255, 255, 127));
    // Moves off the opening white again, so the colour OK sends can be told from an unchanged one.
    swatches->OnMouseDown(CP_Point{30, 5});

    // OK answers the opener with the swatch's colour.
    spy.Watch(kPaletteChip);
    // Drops the messages of the picks above; the single one expected next is the answer to the
    // chip.
    spy.seen.clear();
    VoActionHandler::Get().SendAction(colour_palette_msg::kOk, nullptr);
    ASSERT_EQ(spy.seen.size(), 1u);
    EXPECT_EQ(static_cast<VoColorActionData*>(spy.seen[0].data.Get())->GetColor(),
              PxRgba64(0, 32896, 65535, 32639));
}

TEST_F(ColorPaletteTest, TheInstalledDialogShowsItsSwatchesOnlyWhileItsBoxIsTicked) {
    for (const char* name : {"Dialogs/Colorpicker.iqu", "Panels/Swatches.iqu"}) {
        std::ifstream in(std::string(ORVELLE_SOURCE_ROOT) + "/styles/" + name, std::ios::binary);
        temp.WriteFile(std::string("Styles/") + name, std::string(std::istreambuf_iterator<char>(in), {}));
    }
    ASSERT_TRUE(OpenColorPalette(kPaletteChip.type, kPaletteChip.id, PxRgba64(65535, 65535, 65535, 65535)));
    auto* dialog = dynamic_cast<VoColorPalette*>(appWindow->ModalWindows().front().Get());
    ASSERT_NE(dialog, nullptr);
    auto* box = dynamic_cast<VoCheckbox*>(dialog->FindSubView(Id("SWSH")));
    VoView* swatches = dialog->FindSubView(Id("SWIN"));
    VoView* ok = dialog->FindSubView(Id("DLOK"));
    ASSERT_TRUE(box && swatches && ok);
    // The box opens ticked: the long form, 432 high, holds the swatches (326 to 422) below the buttons.
    EXPECT_TRUE(box->GetValue());
    EXPECT_EQ(dialog->GetSize(), VoPoint(584, 432));
    auto firstTile = [dialog] {
        const VoSkinTiles tiles = dialog->GetSkinTiles();
        return tiles.Size() ? tiles[0].GetTileID() : VoID(0);
    };
    // The third click repeats the first, which shows that the short form is reached again after
    // the dialog has grown back.
    const struct {
        bool ticked;
        int16_t height;
    } clicks[] = {{false, 320}, {true, 432}, {false, 320}};
    for (const auto& c : clicks) {
        box->OnMouseDown(CP_Point{6, 6});
        box->OnMouseUp(CP_Point{6, 6});
        EXPECT_EQ(box->GetValue(), c.ticked);
        EXPECT_EQ(dialog->GetSize(), VoPoint(584, c.height)) << "ticked " << c.ticked;
        // Both forms keep the dialog's frame, and the buttons stay inside the short form.
        EXPECT_EQ(firstTile(), FourCC("DGC0")) << "ticked " << c.ticked;
        EXPECT_LT(ok->GetFrame().bottom, 320);
        // The swatches end at 422. That is inside the long form (422 < 432) and beyond the short
        // one (422 > 320), so the comparison is true exactly when the box is ticked.
        EXPECT_EQ(swatches->GetFrame().bottom < c.height, c.ticked);
    }
}

// Row y has hue trunc(y x 360 / 199), so row 0 is hue 0 and the last row, 199, is hue 360: both
// ends are red. The offscreen image is made before DrawContent is called, since that is where the
// bar is painted.
TEST_F(ColorPaletteTest, TheHueBarRunsFromRedToRedTheSameWhateverIsRedrawn) {
    VoSmartPtr<VoHueBar> bar(new VoHueBar());
    bar->SetSize(CP_Size(4, 200), false, false);
    bar->UpdateOffscreen();
    bar->DrawContent(bar->GetLocalBounds());
    const VoImage& image = *bar->GetOffscreen();
    EXPECT_EQ(At(image, 0, 0), Rgba(255, 0, 0));
    EXPECT_EQ(At(image, 3, 199), Rgba(255, 0, 0));
    EXPECT_EQ(At(image, 2, 100), Rgba(0, 255, 255)) << "trunc(100 x 360 / 199) = 180";
    // Row 66: trunc(66 x 360 / 199) = 119: green with a little red.
    const PxRgbaBytes row66 = At(image, 1, 66);
    EXPECT_EQ(row66.g, 255);
    EXPECT_EQ(row66.b, 0);
    VoSmartPtr<VoHueBar> part(new VoHueBar());
    part->SetSize(CP_Size(4, 200), false, false);
    part->UpdateOffscreen();
    // Redraws only rows 90 to 110. The hue must come from the row's place in the whole bar:
    // counted from the top of the redrawn part, row 100 would be trunc(10 x 360 / 199) = 18, an
    // orange, instead of cyan.
    part->DrawContent(VoRect(1, 90, 2, 110));
    EXPECT_EQ(At(*part->GetOffscreen(), 2, 100), Rgba(0, 255, 255));
    ExpectSameBytesAtEveryThreadCount("hue bar", [&] {
        bar->DrawContent(bar->GetLocalBounds());
        const std::unique_ptr<uint8_t[]> bytes = bar->GetOffscreen()->ExportBuffer32();
        // Copies 4 x 200 pixels of 4 bytes, 3200 in all, because the exported buffer is freed when
        // the lambda returns.
        return std::vector<uint8_t>(bytes.get(), bytes.get() + 4 * 200 * 4);
    });
}

}  // namespace
