// The dialogs folder: most of its files are written by scripts/make_dialogs.py from the message headers'
// names, the rest by hand. The written ones must be what the script writes now and their buttons must
// send the pairs the code's names stand for.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "app/messages/AppMessages.h"
#include "support/ScriptRun.h"

namespace fs = std::filesystem;

namespace {

const fs::path kDialogs = fs::path(ORVELLE_SOURCE_ROOT) / "styles" / "Dialogs";

std::string ReadDialog(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The type code a file writes, as the reader takes it.
VoID CodeOf(const std::string& text) {
    VoID code = 0;
    for (char c : text)
        code = (code << 8) | static_cast<uint8_t>(c);
    return text.size() == 4 ? code : 0;
}

TEST(DialogTables, TheShippedFilesAreWhatTheScriptWrites) {
    const test_support::ScriptRun run =
        test_support::RunScript("make_dialogs.py", ORVELLE_SOURCE_ROOT, "--check");
    EXPECT_EQ(run.status, 0)
        << run.output
        << "scripts/make_dialogs.py or a message header changed, or a dialog file was edited by "
           "hand: carry hand edits into the script, then run python3 scripts/make_dialogs.py and "
           "commit what it writes.";
    EXPECT_EQ(ReadDialog(kDialogs / "About.iqu")
                  .rfind("IQUI \"Written by scripts/make_dialogs.py, not by hand [", 0),
              0u);
}

// The dialogs' own pairs, whose ids the define-text action dispatches on: each button's file gives the
// pair its name stands for (the names' numbers are the message table's to check).
TEST(DialogTables, EachButtonSendsThePairItsNameStandsFor) {
    const struct {
        const char* file;
        const char* pane;
        VoMessage message;
    } cases[] = {
        {"About.iqu", "THNK", dialog_file_msg::kAboutThanks},
        {"About.iqu", "DLOK", dialog_file_msg::kAboutClose},
        {"Thanks.iqu", "DLOK", dialog_file_msg::kThanksClose},
        {"DefineTextDialog.iqu", "DLOK", dialog_file_msg::kDefineTextOk},
        {"DefineTextDialog.iqu", "DLCA", dialog_file_msg::kDefineTextCancel},
        {"ChooseLanguageDialog.iqu", "DLOK", dialog_file_msg::kLanguageClose},
        {"NewDocument.iqu", "DLCA", dialog_file_msg::kNewDocumentClose},
        {"DocumentInfo.iqu", "DLOK", dialog_file_msg::kDocumentInfoClose},
        {"Preferences.iqu", "ABOU", prefs_msg::kAbout},
    };
    for (const auto& c : cases) {
        const std::string text = ReadDialog(kDialogs / c.file);
        const std::regex button(std::string("PaneID\\(") + c.pane +
                                "\\)[^}]* ActionType\\(([^)]*)\\) ActionID\\((\\d+)\\)");
        std::smatch found;
        ASSERT_TRUE(std::regex_search(text, found, button)) << c.file << " " << c.pane;
        EXPECT_EQ(CodeOf(found[1].str()), c.message.type) << c.file << " " << c.pane;
        EXPECT_EQ(std::stoi(found[2].str()), c.message.id) << c.file << " " << c.pane;
    }
}

}  // namespace
