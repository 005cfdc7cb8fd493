// The application object's start: the windows of the 'APPS' file with the actions each gets, the file
// named on the command line, and the deletions an update left for the next start.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ShellTestSupport.h"
#include "app/docview/VoDocumentView.h"
#include "app/files/VoSaveActions.h"
#include "app/shell/MaskVO.h"
#include "app/shell/VoShell.h"
#include "core/init/ModuleInit.h"
#include "core/settings/VoGlobals.h"
#include "core/settings/VoSettingsRecords.h"
#include "core/streaming/VoFileStream.h"
#include "document/DocumentTestSupport.h"
#include "document/model/VoDocument.h"
#include "formats/png/VoPngImageFile.h"
#include "os/Files.h"
#include "os/PathMapping.h"
#include "os/testing_files.h"
#include "os/testing_wm.h"
#include "platform/CP_Platform.h"
#include "support/ActionSpy.h"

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
        spy.Watch(FourCC("VIEW"), 22);
        spy.Watch(FourCC("GLOB"), 1);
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
        VoDocument* document = VoDocumentView::GetActiveDocumentOfView();
        ASSERT_TRUE(document);
        EXPECT_EQ(document->GetPixelSize().x, c.width);
        EXPECT_EQ(document->NameRef(), c.name);
        app.CloseDown();
    }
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
    auto* catp = dynamic_cast<VoPathPreference*>(settings->FindPreference(FourCC("CATP")));
    ASSERT_TRUE(catp);
    EXPECT_EQ(catp->path, "");
    EXPECT_TRUE(settings->IsDirty());
}

}  // namespace
