// The build's copy of the run-time files beside the program: a rebuild keeps the settings the program
// saved into its preference files, while a changed shipped file, and a missing one, are copied again.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

class RuntimeFilesCopyTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("runtime_copy_" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "src/resources/Orvelle");
        fs::create_directories(root / "src/styles");
        Write(root / "src/resources/Orvelle/OrvellePreferences.iqu", "shipped 1");
        Write(root / "src/resources/Orvelle/OrvelleUserPreferences.iqu", "user shipped 1");
        Write(root / "src/resources/Orvelle/Table.iqs", "table 1");
        Write(root / "src/styles/Window.iqu", "window 1");
    }
    void TearDown() override { fs::remove_all(root); }

    static void Write(const fs::path& path, const std::string& text) { std::ofstream(path) << text; }
    static std::string Read(const fs::path& path) {
        std::ostringstream text;
        text << std::ifstream(path).rdbuf();
        return text.str();
    }
    void Copy() {
        const std::string command = "cmake -DSOURCE='" + (root / "src").string() + "' -DDEST='" +
                                    (root / "build").string() +
                                    "' -P '" + std::string(ORVELLE_SOURCE_ROOT) + "/cmake/CopyRuntimeFiles.cmake'";
        ASSERT_EQ(std::system(command.c_str()), 0);
    }
    fs::path Built(const char* name) const { return root / "build/Orvelle" / name; }

    fs::path root;
};

TEST_F(RuntimeFilesCopyTest, SavedSettingsSurviveARebuildUntilTheShippedFileChanges) {
    Copy();
    EXPECT_EQ(Read(Built("OrvellePreferences.iqu")), "shipped 1");
    EXPECT_EQ(Read(root / "build/styles/Window.iqu"), "window 1");

    // The program saved its settings; a rebuild leaves them, and still brings a changed table.
    Write(Built("OrvellePreferences.iqu"), "saved by the program");
    Write(root / "src/resources/Orvelle/Table.iqs", "table 2 of more bytes");
    Copy();
    EXPECT_EQ(Read(Built("OrvellePreferences.iqu")), "saved by the program");
    EXPECT_EQ(Read(Built("Table.iqs")), "table 2 of more bytes");

    // A shipped change replaces the saved file, even within the second of the last copy; the other
    // saved file, whose shipped one did not change, stays.
    Write(Built("OrvelleUserPreferences.iqu"), "user saved");
    Write(root / "src/resources/Orvelle/OrvellePreferences.iqu", "shipped 2");
    Copy();
    EXPECT_EQ(Read(Built("OrvellePreferences.iqu")), "shipped 2");
    EXPECT_EQ(Read(Built("OrvelleUserPreferences.iqu")), "user saved");

    // A file that went is copied again.
    fs::remove(Built("OrvelleUserPreferences.iqu"));
    Copy();
    EXPECT_EQ(Read(Built("OrvelleUserPreferences.iqu")), "user shipped 1");
}

}  // namespace
