// The panel files, the panel labels and the effects' parameter headers are written by
// scripts/make_panels.py from its tables: the shipped ones must be what the tables give now, and the
// script must not replace a file edited by hand.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/ScriptRun.h"

namespace fs = std::filesystem;

namespace {

using test_support::ScriptRun;

ScriptRun RunScript(const fs::path& root, const std::string& options) {
    return test_support::RunScript("make_panels.py", root, options);
}

using test_support::ReadWritten;

TEST(PanelTables, TheShippedFilesAreWhatTheTablesWrite) {
    const ScriptRun run = RunScript(ORVELLE_SOURCE_ROOT, "--check");
    EXPECT_EQ(run.status, 0)
        << run.output
        << "A table of scripts/make_panels.py changed, or a file it writes was edited by "
           "hand: carry hand edits into the tables, then run python3 scripts/make_panels.py "
           "and commit what it writes.";
}

// A copy of the files the script reads and writes, in a folder of the test's own.
struct PanelCopy : ::testing::Test {
    void SetUp() override {
        root = fs::temp_directory_path() / ("panel_tables_" + std::to_string(::getpid()));
        fs::remove_all(root);
        const fs::path strings = fs::path("resources") / "Orvelle" / "Strings";
        fs::create_directories(root / strings);
        // The label texts and the tips' text links: the script adds its block to each.
        for (const char* table : {"English.iqs", "TextLinks.iqc"})
            fs::copy_file(fs::path(ORVELLE_SOURCE_ROOT) / strings / table, root / strings / table);
        const ScriptRun first = RunScript(root, "");
        ASSERT_EQ(first.status, 0) << first.output;
    }
    void TearDown() override { fs::remove_all(root); }

    fs::path root;
};

TEST_F(PanelCopy, AFileEditedByHandIsKeptAndTheRunFailsUnlessForced) {
    const struct {
        const char* file;
        const char* edit;
    } cases[] = {
        {"styles/Panels/Mist.iqu", "VoCtrl {Pos(0,0) Size(9,9)}\n"},
        {"styles/Panels/Shading.iqu", "\n"},
        {"effects/atmosphere/MistParameters.h", "inline constexpr float kMore = 1.0f;\n"},
    };
    for (const auto& c : cases) {
        const fs::path file = root / c.file;
        const std::string written = ReadWritten(file);
        ASSERT_FALSE(written.empty()) << c.file;
        {
            std::ofstream out(file, std::ios::binary | std::ios::app);
            out << c.edit;
        }
        const std::string edited = ReadWritten(file);
        const ScriptRun refused = RunScript(root, "");
        EXPECT_NE(refused.status, 0) << c.file;
        EXPECT_NE(refused.output.find(std::string(c.file) + " was changed by hand"), std::string::npos)
            << refused.output;
        EXPECT_EQ(ReadWritten(file), edited) << c.file << " was replaced";

        const ScriptRun check = RunScript(root, "--check");
        EXPECT_NE(check.status, 0) << c.file;
        EXPECT_EQ(ReadWritten(file), edited) << c.file << ": --check wrote";

        const ScriptRun forced = RunScript(root, "--force");
        EXPECT_EQ(forced.status, 0) << forced.output;
        EXPECT_EQ(ReadWritten(file), written) << c.file;
    }
}

// A file without the script's first line is not the script's to replace; one the script wrote and nobody
// touched is, and a run that changes nothing passes.
TEST_F(PanelCopy, OnlyTheScriptsOwnUntouchedFilesAreReplaced) {
    const fs::path mist = root / "styles" / "Panels" / "Mist.iqu";
    const std::string written = ReadWritten(mist);
    EXPECT_EQ(written.rfind("IQUI \"Written by scripts/make_panels.py, not by hand [", 0), 0u)
        << written.substr(0, 80);
    EXPECT_EQ(RunScript(root, "").status, 0);
    EXPECT_EQ(RunScript(root, "--check").status, 0);

    {
        std::ofstream out(mist, std::ios::binary);
        out << "IQUI \"Automatically streamed interface layout\" Version(1.31)\nEND\n";
    }
    const ScriptRun refused = RunScript(root, "");
    EXPECT_NE(refused.status, 0);
    EXPECT_NE(refused.output.find("styles/Panels/Mist.iqu was not written by scripts/make_panels.py"),
              std::string::npos)
        << refused.output;

    fs::remove(mist);
    EXPECT_EQ(RunScript(root, "").status, 0) << "a missing file is written";
    EXPECT_EQ(ReadWritten(mist), written);
}

}  // namespace

namespace {

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The string id whose English text is exactly text ('Pl..'), or empty.
std::string LabelId(const std::string& text) {
    std::istringstream lines(
        ReadText(fs::path(ORVELLE_SOURCE_ROOT) / "resources/Orvelle/Strings/English.iqs"));
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::string tail = " \"" + text + "\"";
        if (line.size() > tail.size() && line.compare(line.size() - tail.size(), tail.size(), tail) == 0)
            return line.substr(0, line.size() - tail.size());
    }
    return {};
}

}  // namespace

// A control whose member no render of the effect reads stands in the panel's "Not drawn" group (below its
// title); the controls the render reads stand above it. Pairs by the effects' Parts: the mist's render reads
// softness, coverage, its colour and variation; the hilite's ghosting and dreamy softness; the light
// caster's render never its light colour; the shader neither its colour nor the darkening.
TEST(PanelTables, ControlsNoRenderReadsStandInTheNotDrawnGroup) {
    const std::string title = "TextID(" + LabelId("Not drawn") + ")";
    ASSERT_NE(title, "TextID()");
    const struct {
        const char* panel;
        std::vector<int> drawn, notDrawn;
    } cases[] = {
        {"Mist.iqu", {404, 405, 410, 414, 438}, {400, 401, 402, 409, 453, 454}},
        {"Hilite.iqu", {402, 404}, {400, 405, 409, 414, 438, 453, 454}},
        {"ShadeBrush.iqu", {402, 404}, {405, 409, 414, 438, 453, 454}},
        {"LightCaster.iqu", {50, 51, 53, 54, 1002}, {55}},
        {"Shader.iqu", {201, 311, 1037, 1232}, {310, 1233}},
        {"SpotLight.iqu", {201, 310, 311, 1233}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.panel);
        const std::string file = ReadText(fs::path(ORVELLE_SOURCE_ROOT) / "styles/Panels" / c.panel);
        const size_t group = file.find(title);
        if (c.notDrawn.empty()) {
            EXPECT_EQ(group, std::string::npos);
        } else {
            ASSERT_NE(group, std::string::npos);
        }
        for (int id : c.drawn) {
            const size_t at = file.find("ActionType(DOUB) ActionID(" + std::to_string(id) + ")");
            ASSERT_NE(at, std::string::npos) << id;
            EXPECT_LT(at, group) << id << " is drawn";
        }
        for (int id : c.notDrawn) {
            const size_t at = file.find("ActionType(DOUB) ActionID(" + std::to_string(id) + ")");
            ASSERT_NE(at, std::string::npos) << id;
            EXPECT_GT(at, group) << id << " is not drawn";
        }
    }
    // The lighting fragment every panel includes says that no look uses it.
    const std::string shading = ReadText(fs::path(ORVELLE_SOURCE_ROOT) / "styles/Panels/Shading.iqu");
    EXPECT_NE(shading.find("TextID(" + LabelId("effect's look uses the lighting or shadows.") + ")"),
              std::string::npos);
}
