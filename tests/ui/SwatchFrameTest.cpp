// The swatch frame in the application window: cells, clicks and what they send, the colour dialog's
// answer, swatch files written through a scripted save dialog and read back, damaged files, and a save
// that fails.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <iterator>

#include "WindowTestSupport.h"
#include "core/actions/VoKelTreeActionData.h"
#include "core/actions/VoSpecActionData.h"
#include "core/settings/PathPreference.h"
#include "core/settings/VoSettingsRecords.h"
#include "effects/messages/EffectMessages.h"
#include "os/testing_dialogs.h"
#include "render/color/VoColorPosListActionData.h"
#include "support/ActionSpy.h"
#include "support/ProgramsOnPath.h"
#include "ui/controls/colour/VoColorPalette.h"
#include "ui/controls/colour/VoSwatchFrame.h"
#include "ui/dialogs/VoMessageBox.h"
#include "ui/messages/UiMessages.h"

using namespace ui_test;

namespace {

// The frame's own pair in the tests' file, and the pair of a chip that opens a colour dialog.
constexpr VoMessage kFramePair{FourCC("SWCH"), 1};
constexpr VoMessage kChipPair{FourCC("CHIP"), 1};
// The palette's answer comes on its id whatever the type.
constexpr VoMessage kPaletteAnswerOnAnyType{FourCC("ANY "), swatch_msg::kPaletteColour.id};

// Under this type the tests use 4001 to ask for the browser, 4003 for the dialog's answer, 4004
// for a colour sent on, 4005 for a whole set, 4006 to save, 4007 to add a colour, 5001 for the
// files to load and 5003 for the browser's folder.
const VoID kFrame = FourCC("sWFr");

std::string SourceFile(const char* relative) {
    // Opened in binary so the bytes come through unchanged. A file that cannot be opened gives an
    // empty string and no error of its own.
    std::ifstream in(std::string(ORVELLE_SOURCE_ROOT) + "/" + relative, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class SwatchFrameTest : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        appWindow = ReadWindow<VOAppWindow>("{ Pos(0,0) Size(400,300) MinWindowSize(10,10) }");
        appWindow->Show(true);
        os::testing::PumpMessages();
        // Dialog records and scripted answers live outside the fixture, so they are cleared before
        // each test; ShownDialogs()[0] is then the test's own first dialog.
        os::testing::ClearDialogs();
        spy.Watch(kFramePair);
        spy.Watch(kFrame, 4004);
        spy.Watch(kFrame, 4005);
    }
    void TearDown() override {
        // The views are let go before the base fixture is taken down, the frame first and then the
        // window that holds it.
        frame = nullptr;
        appWindow = nullptr;
        WindowFixture::TearDown();
    }
    // A 90 x 40 frame of 3 x 2 cells at the window's origin, bound to its 'sWFr' pairs.
    VoSwatchFrame& Frame(const std::string& grid = "TotalAcross(3) TotalDown(2) Size(90,40)") {
        std::string actions;
        // These are the pairs the frame can be reached on through the handler. 4004 is missing
        // because it goes out, and 4007 because its test calls ApplyActionData directly.
        for (int id : {4003, 4005, 5001, 5003, 4001, 4006})
            actions += "VoViewAction { ActionType(sWFr) ActionID(" + std::to_string(id) + ") } ";
        frame = ReadWindow<VoSwatchFrame>(
            "{ Pos(0,0) " + grid + " DrawType(2) ActionType(SWCH) ActionID(1) Actions { " + actions + "} }");
        // The window keeps its own hold on the frame. A second call replaces the member but leaves
        // the earlier frame in the window unless the test removes it.
        appWindow->AddSubView(frame);
        frame->UpdateOffscreen();
        return *frame;
    }
    static VoColorPosList Swatches(int count) {
        VoColorPosList set;
        // Red and green differ from swatch to swatch, and their low bytes differ from their high
        // ones. Swatch 5 is 0x50FF, 0x2005, so a colour that passed through 8 bits comes back as
        // 0x5050, 0x2020 and can be told apart. Red fits 16 bits up to index 15.
        for (int i = 0; i < count; ++i)
            set.push_back(VoColorPos(
                PxRgba64(uint16_t(0x1000 * i + 0xFF), uint16_t(0x2000 + i), 0x8000, 0xFFFF), float(i)));
        return set;
    }
    // Keeps the order of sending and leaves out payloads on the pair that are not colours.
    std::vector<PxRgba64> ColoursSentOn(VoID type, int32_t id) const {
        std::vector<PxRgba64> out;
        for (const Sent& s : spy.seen)
            if (s.type == type && s.id == id)
                if (auto* c = dynamic_cast<VoColorActionData*>(s.data.Get())) out.push_back(c->GetColor());
        return out;
    }
    // A colour dialog file of a bare palette, for the frame's double click.
    void PlainColourDialog() {
        // Must be written before the double click, which opens the dialog from this file.
        temp.WriteFile(
            "Styles/Dialogs/Colorpicker.iqu",
            "IQUI \"layout\" Version(1.31)\r\nVoColorPalette { Pos(200,100) Size(150,120) }\r\nEND\r\n");
    }
    bool Load(const std::string& relative) {
        // Takes the path a browser's choice would take, a file spec on pair 5001. The result is
        // the frame's answer to that message.
        VoSmartPtr<VoActionData> spec(new VoSpecActionData(CP_FileSpec(temp.Internal() + "\\" + relative)));
        return frame->ApplyActionData(kFrame, 5001, spec.Get());
    }

    VoSmartPtr<VOAppWindow> appWindow;
    VoSmartPtr<VoSwatchFrame> frame;
    ActionSpy spy;
};

TEST_F(SwatchFrameTest, AClickSelectsItsCellAndSendsTheColourThroughItsHighBytes) {
    VoSwatchFrame& f = Frame();
    f.SetSwatches(Swatches(6));
    Press(*appWindow, 65, 25, true);
    Press(*appWindow, 65, 25, false);
    // Cells of 30 x 20: column 65 / 30 = 2, row 25 / 20 = 1, swatch 1 x 3 + 2 = 5.
    EXPECT_EQ(f.GetSelX(), 2);
    EXPECT_EQ(f.GetSelY(), 1);
    EXPECT_EQ(f.GetSelectedIndex(), 5);
    EXPECT_EQ(f.GetLastClicked(), VoPoint(65, 25));
    // 0x50FF -> 0x5050, 0x2005 -> 0x2020, 0x8000 -> 0x8080.
    const PxRgba64 sent(0x5050, 0x2020, 0x8080, 0xFFFF);
    // One click sends the same colour twice, on the view's own pair and on 4004, each exactly
    // once.
    EXPECT_EQ(ColoursSentOn(kFramePair.type, kFramePair.id), std::vector<PxRgba64>{sent});
    EXPECT_EQ(ColoursSentOn(kFrame, 4004), std::vector<PxRgba64>{sent});
    EXPECT_EQ(spy.seen.front().id, 1) << "the view's own pair first";
    EXPECT_EQ(spy.seen.front().sender, static_cast<void*>(static_cast<VoView*>(frame.Get())));

    // With four swatches the cells at (1, 1) and (2, 1) hold none: a click there sends nothing.
    f.SetSwatches(Swatches(4));
    f.Redraw();
    // The point (45, 30) is column 1, row 1, index 4, which is past the last of the four swatches,
    // so the pixel stays transparent. The point (15, 30) is index 3 and shows the high bytes of
    // 0x30FF, 0x2003 and 0x8000.
    EXPECT_EQ(At(*f.GetOffscreen(), 45, 30).a, 0);
    EXPECT_EQ(At(*f.GetOffscreen(), 15, 30), Rgba(0x30, 0x20, 0x80, 0xFF));
    spy.seen.clear();
    // The clock is moved on so that this click is not joined with the one before into a double
    // click.
    os::testing::AdvanceTickCount(2000);
    Click(*appWindow, 45, 30);
    // The selection moves to the empty cell all the same, so the selected index can lie past the
    // end of the set: 4 with four swatches. Code that uses it has to compare it with the size
    // first.
    EXPECT_EQ(f.GetSelectedIndex(), 4);
    EXPECT_TRUE(spy.seen.empty());
    // An empty cell takes no colour from the dialog either.
    VoSmartPtr<VoActionData> answer(new VoColorActionData(PxRgba64(1, 2, 3, 4)));
    f.ApplyActionData(kPaletteAnswerOnAnyType.type, kPaletteAnswerOnAnyType.id, answer.Get());
    EXPECT_EQ(f.GetSwatches().size(), 4u);
    EXPECT_TRUE(spy.seen.empty());
}

TEST_F(SwatchFrameTest, AGridWithoutCellsDrawsAndSendsNothing) {
    // Three ways to have no cell: no columns, no rows, and columns without width, since 90 / 100
    // is 0 in whole pixels. A cell size or a cell index worked out without a check would divide by
    // zero.
    for (const char* grid :
         {"TotalAcross(0) TotalDown(2) Size(90,40)", "TotalAcross(3) TotalDown(0) Size(90,40)",
          "TotalAcross(100) TotalDown(2) Size(90,40)"}) {
        VoSwatchFrame& f = Frame(grid);
        // Six swatches are set so that the empty picture comes from the grid and not from an empty
        // set.
        f.SetSwatches(Swatches(6));
        f.Redraw();
        EXPECT_EQ(At(*f.GetOffscreen(), 5, 5).a, 0) << grid;
        spy.seen.clear();
        os::testing::AdvanceTickCount(2000);
        Click(*appWindow, 5, 5);
        EXPECT_TRUE(spy.seen.empty()) << grid;
        // The click is turned down before its position is stored, so the last point keeps its
        // initial value.
        EXPECT_EQ(f.GetLastClicked(), VoPoint(0, 0)) << grid;
        // The frames all lie at the origin, so the old one has to go before the next grid is
        // tried.
        appWindow->RemoveAllSubViews();
    }
}

TEST_F(SwatchFrameTest, TheDialogsAnswerReplacesTheSelectedSwatchOnAnyType) {
    PlainColourDialog();
    VoSwatchFrame& f = Frame();
    f.SetSwatches(Swatches(6));
    // Both presses fall on the same point with no tick advance between them, which makes the
    // second one a double click. The point (35, 5) is column 1, row 0, swatch 1.
    Press(*appWindow, 35, 5, true);
    Press(*appWindow, 35, 5, false);
    Press(*appWindow, 35, 5, true);  // the second press of a double click
    Press(*appWindow, 35, 5, false);
    ASSERT_EQ(appWindow->ModalWindows().size(), 1u) << "the colour dialog is open";
    auto* palette = dynamic_cast<VoColorPalette*>(appWindow->ModalWindows().front().Get());
    ASSERT_NE(palette, nullptr);
    EXPECT_EQ(palette->GetTargetType(), kFrame);
    EXPECT_EQ(palette->GetTargetID(), 4003);
    // The dialog works in bytes, so 0x10FF, 0x2001 and 0x8000 open as 0x10, 0x20 and 0x80.
    EXPECT_EQ(palette->GetBytes(), Rgba(0x10, 0x20, 0x80, 0xFF)) << "opened on swatch 1";
    // The clicks have already sent colours, so the record is emptied to count just what the
    // dialog's answer causes.
    spy.seen.clear();
    VoSmartPtr<VoActionData> red(new VoInt32ActionData(255));
    palette->ApplyActionData(colour_palette_msg::kRed.type, colour_palette_msg::kRed.id, red.Get());
    // OK closes the dialog, so the raw palette pointer must not be used after this call.
    palette->ApplyActionData(colour_palette_msg::kOk.type, colour_palette_msg::kOk.id, nullptr);
    EXPECT_TRUE(appWindow->ModalWindows().empty());
    // Red 255 widens to 0xFFFF. Green was not touched in the dialog, yet it changes from 0x2001 to
    // 0x2020 because the whole colour has been through bytes.
    EXPECT_EQ(f.GetSwatches()[1].GetColor(), PxRgba64(0xFFFF, 0x2020, 0x8080, 0xFFFF));
    EXPECT_EQ(ColoursSentOn(kFramePair.type, kFramePair.id).size(), 1u);
    // The colour goes out first and the whole set after it, which is why the set is looked for in
    // the last message.
    ASSERT_EQ(spy.Ids(kFrame), (std::vector<int32_t>{4004, 4005}));
    auto* set = dynamic_cast<VoColorPosListActionData*>(spy.seen.back().data.Get());
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->GetColorPosList().size(), 6u);

    // A colour arriving on the view's own pair goes on to the active chip and changes no swatch.
    spy.seen.clear();
    VoSmartPtr<VoActionData> other(new VoColorActionData(PxRgba64(7, 7, 7, 7)));
    // False does not mean that the message had no effect: the colour is still passed on under
    // 4004.
    EXPECT_FALSE(f.ApplyActionData(kFramePair.type, kFramePair.id, other.Get()));
    EXPECT_EQ(ColoursSentOn(kFrame, 4004), std::vector<PxRgba64>{PxRgba64(7, 7, 7, 7)});
    EXPECT_EQ(f.GetSwatches()[1].GetColor(), PxRgba64(0xFFFF, 0x2020, 0x8080, 0xFFFF));
    // A whole set on its pair replaces the swatches and sends nothing back.
    VoSmartPtr<VoActionData> three(new VoColorPosListActionData(Swatches(3)));
    spy.seen.clear();
    // The frame listens on 4005 as well as sending on it, so answering a received set with another
    // send would bring the set straight back.
    EXPECT_TRUE(f.ApplyActionData(kFrame, 4005, three.Get()));
    EXPECT_EQ(f.GetSwatches().size(), 3u);
    EXPECT_TRUE(spy.seen.empty());
}

TEST_F(SwatchFrameTest, ADoubleClickWhileAColourDialogIsOpenOpensNoSecond) {
    PlainColourDialog();
    VoSwatchFrame& f = Frame();
    f.SetSwatches(Swatches(6));
    // This dialog belongs to another control's pair, so the frame has to notice any open colour
    // dialog and not just one it opened itself.
    ASSERT_TRUE(OpenColorPalette(kChipPair.type, kChipPair.id, PxRgba64(0, 0, 0, 65535)));
    ASSERT_EQ(appWindow->ModalWindows().size(), 1u);
    spy.seen.clear();
    // Called on the frame directly, without going through the window and its modal dialog. Since
    // the frame lies at the origin, frame and window coordinates are the same.
    f.OnMouseDoubleClick(CP_Point{35, 5});
    EXPECT_EQ(appWindow->ModalWindows().size(), 1u) << "two dialogs would echo each other's sends";
    EXPECT_EQ(f.GetSelectedIndex(), 1) << "the double click still selects";
}

TEST_F(SwatchFrameTest, AnAddedColourFillsTheNextCellThenTheSelectedOne) {
    // In each channel the two bytes are equal, so a colour is the same whether or not it passes
    // through 8 bits: 0x1111 to 0x11 and back to 0x1111.
    const PxRgba64 a(0x1111, 0x2222, 0x3333, 0xFFFF), b(0x4444, 0x5555, 0x6666, 0xFFFF),
        c(0x7777, 0x8888, 0x9999, 0xFFFF), d(0xAAAA, 0xBBBB, 0xCCCC, 0x8080);
    struct Step {
        const char* what;
        CP_Point click;  // {h, v}; {-1, -1}: none
        PxRgba64 colour;
        size_t count;
        int32_t index;  // where the colour lands, selected
    };
    // 3 x 2 cells of 30 x 20, four swatches to start with.
    const Step steps[] = {
        {"the fifth cell", {-1, -1}, a, 5, 4},
        {"the last free cell", {-1, -1}, b, 6, 5},
        {"a full grid: the selected, the last", {-1, -1}, c, 6, 5},
        {"a full grid: the cell clicked first", {35, 5}, d, 6, 1},
    };
    VoSwatchFrame& f = Frame();
    f.SetSwatches(Swatches(4));
    for (const Step& s : steps) {
        // The click moves the selection to cell 1, and in a full grid that is the cell the next
        // colour replaces.
        if (s.click.h >= 0) f.OnMouseDown(s.click);
        // Cleared after the click, because selecting a filled cell sends its colour on 4004 and
        // would spoil the check for 4005 alone.
        spy.seen.clear();
        VoSmartPtr<VoActionData> colour(new VoColorActionData(s.colour));
        EXPECT_TRUE(f.ApplyActionData(kFrame, 4007, colour.Get())) << s.what;
        ASSERT_EQ(f.GetSwatches().size(), s.count) << s.what;
        EXPECT_EQ(f.GetSwatches()[size_t(s.index)].GetColor(), s.colour) << s.what;
        // The cell that takes the colour becomes the selected one. That is why the third step,
        // with the grid full, lands on index 5: the second step left the selection there.
        EXPECT_EQ(f.GetSelectedIndex(), s.index) << s.what;
        EXPECT_EQ(spy.Ids(kFrame), std::vector<int32_t>{4005}) << s.what << ": only the set goes out";
    }
    EXPECT_EQ(f.GetSwatches()[3].GetColor(), Swatches(4)[3].GetColor()) << "the first four kept";
    // A grid without cells takes nothing.
    VoSwatchFrame& none = Frame("TotalAcross(0) TotalDown(2) Size(90,40)");
    VoSmartPtr<VoActionData> colour(new VoColorActionData(a));
    none.ApplyActionData(kFrame, 4007, colour.Get());
    EXPECT_TRUE(none.GetSwatches().empty());
}

TEST_F(SwatchFrameTest, ASavedSetLoadsBackAndItsThumbnailIsAJpeg) {
    VoSwatchFrame& f = Frame();
    f.SetSwatches(Swatches(6));
    f.Redraw();
    // The folder from SWAT, the name from string 9427 and the extension make up the suggested
    // path, Swatches\Mine.iqp below the test folder. String 9429 is the filter's label.
    SetPreference("SWAT", new VoPathPreference("Swatches"));
    Globals().GetStringTable().Add(FourCC("9427"), "Mine");
    Globals().GetStringTable().Add(FourCC("9429"), "Swatch sets");
    // The answer has to be scripted before the save is asked for. It ends in .txt on purpose: the
    // frame puts its own extensions in place of it, giving set.iqp and set.thm.
    os::testing::ScriptFileAnswer({temp.Internal() + "\\set.txt"});
    f.ApplyActionData(kFrame, 4006, nullptr);
    ASSERT_EQ(os::testing::ShownDialogs().size(), 1u);
    const os::testing::DialogRecord& shown = os::testing::ShownDialogs()[0];
    EXPECT_EQ(shown.kind, "save");
    EXPECT_EQ(shown.filters, (std::vector<std::string>{"Swatch sets", "*.iqp"}));
    EXPECT_EQ(shown.initial, temp.Internal() + "\\Swatches\\Mine.iqp");
    const std::string text = temp.ReadFile("set.iqp");
    // The file starts with the number of swatches, followed by one group for each.
    EXPECT_EQ(text.substr(0, 2), "6 ") << text;
    EXPECT_NE(text.find("Color("), std::string::npos) << text;
    const std::string thumbnail = temp.ReadFile("set.thm");
    ASSERT_GE(thumbnail.size(), 2u);
    // A JPEG file begins with the bytes FF D8.
    EXPECT_EQ(uint8_t(thumbnail[0]), 0xFF);
    EXPECT_EQ(uint8_t(thumbnail[1]), 0xD8);
    // The outside check runs just where the identify tool is installed. If the pipe cannot be
    // opened the answer stays empty and the comparison fails.
    if (test_support::OnPath("identify")) {
        const std::string command = "identify -format %m:%w " + temp.Native("set.thm") + " 2>/dev/null";
        FILE* pipe = popen(command.c_str(), "r");
        char answer[64] = {};
        if (pipe) {
            fgets(answer, sizeof(answer), pipe);
            pclose(pipe);
        }
        EXPECT_EQ(std::string(answer).substr(0, 5), "JPEG:") << answer;
    }

    // Selects the last cell first, so that the return to (0, 0) after loading can be seen.
    Press(*appWindow, 65, 25, true);
    Press(*appWindow, 65, 25, false);
    f.SetSwatches(Swatches(2));
    spy.seen.clear();
    ASSERT_TRUE(Load("set.iqp"));
    ASSERT_EQ(f.GetSwatches().size(), 6u);
    const VoColorPosList expected = Swatches(6);
    // The colours come back with all 16 bits, low bytes included: swatch 5 is 0x50FF again and not
    // 0x5050.
    for (size_t i = 0; i < 6; ++i)
        EXPECT_EQ(f.GetSwatches()[i].GetColor(), expected[i].GetColor()) << i;
    EXPECT_EQ(f.GetSelX(), 0);
    EXPECT_EQ(f.GetSelY(), 0);
    // Loading sends the newly selected colour and then the whole set, while SetSwatches above
    // sends nothing.
    EXPECT_EQ(spy.Ids(kFrame), (std::vector<int32_t>{4004, 4005}));

    // Read-only files load (the file is opened for reading alone).
    chmod(temp.Native("set.iqp").c_str(), 0444);
    // The set is made smaller again, so six swatches can come just from a load that worked.
    f.SetSwatches(Swatches(1));
    EXPECT_TRUE(Load("set.iqp"));
    EXPECT_EQ(f.GetSwatches().size(), 6u);
}

TEST_F(SwatchFrameTest, DamagedFilesLeaveTheSetAsItWas) {
    struct Case {
        const char* what;
        const char* text;
        int loaded;  // swatches after the load; -1: the two kept
    };
    // The set is replaced after the whole file has been read and found good. Two groups under a
    // count of 3, or a second group cut off, therefore leave both old swatches, though the first
    // group could be read.
    const Case cases[] = {
        {"a stop without Color is opaque white", "1 { Pos(3) }\r\n", 1},
        {"an empty set", "0\r\n", 0},
        {"fewer groups than the count", "3 { Color(1,2,3,4) }\r\n{ Color(1,2,3,4) }\r\n", -1},
        {"a group cut off", "2 { Color(1,2,3,4) }\r\n{ Color(1,2", -1},
        {"a negative count", "-1 { Color(1,2,3,4) }\r\n", -1},
        {"a huge count", "2147483647 { Color(1,2,3,4) }\r\n", -1},
        {"one above the limit", "65537 { Color(1,2,3,4) }\r\n", -1},
        {"no count", "{ Color(1,2,3,4) }\r\n", -1},
        {"an empty file", "", -1},
        {"no file", nullptr, -1},
    };
    VoSwatchFrame& f = Frame();
    for (const Case& c : cases) {
        // Each case starts from the same two swatches, since the cases that load change the set.
        f.SetSwatches(Swatches(2));
        if (c.text) temp.WriteFile("case.iqp", c.text);
        spy.seen.clear();
        Load(c.text ? "case.iqp" : "missing.iqp");
        if (c.loaded < 0) {
            // A failed size check ends the test here, because the next line reads index 1.
            ASSERT_EQ(f.GetSwatches().size(), 2u) << c.what;
            EXPECT_EQ(f.GetSwatches()[1].GetColor(), Swatches(2)[1].GetColor()) << c.what;
            EXPECT_TRUE(spy.seen.empty()) << c.what;
        } else {
            EXPECT_EQ(f.GetSwatches().size(), size_t(c.loaded)) << c.what;
        }
    }
    ASSERT_EQ(f.GetSwatches().size(), 2u);
    // The table checks just the number of swatches, so the default colour is checked here. This
    // text also has no line end after its last group.
    temp.WriteFile("white.iqp", "1 { Pos(3) }");
    EXPECT_TRUE(Load("white.iqp"));
    ASSERT_EQ(f.GetSwatches().size(), 1u);
    EXPECT_EQ(f.GetSwatches()[0].GetColor(), PxRgba64(65535, 65535, 65535, 65535));
}

TEST_F(SwatchFrameTest, AFailedSaveIsShownAndKeepsTheSet) {
    // The message box is read from its layout file, so the real one is copied into the test's
    // folder before the save can fail.
    temp.WriteFile("Styles/Dialogs/VoMessageBox.iqu", SourceFile("styles/Dialogs/VoMessageBox.iqu"));
    Globals().GetStringTable().Add(FourCC("SwSF"), "The swatch set could not be saved.");
    VoSwatchFrame& f = Frame();
    f.SetSwatches(Swatches(3));
    // The folder does not exist, so the file cannot be created and the save fails after the dialog
    // was answered.
    os::testing::ScriptFileAnswer({temp.Internal() + "\\no such folder\\set.iqp"});
    f.ApplyActionData(kFrame, 4006, nullptr);
    EXPECT_EQ(f.GetSwatches().size(), 3u);
    ASSERT_EQ(appWindow->ModalWindows().size(), 1u) << "the message box";
    EXPECT_NE(dynamic_cast<VoMessageBox*>(appWindow->ModalWindows().front().Get()), nullptr);
    // A cancelled dialog writes nothing.
    os::testing::ScriptDialogCancel();
    f.ApplyActionData(kFrame, 4006, nullptr);
    // A cancelled dialog gives no path, and an extension put on an empty name would make a file
    // called just .iqp.
    EXPECT_FALSE(temp.Exists(".iqp"));
}

TEST_F(SwatchFrameTest, TheLoadRequestStartsTheBrowserOnTheSwatchFolder) {
    // A separate spy on the browser's pairs keeps its messages apart from the frame's. It has to
    // watch before the request is made.
    ActionSpy browser;
    browser.Watch(browser_msg::kWindow);
    browser.Watch(browser_msg::kOpenStartItem);
    SetPreference("SmpL", new VoPathPreference("C:\\swatches\\last"));
    VoSwatchFrame& f = Frame();
    f.ApplyActionData(kFrame, 4001, nullptr);
    ASSERT_EQ(browser.seen.size(), 2u);
    EXPECT_EQ(browser.seen[0].sender, nullptr);
    auto* start = dynamic_cast<VoKelTreeStartItemActionData*>(browser.seen[1].data.Get());
    ASSERT_NE(start, nullptr);
    // The start message tells the browser where to answer: chosen files go to 5001 and the last
    // folder to 5003, both pairs of this frame.
    EXPECT_EQ(start->SpecListAction(), (VoActionPair{kFrame, 5001}));
    EXPECT_EQ(start->LastItemAction(), (VoActionPair{kFrame, 5003}));
    EXPECT_EQ(start->StartItem(), "C:\\swatches\\last");
    // The browser's folder report is kept in 'SmpL'.
    VoSmartPtr<VoActionData> folder(new VoStringActionData("C:\\swatches\\other"));
    EXPECT_TRUE(f.ApplyActionData(kFrame, 5003, folder.Get()));
    EXPECT_EQ(FindPathPreference(&Globals(), FourCC("SmpL"))->path, "C:\\swatches\\other");
    VoSmartPtr<VoActionData> wrong(new VoFloatActionData(1.0f));
    // Pair 5001 takes a file spec, so a float payload is refused with false.
    EXPECT_FALSE(f.ApplyActionData(kFrame, 5001, wrong.Get()));
}

}  // namespace
