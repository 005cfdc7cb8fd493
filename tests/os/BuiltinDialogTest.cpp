#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "os/BuiltinColorDialog.h"
#include "os/BuiltinFileDialog.h"
#include "os/BuiltinMessageBox.h"
#include "os/CommonDialogs.h"
#include "os/MessageBox.h"
#include "os/PathMapping.h"
#include "os/Termination.h"
#include "os/testing.h"
#include "os/testing_dialogs.h"
#include "os/testing_wm.h"

using namespace os;

namespace {

// A small folder tree made for each test: two folders, three files, one hidden entry.
class BuiltinDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        os::testing::ResetWindowManager();
        os::testing::FreezeTickCount(true);
        os::testing::ClearMessageBoxes();
        os::testing::RecordMessageBoxes(true);
        char pattern[] = "/tmp/orvelle-dialogs-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        native_ = pattern;
        for (const char* d : {"alpha", "Beta"})
            mkdir((native_ + "/" + d).c_str(), 0755);
        for (const char* f : {"b.png", "A.jpg", "c.txt", ".hidden", "alpha/inner.png"})
            std::ofstream(native_ + "/" + f) << "x";
        root_ = FromNativePath(native_);
    }
    void TearDown() override {
        os::testing::ResetWindowManager();
        os::testing::FreezeTickCount(false);
        os::testing::RecordMessageBoxes(false);
        os::testing::ClearMessageBoxes();
        os::testing::ClearDialogs();
        SetFileDialogProvider(nullptr);
        SetColorDialogProvider(nullptr);
        if (!native_.empty()) std::filesystem::remove_all(native_);
    }
    std::string In(const std::string& name) const { return root_ + "\\" + name; }

    static FileDialogRequest Request(bool save, const std::string& initial, bool multiple = false,
                                     DWORD flags = 0) {
        return FileDialogRequest{nullptr, save, "", initial, multiple, flags, {}, 0};
    }
    static void Show(BuiltinDialogWindow& dialog) {
        ShowWindow(dialog.Window(), SW_SHOWNORMAL);
        os::testing::PumpMessages();
    }
    // A click that is never taken for the second half of a double click.
    static void ClickAt(BuiltinDialogWindow& dialog, POINT p) {
        os::testing::AdvanceTickCount(1000);
        os::testing::Click(dialog.Window(), p.x, p.y);
        os::testing::PumpMessages();
    }
    static void DoubleClickAt(BuiltinDialogWindow& dialog, POINT p) {
        ClickAt(dialog, p);
        os::testing::Click(dialog.Window(), p.x, p.y);
        os::testing::PumpMessages();
    }
    static void Press(int vk, bool shift = false) {
        os::testing::TypeKey(vk, shift);
        os::testing::PumpMessages();
    }
    // Letters and digits through their keys (and TranslateMessage); other characters as text input.
    // Nothing is dispatched yet.
    static void Inject(const std::string& text) {
        for (char c : text) {
            if (c >= 'a' && c <= 'z')
                os::testing::TypeKey('A' + (c - 'a'));
            else if (c >= 'A' && c <= 'Z')
                os::testing::TypeKey(c, true);
            else if (c >= '0' && c <= '9')
                os::testing::TypeKey(c);
            else if (c == '.')
                os::testing::TypeKey(VK_OEM_PERIOD);
            else
                input::Character(static_cast<unsigned char>(c));
        }
    }
    static void Type(const std::string& text) {
        Inject(text);
        os::testing::PumpMessages();
    }
    static size_t IndexOf(const BuiltinFileDialog& dialog, const std::string& name) {
        for (size_t i = 0; i < dialog.Entries().size(); ++i)
            if (dialog.Entries()[i].name == name) return i;
        ADD_FAILURE() << "no entry " << name;
        return 0;
    }
    static std::vector<std::string> Names(const BuiltinFileDialog& dialog) {
        std::vector<std::string> out;
        for (const auto& e : dialog.Entries())
            out.push_back(e.name);
        return out;
    }

    std::string native_, root_;
};

TEST_F(BuiltinDialogTest, FileTypesChooseTheListedFiles) {
    FileDialogRequest request = Request(false, In(""));
    request.filters = {"Pictures", "*.PNG; *.JPG", "Text", "*.txt", "No patterns", ""};
    request.filterIndex = 1;
    BuiltinFileDialog dialog(request);
    Show(dialog);
    // Folders stay; files of the type whatever their letter case.
    EXPECT_EQ(dialog.TypeText(), "Pictures");
    EXPECT_EQ(Names(dialog), (std::vector<std::string>{"..", "alpha", "Beta", "A.jpg", "b.png"}));
    ClickAt(dialog, dialog.TypePoint());
    EXPECT_EQ(dialog.TypeText(), "Text");
    EXPECT_EQ(Names(dialog), (std::vector<std::string>{"..", "alpha", "Beta", "c.txt"}));
    // A type without patterns is not offered: F4 comes back to the first.
    Press(VK_F1 + 3);
    EXPECT_EQ(dialog.TypeText(), "Pictures");
    // A typed name of another type is still taken.
    Type("c.txt");
    Press(VK_RETURN);
    ASSERT_TRUE(dialog.Ended());
    EXPECT_EQ(dialog.Chosen(), (std::vector<std::string>{In("c.txt")}));

    request.filterIndex = 2;
    BuiltinFileDialog second(request);
    EXPECT_EQ(second.TypeText(), "Text");
}

TEST_F(BuiltinDialogTest, ListsFoldersFirstHidesDotNamesAndGoesUpAndDown) {
    BuiltinFileDialog dialog(Request(false, In("")));
    Show(dialog);
    EXPECT_EQ(dialog.Folder(), root_);
    EXPECT_EQ(Names(dialog), (std::vector<std::string>{"..", "alpha", "Beta", "A.jpg", "b.png", "c.txt"}));
    EXPECT_TRUE(dialog.Entries()[1].folder);
    EXPECT_FALSE(dialog.Entries()[3].folder);

    DoubleClickAt(dialog, dialog.EntryPoint(IndexOf(dialog, "alpha")));
    EXPECT_EQ(dialog.Folder(), In("alpha"));
    EXPECT_EQ(Names(dialog), (std::vector<std::string>{"..", "inner.png"}));
    DoubleClickAt(dialog, dialog.EntryPoint(0));
    EXPECT_EQ(dialog.Folder(), root_);
    EXPECT_FALSE(dialog.Ended());

    // The root has nothing above it.
    ASSERT_TRUE(dialog.OpenFolder("C:\\"));
    EXPECT_EQ(dialog.Folder(), "C:\\");
    ASSERT_FALSE(dialog.Entries().empty());
    EXPECT_NE(dialog.Entries()[0].name, "..");
    EXPECT_FALSE(dialog.OpenFolder(In("missing")));
    EXPECT_EQ(dialog.Folder(), "C:\\");
}

TEST_F(BuiltinDialogTest, InitialNameSetsTheFolderAndTheField) {
    char cwd[MAX_PATH];
    ASSERT_GT(GetCurrentDirectoryA(sizeof(cwd), cwd), 0u);
    struct Case {
        std::string initial, folder, name;
    } cases[] = {
        {In("b.png"), root_, "b.png"},
        {In("new.png"), root_, "new.png"},
        {In("alpha"), In("alpha"), ""},
        {In("alpha\\*.*"), In("alpha"), ""},
        {"fresh.png", cwd, "fresh.png"},
        {In("missing\\x.png"), cwd, "x.png"},
        {"", cwd, ""},
    };
    for (const Case& c : cases) {
        BuiltinFileDialog dialog(Request(true, c.initial));
        EXPECT_EQ(dialog.Folder(), c.folder) << c.initial;
        EXPECT_EQ(dialog.NameText(), c.name) << c.initial;
    }
}

TEST_F(BuiltinDialogTest, OpenConfirmsByDoubleClickClickAndEnterOrATypedName) {
    struct Case {
        const char* what;
        std::function<void(BuiltinFileDialog&)> act;
        std::string chosen;
    } cases[] = {
        {"double click", [&](BuiltinFileDialog& d) { DoubleClickAt(d, d.EntryPoint(IndexOf(d, "b.png"))); },
         In("b.png")},
        {"click then OK",
         [&](BuiltinFileDialog& d) {
             ClickAt(d, d.EntryPoint(IndexOf(d, "A.jpg")));
             EXPECT_EQ(d.NameText(), "A.jpg");
             ClickAt(d, d.OkPoint());
         },
         In("A.jpg")},
        {"typed name",
         [&](BuiltinFileDialog&) {
             Type("c.txt");
             Press(VK_RETURN);
         },
         In("c.txt")},
        {"typed relative path",
         [&](BuiltinFileDialog&) {
             Type("alpha\\inner.png");
             Press(VK_RETURN);
         },
         In("alpha\\inner.png")},
        {"typed full path over an edited one",
         [&](BuiltinFileDialog&) {
             Type("zz");
             Press(VK_BACK);
             Press(VK_BACK);
             Type(In("alpha\\..\\b.png"));
             Press(VK_RETURN);
         },
         In("b.png")},
        {"arrow keys",
         [&](BuiltinFileDialog&) {
             for (int i = 0; i < 4; ++i)
                 Press(VK_DOWN);
             Press(VK_RETURN);
         },
         In("b.png")},
    };
    for (const Case& c : cases) {
        BuiltinFileDialog dialog(Request(false, In(""), false, OFN_FILEMUSTEXIST));
        Show(dialog);
        c.act(dialog);
        EXPECT_TRUE(dialog.Ended()) << c.what;
        EXPECT_TRUE(dialog.Confirmed()) << c.what;
        EXPECT_EQ(dialog.Chosen(), std::vector<std::string>{c.chosen}) << c.what;
    }
    EXPECT_TRUE(os::testing::ShownMessageBoxes().empty());
}

TEST_F(BuiltinDialogTest, EscapeCancelAndCloseChooseNothing) {
    std::function<void(BuiltinFileDialog&)> ways[] = {
        [](BuiltinFileDialog&) { Press(VK_ESCAPE); },
        [](BuiltinFileDialog& d) { ClickAt(d, d.CancelPoint()); },
        [](BuiltinFileDialog& d) {
            input::CloseRequest(d.Window());
            os::testing::PumpMessages();
        },
    };
    for (auto& way : ways) {
        BuiltinFileDialog dialog(Request(false, In("b.png")));
        Show(dialog);
        way(dialog);
        EXPECT_TRUE(dialog.Ended());
        EXPECT_FALSE(dialog.Confirmed());
        EXPECT_TRUE(dialog.Chosen().empty());
    }
}

TEST_F(BuiltinDialogTest, ATypedFolderOpensItAndAMissingFileIsRefusedWhenItMustExist) {
    BuiltinFileDialog dialog(Request(false, In(""), false, OFN_FILEMUSTEXIST));
    Show(dialog);
    Type("Beta");
    Press(VK_RETURN);
    EXPECT_EQ(dialog.Folder(), In("Beta"));
    EXPECT_EQ(dialog.NameText(), "");
    Type("..");
    Press(VK_RETURN);
    EXPECT_EQ(dialog.Folder(), root_);

    os::testing::ScriptMessageBoxAnswer(IDOK);
    Type("missing.png");
    Press(VK_RETURN);
    EXPECT_FALSE(dialog.Ended());
    ASSERT_EQ(os::testing::ShownMessageBoxes().size(), 1u);
    EXPECT_NE(os::testing::ShownMessageBoxes()[0].text.find("missing.png"), std::string::npos);
    EXPECT_EQ(os::testing::ShownMessageBoxes()[0].owner, dialog.Window());

    // Without the flag a new name is an answer.
    BuiltinFileDialog lax(Request(false, In("missing.png")));
    Show(lax);
    Press(VK_RETURN);
    EXPECT_EQ(lax.Chosen(), std::vector<std::string>{In("missing.png")});
}

TEST_F(BuiltinDialogTest, ControlAndShiftClicksChooseSeveralFilesWhenAsked) {
    BuiltinFileDialog dialog(Request(false, In(""), true, OFN_FILEMUSTEXIST | OFN_ALLOWMULTISELECT));
    Show(dialog);
    size_t a = IndexOf(dialog, "A.jpg"), c = IndexOf(dialog, "c.txt");
    ClickAt(dialog, dialog.EntryPoint(a));
    input::Key(VK_SHIFT, true);
    ClickAt(dialog, dialog.EntryPoint(c));
    input::Key(VK_SHIFT, false);
    EXPECT_EQ(dialog.Selection(), (std::vector<size_t>{a, a + 1, c}));
    EXPECT_EQ(dialog.NameText(), "\"A.jpg\" \"b.png\" \"c.txt\"");
    input::Key(VK_CONTROL, true);
    ClickAt(dialog, dialog.EntryPoint(a + 1));
    input::Key(VK_CONTROL, false);
    os::testing::PumpMessages();
    EXPECT_EQ(dialog.Selection(), (std::vector<size_t>{a, c}));
    Press(VK_RETURN);
    EXPECT_EQ(dialog.Chosen(), (std::vector<std::string>{In("A.jpg"), In("c.txt")}));

    // A single choice keeps one file selected whatever the modifiers.
    BuiltinFileDialog single(Request(false, In("")));
    Show(single);
    ClickAt(single, single.EntryPoint(a));
    input::Key(VK_CONTROL, true);
    ClickAt(single, single.EntryPoint(c));
    input::Key(VK_CONTROL, false);
    EXPECT_EQ(single.Selection(), std::vector<size_t>{c});
    EXPECT_EQ(single.NameText(), "c.txt");
}

TEST_F(BuiltinDialogTest, SaveAsksBeforeReplacingOnlyWithTheOverwriteFlag) {
    BuiltinFileDialog dialog(Request(true, In("b.png"), false, OFN_OVERWRITEPROMPT));
    Show(dialog);
    os::testing::ScriptMessageBoxAnswer(IDNO);
    Press(VK_RETURN);
    EXPECT_FALSE(dialog.Ended());
    ASSERT_EQ(os::testing::ShownMessageBoxes().size(), 1u);
    const auto& box = os::testing::ShownMessageBoxes()[0];
    EXPECT_NE(box.text.find("b.png already exists"), std::string::npos);
    EXPECT_EQ(box.flags & MB_TYPEMASK, MB_YESNO);
    os::testing::ScriptMessageBoxAnswer(IDYES);
    Press(VK_RETURN);
    EXPECT_TRUE(dialog.Confirmed());
    EXPECT_EQ(dialog.Chosen(), std::vector<std::string>{In("b.png")});

    struct Case {
        std::string typed;
        DWORD flags;
        bool confirmed;
        size_t boxes;
    } cases[] = {
        {"b.png", 0, true, 0},                      // no flag: no question
        {"new.png", OFN_OVERWRITEPROMPT, true, 0},  // nothing to replace
        {"nowhere\\x.png", 0, false, 1},            // a folder that is not there
    };
    for (const Case& c : cases) {
        os::testing::ClearMessageBoxes();
        os::testing::RecordMessageBoxes(true);
        BuiltinFileDialog save(Request(true, In(""), false, c.flags));
        Show(save);
        Type(c.typed);
        Press(VK_RETURN);
        EXPECT_EQ(save.Confirmed(), c.confirmed) << c.typed;
        EXPECT_EQ(os::testing::ShownMessageBoxes().size(), c.boxes) << c.typed;
        if (c.confirmed) {
            EXPECT_EQ(save.Chosen(), std::vector<std::string>{In(c.typed)});
        }
    }
}

// A save's type follows the extension typed: with PSD chosen, "dune.gif" is a GIF, and the type the
// caller reads back says so (its extension is not added behind the typed one).
TEST_F(BuiltinDialogTest, ASaveTypeFollowsTheTypedExtension) {
    FileDialogRequest request = Request(true, In(""));
    request.filters = {"PSD", "*.PSD", "GIF", "*.GIF", "PNG", "*.PNG"};
    request.filterIndex = 1;
    DWORD chosenType = 0;
    request.chosenFilterIndex = &chosenType;
    BuiltinFileDialog dialog(request);
    Show(dialog);
    EXPECT_EQ(dialog.TypeText(), "PSD");
    Type("dune.gi");
    EXPECT_EQ(dialog.TypeText(), "PSD") << "no type takes it yet";
    Type("f");
    EXPECT_EQ(dialog.TypeText(), "GIF");
    Press(VK_RETURN);
    ASSERT_TRUE(dialog.Confirmed());
    EXPECT_EQ(dialog.Chosen(), std::vector<std::string>{In("dune.gif")});
    EXPECT_EQ(chosenType, 2u);
    // The list then shows the files of the new type.
    BuiltinFileDialog picked(request);
    Show(picked);
    Type("b.png");
    EXPECT_EQ(picked.TypeText(), "PNG");
    EXPECT_EQ(Names(picked), (std::vector<std::string>{"..", "alpha", "Beta", "b.png"}));
    // An open's type stays as chosen.
    request.save = false;
    BuiltinFileDialog open(request);
    Show(open);
    Type("b.png");
    EXPECT_EQ(open.TypeText(), "PSD");
}

TEST_F(BuiltinDialogTest, ALongListScrollsToTheEntryClickedAndPaintsTheSelection) {
    for (int i = 0; i < 60; ++i) {
        char name[32];
        std::snprintf(name, sizeof(name), "/many-%02d.png", i);
        std::ofstream(native_ + name) << "x";
    }
    BuiltinFileDialog dialog(Request(false, In("")));
    Show(dialog);
    size_t last = dialog.Entries().size() - 1;
    EXPECT_EQ(dialog.Entries()[last].name, "many-59.png");
    ClickAt(dialog, dialog.EntryPoint(last));
    EXPECT_EQ(dialog.Selection(), std::vector<size_t>{last});
    EXPECT_EQ(dialog.NameText(), "many-59.png");
    // The selected row is painted in the highlight colour beyond its text.
    POINT p = dialog.EntryPoint(last);
    EXPECT_EQ(os::testing::SurfacePixel(dialog.Window(), p.x + 150, p.y), RGB(51, 120, 205));
    POINT first = dialog.EntryPoint(0);
    EXPECT_NE(os::testing::SurfacePixel(dialog.Window(), first.x + 150, first.y), RGB(51, 120, 205));
    Press(VK_UP);
    EXPECT_EQ(dialog.NameText(), "many-58.png");
    Press(VK_NEXT);
    EXPECT_EQ(dialog.NameText(), "many-59.png");
}

TEST_F(BuiltinDialogTest, ColourDialogStartsAtTheInitialColourAndFollowsSlidersAndKeys) {
    BuiltinColorDialog dialog(nullptr, RGB(10, 20, 30));
    Show(dialog);
    EXPECT_EQ(dialog.Color(), RGB(10, 20, 30));
    // A click sets the value under it; a drag follows the mouse even beyond the track.
    POINT p = dialog.SliderPoint(1, 200);
    ClickAt(dialog, p);
    EXPECT_EQ(dialog.Color(), RGB(10, 200, 30));
    EXPECT_EQ(dialog.Channel(), 1);
    POINT from = dialog.SliderPoint(0, 100), to = dialog.SliderPoint(0, 255);
    input::MouseButton(dialog.Window(), from.x, from.y, input::Button::Left, true);
    input::MouseMove(dialog.Window(), to.x + 40, to.y + 30);
    input::MouseButton(dialog.Window(), to.x + 40, to.y + 30, input::Button::Left, false);
    os::testing::PumpMessages();
    EXPECT_EQ(dialog.Color(), RGB(255, 200, 30));
    EXPECT_EQ(GetCapture(), nullptr);

    struct Step {
        std::function<void()> act;
        COLORREF expected;
    } steps[] = {
        {[] { Press(VK_DOWN); }, RGB(255, 200, 30)},  // from red (the drag) to green
        {[] { Press(VK_RIGHT); }, RGB(255, 201, 30)},
        {[] { Press(VK_PRIOR); }, RGB(255, 217, 30)},
        {[] { Press(VK_HOME); }, RGB(255, 0, 30)},
        {[] { Type("128"); }, RGB(255, 128, 30)},
        {[] { Press(VK_BACK); }, RGB(255, 12, 30)},
        {[] {
             Press(VK_UP);
             Type("7");
         },
         RGB(7, 12, 30)},                        // a new channel: typing replaces its value
        {[] { Type("99"); }, RGB(255, 12, 30)},  // 799 is held at 255
        {[] {
             Press(VK_END);
             Press(VK_DOWN);
             Press(VK_DOWN);
             Press(VK_LEFT);
         },
         RGB(255, 12, 29)},
        {[] {
             Press(VK_DOWN);
             Press(VK_NEXT);
         },
         RGB(239, 12, 29)},  // round to red again
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        steps[i].act();
        EXPECT_EQ(dialog.Color(), steps[i].expected) << "step " << i;
    }
    Press(VK_RETURN);
    EXPECT_TRUE(dialog.Confirmed());

    BuiltinColorDialog cancelled(nullptr, RGB(1, 2, 3));
    Show(cancelled);
    Press(VK_RIGHT);
    Press(VK_ESCAPE);
    EXPECT_TRUE(cancelled.Ended());
    EXPECT_FALSE(cancelled.Confirmed());
}

// The whole way from the common dialog calls through the providers' modal loops, driven by a timer of
// the owner window that acts once the dialog is up.
class BuiltinModalTest : public BuiltinDialogTest {
protected:
    void SetUp() override {
        BuiltinDialogTest::SetUp();
        os::testing::FreezeTickCount(false);
        WNDCLASSA wc;
        wc.lpfnWndProc = &DefWindowProcA;
        wc.lpszClassName = "BuiltinModalOwner";
        RegisterClassA(&wc);
        owner_ = CreateWindowExA(0, "BuiltinModalOwner", "owner", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100,
                                 nullptr, nullptr, nullptr, nullptr);
        ShowWindow(owner_, SW_SHOWNORMAL);
        SetFileDialogProvider(&BuiltinFileChooser);
        SetColorDialogProvider(&BuiltinColorChooser);
    }
    // Runs the user's part once the modal loop is running.
    void WhenShown(std::function<void()> user) {
        User() = std::move(user);
        SetTimer(owner_, 7, 10, [](HWND owner, UINT, uintptr_t id, DWORD) {
            KillTimer(owner, id);
            OwnerEnabledMeanwhile() = IsWindowEnabled(owner) != FALSE;
            User()();
        });
    }
    static std::function<void()>& User() {
        static std::function<void()> f;
        return f;
    }
    static bool& OwnerEnabledMeanwhile() {
        static bool b = true;
        return b;
    }
    HWND owner_ = nullptr;
};

TEST_F(BuiltinModalTest, OpenReturnsSeveralFilesOfOneFolderInTheResultBuffer) {
    char buffer[2048] = {};
    OPENFILENAMEA ofn;
    ofn.hwndOwner = owner_;
    ofn.lpstrFile = buffer;
    ofn.nMaxFile = sizeof(buffer);
    std::string start = In("");
    std::memcpy(buffer, start.c_str(), start.size());
    ofn.Flags = OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_ALLOWMULTISELECT;
    WhenShown([] {
        Inject("\"b.png\" \"A.jpg\"");
        os::testing::TypeKey(VK_RETURN);
    });
    ASSERT_TRUE(GetOpenFileNameA(&ofn));
    EXPECT_FALSE(OwnerEnabledMeanwhile());
    EXPECT_TRUE(IsWindowEnabled(owner_));
    EXPECT_EQ(GetActiveWindow(), owner_);
    std::string folder(buffer);
    EXPECT_EQ(folder, root_);
    EXPECT_EQ(ofn.nFileOffset, folder.size() + 1);
    EXPECT_STREQ(buffer + ofn.nFileOffset, "b.png");
    EXPECT_STREQ(buffer + ofn.nFileOffset + 6, "A.jpg");
}

TEST_F(BuiltinModalTest, SaveAndColourCancelAndAQuitEndsTheDialog) {
    char buffer[MAX_PATH] = {};
    OPENFILENAMEA ofn;
    ofn.hwndOwner = owner_;
    ofn.lpstrFile = buffer;
    ofn.nMaxFile = sizeof(buffer);
    WhenShown([] { os::testing::TypeKey(VK_ESCAPE); });
    EXPECT_FALSE(GetSaveFileNameA(&ofn));

    // Overwrite question answered from the message-box script, then confirmed.
    std::string existing = In("c.txt");
    std::memcpy(buffer, existing.c_str(), existing.size() + 1);
    ofn.Flags = OFN_EXPLORER | OFN_OVERWRITEPROMPT;
    os::testing::ScriptMessageBoxAnswer(IDYES);
    WhenShown([] { os::testing::TypeKey(VK_RETURN); });
    ASSERT_TRUE(GetSaveFileNameA(&ofn));
    EXPECT_EQ(std::string(buffer), existing);
    EXPECT_EQ(os::testing::ShownMessageBoxes().size(), 1u);

    CHOOSECOLORA choose;
    choose.hwndOwner = owner_;
    choose.rgbResult = RGB(1, 2, 3);
    choose.Flags = CC_RGBINIT;
    // Closing the disabled owner meanwhile does nothing.
    WhenShown([this] {
        input::CloseRequest(owner_);
        os::testing::TypeKey(VK_RIGHT);
        os::testing::TypeKey(VK_RETURN);
    });
    ASSERT_TRUE(ChooseColorA(&choose));
    EXPECT_EQ(choose.rgbResult, RGB(2, 2, 3));
    ASSERT_TRUE(IsWindow(owner_));

    // A quit met by the dialog's loop cancels it and stays for the program's own loop.
    WhenShown([] { PostQuitMessage(3); });
    EXPECT_FALSE(ChooseColorA(&choose));
    MSG msg;
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 3u);
}

// The desktop ending the program while a dialog is up: the loop ends at once, with no message to bring
// it, and the box answers as lets the program go on to its end (a question to save: No).
TEST_F(BuiltinModalTest, ATerminationRequestEndsTheBoxAndTheDialogsAtOnce) {
    WhenShown([] { os::RequestTermination(); });
    EXPECT_EQ(BuiltinMessageBoxA(owner_, "Save the changes?", "Orvelle", MB_YESNOCANCEL), IDNO);
    EXPECT_TRUE(IsWindowEnabled(owner_));
    os::testing::ClearTermination();

    CHOOSECOLORA choose;
    choose.hwndOwner = owner_;
    choose.rgbResult = RGB(1, 2, 3);
    choose.Flags = CC_RGBINIT;
    WhenShown([] { os::RequestTermination(); });
    EXPECT_FALSE(ChooseColorA(&choose));
    // A dialog asked for after the request does not stay up either.
    char buffer[MAX_PATH] = {};
    OPENFILENAMEA ofn;
    ofn.hwndOwner = owner_;
    ofn.lpstrFile = buffer;
    ofn.nMaxFile = sizeof(buffer);
    EXPECT_FALSE(GetSaveFileNameA(&ofn));
    os::testing::ClearTermination();
}

}  // namespace

namespace {

// The built-in message box: each kind's buttons answer what MessageBoxA would, clicked or by key.
TEST_F(BuiltinDialogTest, MessageBoxButtonsAnswerAsTheirKindSays) {
    enum class Act { kOk, kMiddle, kCancel, kEscape, kEnter, kMiddleKey };
    struct Case {
        UINT flags;
        Act act;
        int answer;
    };
    const Case cases[] = {
        {MB_YESNOCANCEL, Act::kOk, IDYES},
        {MB_YESNOCANCEL, Act::kMiddle, IDNO},
        {MB_YESNOCANCEL, Act::kCancel, IDCANCEL},
        {MB_YESNOCANCEL, Act::kEscape, IDCANCEL},
        {MB_YESNOCANCEL, Act::kEnter, IDYES},
        {MB_YESNOCANCEL, Act::kMiddleKey, IDNO},
        {MB_YESNO, Act::kOk, IDYES},
        {MB_YESNO, Act::kCancel, IDNO},
        {MB_YESNO, Act::kEscape, IDNO},
        {MB_OKCANCEL, Act::kCancel, IDCANCEL},
        {MB_OK | MB_ICONSTOP, Act::kOk, IDOK},
        {MB_OK, Act::kEscape, IDOK},
        {MB_ABORTRETRYIGNORE, Act::kMiddle, IDRETRY},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "flags " << c.flags << ", act " << int(c.act));
        BuiltinMessageBox box(nullptr, "Save the changes to photo?", "Orvelle", c.flags);
        Show(box);
        switch (c.act) {
            case Act::kOk:
                ClickAt(box, box.OkPoint());
                break;
            case Act::kMiddle:
                ClickAt(box, box.MiddlePoint());
                break;
            case Act::kCancel:
                ClickAt(box, box.CancelPoint());
                break;
            case Act::kEscape:
                Press(VK_ESCAPE);
                break;
            case Act::kEnter:
                Press(VK_RETURN);
                break;
            case Act::kMiddleKey:
                Press('N');
                break;
        }
        ASSERT_TRUE(box.Ended());
        EXPECT_EQ(box.Answer(), c.answer);
    }
    // The buttons stand apart: first, middle, last from left to right.
    BuiltinMessageBox three(nullptr, "?", "Orvelle", MB_YESNOCANCEL);
    EXPECT_LT(three.OkPoint().x, three.MiddlePoint().x);
    EXPECT_LT(three.MiddlePoint().x, three.CancelPoint().x);
    BuiltinMessageBox one(nullptr, "?", "Orvelle", MB_OK);
    EXPECT_EQ(one.MiddlePoint().x, -1);
}

TEST_F(BuiltinDialogTest, MessageBoxTextIsBrokenIntoLinesAtLineEndsAndBetweenWords) {
    const std::string longLine =
        "The document could not be saved: C:\\home\\user\\pictures\\holiday\\beach at dawn.evo";
    BuiltinMessageBox box(nullptr, "First line\r\nSecond\rThird\n" + longLine, "Orvelle", MB_OK);
    ASSERT_EQ(box.Lines().size(), 5u);
    EXPECT_EQ(box.Lines()[0], "First line");
    EXPECT_EQ(box.Lines()[1], "Second");
    EXPECT_EQ(box.Lines()[2], "Third");
    // 64 characters at most, broken at the last blank before the 65th: the path (47) goes on together.
    EXPECT_EQ(box.Lines()[3], "The document could not be saved:");
    EXPECT_EQ(box.Lines()[4], "C:\\home\\user\\pictures\\holiday\\beach at dawn.evo");
}

}  // namespace

// A dialog opened from a button's release (the window still holding the mouse) and without an owner, as
// a message box is: its buttons take the clicks, and the activation and the keys go back afterwards.
TEST_F(BuiltinModalTest, ADialogOpenedWhileAWindowHoldsTheMouseTakesTheClicksAndGivesTheKeysBack) {
    SetActiveWindow(owner_);
    SetFocus(owner_);
    SetCapture(owner_);
    BuiltinColorDialog dialog(nullptr, RGB(1, 2, 3));
    static BuiltinColorDialog* shown = nullptr;
    shown = &dialog;
    WhenShown([] {
        const POINT ok = shown->OkPoint();
        os::testing::Click(shown->Window(), ok.x, ok.y);
    });
    EXPECT_TRUE(dialog.RunModal());
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(GetActiveWindow(), owner_);
    EXPECT_EQ(GetFocus(), owner_);
}

namespace {

int& PressesOnTheWindow() {
    static int n = 0;
    return n;
}

LRESULT CountingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_LBUTTONDOWN) ++PressesOnTheWindow();
    return DefWindowProcA(window, message, wParam, lParam);
}

HWND CountingWindow() {
    WNDCLASSA wc;
    wc.lpfnWndProc = &CountingProcedure;
    wc.lpszClassName = "BuiltinCountingWindow";
    RegisterClassA(&wc);
    HWND work = CreateWindowExA(0, "BuiltinCountingWindow", "work", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200,
                                nullptr, nullptr, nullptr, nullptr);
    ShowWindow(work, SW_SHOWNORMAL);
    SetActiveWindow(work);
    os::testing::PumpMessages();
    return work;
}

// Should Escape not reach a box, its loop would wait for ever: after three seconds the desktop ends it.
void EndUnansweredBoxesLater(HWND window, bool& unanswered) {
    static bool* flag = nullptr;
    flag = &unanswered;
    unanswered = false;
    SetTimer(window, 9, 3000, [](HWND w, UINT, uintptr_t id, DWORD) {
        KillTimer(w, id);
        *flag = true;
        os::RequestTermination();
    });
}

// An alert asked for without an owner (as the program's alerts are), or owned by the desktop (as the
// question to save the changes is) or by a window already gone, is owned by the window the user works
// in: that window takes no click while the box is up, so the box cannot end up hidden behind it holding
// the keys, nor can a second gesture on the window raise a second box beside it; the window is active
// and enabled again once the box is answered.
TEST_F(BuiltinModalTest, AnAlertWithoutAnOwnerKeepsTheActiveWindowOutOfReachUntilAnswered) {
    struct Case {
        const char* name;
        std::function<HWND()> owner;
    };
    const Case cases[] = {
        {"no owner", [] { return HWND{}; }},
        {"the desktop", [] { return GetDesktopWindow(); }},
        {"a window already gone",
         [] {
             HWND gone = CreateWindowExA(0, "BuiltinModalOwner", "gone", WS_OVERLAPPEDWINDOW, 0, 0, 50, 50,
                                         nullptr, nullptr, nullptr, nullptr);
             DestroyWindow(gone);
             return gone;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PressesOnTheWindow() = 0;
        HWND work = CountingWindow();
        os::testing::Click(work, 20, 20);
        os::testing::PumpMessages();
        ASSERT_EQ(PressesOnTheWindow(), 1) << "the window takes clicks while no box is up";

        // The box's own loop dispatches what comes meanwhile: a click on the window, then Escape.
        static bool enabledMeanwhile;
        enabledMeanwhile = true;
        SetTimer(work, 8, 10, [](HWND window, UINT, uintptr_t id, DWORD) {
            KillTimer(window, id);
            enabledMeanwhile = IsWindowEnabled(window) != FALSE;
            os::testing::Click(window, 20, 20);
            os::testing::TypeKey(VK_ESCAPE);
        });
        bool unanswered = false;
        EndUnansweredBoxesLater(work, unanswered);
        BuiltinMessageBoxA(c.owner(), "A preset needs a name.", "Orvelle", MB_OK);
        KillTimer(work, 9);
        os::testing::ClearTermination();
        EXPECT_FALSE(unanswered) << "Escape did not reach the box";
        EXPECT_FALSE(enabledMeanwhile);
        EXPECT_EQ(PressesOnTheWindow(), 1) << "the click while the box was up did not reach the window";
        EXPECT_TRUE(IsWindowEnabled(work));
        EXPECT_EQ(GetActiveWindow(), work);
        os::testing::Click(work, 20, 20);
        os::testing::PumpMessages();
        EXPECT_EQ(PressesOnTheWindow(), 2);
        DestroyWindow(work);
    }
}

// A second alert that comes while one is up (a timer's, a background task's) stands over the first,
// owned by it: neither the window nor the first box takes a click meanwhile, and Escape answers the
// second, then the first.
TEST_F(BuiltinModalTest, ASecondAlertStandsOverTheFirstAndTheyAreAnsweredOneAfterTheOther) {
    PressesOnTheWindow() = 0;
    HWND work = CountingWindow();
    static BuiltinMessageBox* first = nullptr;
    static std::vector<std::string> events;
    events.clear();
    BuiltinMessageBox box(nullptr, "Save the changes to photo?", "Orvelle", MB_YESNOCANCEL);
    first = &box;
    SetTimer(work, 8, 10, [](HWND window, UINT, uintptr_t id, DWORD) {
        KillTimer(window, id);
        SetTimer(window, 10, 10, [](HWND w, UINT, uintptr_t timer, DWORD) {
            KillTimer(w, timer);
            if (!IsWindowEnabled(first->Window())) events.push_back("first box disabled");
            if (!IsWindowEnabled(w)) events.push_back("window disabled");
            // The first box's Yes, then the window: neither may take the press.
            const POINT yes = first->OkPoint();
            os::testing::Click(first->Window(), yes.x, yes.y);
            os::testing::Click(w, 20, 20);
            os::testing::TypeKey(VK_ESCAPE);
        });
        const int second = BuiltinMessageBoxA(nullptr, "The picture could not be read.", "Orvelle", MB_OK);
        events.push_back(second == IDOK ? "second answered" : "second answered otherwise");
        if (first->Ended()) events.push_back("first ended with the second");
        os::testing::TypeKey(VK_ESCAPE);
    });
    bool unanswered = false;
    EndUnansweredBoxesLater(work, unanswered);
    box.RunModal();
    events.push_back(box.Answer() == IDCANCEL ? "first cancelled" : "first answered otherwise");
    KillTimer(work, 9);
    os::testing::ClearTermination();
    EXPECT_FALSE(unanswered) << "Escape did not reach the boxes";
    const std::vector<std::string> expected = {"first box disabled", "window disabled", "second answered",
                                               "first cancelled"};
    EXPECT_EQ(events, expected);
    EXPECT_EQ(PressesOnTheWindow(), 0);
    EXPECT_TRUE(IsWindowEnabled(work));
    EXPECT_EQ(GetActiveWindow(), work);
    DestroyWindow(work);
}

}  // namespace
