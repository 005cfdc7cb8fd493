// The tool bars, the translated string tables, the skins and the noise tables are written by their
// scripts: the shipped ones must be what the scripts write now, each says so in its first line, and a
// script does not replace one edited by hand.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/ScriptRun.h"

namespace fs = std::filesystem;

namespace {

using test_support::ReadWritten;

struct GeneratorCase {
    const char* script;
    const char* file;       // one file it writes, below the repository root
    const char* firstLine;  // how that file begins
};

constexpr GeneratorCase kGenerators[] = {
    {"make_toolbars.py", "styles/ToolBars/Haze.iqu",
     "IQUI \"Written by scripts/make_toolbars.py, not by hand ["},
    {"make_strings.py", "resources/Orvelle/Strings/Deutsch.iqs",
     "IQST \"Written by scripts/make_strings.py, not by hand ["},
    {"make_skin.py", "styles/Skins/Default.iqk", "IQSK \"Written by scripts/make_skin.py, not by hand ["},
    {"make_noise_tables.py", "render/noise/VoNoiseTables.cpp",
     "// Written by scripts/make_noise_tables.py from its seed, not by hand ["},
};

TEST(GeneratedFiles, TheShippedFilesAreWhatTheScriptsWriteAndSaySo) {
    for (const GeneratorCase& c : kGenerators) {
        const test_support::ScriptRun run = test_support::RunScript(c.script, ORVELLE_SOURCE_ROOT, "--check");
        EXPECT_EQ(run.status, 0)
            << c.script << ": " << run.output
            << "A table of the script changed, or a file it writes was edited by hand: carry "
               "hand edits into the script, run it and commit what it writes.";
        const std::string shipped = ReadWritten(fs::path(ORVELLE_SOURCE_ROOT) / c.file);
        EXPECT_EQ(shipped.rfind(c.firstLine, 0), 0u) << c.file << ": " << shipped.substr(0, 80);
    }
}

// The tool bars in a copy (the other scripts write through the same module): a bar changed by hand is
// refused (and fails the check) until --force writes it anew.
TEST(GeneratedFiles, ABarEditedByHandIsNotReplacedWithoutForce) {
    const fs::path root = fs::temp_directory_path() / ("generated_files_" + std::to_string(::getpid()));
    fs::remove_all(root);
    const GeneratorCase& bars = kGenerators[0];
    ASSERT_EQ(test_support::RunScript(bars.script, root, "").status, 0);
    const fs::path file = root / bars.file;
    const std::string written = ReadWritten(file);
    ASSERT_EQ(written, ReadWritten(fs::path(ORVELLE_SOURCE_ROOT) / bars.file));
    {
        std::ofstream out(file, std::ios::binary | std::ios::app);
        out << "Changed by hand\r\n";
    }
    const test_support::ScriptRun refused = test_support::RunScript(bars.script, root, "");
    EXPECT_NE(refused.status, 0);
    EXPECT_NE(refused.output.find(std::string(bars.file) + " was changed by hand"), std::string::npos)
        << refused.output;
    EXPECT_NE(test_support::RunScript(bars.script, root, "--check").status, 0);
    EXPECT_EQ(test_support::RunScript(bars.script, root, "--force").status, 0);
    EXPECT_EQ(ReadWritten(file), written);
    fs::remove_all(root);
}

}  // namespace
