// The program's own menu bar: read with the application window, the File menu opened by injected
// clicks, headless through the OS layer's surface and, under a virtual display, photographed for a
// person to look at; its Quit item reaches the window's close.
#include <gtest/gtest.h>
#include <unistd.h>
#include <functional>
#include <string>

#include "ShellTestSupport.h"
#include "app/docview/VoDocumentView.h"
#include "app/shell/VoShell.h"
#include "core/actions/VoActionHandler.h"
#include "core/actions/VoStringPairActionData.h"
#include "core/init/ModuleInit.h"
#include "core/settings/VoGlobals.h"
#include "document/DocumentTestSupport.h"
#include "document/messages/DocumentMessages.h"
#include "os/DisplayInput.h"
#include "os/MessageBox.h"
#include "os/Window.h"
#include "os/testing.h"
#include "os/testing_files.h"
#include "os/testing_wm.h"
#include "platform/CP_Platform.h"
#include "support/ActionSpy.h"
#include "support/VirtualDisplay.h"
#include "ui/menus/VoMenuItem.h"
#include "ui/menus/VoMenubar.h"
#include "ui/menus/VoPopupMenuCluster.h"

namespace {

using shell_test::Rgb;

class MenuBarShellTest : public shell_test::ShellWindowTest {
protected:
    // A press and release in a view, 20 pixels in and 8 down: a menu's title opens it, a row chooses.
    void ClickIn(const VoView& view) {
        const VoRect r = view.GetRootFrame();
        Move(r.left + 20, r.top + 8);
        Press(r.left + 20, r.top + 8, true);
        Press(r.left + 20, r.top + 8, false);
    }
};

TEST_F(MenuBarShellTest, TheFileMenuOpensOnAClickShowsItsItemsAndQuitClosesTheWindow) {
    auto* bar = dynamic_cast<VoMenubar*>(window_->FindSubView(FourCC("MNBR")));
    ASSERT_NE(bar, nullptr);
    auto* file = dynamic_cast<VoMenu*>(bar->FindSubView(FourCC("MB01")));
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->GetText(), "File");
    VoView* list = file->GetDropDown();
    ASSERT_NE(list, nullptr);
    auto* save = dynamic_cast<VoMenuItem*>(list->FindSubView(FourCC("MI03")));
    ASSERT_NE(save, nullptr);
    EXPECT_EQ(save->GetText(), "Save");
    EXPECT_EQ(save->GetShortcutText(), "Ctrl+S");

    // Closed, the place of the list is the dark tool strip and document well.
    EXPECT_LT(At(100, 120).r, 80);
    Move(20, 10);
    Press(20, 10, true);
    Press(20, 10, false);
    ASSERT_TRUE(list->IsVisible());
    // The list hangs from the title's last row: a light frame with black text.
    EXPECT_EQ(list->GetRootFrame().top, 20);
    EXPECT_GT(At(100, 120).r, 200);
    EXPECT_GT(At(100, 120).b, 200);
    // "Save" and its shortcut: dark text pixels on the light rows.
    const VoRect row = save->GetRootFrame();
    int dark = 0, darkInShortcut = 0;
    for (int y = row.top; y <= row.bottom; ++y)
        for (int x = row.left; x <= row.right; ++x)
            if (At(x, y).r < 90) (x > row.right - 50 ? darkInShortcut : dark)++;
    EXPECT_GT(dark, 10);
    EXPECT_GT(darkInShortcut, 10);
    // Under the pointer an item turns to the blue highlight.
    Move(row.left + 20, row.top + 10);
    const Rgb hover = At(row.left + 3, row.top + 10);
    EXPECT_GT(hover.b, hover.r + 60);

    // Quit sends the window's close: the program ends.
    VoView* quit = list->FindSubView(FourCC("MI06"));
    ASSERT_NE(quit, nullptr);
    const VoRect q = quit->GetRootFrame();
    Move(q.left + 20, q.top + 8);
    Press(q.left + 20, q.top + 8, true);
    Press(q.left + 20, q.top + 8, false);
    EXPECT_FALSE(list->IsVisible());
    EXPECT_TRUE(app_.IsQuitting());
}

// Menu commands of the running program open their dialogs, the About window and the preferences; OK
// closes each.
TEST_F(MenuBarShellTest, EditsCanvasSizeOpensItsDialogAndHelpsAboutItsWindow) {
    auto* bar = dynamic_cast<VoMenubar*>(window_->FindSubView(FourCC("MNBR")));
    ASSERT_NE(bar, nullptr);
    auto choose = [&](VoID menuId, VoID itemId) {
        auto* menu = dynamic_cast<VoMenu*>(bar->FindSubView(menuId));
        const VoRect title = menu->GetRootFrame();
        Move(title.left + 10, title.top + 8);
        Press(title.left + 10, title.top + 8, true);
        Press(title.left + 10, title.top + 8, false);
        const VoRect item = menu->GetDropDown()->FindSubView(itemId)->GetRootFrame();
        Move(item.left + 20, item.top + 8);
        Press(item.left + 20, item.top + 8, true);
        Press(item.left + 20, item.top + 8, false);
        os::testing::AdvanceTickCount(1000);
    };
    auto clickOK = [&](VoID okId) {
        const VoRect ok = window_->ModalWindows().front()->FindSubView(okId)->GetRootFrame();
        Move(ok.left + 10, ok.top + 10);
        Press(ok.left + 10, ok.top + 10, true);
        Press(ok.left + 10, ok.top + 10, false);
        os::testing::AdvanceTickCount(1000);
    };
    choose(FourCC("MB02"), FourCC("MI13"));
    ASSERT_EQ(window_->ModalWindows().size(), 1u);
    EXPECT_EQ(window_->ModalWindows().front()->GetID(), FourCC("DL05"));
    clickOK(FourCC("DLOK"));
    EXPECT_TRUE(window_->ModalWindows().empty());
    choose(FourCC("MB04"), FourCC("MI18"));
    ASSERT_EQ(window_->ModalWindows().size(), 1u);
    EXPECT_EQ(window_->ModalWindows().front()->GetID(), FourCC("ABOX"));
    // The window's frame covers the middle of the window.
    EXPECT_GT(At(600, 350).r, 40);
    clickOK(FourCC("DLOK"));
    EXPECT_TRUE(window_->ModalWindows().empty());
    // File > Preferences... is the menu bar's dialog action: one dialog, whose OK closes it.
    choose(FourCC("MB01"), FourCC("MI05"));
    ASSERT_EQ(window_->ModalWindows().size(), 1u);
    EXPECT_EQ(window_->ModalWindows().front()->GetID(), FourCC("DL03"));
    clickOK(FourCC("DLOK"));
    EXPECT_TRUE(window_->ModalWindows().empty());
}

// The status strip's zoom chooser: five items, opened above the strip by a click on its title.
TEST_F(MenuBarShellTest, TheZoomChooserOpensAboveTheStatusStrip) {
    auto* chooser = dynamic_cast<VoPopupMenuCluster*>(window_->FindSubView(FourCC("ZOOM")));
    ASSERT_NE(chooser, nullptr);
    ASSERT_NE(chooser->GetMenu(), nullptr);
    EXPECT_EQ(chooser->GetMenu()->GetText(), "Zoom: 100%");
    EXPECT_EQ(chooser->GetItemContainer()->CountSubViews(), 5u);
    const VoRect title = chooser->GetRootFrame();
    Move(title.left + 20, title.top + 8);
    Press(title.left + 20, title.top + 8, true);
    Press(title.left + 20, title.top + 8, false);
    VoView* list = chooser->GetList();
    ASSERT_TRUE(list->IsVisible());
    // Its bottom edge 20 pixels above the window's last row (799): at 779, the list 94 high.
    EXPECT_EQ(list->GetPosition().y, 779 - 94);
    EXPECT_FALSE(chooser->GetScrollUp()->IsShownFlag());
    const VoRect first = chooser->GetItemContainer()->SubViews().front()->GetRootFrame();
    EXPECT_GT(At(first.left + 40, first.top + 9).r, 200);
}

// The menu items whose commands cannot be taken back ask first: Cancel sends nothing, OK the command.
TEST_F(MenuBarShellTest, ForgettingTheHistoryAndAddingAgainAskFirst) {
    auto* bar = dynamic_cast<VoMenubar*>(window_->FindSubView(FourCC("MNBR")));
    ASSERT_NE(bar, nullptr);
    struct Case {
        VoID menu, item;
        const char* question;
        VoID type;
        int32_t id;
    } cases[] = {
        {FourCC("MB02"), FourCC("MQ06"),
         "Forget every undo step? Undo cannot go back past this point afterwards.",
         edit_msg::kForgetHistory.type, edit_msg::kForgetHistory.id},
        {FourCC("MB06"), FourCC("MQ07"),
         "Replace every effect layer with a new layer of the effect added last?", effects_msg::kAddAgain.type,
         effects_msg::kAddAgain.id},
    };
    for (const Case& c : cases) {
        for (int answer : {os::IDCANCEL, os::IDOK}) {
            ActionSpy spy;
            spy.Watch(c.type, c.id);
            os::testing::ClearMessageBoxes();
            os::testing::ScriptMessageBoxAnswer(answer);
            auto* menu = dynamic_cast<VoMenu*>(bar->FindSubView(c.menu));
            ASSERT_NE(menu, nullptr) << c.question;
            ClickIn(*menu);
            VoView* item = menu->GetDropDown()->FindSubView(c.item);
            ASSERT_NE(item, nullptr) << c.question;
            ClickIn(*item);
            os::testing::AdvanceTickCount(1000);
            ASSERT_EQ(os::testing::ShownMessageBoxes().size(), 1u) << c.question;
            EXPECT_EQ(os::testing::ShownMessageBoxes().front().text, c.question);
            EXPECT_EQ(spy.seen.size(), answer == os::IDOK ? 1u : 0u) << c.question << " " << answer;
        }
    }
}

// The palette's layer-preset row: what is typed in the name field goes to the palette as the preset's
// name ('EFFE', 22) and its Save button saves under it ('EFFE', 24), with no dialog.
TEST_F(MenuBarShellTest, ThePalettesPresetRowNamesAndSavesALayerPreset) {
    ActionSpy spy;
    spy.Watch(effects_msg::kLayerPresetName);
    spy.Watch(effects_msg::kSaveLayerPresetNamed);
    VoView* field = window_->FindSubView(FourCC("LYPN"));
    VoView* save = window_->FindSubView(FourCC("LYPS"));
    ASSERT_TRUE(field && save);
    // Both lie inside the palette, below its rows and above the opacity slider.
    const VoRect rows = window_->FindSubView(FourCC("LYRS"))->GetRootFrame();
    const VoRect slider = window_->FindSubView(FourCC("LYOP"))->GetRootFrame();
    for (const VoView* v : {field, save}) {
        EXPECT_GE(v->GetRootFrame().top, rows.bottom);
        EXPECT_LE(v->GetRootFrame().bottom, slider.top);
    }
    ClickIn(*field);
    // Letter keys without Shift type small letters.
    for (char c : std::string("DUSK")) {
        Key(c, true);
        Key(c, false);
    }
    ASSERT_FALSE(spy.Texts(effects_msg::kLayerPresetName).empty());
    EXPECT_EQ(spy.Texts(effects_msg::kLayerPresetName).back(), "dusk");
    EXPECT_TRUE(spy.Texts(effects_msg::kSaveLayerPresetNamed).empty());
    ClickIn(*save);
    EXPECT_EQ(spy.Texts(effects_msg::kSaveLayerPresetNamed).size(), 1u);
}

// The same window started on a picture: the document view shows a document.
class MenuBarOnPictureTest : public MenuBarShellTest {
protected:
    void BeforeStartUp() override {
        ASSERT_TRUE(
            shell_test::WritePngFile(temp.Internal("start.png"), *Picture(60, 40, Rgba(90, 90, 90, 255))));
        app_.SetStartPicture(temp.Native("start.png"));
    }
    os::testing::TempFolder temp;
};

// Effects and the tool strip's Add Effect add to the shown document: off while there is none, on once
// the view shows one.
TEST_F(MenuBarShellTest, TheEffectMenusAreOffWithoutADocument) {
    ActionSpy spy;
    spy.Watch(effects_msg::kAddEffect);
    for (VoID id : {FourCC("MB05"), FourCC("TBFX")}) {
        auto* menu = dynamic_cast<VoMenu*>(window_->FindSubView(id));
        ASSERT_NE(menu, nullptr);
        EXPECT_FALSE(menu->IsEnabled());
        EXPECT_TRUE(menu->IsDim());
        ClickIn(*menu);
        EXPECT_FALSE(menu->GetDropDown()->IsVisible());
    }
    EXPECT_TRUE(spy.seen.empty());
}

TEST_F(MenuBarOnPictureTest, TheEffectMenusAreOnWithADocument) {
    ASSERT_NE(VoDocumentView::GetActiveDocumentOfView(), nullptr);
    for (VoID id : {FourCC("MB05"), FourCC("TBFX")}) {
        auto* menu = dynamic_cast<VoMenu*>(window_->FindSubView(id));
        ASSERT_NE(menu, nullptr);
        EXPECT_TRUE(menu->IsEnabled());
        EXPECT_FALSE(menu->IsDim());
        ClickIn(*menu);
        EXPECT_TRUE(menu->GetDropDown()->IsVisible()) << id;
        os::testing::AdvanceTickCount(1000);
        ClickIn(*menu);
        os::testing::AdvanceTickCount(1000);
    }
}

// The tool strip's drop-down of every effect opens inside the window's right edge (1200), and a click
// on a row asks for that effect by its name.
TEST_F(MenuBarOnPictureTest, TheToolStripAddsAnEffectByItsName) {
    struct Case {
        VoID menu;
        const char* row;
    } cases[] = {{FourCC("TBFX"), "Adornment"}, {FourCC("TBFX"), "Haze"}, {FourCC("TBFX"), "Surface Light"}};
    for (const Case& c : cases) {
        ActionSpy spy;
        spy.Watch(effects_msg::kAddEffect);
        auto* menu = dynamic_cast<VoMenu*>(window_->FindSubView(c.menu));
        ASSERT_NE(menu, nullptr) << c.row;
        ClickIn(*menu);
        VoView* list = menu->GetDropDown();
        ASSERT_TRUE(list->IsVisible()) << c.row;
        EXPECT_LE(list->GetRootFrame().right, 1200) << c.row;
        VoMenuItem* row = nullptr;
        std::function<void(VoView*)> find = [&](VoView* v) {
            if (auto* item = dynamic_cast<VoMenuItem*>(v); item && item->GetText() == c.row) row = item;
            for (const auto& child : v->SubViews())
                find(child.Get());
        };
        find(list);
        ASSERT_NE(row, nullptr) << c.row;
        EXPECT_LE(row->GetRootFrame().right, 1200) << c.row;
        ClickIn(*row);
        os::testing::AdvanceTickCount(1000);
        ASSERT_EQ(spy.seen.size(), 1u) << c.row;
        auto* pair = dynamic_cast<VoStringPairActionData*>(spy.seen.front().data.Get());
        ASSERT_NE(pair, nullptr) << c.row;
        EXPECT_EQ(pair->GetString1(), c.row);
        EXPECT_FALSE(list->IsVisible()) << c.row;
    }
}

// The same clicks on the running program under a virtual display, by xdotool; the screenshot stays
// beside the tests for a person to look at.
TEST(MenuBarOnScreen, TheRunningProgramOpensItsFileMenuOnAClick) {
    if (!test_support::HaveVirtualDisplay())
        GTEST_SKIP() << "xvfb-run, ImageMagick's import or xdotool is not installed";
    if (access("./orvelle", X_OK) != 0) GTEST_SKIP() << "the program is not built beside the tests";
    const std::string shot = test_support::KeptPicture("orvelle_file_menu.png");
    unlink(shot.c_str());
    // The window's client area starts at (40, 30) on the screen; the File title is at (6..49, 1..20).
    ASSERT_TRUE(test_support::RunUnderVirtualDisplay(
        test_support::StartProgramAndWait() + "xdotool mousemove 60 40 click 1; " +
        test_support::WaitUntil(test_support::PixelIs(190, 150, "#EEEEF1"), 30) +
        "xdotool mousemove 100 82; " + test_support::WaitUntil(test_support::PixelIs(60, 91, "#3F71AC"), 30) +
        "import -window root " + shot + "; kill $p; wait $p; exit 0"));
    VoSmartPtr<VoImage> image = test_support::ReadScreenshot(shot);
    ASSERT_TRUE(image) << "no screenshot was taken";
    auto pixel = [&](int x, int y) {
        PxRgbaBytes c;
        image->GetPixelRgbaBytes(&c, x, y);
        return Rgb{c.r, c.g, c.b};
    };
    // The open list is light where the closed window is dark; the row under the pointer is blue.
    EXPECT_GT(pixel(40 + 150, 30 + 120).r, 200);
    const Rgb hover = pixel(40 + 20, 30 + 61);
    EXPECT_GT(hover.b, hover.r + 60);
    // Beside the list the well stays dark.
    EXPECT_LT(pixel(40 + 400, 30 + 120).r, 80);
}

// Edit's Canvas Size, Help's About and the zoom chooser of the status strip on the running program; the
// three screenshots stay beside the tests.
TEST(MenuBarOnScreen, TheRunningProgramOpensADialogTheMessageBoxAndAChooser) {
    if (!test_support::HaveVirtualDisplay())
        GTEST_SKIP() << "xvfb-run, ImageMagick's import or xdotool is not installed";
    if (access("./orvelle", X_OK) != 0) GTEST_SKIP() << "the program is not built beside the tests";
    const std::string dialogShot = test_support::KeptPicture("orvelle_dialog.png"),
                      boxShot = test_support::KeptPicture("orvelle_message_box.png"),
                      chooserShot = test_support::KeptPicture("orvelle_chooser.png");
    for (const std::string& shot : {dialogShot, boxShot, chooserShot})
        unlink(shot.c_str());
    // Screen = window + (40, 30): Edit's title at (72, 11), its last item at (100, 170); the dialog's OK
    // at (733, 472); Help's title at (180, 11), About at (200, 63); the zoom chooser at (1140, 790).
    // Each step waits for what it opens or closes (a list drawn over the dark window, the dialog's grey in
    // the middle of the screen), so a loaded machine takes longer instead of photographing too early.
    using test_support::PixelIs;
    using test_support::WaitUntil;
    const std::string dialogUp = PixelIs(640, 390, "#313338"),
                      dialogGone = PixelIs(640, 390, "#313338", false);
    ASSERT_TRUE(test_support::RunUnderVirtualDisplay(
        test_support::StartProgramAndWait() + "xdotool mousemove 112 41 click 1; " +
        WaitUntil(PixelIs(140, 120, "#1E2023", false), 30) + "xdotool mousemove 140 200 click 1; " +
        WaitUntil(dialogUp, 30) + test_support::CaptureWhenSettled(dialogShot) +
        "xdotool mousemove 773 502 click 1; " + WaitUntil(dialogGone, 30) +
        "xdotool mousemove 220 41 click 1; " + WaitUntil(PixelIs(240, 93, "#26282C", false), 30) +
        "xdotool mousemove 240 93 click 1; " + WaitUntil(dialogUp, 30) +
        test_support::CaptureWhenSettled(boxShot) + "xdotool mousemove 793 508 click 1; " +
        WaitUntil(dialogGone, 30) + "xdotool mousemove 1180 820 click 1; " +
        WaitUntil(PixelIs(1205, 730, "#EFF0F2"), 30) + "xdotool mousemove 1170 770; " +
        test_support::CaptureWhenSettled(chooserShot) + "kill $p; wait $p; exit 0"));
    for (const std::string& shot : {dialogShot, boxShot}) {
        VoSmartPtr<VoImage> image = test_support::ReadScreenshot(shot);
        ASSERT_TRUE(image) << "no screenshot " << shot;
        PxRgbaBytes middle, well;
        image->GetPixelRgbaBytes(&middle, 40 + 600, 30 + 360);
        image->GetPixelRgbaBytes(&well, 40 + 200, 30 + 600);
        // The window's frame is a lighter grey than the document well around it.
        EXPECT_GT(middle.r, well.r + 8) << shot;
    }
    // The chooser opened upward: its light list stands over the palette's foot.
    VoSmartPtr<VoImage> chooser = test_support::ReadScreenshot(chooserShot);
    ASSERT_TRUE(chooser) << "no screenshot " << chooserShot;
    PxRgbaBytes list;
    chooser->GetPixelRgbaBytes(&list, 40 + 1165, 30 + 700);
    EXPECT_GT(list.r, 200);
}

}  // namespace
