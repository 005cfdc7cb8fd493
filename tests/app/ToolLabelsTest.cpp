// Every tool button a user sees says what it is: the application window's tool strip and each effect's
// tool bar, read from the shipped files, give each tool a label from the string table. A label written
// as a plain "Text" is dropped by the reader, which takes only "TextID" in these streams.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "ShellTestSupport.h"
#include "tools/VoTool.h"

namespace {

std::vector<VoTool*> ToolsBelow(VoView* root) {
    std::vector<VoTool*> tools;
    shell_test::Find(root, [&](VoView& v) {
        if (auto* tool = dynamic_cast<VoTool*>(&v)) tools.push_back(tool);
        return false;
    });
    return tools;
}

class ToolLabelsTest : public shell_test::ShellWindowTest {};

TEST_F(ToolLabelsTest, TheToolStripAndEveryToolBarLabelTheirTools) {
    VoView* strip = window_->FindSubView(FourCC("TOOL"));
    ASSERT_NE(strip, nullptr);
    std::vector<VoTool*> tools = ToolsBelow(strip);
    EXPECT_EQ(tools.size(), 7u);
    std::vector<std::string> labels;
    for (VoTool* tool : tools)
        labels.push_back(tool->GetText());
    EXPECT_EQ(labels,
              (std::vector<std::string>{"Ellipse", "Edit", "Vector", "Select", "Zoom", "Pan", "Pen"}));

    int bars = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(ORVELLE_SOURCE_ROOT) + "/styles/ToolBars")) {
        const std::string name = entry.path().filename().string();
        SCOPED_TRACE(name);
        VoSmartPtr<VoView> bar(LoadInterfaceView((".\\Styles\\ToolBars\\" + name).c_str()));
        ASSERT_TRUE(bar);
        const std::vector<VoTool*> barTools = ToolsBelow(bar.Get());
        EXPECT_FALSE(barTools.empty());
        for (VoTool* tool : barTools)
            EXPECT_FALSE(tool->GetText().empty()) << "the tool " << tool->GetToolID() << " has no label";
        ++bars;
    }
    EXPECT_EQ(bars, 23);
}

// The effect bars open on the strip's row right of its tools: each must end left of the strip's Add
// Effect button, which it would otherwise cover at the window's first size, and give each of its views
// a pane of its own.
TEST_F(ToolLabelsTest, EveryToolBarEndsLeftOfAddEffectAndGivesEachViewItsPane) {
    VoView* add = window_->FindSubView(FourCC("TBFX"));
    ASSERT_NE(add, nullptr);
    const int32_t left = add->GetRootFrame().left;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(ORVELLE_SOURCE_ROOT) + "/styles/ToolBars")) {
        const std::string name = entry.path().filename().string();
        VoSmartPtr<VoView> bar(LoadInterfaceView((".\\Styles\\ToolBars\\" + name).c_str()));
        ASSERT_TRUE(bar) << name;
        // A bar shown as its own window sits at its position in the application window.
        // Its tools and buttons are found by their panes, so no two of them may share one.
        std::set<VoID> panes;
        for (const VoSmartPtr<VoView>& child : bar->SubViews())
            if (child && child->GetID() != 0)
                EXPECT_TRUE(panes.insert(child->GetID()).second)
                    << name << ": two views on the pane " << child->GetID();
        if (bar->GetFrame().top != 22) continue;
        EXPECT_LT(bar->GetFrame().right, left) << name << " reaches over the Add Effect button";
    }
}

}  // namespace
