// The letter keys of the effects' tool bars, pressed in the running program: each tool of a bar shown is
// chosen by the letter its tip names, wherever the last press went; no bar takes a letter of the tool
// strip's, which keep working beside a bar; a closed bar's letters choose nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ShellTestSupport.h"
#include "core/actions/VoActionData.h"
#include "core/actions/VoActionHandler.h"
#include "core/settings/VoGlobals.h"
#include "tools/VoTool.h"
#include "ui/messages/UiMessages.h"
#include "ui/windows/VOAppWindow.h"
#include "ui/windows/VoToolBarWindow.h"
#include "ui/windows/VoWin.h"

namespace {

namespace fs = std::filesystem;

void CollectTools(VoView* view, std::vector<VoTool*>& out) {
    if (auto* tool = dynamic_cast<VoTool*>(view)) out.push_back(tool);
    for (const VoSmartPtr<VoView>& child : VoViewList(view->SubViews()))
        CollectTools(child.Get(), out);
}

std::string Code(VoID id) {
    return {char(id >> 24), char(id >> 16), char(id >> 8), char(id)};
}

VoTool* ToolOfPane(VoView& bar, const std::string& pane) {
    std::vector<VoTool*> tools;
    CollectTools(&bar, tools);
    for (VoTool* tool : tools)
        if (Code(tool->GetID()) == pane) return tool;
    return nullptr;
}

// The letters the tool strip's own keys take, as the application window's file gives them.
std::set<char> StripLetters() {
    std::ifstream in(std::string(ORVELLE_SOURCE_ROOT) + "/styles/AppWindow.iqu", std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    const std::string text = s.str();
    std::set<char> letters;
    const std::regex key(R"re(VoKeyActivateTool \{ \} (?:'[^']{4}'|\S+) "([A-Z])")re");
    for (std::sregex_iterator it(text.begin(), text.end(), key), end; it != end; ++it)
        letters.insert((*it)[1].str()[0]);
    return letters;
}

class ToolBarKeysTest : public shell_test::ShellWindowTest {
protected:
    void TearDown() override {
        CloseBars();
        shell_test::ShellWindowTest::TearDown();
    }
    void CloseBars() {
        VoSmartPtr<VoInt32ActionData> all(new VoInt32ActionData(0, true));
        VoActionHandler::Get().SendAction(toolbar_msg::kCloseAll, all.Get());
    }
    // The letter pressed and let go as the display delivers it.
    void Type(char letter) {
        Key(letter, true);
        Key(letter, false);
    }
    // Whether pressing the letter chooses the tool that was not chosen before.
    bool LetterChooses(char letter, VoTool& tool) {
        tool.SetSelected(false, false);
        Type(letter);
        const bool chosen = tool.IsSelected();
        tool.SetSelected(false, false);
        return chosen;
    }
    // The tip's text of the tool in the chosen language.
    static std::string Tip(const VoView& view) {
        VoString text;
        VoGlobals::Get()->GetFirstLinkedString(view.GetTableID(), text);
        return text;
    }
};

// One bar worked by hand: Hilite's six tools under the letters their tips name, with the bar in front and
// after a press on the picture area has made the application window the active one.
TEST_F(ToolBarKeysTest, EachLetterChoosesItsToolOfTheBarShown) {
    VoSmartPtr<VoView> bar = OpenToolBar("Hilite");
    ASSERT_TRUE(bar);
    const struct {
        char letter;
        const char* pane;
        const char* tip;
    } cases[] = {
        {'A', "HLT1", "Add a shape where you click (A)"},
        {'M', "HLT2", "Move, turn and resize shapes (M)"},
        {'X', "HLT3", "Delete the shape you click (X)"},
        {'B', "HLBP", "Paint with the brush (B)"},
        {'R', "HLBR", "Protect the painted area from the effect (R)"},
        {'T', "HLBS", "Paint in spatters (T)"},
    };
    for (const bool barInFront : {true, false}) {
        SCOPED_TRACE(barInFront ? "bar in front" : "after a press beside the bar");
        if (!barInFront) Click(600, 500);
        for (const auto& c : cases) {
            SCOPED_TRACE(c.pane);
            VoTool* tool = ToolOfPane(*bar, c.pane);
            ASSERT_NE(tool, nullptr);
            EXPECT_EQ(Tip(*tool), c.tip);
            EXPECT_TRUE(LetterChooses(c.letter, *tool));
        }
    }
    // A letter of no tool of the bar chooses none of them.
    std::vector<VoTool*> tools;
    CollectTools(bar.Get(), tools);
    for (VoTool* tool : tools)
        tool->SetSelected(false, false);
    Type('J');
    for (VoTool* tool : tools)
        EXPECT_FALSE(tool->IsSelected()) << Code(tool->GetID());
    // Closed, the bar's letters choose nothing.
    CloseBars();
    VoTool* add = ToolOfPane(*bar, "HLT1");
    ASSERT_NE(add, nullptr);
    EXPECT_FALSE(LetterChooses('A', *add));
}

// The strip's letter works while a bar is in front (it used to reach only the bar).
TEST_F(ToolBarKeysTest, TheStripsLettersWorkWhileABarIsInFront) {
    VoSmartPtr<VoView> bar = OpenToolBar("Hilite");
    ASSERT_TRUE(bar);
    VOAppWindow* app = VOMainWindow::GetAppWindowOfModule();
    ASSERT_NE(app, nullptr);
    ASSERT_FALSE(app->FloatingWindows().empty());
    ASSERT_EQ(app->FloatingWindows().front().Get(), bar.Get());
    VoTool* zoom = nullptr;
    std::vector<VoTool*> tools;
    CollectTools(app, tools);
    for (VoTool* tool : tools)
        if (Code(tool->GetID()) == "TB05") zoom = tool;
    ASSERT_NE(zoom, nullptr) << "the strip's zoom tool";
    EXPECT_TRUE(LetterChooses('Z', *zoom));
}

// Every shipped bar: each tool's tip names a letter in brackets, no two tools of a bar share one, none is a
// letter of the strip's, and pressing it chooses that tool.
TEST_F(ToolBarKeysTest, EveryToolOfEveryBarHasTheLetterItsTipNames) {
    const std::set<char> strip = StripLetters();
    ASSERT_EQ(strip, (std::set<char>{'D', 'E', 'H', 'P', 'S', 'V', 'Z'}));
    const std::regex named(R"re(.* \(([A-Z])\)$)re");
    const fs::path folder = fs::path(test_support::RunTimeCopy().Native()) / "styles" / "ToolBars";
    std::vector<std::string> names;
    for (const fs::directory_entry& e : fs::directory_iterator(folder))
        if (e.path().extension() == ".iqu") names.push_back(e.path().stem().string());
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        CloseBars();
        VoSmartPtr<VoView> bar = OpenToolBar(name.c_str());
        ASSERT_TRUE(bar);
        // The parts other bars include are no windows of their own and are never shown alone.
        if (!dynamic_cast<VoWin*>(bar.Get())) continue;
        std::vector<VoTool*> tools;
        CollectTools(bar.Get(), tools);
        std::map<char, std::string> taken;
        for (VoTool* tool : tools) {
            const std::string tip = Tip(*tool);
            SCOPED_TRACE(tip);
            std::smatch m;
            ASSERT_TRUE(std::regex_match(tip, m, named)) << "the tip names no letter";
            const char letter = m[1].str()[0];
            EXPECT_EQ(strip.count(letter), 0u) << "a letter of the strip's";
            const std::string pane = Code(tool->GetID());
            EXPECT_TRUE(taken.emplace(letter, pane).second) << "shared with " << taken[letter];
            EXPECT_TRUE(LetterChooses(letter, *tool)) << pane;
        }
    }
}

}  // namespace
