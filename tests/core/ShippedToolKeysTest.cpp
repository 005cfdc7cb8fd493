// The tool strip's held key as the application window's file gives it: Space holds the strip's pan tool,
// which answers the switch the document view sends for it.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

TEST(ShippedToolKeys, SpaceHoldsThePanToolOfTheStrip) {
    std::ifstream in(std::string(ORVELLE_SOURCE_ROOT) + "/styles/AppWindow.iqu", std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    const std::string text = s.str();
    const std::regex held(R"re(VoKeyTempActivateTool \{ \} '([^']{4})' "Space")re");
    std::smatch found;
    ASSERT_TRUE(std::regex_search(text, found, held));
    EXPECT_EQ(found[1].str(), "PAN ");
    EXPECT_NE(text.find("VoToolPan {PaneID(TB06)"), std::string::npos) << "the strip holds the pan tool";
    // The document view's temporary switch sends (tool id, 1): the pan tool must answer it.
    EXPECT_NE(text.find("ToolID('PAN ') ActionType('PAN ') ActionID(1)"), std::string::npos);
}
