// The tool strip as the application window's file makes it, with a document view: its letters make a
// tool current, Space and Ctrl+Space hold pan and zoom, and a letter leaves its Ctrl chord (undo) alone.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "DocumentViewTestSupport.h"
#include "tools/VoTool.h"

using docview_test::DocumentViewTest;
using ui_test::Id;

namespace {

// The strip's block of the shipped file, from its opening brace to the matching one.
std::string ShippedStrip() {
    std::ifstream in(std::string(ORVELLE_SOURCE_ROOT) + "/styles/AppWindow.iqu", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t at = text.find("VoView {PaneID(TOOL)");
    if (at == std::string::npos) return {};
    const size_t from = text.find('{', at);
    int depth = 0;
    for (size_t i = from; i < text.size(); ++i) {
        if (text[i] == '{') ++depth;
        if (text[i] == '}' && --depth == 0) return text.substr(from, i + 1 - from);
    }
    return {};
}

class ToolStripKeysTest : public DocumentViewTest {
protected:
    void SetUp() override {
        DocumentViewTest::SetUp();
        view = AttachedView(300, 200);
        const std::string strip = ShippedStrip();
        ASSERT_FALSE(strip.empty());
        tools = ReadView<VoView>(strip + " END");
        tools->SetPosition(VoPoint(0, 300), false);
        host->AddSubView(tools);
    }
    void TearDown() override {
        tools = nullptr;
        view = nullptr;
        DocumentViewTest::TearDown();
    }
    std::string Current() const {
        VoTool* tool = view->GetCurrentTool();
        return tool ? FourCCString(tool->GetID()) : "none";
    }
    void Press(int key, bool down) { host->Key(key, down); }
    VoSmartPtr<VoDocumentView> view;
    VoSmartPtr<VoView> tools;
};

TEST_F(ToolStripKeysTest, EachLetterMakesItsToolCurrent) {
    const struct {
        char key;
        const char* pane;
    } cases[] = {{'E', "TB01"}, {'D', "TB02"}, {'V', "TB03"}, {'S', "TB04"},
                 {'Z', "TB05"}, {'H', "TB06"}, {'P', "TB07"}, {'E', "TB01"}};
    for (const auto& c : cases) {
        host->unclaimedKeys.clear();
        Press(c.key, true);
        Press(c.key, false);
        EXPECT_EQ(Current(), c.pane) << c.key;
        // The release of a letter is nobody's.
        EXPECT_EQ(host->unclaimedKeys, (std::vector<std::string>{std::string("-") + c.key})) << c.key;
    }
}

TEST_F(ToolStripKeysTest, HeldKeysSwitchForTheTimeBeingAndChordsPassOn) {
    Press('P', true);
    Press('P', false);
    ASSERT_EQ(Current(), "TB07");
    const struct {
        int modifier;  // 0: none
        int key;
        const char* whileHeld;
    } cases[] = {
        {0, os::VK_SPACE, "TB06"},               // pan
        {os::VK_CONTROL, os::VK_SPACE, "TB05"},  // zoom
        {os::VK_CONTROL, 'Z', "TB07"},           // undo's chord: the zoom letter does not take it
        {os::VK_MENU, 'E', "TB07"},
    };
    for (const auto& c : cases) {
        if (c.modifier) Press(c.modifier, true);
        host->unclaimedKeys.clear();
        Press(c.key, true);
        Press(c.key, true);  // a held key repeats its press
        EXPECT_EQ(Current(), c.whileHeld) << c.key;
        Press(c.key, false);
        if (c.modifier) Press(c.modifier, false);
        EXPECT_EQ(Current(), "TB07") << "back after the release of " << c.key;
    }
    Press(os::VK_CONTROL, true);
    host->unclaimedKeys.clear();
    Press('Z', true);
    EXPECT_EQ(host->unclaimedKeys, (std::vector<std::string>{"+Z"})) << "left to the key bindings";
    Press('Z', false);
    Press(os::VK_CONTROL, false);
}

}  // namespace
