// The application object's start: the windows of the 'APPS' file with the actions each gets, the file
// named on the command line, and the deletions an update left for the next start.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "ShellTestSupport.h"
#include "app/docview/VoDocumentView.h"
#include "app/files/VoSaveActions.h"
#include "app/messages/AppMessages.h"
#include "app/shell/MaskVO.h"
#include "app/shell/VOHost.h"
#include "app/shell/VoShell.h"
#include "core/idle/VoIdleList.h"
#include "core/init/ModuleInit.h"
#include "core/settings/PathPreference.h"
#include "core/settings/VoGlobals.h"
#include "core/settings/VoSettingsRecords.h"
#include "core/streamers/VoStreamerRegistry.h"
#include "core/streaming/VoFileStream.h"
#include "core/streaming/VoMemoryStream.h"
#include "document/DocumentTestSupport.h"
#include "document/model/VoDocument.h"
#include "document/streamers/VoStreamerJpeg.h"
#include "formats/png/VoPngImageFile.h"
#include "os/Files.h"
#include "os/MessageBox.h"
#include "os/PathMapping.h"
#include "os/Window.h"
#include "os/testing.h"
#include "os/testing_files.h"
#include "os/testing_wm.h"
#include "platform/CP_Platform.h"
#include "support/ActionSpy.h"
#include "support/VirtualDisplay.h"

namespace {

namespace fs = std::filesystem;

VoID Code(const char* s) {
    return VoID(uint8_t(s[0])) << 24 | VoID(uint8_t(s[1])) << 16 | VoID(uint8_t(s[2])) << 8 |
           VoID(uint8_t(s[3]));
}

std::string Internal(const fs::path& native) {
    return os::FromNativePath(fs::absolute(native).lexically_normal().string());
}

class Startup : public ::testing::Test {
protected:
    void SetUp() override {
        if (!ModuleInit::HasRun()) ModuleInit::RunAll();
        ModuleInit::StartLate();
        os::testing::ResetWindowManager();
        CP_Platform::Start(nullptr, nullptr, "", os::SW_SHOWNORMAL);
        ASSERT_TRUE(shell_test::LoadReturningUserSettings());
        char pattern[] = "/tmp/orvelle-start-XXXXXX";
        temp = ::mkdtemp(pattern);
    }
    void TearDown() override {
        SetHostMode(false);
        CP_Platform::Stop();
        os::testing::ResetWindowManager();
        VoGlobals::SetPrimary(nullptr);
        VoGlobals::SetSecondary(nullptr);
        std::system(("rm -rf '" + temp + "'").c_str());
    }
    template <class T>
    T* Preference(const char* code) {
        return dynamic_cast<T*>(VoGlobals::Get()->FindPreference(Code(code)));
    }
    std::string WriteFile(const std::string& name, const std::string& text) {
        const std::string path = temp + "/" + name;
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    std::string temp;
};

const char* const kHead = "IQUI \"Automatically streamed interface layout\" Version(1.31)\n";

struct WindowCase {
    const char* what;
    int rend;
    int display;  // 'SelL'; 9 for a value that sends no label
    bool host;
    std::vector<std::string> perWindow;
};

// Each recorded send as "TYPE id" (with the label text for ('VIEW', 22)).
std::vector<std::string> Sends(const ActionSpy& spy) {
    std::vector<std::string> out;
    for (const Sent& s : spy.seen) {
        char type[5] = {char(s.type >> 24), char(s.type >> 16), char(s.type >> 8), char(s.type), 0};
        std::string line = std::string(type) + " " + std::to_string(s.id);
        if (s.type == FourCC("VIEW")) line += " " + s.Text();
        out.push_back(line);
    }
    return out;
}

TEST_F(Startup, EveryMainWindowOfTheWindowsFileOpensWithItsStartActions) {
    // In the run-time folder the settings come from, where the preference's relative path is resolved.
    const std::string windows = "startup_windows_" + std::to_string(::getpid()) + ".iqu";
    const std::string file = test_support::RunTimeCopy().Native() + "/" + windows;
    std::ofstream(file, std::ios::binary) << kHead << "VOMainWindow {Size(120,80) Title(\"One\")}\nEND\n"
                                          << kHead << "VoView {Size(10,10)}\nEND\n"
                                          << kHead << "VOMainWindow {Size(140,90) Title(\"Two\")}\nEND\n";
    struct Remove {
        std::string path;
        ~Remove() { std::remove(path.c_str()); }
    } remove{file};
    const VoString b168 = VoGlobals::Get()->GetString(FourCC("B168"));
    const VoString b169 = VoGlobals::Get()->GetString(FourCC("B169"));
    ASSERT_FALSE(b168.empty());
    const std::vector<WindowCase> cases = {
        {"render after a delay, first display mode", 1, 0, false, {"RnBt 2", "VIEW 22 " + b168}},
        {"render by hand, second display mode", -1, 1, false, {"RnBt 1", "VIEW 22 " + b169}},
        {"render at once, a display mode without a label", 0, 9, false, {"RnBt 2"}},
        {"host mode",
         1,
         0,
         true,
         {"RnBt 2", "VIEW 22 " + b168, "UISE 4", "UISE 3", "UISE 1", "UISE 2", "UISE 5"}},
    };
    for (const WindowCase& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(shell_test::LoadReturningUserSettings());
        Preference<VoPathPreference>("APPS")->path = ".\\" + windows;
        Preference<VoInt32Preference>("REND")->SetValue(c.rend);
        Preference<VoInt32Preference>("SelL")->SetValue(c.display);
        SetHostMode(c.host);
        ActionSpy spy;
        for (const char* type : {"RnBt", "UISE"})
            for (int32_t id = 1; id <= 5; ++id)
                spy.Watch(Code(type), id);
        spy.Watch(transparency_msg::kOutlineLabel);
        spy.Watch(transparency_msg::kToggleOutline);
        {
            VoShellApplication app;
            app.StartUp();
            EXPECT_EQ(app.GetStartWindows().size(), 2u);
            std::vector<std::string> expected = c.perWindow;
            expected.insert(expected.end(), c.perWindow.begin(), c.perWindow.end());
            // In host mode the transparency settings are told once the document is made: they toggle
            // their display and send its new label.
            if (c.host) {
                expected.push_back("VIEW 22 " + b169);
                expected.push_back("GLOB 1");
            }
            EXPECT_EQ(Sends(spy), expected);
            // Until a host-mode edit is confirmed, nothing goes back to the plug-in.
            EXPECT_TRUE(VoGlobals::Get()->IsHostCancelled());
            app.CloseDown();
        }
        SetHostMode(false);
    }
}

TEST_F(Startup, AWindowsFileWithNoWindowEndsTheStartWithAnAlert) {
    Preference<VoPathPreference>("APPS")->path = ".\\startup_no_such_windows_file.iqu";
    VoShellApplication app;
    app.StartUp();
    EXPECT_TRUE(app.GetStartWindows().empty());
    EXPECT_TRUE(app.IsQuitting());
    EXPECT_TRUE(app.StartFailed());
    app.CloseDown();
}

// The picture and the document named on the command line, relative to the working folder or not.
TEST_F(Startup, TheCommandLineFileOpensAsAPictureOrAsADocument) {
    const std::string picture = temp + "/Lake.png";
    {
        VoFileStream out{CP_FileSpec(Internal(picture))};
        out.Create();
        out.Open(os::GENERIC_READ | os::GENERIC_WRITE);
        ASSERT_TRUE(VoWritePngImage(out, *Picture(40, 30, Rgba(10, 20, 30, 255))));
    }
    const std::string documentPath = temp + "/Harbour.evo";
    {
        VoSmartPtr<VoDocument> document(new VoDocument());
        document->SetWidth(33);
        document->SetHeight(22);
        ASSERT_TRUE(WriteDocumentFile(*document, Internal(documentPath), false));
    }
    const fs::path cwd = fs::current_path();
    const std::string relative = fs::relative(picture, cwd).string();
    struct Case {
        const char* what;
        std::string argument;
        int width;
        std::string name;
    };
    const std::vector<Case> cases = {
        {"an absolute picture path", picture, 40, "Lake"},
        {"a relative picture path", relative, 40, "Lake"},
        {"a document", documentPath, 33, "Harbour"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(shell_test::LoadReturningUserSettings());
        VoShellApplication app;
        app.SetStartPicture(c.argument);
        app.StartUp();
        // It opens at the event loop's first turn, with the splash gone.
        EXPECT_FALSE(VoDocumentView::GetActiveDocumentOfView());
        ASSERT_TRUE(app.GetSplashItem());
        EXPECT_TRUE(app.GetSplashItem()->GetSplash());
        RunIdlePass();
        EXPECT_FALSE(app.GetSplashItem()->GetSplash());
        VoDocument* document = VoDocumentView::GetActiveDocumentOfView();
        ASSERT_TRUE(document);
        EXPECT_EQ(document->GetPixelSize().x, c.width);
        EXPECT_EQ(document->NameRef(), c.name);
        app.CloseDown();
    }
}

// A file manager passes every selected file: each picture and document opens as a document of its own,
// and a file dropped on the window opens the same way.
TEST_F(Startup, EveryFileOfTheCommandLineAndEveryDroppedFileOpens) {
    const std::string lake = temp + "/Lake.png", dune = temp + "/Dune.png", drop = temp + "/Dropped.png";
    const std::pair<std::string, int> pictures[] = {{lake, 40}, {dune, 24}, {drop, 12}};
    for (const auto& [path, width] : pictures) {
        VoFileStream out{CP_FileSpec(Internal(path))};
        out.Create();
        out.Open(os::GENERIC_READ | os::GENERIC_WRITE);
        ASSERT_TRUE(VoWritePngImage(out, *Picture(width, 10, Rgba(10, 20, 30, 255))));
    }
    const std::string documentPath = temp + "/Harbour.evo";
    {
        VoSmartPtr<VoDocument> document(new VoDocument());
        document->SetWidth(33);
        document->SetHeight(22);
        ASSERT_TRUE(WriteDocumentFile(*document, Internal(documentPath), false));
    }
    char program[] = "orvelle", a[] = "\"Lake.png\"", empty[] = "";
    std::string b = dune, c = documentPath;
    char* argv[] = {program, a, empty, b.data(), c.data(), nullptr};
    EXPECT_EQ(CommandLineFiles(5, argv), (std::vector<VoString>{"Lake.png", dune, documentPath}));

    ASSERT_TRUE(shell_test::LoadReturningUserSettings());
    VoShellApplication app;
    for (const std::string& file : {lake, dune, documentPath}) app.AddStartFile(file);
    app.StartUp();
    RunIdlePass();
    VoDocumentView* view = VoDocumentView::GetActive();
    ASSERT_TRUE(view);
    std::vector<std::pair<std::string, int>> open;
    for (const auto& document : view->Documents())
        open.emplace_back(document->NameRef(), document->GetPixelSize().x);
    EXPECT_EQ(open, (std::vector<std::pair<std::string, int>>{{"Lake", 40}, {"Dune", 24}, {"Harbour", 33}}));

    EXPECT_TRUE(app.OpenDroppedFile(CP_FileSpec(Internal(drop))));
    ASSERT_EQ(view->Documents().size(), 4u);
    EXPECT_EQ(VoDocumentView::GetActiveDocumentOfView()->NameRef(), "Dropped");
    EXPECT_EQ(VoDocumentView::GetActiveDocumentOfView()->GetPixelSize().x, 12);
    app.CloseDown();
}

// The first half of a JPEG file of a 320 x 240 picture whose colours change from pixel to pixel: its
// coded rows end early.
bool WriteCutJpeg(const std::string& path) {
    VoImagePtr picture = Picture(320, 240, Rgba(0, 0, 0, 255));
    for (int32_t y = 0; y < 240; ++y)
        for (int32_t x = 0; x < 320; ++x) {
            const PxRgbaBytes p = Rgba(uint8_t(x * 9), uint8_t(y * 13), uint8_t(x * y), 255);
            picture->SetPixelRgbaBytes(&p, x, y);
        }
    VoSmartPtr<VoStreamerJpeg> jpeg(new VoStreamerJpeg());
    VoMemoryStream whole;
    whole.Open();
    if (!jpeg->Write(whole, picture.Get(), VoEmptyStreamingInfo(), 0) || whole.GetLength() < 20000)
        return false;
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(whole.Data()), whole.GetLength() / 2);
    return true;
}

// Whether the splash window was on the screen when each message box came up.
std::vector<bool> gSplashUpAtBox;
VoSplashIdleItem* gSplashItem = nullptr;
bool (*gRecordBox)(const os::testing::MessageBoxRecord&, int&) = nullptr;

bool NoteSplashAtBox(const os::testing::MessageBoxRecord& record, int& answer) {
    VoView* splash = gSplashItem ? gSplashItem->GetSplash() : nullptr;
    auto* frame = dynamic_cast<VOMainWindow*>(splash);
    gSplashUpAtBox.push_back(frame && os::IsWindowVisible(frame->GetFrameWindow()));
    return gRecordBox(record, answer);
}

// A damaged picture named on the command line is refused with a message naming it, and the message
// comes once the splash has gone: under the splash, which stays above every window, the box could be
// neither seen nor answered. The program goes on with the empty window.
TEST_F(Startup, ACutPictureOnTheCommandLineIsRefusedAfterTheSplashHasGone) {
    const std::string cut = temp + "/Cut.jpg";
    ASSERT_TRUE(WriteCutJpeg(cut));
    VoShellApplication app;
    app.SetStartPicture(cut);
    app.StartUp();
    ASSERT_TRUE(app.GetSplashItem());
    gSplashItem = app.GetSplashItem();
    gSplashUpAtBox.clear();
    gRecordBox = std::exchange(os::seams::messageBox, &NoteSplashAtBox);
    os::testing::ClearMessageBoxes();
    os::testing::ScriptMessageBoxAnswer(os::IDOK);
    RunIdlePass();
    os::seams::messageBox = gRecordBox;
    gSplashItem = nullptr;
    ASSERT_EQ(os::testing::ShownMessageBoxes().size(), 1u);
    EXPECT_EQ(os::testing::ShownMessageBoxes().back().text,
              VoGlobals::Get()->GetString(FourCC("PicD")) + fs::absolute(cut).lexically_normal().string());
    EXPECT_EQ(gSplashUpAtBox, (std::vector<bool>{false}));
    EXPECT_FALSE(VoDocumentView::GetActiveDocumentOfView());
    EXPECT_TRUE(app.GetAppWindow());
    EXPECT_FALSE(app.IsQuitting());
    app.CloseDown();
    os::testing::ClearMessageBoxes();
}

// The same in the whole program, on a virtual display: the refusal's box is on the screen with the splash
// gone, Return answers it, and the empty window then takes the keys: Ctrl+Q ends the program by itself.
// Before, the splash kept rising over the box and taking the activation back, and the program spun for
// ever with neither to be seen through.
TEST_F(Startup, TheWholeProgramShowsTheRefusalOfACutPictureAndTheEmptyWindowTakesInput) {
    if (!test_support::HaveVirtualDisplay())
        GTEST_SKIP() << "xvfb-run, ImageMagick's import or xdotool is not installed";
    if (access("./orvelle", X_OK) != 0) GTEST_SKIP() << "the program is not built beside the tests";
    const std::string cut = temp + "/Cut.jpg";
    ASSERT_TRUE(WriteCutJpeg(cut));
    const std::string boxShot = temp + "/box.png", afterShot = temp + "/after.png";
    const std::string withBox = temp + "/with-box.txt", afterBox = temp + "/after-box.txt",
                      status = temp + "/status.txt";
    // The mapped windows of the program, one "WxH" each.
    auto windows = [](const std::string& into) {
        return "xdotool search --onlyvisible --name Orvelle getwindowgeometry %@ 2>/dev/null | "
               "sed -n 's/.*Geometry: //p' > '" +
               into + "'; ";
    };
    // The box: a window of the program's that is neither the main window nor the splash. Each key goes
    // once the window it is for has the keyboard.
    const std::string boxUp =
        "xdotool search --onlyvisible --name Orvelle getwindowgeometry %@ 2>/dev/null | "
        "sed -n 's/.*Geometry: //p' | grep -v -e 1200x800 -e 480x270 | grep -q .";
    using test_support::KeyboardWith;
    using test_support::WaitUntil;
    ASSERT_TRUE(test_support::RunUnderVirtualDisplay(
        test_support::PrivateProgramFolder() + "\"$d/orvelle\" '" + cut + "' & p=$!; " +
        test_support::WaitForWindow("1200x800", false, test_support::kWindowSeconds) +
        WaitUntil(boxUp, test_support::kWindowSeconds) + test_support::WaitForWindow("480x270", true, 30) +
        WaitUntil(KeyboardWith("-v -e 1200x800 -e 480x270"), 30) + windows(withBox) +
        test_support::CaptureWhenSettled("'" + boxShot + "'") + "xdotool key Return; " +
        WaitUntil("! " + boxUp, 30) + windows(afterBox) +
        test_support::CaptureWhenSettled("'" + afterShot + "'") + "xdotool mousemove 900 41 click 1; " +
        WaitUntil(KeyboardWith("1200x800"), 30) + "xdotool key ctrl+q; " +
        WaitUntil("! kill -0 $p 2>/dev/null", 60) + "kill -9 $p 2>/dev/null; wait $p; echo $? > '" + status +
        "'; exit 0"));
    auto lines = [](const std::string& path) {
        std::vector<std::string> all;
        std::ifstream in(path);
        for (std::string line; std::getline(in, line);)
            all.push_back(line);
        std::sort(all.begin(), all.end());
        return all;
    };
    const std::vector<std::string> up = lines(withBox);
    ASSERT_EQ(up.size(), 2u) << "the main window and the box, and no splash";
    EXPECT_EQ(std::count(up.begin(), up.end(), "1200x800"), 1);
    EXPECT_EQ(std::count(up.begin(), up.end(), "480x270"), 0);
    EXPECT_EQ(lines(afterBox), (std::vector<std::string>{"1200x800"})) << "Return answered the box";
    EXPECT_EQ(lines(status), (std::vector<std::string>{"0"})) << "Ctrl+Q ended the program by itself";
    // The box is what the screen shows at the middle, where the window shows after it went.
    VoSmartPtr<VoImage> box = test_support::ReadScreenshot(boxShot),
                        after = test_support::ReadScreenshot(afterShot);
    ASSERT_TRUE(box && after);
    int differing = 0;
    for (int x = 540; x < 740; ++x) {
        PxRgbaBytes a, b;
        box->GetPixelRgbaBytes(&a, x, 512);
        after->GetPixelRgbaBytes(&b, x, 512);
        if (a.r != b.r || a.g != b.g || a.b != b.b) ++differing;
    }
    EXPECT_GT(differing, 100);
}

// The display server goes away while the refusal's box is up: the program ends by itself within 5 s with
// the status that says so. The X library's own ending ran the program's exit handlers, of which one
// waited for ever on the connection that was gone.
TEST_F(Startup, TheWholeProgramEndsSoonWhenItsDisplayGoesWithABoxUp) {
    if (!test_support::HaveVirtualDisplay())
        GTEST_SKIP() << "xvfb-run, ImageMagick's import or xdotool is not installed";
    if (access("./orvelle", X_OK) != 0) GTEST_SKIP() << "the program is not built beside the tests";
    const std::string cut = temp + "/Cut.jpg";
    ASSERT_TRUE(WriteCutJpeg(cut));
    const std::string boxUp = temp + "/box-up", alive = temp + "/alive", status = temp + "/status.txt",
                      elapsed = temp + "/elapsed.txt";
    ASSERT_TRUE(test_support::RunUnderVirtualDisplay(
        test_support::PrivateProgramFolder() + "\"$d/orvelle\" '" + cut + "' & p=$!; " +
        test_support::WaitForWindow("1200x800", false, test_support::kWindowSeconds) +
        test_support::WaitUntil(
            "xdotool search --onlyvisible --name Orvelle getwindowgeometry %@ 2>/dev/null | "
            "sed -n 's/.*Geometry: //p' | grep -v -e 1200x800 -e 480x270 | grep -q .",
            30) +
        // The display server is xvfb-run's other child.
        "touch '" + boxUp +
        "'; x=$(ps -o pid=,comm= --ppid $PPID | awk '$2 == \"Xvfb\" {print $1}'); "
        "kill -9 $x; s=$(date +%s%N); "
        "while kill -0 $p 2>/dev/null && [ $(( ($(date +%s%N) - s) / 1000000 )) -lt 5000 ]; do sleep 0.05; "
        "done; echo $(( ($(date +%s%N) - s) / 1000000 )) > '" +
        elapsed + "'; kill -0 $p 2>/dev/null && touch '" + alive +
        "'; kill -9 $p 2>/dev/null; wait $p; echo $? > '" + status + "'; exit 0"));
    ASSERT_TRUE(fs::exists(boxUp)) << "the box did not come up";
    EXPECT_FALSE(fs::exists(alive)) << "the program was still running 5 s after its display went";
    std::ifstream in(status), took(elapsed);
    int code = -1, milliseconds = -1;
    in >> code;
    took >> milliseconds;
    EXPECT_EQ(code, 3) << "the display-lost status";
    EXPECT_LT(milliseconds, 5000);
}

TEST_F(Startup, TheDeletionListDeletesFilesInsideTheBaseFolderAndItselfOnly) {
    const std::string base = temp + "/base", outside = temp + "/outside";
    fs::create_directories(base + "/Updates");
    fs::create_directories(base + "/sub/folder");
    fs::create_directories(outside);
    for (const std::string& f :
         {base + "/a.txt", base + "/sub/b.txt", outside + "/c.txt", outside + "/d.txt"})
        std::ofstream(f) << "x";
    ASSERT_EQ(::symlink((outside + "/d.txt").c_str(), (base + "/link.txt").c_str()), 0);
    ASSERT_EQ(::symlink(outside.c_str(), (base + "/escape").c_str()), 0);
    const std::string list = base + "/Updates/DeleteFiles.iqk";
    std::ofstream(list) << "\"" << Internal(base + "/a.txt") << "\" \"\" \"sub\\b.txt\" \""
                        << Internal(outside + "/c.txt")
                        << "\" \"sub\\folder\" \"link.txt\" \"escape\\d.txt\" \"..\\outside\\c.txt\"\n";
    VoGlobals* g = VoGlobals::Get();
    g->GetBaseFolder() = Internal(base) + "\\";
    Preference<VoPathPreference>("CATP")->path = "";
    WorkOffDeletionList();
    EXPECT_FALSE(fs::exists(base + "/a.txt"));
    EXPECT_FALSE(fs::exists(base + "/sub/b.txt"));
    EXPECT_FALSE(fs::exists(list));
    EXPECT_TRUE(fs::exists(outside + "/c.txt"));
    EXPECT_TRUE(fs::is_directory(base + "/sub/folder"));
    // The link inside goes; the file it named stays, and a folder link leads nowhere.
    EXPECT_FALSE(fs::is_symlink(base + "/link.txt"));
    EXPECT_TRUE(fs::exists(outside + "/d.txt"));
}

TEST_F(Startup, AKilledRunsHalfWrittenPreferencesGoAtTheNextStart) {
    const std::string folder = test_support::RunTimeCopy().Native() + "/Orvelle/";
    const std::string dead = std::to_string(os::testing::EndedProcessId());
    const std::string stale = folder + "OrvellePreferences.iqu.~" + dead + "-0.tmp";
    // Another running program's save of the same file is its own.
    const std::string live = folder + "OrvellePreferences.iqu.~" + std::to_string(::getppid()) + "-0.tmp";
    std::ofstream(stale) << "half";
    std::ofstream(live) << "half";
    ASSERT_TRUE(LoadProgramSettings(test_support::RunTimeFolder()));
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_TRUE(fs::exists(live));
    fs::remove(live);
}

// A program folder of the test's own: the run-time copy's entries linked, its Orvelle folder's too but for
// the two preference files, which are copied; internal form with a trailing separator.
std::string OwnProgramFolder(const std::string& at) {
    const std::string from = test_support::RunTimeCopy().Native();
    fs::create_directories(at + "/Orvelle");
    for (const fs::directory_entry& e : fs::directory_iterator(from))
        if (e.path().filename() != "Orvelle")
            fs::create_symlink(e.path(), at + "/" + e.path().filename().string());
    for (const fs::directory_entry& e : fs::directory_iterator(from + "/Orvelle")) {
        const std::string name = e.path().filename().string();
        if (name == "OrvellePreferences.iqu" || name == "OrvelleUserPreferences.iqu")
            fs::copy_file(e.path(), at + "/Orvelle/" + name);
        else if (name.find(".~") == std::string::npos)
            fs::create_symlink(e.path(), at + "/Orvelle/" + name);
    }
    return Internal(at) + "\\";
}

std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

// A preferences file that does not read whole is kept beside, byte for byte, under a name of its own; the
// program starts on the shipped settings, says which file and where it went, and its save writes a good
// file. Before, the reader's near-empty settings ended the start ("windows could not be read") and the
// exit saved them over the user's file, so every later start failed the same way.
TEST_F(Startup, DamagedPreferencesAreKeptAsideAndTheShippedOnesTakeTheirPlace) {
    const std::string shipped =
        FileBytes(std::string(ORVELLE_SOURCE_ROOT) + "/resources/Orvelle/OrvellePreferences.iqu");
    struct Damage {
        const char* name;
        std::string bytes;
    };
    const Damage damages[] = {
        {"cut at its half", shipped.substr(0, shipped.size() / 2)},
        {"cut before END", shipped.substr(0, shipped.rfind("END"))},
        {"another kind's magic", "IQUI" + shipped.substr(4)},
        {"no text at all", std::string("\x00\x01\xFF\xFE garbage", 13)},
        {"empty", ""},
    };
    int n = 0;
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.name);
        const std::string native = temp + "/run" + std::to_string(n++);
        const std::string base = OwnProgramFolder(native);
        const std::string file = native + "/Orvelle/OrvellePreferences.iqu";
        std::ofstream(file, std::ios::binary | std::ios::trunc) << d.bytes;
        VoString notice;
        ASSERT_TRUE(LoadProgramSettings(base, &notice));
        const std::string kept = file + ".damaged";
        EXPECT_EQ(FileBytes(kept), d.bytes);
        EXPECT_EQ(notice, VoGlobals::Get()->GetString(FourCC("PrfD")) + file + "\n" +
                              VoGlobals::Get()->GetString(FourCC("PrfK")) + kept);
        EXPECT_EQ(VoGlobals::Get()->GetString(FourCC("PrfD")),
                  "The preferences file could not be read, and the program starts on its shipped settings: ");
        // The shipped settings: the windows file and the rest are there.
        EXPECT_TRUE(Preference<VoPathPreference>("APPS"));
        EXPECT_TRUE(VoGlobals::Get()->IsDirty());
        ASSERT_TRUE(VoGlobals::Get()->Save());
        VoSmartPtr<VoGlobals> saved(VoGlobals::ReadWholeFile(Internal(file)));
        ASSERT_TRUE(saved);
        EXPECT_TRUE(dynamic_cast<VoPathPreference*>(saved->FindLocalPreference(FourCC("APPS"))));
        EXPECT_EQ(FileBytes(kept), d.bytes);
        // The next start reads the good file and says nothing.
        ASSERT_TRUE(LoadProgramSettings(base, &notice));
        EXPECT_EQ(notice, "");
        // Damaged again: the first kept file stays as it is, the second goes beside it.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << "IQPR again";
        ASSERT_TRUE(LoadProgramSettings(base, &notice));
        EXPECT_EQ(FileBytes(kept), d.bytes);
        EXPECT_EQ(FileBytes(kept + "-2"), "IQPR again");
        EXPECT_NE(notice.find(kept + "-2"), std::string::npos);
    }
}

TEST_F(Startup, MissingPreferencesAndADamagedSecondFileStartOnTheShippedOnes) {
    const std::string base = OwnProgramFolder(temp + "/run");
    const std::string folder = temp + "/run/Orvelle/";
    fs::remove(folder + "OrvellePreferences.iqu");
    const std::string second = "IQPR Preferences Version(1.31)\r\n\r\nItems\r\n\tLAND VoBoolPreferenceObj";
    std::ofstream(folder + "OrvelleUserPreferences.iqu", std::ios::binary | std::ios::trunc) << second;
    VoString notice;
    ASSERT_TRUE(LoadProgramSettings(base, &notice));
    // Missing is not damaged: only the second file is named.
    EXPECT_EQ(notice, VoGlobals::Get()->GetString(FourCC("PrfD")) + folder + "OrvelleUserPreferences.iqu\n" +
                          VoGlobals::Get()->GetString(FourCC("PrfK")) + folder +
                          "OrvelleUserPreferences.iqu.damaged");
    EXPECT_EQ(FileBytes(folder + "OrvelleUserPreferences.iqu.damaged"), second);
    ASSERT_TRUE(VoGlobals::GetSecondary());
    ASSERT_TRUE(VoGlobals::Get()->Save());
    EXPECT_TRUE(VoSmartPtr<VoGlobals>(VoGlobals::ReadWholeFile(Internal(folder + "OrvellePreferences.iqu"))));
    EXPECT_TRUE(
        VoSmartPtr<VoGlobals>(VoGlobals::ReadWholeFile(Internal(folder + "OrvelleUserPreferences.iqu"))));
}

// The re-application of a stored list never saves: a damaged file is left where it is for the next run
// that saves to keep, and the run goes on with the shipped settings.
TEST_F(Startup, AReadOnlyStartLeavesDamagedPreferencesWhereTheyAre) {
    const std::string base = OwnProgramFolder(temp + "/run");
    const std::string file = temp + "/run/Orvelle/OrvellePreferences.iqu";
    std::ofstream(file, std::ios::binary | std::ios::trunc) << "IQPR cut";
    VoString notice;
    ASSERT_TRUE(LoadProgramSettings(base, &notice, true));
    EXPECT_EQ(FileBytes(file), "IQPR cut");
    EXPECT_FALSE(fs::exists(file + ".damaged"));
    EXPECT_TRUE(Preference<VoPathPreference>("APPS"));
    EXPECT_FALSE(VoGlobals::Get()->IsDirty());
    EXPECT_EQ(notice, VoGlobals::Get()->GetString(FourCC("PrfD")) + file);
}

// Neither the file nor a shipped one: the program cannot start, and the damaged file is still kept.
TEST_F(Startup, WithoutShippedPreferencesADamagedFileIsKeptAndTheStartFails) {
    const std::string native = temp + "/run";
    const std::string base = OwnProgramFolder(native);
    fs::remove(native + "/shipped-preferences");
    const std::string file = native + "/Orvelle/OrvellePreferences.iqu";
    std::ofstream(file, std::ios::binary | std::ios::trunc) << "IQPR cut";
    VoString notice;
    EXPECT_FALSE(LoadProgramSettings(base, &notice));
    EXPECT_EQ(FileBytes(file + ".damaged"), "IQPR cut");
    // Without settings there is no string table: the box says it in English.
    EXPECT_EQ(notice, "The preferences file could not be read: " + file +
                          "\nThe damaged file is kept as: " + file + ".damaged");
    VoGlobals::SetPrimary(nullptr);
    ASSERT_TRUE(shell_test::LoadReturningUserSettings());
}

// The same in the whole program, on a virtual display: the box names the damaged file before the windows
// open, Return answers it, the program starts and ends by itself, the damaged file stays beside the
// fresh one byte for byte. And a program whose windows cannot be read ends with a failing status, its
// preferences as they were (the exit used to save over them and answer 0).
TEST_F(Startup, TheWholeProgramKeepsDamagedPreferencesAndFailsWhenItCannotStart) {
    if (!test_support::HaveVirtualDisplay())
        GTEST_SKIP() << "xvfb-run, ImageMagick's import or xdotool is not installed";
    if (access("./orvelle", X_OK) != 0) GTEST_SKIP() << "the program is not built beside the tests";
    const std::string prefs = "\"$d/Orvelle/OrvellePreferences.iqu\"";
    // A box: a visible window of the program that is neither the main one nor the splash. It comes after
    // the preferences are read, which on a loaded machine may take as long as a window to come up.
    const std::string box = test_support::WaitUntil(
        "xdotool search --onlyvisible --name Orvelle getwindowgeometry %@ 2>/dev/null | sed -n "
        "'s/.*Geometry: //p' | grep -v -e 1200x800 -e 480x270 | grep -q .",
        test_support::kWindowSeconds);
    // Return once the box has the keyboard.
    const std::string answer =
        test_support::WaitUntil(test_support::KeyboardWith("-v -e 1200x800 -e 480x270"), 30);
    // Ctrl+Q into the window once it has the keyboard, again until the program has gone (up to a minute):
    // on a loaded machine the first may come before the window acts on keys.
    const std::string quit =
        "q=$(($(date +%s) + 60)); while kill -0 $p 2>/dev/null && [ $(date +%s) -lt $q ]; do "
        "xdotool mousemove 900 41 click 1; " +
        test_support::WaitUntil(test_support::KeyboardWith("1200x800"), 30) + "xdotool key ctrl+q; " +
        test_support::WaitUntil("! kill -0 $p 2>/dev/null", 10) + "done; ";
    const std::string ended = test_support::WaitUntil("! kill -0 $p 2>/dev/null", 20) +
                              "kill -9 $p 2>/dev/null; wait $p; echo $? > '" + temp + "/status'; ";
    ASSERT_TRUE(test_support::RunUnderVirtualDisplay(
        test_support::PrivateProgramFolder() + "head -c 3000 " + prefs + " > '" + temp + "/cut'; cp '" +
            temp + "/cut' " + prefs + "; \"$d/orvelle\" & p=$!; " + box + answer + "xdotool key Return; " +
            test_support::WaitForWindow("1200x800", false, test_support::kWindowSeconds) +
            test_support::WaitForWindow("480x270", true, 30) + quit + ended + "cp " + prefs + " '" + temp +
            "/fresh'; cp \"$d/Orvelle/OrvellePreferences.iqu.damaged\" '" + temp + "/kept'; exit 0",
        300));
    EXPECT_EQ(FileBytes(temp + "/status"), "0\n");
    ASSERT_EQ(FileBytes(temp + "/cut").size(), 3000u);
    EXPECT_EQ(FileBytes(temp + "/kept"), FileBytes(temp + "/cut"));
    EXPECT_TRUE(VoSmartPtr<VoGlobals>(VoGlobals::ReadWholeFile(Internal(temp + "/fresh"))));

    fs::remove(temp + "/status");
    ASSERT_TRUE(test_support::RunUnderVirtualDisplay(
        test_support::PrivateProgramFolder() + "sed -i 's/AppWindow.iqu/NoSuchWindows.iqu/' " + prefs +
            "; cp " + prefs + " '" + temp + "/before'; \"$d/orvelle\" & p=$!; " + box + answer +
            "xdotool search --onlyvisible --name Orvelle getwindowgeometry %@ 2>/dev/null | sed "
            "-n "
            "'s/.*Geometry: //p' > '" +
            temp + "/up'; xdotool key Return; " + ended + "cp " + prefs + " '" + temp + "/after'; exit 0",
        300));
    EXPECT_EQ(FileBytes(temp + "/status"), "1\n");
    // The box alone: the splash, which stays on top, went before it (it hid the box).
    EXPECT_NE(FileBytes(temp + "/up"), "");
    EXPECT_EQ(FileBytes(temp + "/up").find("480x270"), std::string::npos);
    EXPECT_NE(FileBytes(temp + "/before").find("NoSuchWindows.iqu"), std::string::npos);
    EXPECT_EQ(FileBytes(temp + "/after"), FileBytes(temp + "/before"));
}

TEST_F(Startup, WithoutAContentFolderTheListIsLookedForUnderTheBaseFolderAndTheEmptyFolderIsAdded) {
    const std::string base = temp + "/base";
    fs::create_directories(base + "/Updates");
    std::ofstream(base + "/gone.txt") << "x";
    std::ofstream(base + "/Updates/DeleteFiles.iqk") << "\"gone.txt\"";
    auto* settings = new VoGlobals();
    VoGlobals::SetPrimary(settings);
    settings->GetBaseFolder() = Internal(base) + "\\";
    settings->ClearDirty();
    WorkOffDeletionList();
    EXPECT_FALSE(fs::exists(base + "/gone.txt"));
    auto* catp = FindPathPreference(settings, FourCC("CATP"));
    ASSERT_TRUE(catp);
    EXPECT_EQ(catp->path, "");
    EXPECT_TRUE(settings->IsDirty());
}

}  // namespace
