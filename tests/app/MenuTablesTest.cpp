// The menu bar and the pop-up chooser are written by scripts/make_menus.py, which takes every item's pair
// from the message headers: the shipped files must be what the script writes now, each item must send the
// pair its C++ name stands for, and the script must not replace a file edited by hand.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "app/messages/AppMessages.h"
#include "document/messages/DocumentMessages.h"
#include "support/ScriptRun.h"
#include "ui/messages/UiMessages.h"

namespace fs = std::filesystem;

namespace {

using test_support::ReadWritten;

std::string CodeText(VoID type) {
    std::string code;
    for (int shift = 24; shift >= 0; shift -= 8)
        code += char((type >> shift) & 0xFF);
    return code;
}

TEST(MenuTables, TheShippedFilesAreWhatTheTablesWrite) {
    const test_support::ScriptRun run =
        test_support::RunScript("make_menus.py", ORVELLE_SOURCE_ROOT, "--check");
    EXPECT_EQ(run.status, 0)
        << run.output
        << "A table of scripts/make_menus.py or a message header changed, or a menu file "
           "was edited by hand: carry hand edits into the tables, then run python3 "
           "scripts/make_menus.py and commit what it writes.";
}

// Each form of naming a message's type in the headers (its namespace's kType, another namespace's, a literal
// code, another message's type), read by the script as the compiler reads it.
TEST(MenuTables, EachItemSendsThePairItsNameStandsFor) {
    const std::string bar = ReadWritten(fs::path(ORVELLE_SOURCE_ROOT) / "styles" / "Menus" / "MenuBar.iqu");
    ASSERT_FALSE(bar.empty());
    const struct {
        const char* item;
        VoMessage message;
    } cases[] = {
        {"MI03", file_msg::kSave},
        {"MI01", dialog_msg::kNewDocument},
        {"MI12", dialog_msg::kDocumentDimensions},
        {"MI15", dialog_msg::kShowLayers},
        {"MI23", shell_msg::kChooseLanguage},
        {"ML20", transparency_msg::kCheckerBackdrop},
        {"ML27", layerview_app_msg::kDoubleClicked},
        {"ML25", effects_msg::kSaveLayerPreset},
        {"MH02", file_msg::kHostCancel},
    };
    for (const auto& c : cases) {
        const std::regex item(std::string("PaneID\\('") + c.item +
                              "'\\)[^}]* ActionType\\(([^)]*)\\) ActionID\\((\\d+)\\)");
        std::smatch found;
        ASSERT_TRUE(std::regex_search(bar, found, item)) << c.item;
        std::string code = found[1].str();
        if (code.size() == 6) code = code.substr(1, 4);  // quoted
        EXPECT_EQ(code, CodeText(c.message.type)) << c.item;
        EXPECT_EQ(std::stoi(found[2].str()), c.message.id) << c.item;
    }
    const std::string about = "VoAboutDialogAction { ActionType(" + CodeText(dialog_msg::kAbout.type) +
                              ") ActionID(" + std::to_string(dialog_msg::kAbout.id) + ") }";
    EXPECT_NE(bar.find(about), std::string::npos) << about;
}

TEST(MenuTables, AMenuFileEditedByHandIsKeptAndTheRunFailsUnlessForced) {
    const fs::path root = fs::temp_directory_path() / ("menu_tables_" + std::to_string(::getpid()));
    fs::remove_all(root);
    ASSERT_EQ(test_support::RunScript("make_menus.py", root, "").status, 0);
    const fs::path bar = root / "styles" / "Menus" / "MenuBar.iqu";
    const std::string written = ReadWritten(bar);
    EXPECT_EQ(written.rfind("IQUI \"Written by scripts/make_menus.py, not by hand [", 0), 0u)
        << written.substr(0, 80);
    {
        std::ofstream out(bar, std::ios::binary | std::ios::app);
        out << "VoView {Pos(0,0) Size(9,9)}\r\n";
    }
    const std::string edited = ReadWritten(bar);
    const test_support::ScriptRun refused = test_support::RunScript("make_menus.py", root, "");
    EXPECT_NE(refused.status, 0);
    EXPECT_NE(refused.output.find("styles/Menus/MenuBar.iqu was changed by hand"), std::string::npos)
        << refused.output;
    EXPECT_EQ(ReadWritten(bar), edited);
    EXPECT_NE(test_support::RunScript("make_menus.py", root, "--check").status, 0);
    EXPECT_EQ(test_support::RunScript("make_menus.py", root, "--force").status, 0);
    EXPECT_EQ(ReadWritten(bar), written);
    fs::remove_all(root);
}

}  // namespace
