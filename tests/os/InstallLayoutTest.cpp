/*
 * Checks how an installed program's own folder is split between a shipped folder that must stay
 * unchanged and the user's data and config folders that take the writes. The Detect tests lay out
 * small prefixes in a temporary folder and compare the layout found from the executable's path and
 * the environment. The fixture tests put a layout in force by hand, use the Win32-style file calls
 * with internal paths, and then look at the native files to see where the bytes landed. Around
 * each fixture test the shipped folder is compared with a snapshot, so a stray write there fails
 * the test whatever else it checks.
 */
#include "os/InstallLayout.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "os/FileMoves.h"
#include "os/Files.h"
#include "os/FindFiles.h"
#include "os/Module.h"
#include "os/PathMapping.h"
#include "os/testing_files.h"

namespace {

// Sets (or clears) an environment variable for a scope and puts the old value back.
class EnvScope {
public:
    // A null value means the variable is to be absent during the scope, which is not the same as
    // set to an empty string.
    EnvScope(const char* name, const char* value) : name_(name) {
        const char* old = std::getenv(name);
        had_ = old != nullptr;
        // The text is copied because a later setenv or unsetenv may invalidate the pointer that
        // getenv returned.
        if (had_) old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    // Two scopes on one variable nest: the inner one, destroyed first, puts back the outer one's
    // value, and the outer one then puts back the original.
    ~EnvScope() {
        if (had_)
            setenv(name_, old_.c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive the scope; string literals do.
    const char* name_;
    // Tells a variable that was unset from one that was set but empty, since old_ is empty in both
    // cases.
    bool had_ = false;
    std::string old_;
};

// Every file below a folder with its bytes and modification time: what "nothing changed" compares.
std::map<std::string, std::string> Snapshot(const std::string& folder) {
    // Keyed by full native path, with folders included, so an added or removed entry shows up as
    // well as a changed one.
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        struct stat st;
        stat(entry.path().c_str(), &st);
        std::string bytes;
        // A folder keeps empty bytes and is compared by its modification time alone.
        if (entry.is_regular_file()) {
            std::FILE* f = std::fopen(entry.path().c_str(), "rb");
            char buffer[4096];
            size_t n;
            while (f && (n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
                bytes.append(buffer, n);
            if (f) std::fclose(f);
        }
        files[entry.path().string()] =
            bytes + "@" + std::to_string(st.st_mtim.tv_sec) + "." + std::to_string(st.st_mtim.tv_nsec);
    }
    return files;
}

// Reads through the os layer, so it sees the file the program would see, whether the user's copy
// or the shipped one. A failed open gives "<missing>", which keeps it apart from an empty file.
std::string ReadAll(const std::string& internal) {
    os::HANDLE h = os::CreateFileA(internal.c_str(), os::GENERIC_READ, os::FILE_SHARE_READ, nullptr,
                                   os::OPEN_EXISTING, os::FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == os::INVALID_HANDLE_VALUE) return "<missing>";
    std::string bytes;
    char buffer[256];
    os::DWORD read = 0;
    // At the end of the file ReadFile still succeeds but reports zero bytes, so the count has to
    // end the loop.
    while (os::ReadFile(h, buffer, sizeof buffer, &read, nullptr) && read > 0)
        bytes.append(buffer, read);
    os::CloseHandle(h);
    return bytes;
}

// With the default CREATE_ALWAYS the file ends up holding exactly these bytes; with OPEN_EXISTING
// they are added after what is there, and a missing file makes the call return false.
bool Write(const std::string& internal, const std::string& bytes, os::DWORD creation = os::CREATE_ALWAYS) {
    os::HANDLE h = os::CreateFileA(internal.c_str(), os::GENERIC_READ | os::GENERIC_WRITE, 0, nullptr,
                                   creation, os::FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == os::INVALID_HANDLE_VALUE) return false;
    // A newly opened file starts at offset 0, so without this step OPEN_EXISTING would overwrite
    // the beginning instead of appending.
    os::SetFilePointer(h, 0, nullptr, os::FILE_END);
    os::DWORD written = 0;
    const bool ok = os::WriteFile(h, bytes.data(), static_cast<os::DWORD>(bytes.size()), &written, nullptr);
    os::CloseHandle(h);
    return ok && written == bytes.size();
}

// Names stay in the order the search yields them, so the expected lists in the tests check that
// order too. No match gives an empty list.
std::vector<std::string> List(const std::string& internalPattern) {
    std::vector<std::string> names;
    os::WIN32_FIND_DATAA data;
    os::HANDLE h = os::FindFirstFileA(internalPattern.c_str(), &data);
    if (h == os::INVALID_HANDLE_VALUE) return names;
    // FindFirstFileA has already filled in the first entry, so it is taken before asking for the
    // next.
    do {
        names.emplace_back(data.cFileName);
    } while (os::FindNextFileA(h, &data));
    os::FindClose(h);
    return names;
}

// A prefix with a shipped folder and a user's home, the layout of an installed program set for the test.
class InstalledProgram : public ::testing::Test {
protected:
    // The home folders are named in the layout but not created, so the first write into each must
    // also create the folders on the way.
    void SetUp() override {
        temp_.WriteFile("usr/share/orvelle/styles/AppWindow.iqu", "window");
        temp_.WriteFile("usr/share/orvelle/Orvelle/OrvellePreferences.iqu", "shipped settings");
        temp_.WriteFile("usr/share/orvelle/Orvelle/Effect Presets/Haze/Soft.iqu", "soft");
        temp_.WriteFile("usr/share/orvelle/Orvelle/History.iqs", "one\n");
        layout_.shipped = temp_.Native("usr/share/orvelle");
        layout_.data = temp_.Native("home/.local/share/orvelle");
        layout_.config = temp_.Native("home/.config/orvelle");
        os::UseInstallLayoutForTesting(&layout_);
        // Taken after the files above are written, since those writes would otherwise count as
        // changes.
        before_ = Snapshot(layout_.shipped);
    }
    // GoogleTest also runs this after a fatal assertion in the test body, so the layout is reset
    // before the members it was set up from are destroyed.
    void TearDown() override {
        EXPECT_EQ(Snapshot(layout_.shipped), before_) << "the shipped folder changed";
        os::ResetInstallLayoutForTesting();
    }
    // The internal path of a file of the program's own folder.
    std::string Own(const std::string& relative) const {
        // The relative part is written with backslashes: a shipped folder "/t/orvelle" and
        // "styles\\x" in source give the internal path C:\t\orvelle\styles\x.
        return os::FromNativePath(layout_.shipped) + "\\" + relative;
    }

    os::testing::TempFolder temp_;
    os::InstallLayout layout_;
    // The shipped folder's state at the end of SetUp, compared again in TearDown.
    std::map<std::string, std::string> before_;
};

}  // namespace

// Four arrangements are told apart by what lies around the executable; the files are empty because
// only their presence matters here.
TEST(InstallLayoutDetect, AProgramInBinBesideShareOrvelleIsInstalled) {
    os::testing::TempFolder temp;
    temp.WriteFile("prefix/bin/orvelle", "");
    temp.WriteFile("prefix/share/orvelle/styles/AppWindow.iqu", "");
    temp.WriteFile("build/orvelle", "");
    temp.WriteFile("build/styles/AppWindow.iqu", "");
    temp.WriteFile("bare/bin/orvelle", "");
    // This prefix has both a styles folder next to the program and a shared one; the one next to
    // the program decides, so it does not count as installed.
    temp.WriteFile("both/bin/orvelle", "");
    temp.WriteFile("both/bin/styles/AppWindow.iqu", "");
    temp.WriteFile("both/share/orvelle/styles/AppWindow.iqu", "");
    // Fixed absolute folders make the expected paths independent of the machine: "/xdg/data" must
    // come out as "/xdg/data/orvelle".
    EnvScope data("XDG_DATA_HOME", "/xdg/data");
    EnvScope config("XDG_CONFIG_HOME", "/xdg/config");

    os::InstallLayout layout;
    ASSERT_TRUE(os::InstallLayout::Detect(temp.Native("prefix/bin/orvelle"), layout));
    EXPECT_EQ(layout.shipped, temp.Native("prefix/share/orvelle"));
    EXPECT_EQ(layout.data, "/xdg/data/orvelle");
    EXPECT_EQ(layout.config, "/xdg/config/orvelle");
    // A build folder, a bin/ without run-time files, and a bin/ that holds its own styles/ run in place.
    for (const char* exe : {"build/orvelle", "bare/bin/orvelle", "both/bin/orvelle"})
        EXPECT_FALSE(os::InstallLayout::Detect(temp.Native(exe), layout)) << exe;
}

TEST(InstallLayoutDetect, TheUsersFoldersFallBackBelowHome) {
    os::testing::TempFolder temp;
    temp.WriteFile("p/bin/orvelle", "");
    temp.WriteFile("p/share/orvelle/styles/x.iqu", "");
    // The two variables cover both ways to the fallback: one is unset, the other holds a relative
    // path, which must be treated as if it were unset.
    EnvScope data("XDG_DATA_HOME", nullptr);
    EnvScope config("XDG_CONFIG_HOME", "relative/is/ignored");
    EnvScope home("HOME", "/home/ann");
    os::InstallLayout layout;
    ASSERT_TRUE(os::InstallLayout::Detect(temp.Native("p/bin/orvelle"), layout));
    EXPECT_EQ(layout.data, "/home/ann/.local/share/orvelle");
    EXPECT_EQ(layout.config, "/home/ann/.config/orvelle");
    // With neither XDG variable usable and no HOME, there is no place for the user's files, so
    // detection must fail even though the prefix itself is a valid one.
    EnvScope noHome("HOME", nullptr);
    EXPECT_FALSE(os::InstallLayout::Detect(temp.Native("p/bin/orvelle"), layout));
}

// The choice depends on the relative path alone, so no files are needed. The temporary and damaged
// variants of a settings file go to the same folder as the file itself, which keeps a
// save-and-rename within one folder, while a preset's own "Preferences.iqu" counts as data.
TEST(InstallLayoutDetect, SettingsGoToTheConfigurationFolderTheRestToData) {
    os::InstallLayout layout;
    layout.data = "/d";
    layout.config = "/c";
    const struct {
        const char* relative;
        const char* folder;
    } cases[] = {
        {"Orvelle/OrvellePreferences.iqu", "/c"},
        {"orvelle/OrvelleUserPreferences.iqu", "/c"},
        {"Orvelle/OrvellePreferences.iqu.~4711-0.tmp", "/c"},
        {"Orvelle/OrvellePreferences.iqu.damaged", "/c"},
        {"Orvelle/Effect Presets/Haze/Preferences.iqu", "/d"},
        {"Orvelle/History.iqs", "/d"},
        {"styles/AppWindow.iqu", "/d"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(layout.UserFolderFor(c.relative), c.folder) << c.relative;
}

TEST_F(InstalledProgram, TheProgramsFolderIsTheShippedOne) {
    char path[1024];
    os::GetModuleFileNameA(nullptr, path, sizeof path);
    // SetUp creates no file of this name, and the test binary runs from elsewhere: the reported
    // path comes from the layout in force.
    EXPECT_EQ(std::string(path), Own("orvelle"));
    EXPECT_EQ(ReadAll(Own("styles\\AppWindow.iqu")), "window");
}

TEST_F(InstalledProgram, SavedSettingsGoToTheUsersFolderAndAreReadFromThere) {
    // Nothing has been saved yet, so the read falls through to the shipped file. The steps below
    // build on each other and must stay in this order.
    EXPECT_EQ(ReadAll(Own("Orvelle\\OrvellePreferences.iqu")), "shipped settings");
    ASSERT_TRUE(Write(Own("Orvelle\\OrvellePreferences.iqu"), "my settings"));
    EXPECT_EQ(temp_.ReadFile("home/.config/orvelle/Orvelle/OrvellePreferences.iqu"), "my settings");
    EXPECT_EQ(ReadAll(Own("Orvelle\\OrvellePreferences.iqu")), "my settings");
    // A file written whole beside its target and moved over it, as the settings are saved.
    ASSERT_TRUE(Write(Own("Orvelle\\OrvellePreferences.iqu.~1-0.tmp"), "newer"));
    // The user's copy from the first save is already there, so the move succeeds only with the
    // replace flag.
    ASSERT_TRUE(os::MoveFileExA(Own("Orvelle\\OrvellePreferences.iqu.~1-0.tmp").c_str(),
                                Own("Orvelle\\OrvellePreferences.iqu").c_str(),
                                os::MOVEFILE_REPLACE_EXISTING));
    EXPECT_EQ(ReadAll(Own("Orvelle\\OrvellePreferences.iqu")), "newer");
    // Removing the user's copy brings the shipped settings back.
    ASSERT_TRUE(os::DeleteFileA(Own("Orvelle\\OrvellePreferences.iqu").c_str()));
    EXPECT_EQ(ReadAll(Own("Orvelle\\OrvellePreferences.iqu")), "shipped settings");
}

TEST_F(InstalledProgram, AFolderListsTheUsersFilesBesideTheShippedOnes) {
    ASSERT_TRUE(os::CreateDirectoryA(Own("Orvelle\\Effect Presets\\Mist").c_str(), nullptr));
    EXPECT_TRUE(temp_.Exists("home/.local/share/orvelle/Orvelle/Effect Presets/Mist"));
    // Haze exists only in the shipped folder at this point, so the write also needs a matching
    // folder on the user's side.
    ASSERT_TRUE(Write(Own("Orvelle\\Effect Presets\\Haze\\Mine.iqu"), "mine"));
    ASSERT_TRUE(Write(Own("Orvelle\\Effect Presets\\Haze\\soft.IQU"), "my soft"));
    // The user's copy takes the shipped file's name, as on a file system that ignores case.
    EXPECT_EQ(List(Own("Orvelle\\Effect Presets\\Haze\\*.iqu")),
              (std::vector<std::string>{"Mine.iqu", "Soft.iqu"}));
    EXPECT_EQ(temp_.ReadFile("home/.local/share/orvelle/Orvelle/Effect Presets/Haze/Soft.iqu"), "my soft");
    // Haze now exists on both sides but must be listed once; Mist exists only on the user's side.
    EXPECT_EQ(List(Own("Orvelle\\Effect Presets\\*")), (std::vector<std::string>{".", "..", "Haze", "Mist"}));
    EXPECT_EQ(ReadAll(Own("Orvelle\\Effect Presets\\Haze\\Soft.iqu")), "my soft");
}

TEST_F(InstalledProgram, AShippedFileChangedInPlaceIsChangedInTheUsersCopy) {
    // OPEN_EXISTING must find the shipped file, yet the write may not touch it. Its "one\n" has to
    // be in the user's copy before "two\n" is appended, or the result would lack the first line.
    ASSERT_TRUE(Write(Own("Orvelle\\History.iqs"), "two\n", os::OPEN_EXISTING));
    EXPECT_EQ(temp_.ReadFile("home/.local/share/orvelle/Orvelle/History.iqs"), "one\ntwo\n");
    EXPECT_EQ(ReadAll(Own("Orvelle\\History.iqs")), "one\ntwo\n");
    // Deleting what only the package holds leaves it there.
    EXPECT_FALSE(os::DeleteFileA(Own("styles\\AppWindow.iqu").c_str()));
    EXPECT_EQ(ReadAll(Own("styles\\AppWindow.iqu")), "window");
}

TEST_F(InstalledProgram, PathsOutsideTheProgramsFolderAreLeftAlone) {
    // This folder lies in the same temporary tree but outside the shipped folder, so its paths
    // must map straight through.
    const std::string elsewhere = temp_.Internal("pictures\\a.txt");
    ASSERT_TRUE(os::CreateDirectoryA(temp_.Internal("pictures").c_str(), nullptr));
    ASSERT_TRUE(Write(elsewhere, "picture"));
    EXPECT_EQ(temp_.ReadFile("pictures/a.txt"), "picture");
    EXPECT_FALSE(temp_.Exists("home/.local/share/orvelle/pictures"));
}
