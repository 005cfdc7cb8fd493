// The menu commands that open dialogs, in the whole program: the document view answers them, so one
// command opens one dialog; while it is open the interface is busy, and the refreshes that wait for a
// quiet interface wait.
#include <unistd.h>

#include <fstream>
#include <string>

#include "ShellTestSupport.h"
#include "os/testing_files.h"
#include "support/VirtualDisplay.h"

namespace {

class DialogCommandsProgramTest : public shell_test::ShellWindowTest {};

TEST_F(DialogCommandsProgramTest, EachDialogCommandOpensOneDialogAndTheInterfaceIsBusyWhileItIsOpen) {
    const struct {
        VoID menu;
        VoID item;
    } cases[] = {
        {FourCC("MB02"), FourCC("MI12")}, {FourCC("MB02"), FourCC("MI13")}, {FourCC("MB03"), FourCC("MI14")}};
    VoGlobals* globals = VoGlobals::Get();
    ASSERT_NE(globals, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.item);
        EXPECT_FALSE(globals->IsInterfaceBusy());
        VoMenu* menu = Menu(c.menu);
        ASSERT_NE(menu, nullptr);
        ClickView(*menu);
        VoView* row = menu->GetDropDown() ? menu->GetDropDown()->FindSubView(c.item) : nullptr;
        ASSERT_NE(row, nullptr);
        ClickView(*row);
        Wait(200);
        ASSERT_EQ(window_->ModalWindows().size(), 1u) << "one dialog, not one per registration";
        EXPECT_TRUE(globals->IsInterfaceBusy());
        window_->ReleaseModalWindow(window_->ModalWindows().front());
        EXPECT_FALSE(globals->IsInterfaceBusy());
    }
}

// Escape closes the program's own dialogs in the whole program, pressed as a user presses it: a real key
// event through the virtual display, to the window that has the keyboard. The dialogs are drawn inside
// the main window, so whether one is up is read from the screen: the pixel at the window's middle, which
// every one of them covers, differs from the picture's while it is up and is the picture's again once it
// has gone.
// The picture the program opens: one grey, so the window's middle shows it when no dialog is up.
bool WriteGreyPicture(const std::string& path) {
    const std::string command = "convert -size 800x600 xc:'#808080' '" + path + "' 2>/dev/null";
    return std::system(command.c_str()) == 0;
}

// A case's name as a file name.
std::string Slug(std::string name) {
    for (char& ch : name)
        if (ch == ' ') ch = '-';
    return name;
}

std::string ReadWord(const std::string& path) {
    std::ifstream in(path);
    std::string word;
    in >> word;
    return word;
}

// The whole program started on a grey picture under a virtual display: the script's $p is the program,
// $w its window at ($X, $Y); `c x y` clicks a window point and `at x y` prints its screen colour.
class GreyPictureProgram : public ::testing::Test {
protected:
    void SetUp() override {
        if (!test_support::HaveVirtualDisplay())
            GTEST_SKIP() << "xvfb-run, ImageMagick's import or xdotool is not installed";
        if (access("./orvelle", X_OK) != 0) GTEST_SKIP() << "the program is not built beside the tests";
        picture = temp.Native("grey.png");
        ASSERT_TRUE(WriteGreyPicture(picture));
    }
    std::string StartOnGrey() const {
        return test_support::StartProgramAndWait("'" + picture + "'") +
               "w=$(xdotool search --onlyvisible --pid $p --name Orvelle | head -n 1); "
               "eval $(xdotool getwindowgeometry --shell $w); "
               "c() { xdotool mousemove $((X+$1)) $((Y+$2)) click 1; }; "
               "at() { import -window root -crop 1x1+$((X+$1))+$((Y+$2)) -depth 8 txt:- 2>/dev/null | tail "
               "-n 1 | "
               "grep -o '#[0-9A-F]*'; }; ";
    }
    os::testing::TempFolder temp;
    std::string picture;
};

class DialogEscapeProgram : public GreyPictureProgram {};
class AlertProgram : public GreyPictureProgram {};

TEST_F(DialogEscapeProgram, EscapeClosesEachDialogByItsCancelOrItsOnlyButton) {
    // Each opened by the mouse as a user opens it (points in the 1200 x 800 window: the menu bar's title,
    // then the item; the palette's Rename button with the picture's row selected).
    // A question in a window of its own (Edit > Forget every undo step?) has the keys while it is up;
    // once Escape has answered it they are the main window's again, and a dialog opened there takes them.
    const std::string boxUp = "xdotool search --onlyvisible --pid $p --name . | grep -qvx $w";
    const std::string afterABox = "m 89 109 252; " + test_support::WaitUntil(boxUp, 20) + boxUp +
                                  " && echo yes > '" + temp.Native("box-up.txt") +
                                  "'; xdotool key --clearmodifiers Escape; " +
                                  test_support::WaitUntil("! " + boxUp, 20) + "m 30 50 36";
    struct Case {
        const char* name;
        std::string open;
    };
    const Case cases[] = {
        {"about", "m 202 222 65"},  // Help > About Orvelle...: only Thanks... and OK
        {"new", "m 30 50 36"},      // File > New...: Cancel and OK
        {"rename", "c 1067 745"},   // the palette's Rename: its name field has the keys
        {"after a box", afterABox},
    };
    std::string script = StartOnGrey() +
                         "px() { at 600 400; }; "
                         // A menu's item is clicked once its drop-down has covered the item's point.
                         "m() { was=$(at $2 $3); c $1 11; " +
                         test_support::WaitUntil("[ \"$(at $2 $3)\" != \"$was\" ]", 10) + "c $2 $3; }; " +
                         test_support::WaitUntil("[ \"$(px)\" = '#808080' ]", 30);
    for (const Case& c : cases) {
        const std::string up = temp.Native(Slug(c.name) + "-up.txt");
        const std::string gone = temp.Native(Slug(c.name) + "-gone.txt");
        script += c.open + "; " + test_support::WaitUntil("[ \"$(px)\" != '#808080' ]", 20) +
                  "[ \"$(px)\" != '#808080' ] && echo yes > '" + up + "'; " +
                  "xdotool key --clearmodifiers Escape; " +
                  test_support::WaitUntil("[ \"$(px)\" = '#808080' ]", 20) +
                  "[ \"$(px)\" = '#808080' ] && echo yes > '" + gone + "'; " +
                  // What the first Escape left up gets a second one, so the next case starts clear.
                  "[ \"$(px)\" = '#808080' ] || { xdotool key Escape; " +
                  test_support::WaitUntil("[ \"$(px)\" = '#808080' ]", 20) + "}; ";
    }
    script += "kill $p; wait $p; exit 0";
    ASSERT_TRUE(test_support::RunUnderVirtualDisplay(script, 240));
    EXPECT_EQ(ReadWord(temp.Native("box-up.txt")), "yes") << "the question did not come up";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(ReadWord(temp.Native(Slug(c.name) + "-up.txt")), "yes") << "the dialog did not open";
        EXPECT_EQ(ReadWord(temp.Native(Slug(c.name) + "-gone.txt")), "yes") << "Escape left the dialog up";
    }
}

// The question to save the changes (asked when a picture is opened over a changed document) holds the
// main window while it is up: a click on the window's File menu does nothing, Escape answers the box, and
// the same click opens the menu afterwards. Had the window taken the first click, its menu would be open
// (the second click closes it again) or would have taken the Escape (the box stays up).
TEST_F(AlertProgram, TheWindowTakesNoClickWhileTheSaveQuestionIsUpAndTakesItOnceAnswered) {
    auto mark = [this](const char* name) { return " && echo yes > '" + temp.Native(name) + "'; "; };
    const std::string boxUp =
        "xdotool search --onlyvisible --pid $p --name . getwindowgeometry %@ 2>/dev/null | grep -q 460x96";
    const std::string fileDialogUp = "xdotool search --onlyvisible --pid $p --name . | grep -qvx $w";
    // Points in the 1200 x 800 window: the tool strip's Add Effect button and Haze in its list; the
    // File menu's title and a point its drop-down covers; the canvas, grey until the haze is drawn.
    const std::string script =
        StartOnGrey() + test_support::WaitUntil("[ \"$(at 100 300)\" = '#808080' ]", 30) +
        "list=$(at 1034 127); c 1043 41; " +
        test_support::WaitUntil("[ \"$(at 1034 127)\" != \"$list\" ]", 20) + "c 1034 127; " +
        test_support::WaitUntil("[ \"$(at 100 300)\" != '#808080' ]", 30) +
        "xdotool key --clearmodifiers ctrl+o; " + test_support::WaitUntil(fileDialogUp, 20) +
        "xdotool type '" + picture + "'; xdotool key Return; " + test_support::WaitUntil(boxUp, 20) + boxUp +
        mark("box-up") + "menu=$(at 50 36); c 30 11; xdotool key --clearmodifiers Escape; " +
        test_support::WaitUntil("! " + boxUp, 20) + "! " + boxUp + mark("answered") +
        "[ \"$(at 50 36)\" = \"$menu\" ]" + mark("no-menu") + "c 30 11; " +
        test_support::WaitUntil("[ \"$(at 50 36)\" != \"$menu\" ]", 20) + "[ \"$(at 50 36)\" != \"$menu\" ]" +
        mark("menu-after") + "kill $p; wait $p; exit 0";
    ASSERT_TRUE(test_support::RunUnderVirtualDisplay(script));
    ASSERT_EQ(ReadWord(temp.Native("box-up")), "yes") << "the question to save the changes did not come up";
    EXPECT_EQ(ReadWord(temp.Native("answered")), "yes") << "Escape did not answer the question";
    EXPECT_EQ(ReadWord(temp.Native("no-menu")), "yes") << "the window took the click while the box was up";
    EXPECT_EQ(ReadWord(temp.Native("menu-after")), "yes") << "the window took no click after the answer";
}

}  // namespace
