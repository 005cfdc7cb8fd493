// Every (type, id) pair the interface files below send or register has a name in the message headers or
// the effect panels' parameter headers (scripts/make_panels.py), so that a search by name finds its
// senders, its receivers and its files (scripts/message_table.py --unnamed).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/ScriptRun.h"

namespace fs = std::filesystem;

namespace {

TEST(InterfacePairNames, EveryPairOfTheWindowDialogsMenusControlsPanelsAndBrowserHasAName) {
    const fs::path styles = fs::path(ORVELLE_SOURCE_ROOT) / "styles";
    std::string files;
    for (const char* folder : {"Dialogs", "Controls", "Menus", "kel", "Tabs", "LayerView", "Panels"})
        for (const auto& entry : fs::directory_iterator(styles / folder))
            if (entry.path().extension() == ".iqu") files += " \"" + entry.path().string() + "\"";
    for (const char* file : {"TextureBrowser.iqu", "AppWindow.iqu"})
        files += " \"" + (styles / file).string() + "\"";
    for (const char* named :
         {"Colorpicker.iqu", "ColorNaming.iqu", "ToolTipWin.iqu", "MenuBar.iqu", "AppWindow.iqu",
          "Swatches.iqu", "LightCaster.iqu", "Shading.iqu", "Lighting.iqu"})
        ASSERT_NE(files.find(named), std::string::npos) << named;
    const test_support::ScriptRun run =
        test_support::RunScript("message_table.py", styles / "Dialogs" / "About.iqu", "--unnamed" + files);
    EXPECT_EQ(run.status, 0) << run.output
                             << "Name each pair in its owner's message header (<folder>/messages).";
}

// A pair without a name, one whose both halves carry a prefix, and a type standing alone are each reported
// by line; a named pair and a template variable are not.
TEST(InterfacePairNames, TheCheckReportsEachUnnamedPairByLine) {
    const fs::path folder = fs::temp_directory_path() / ("pair_names_" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path file = folder / "Probe.iqu";
    {
        std::ofstream out(file, std::ios::binary);
        out << "IQUI \"Automatically streamed interface layout\" Version(1.31)\r\n"
               "VoModalWin {PaneID(PRBE) ActionType(ABOX) ActionID(1)\r\n"
               "\tVoCtrl {ActionType(ZZZZ) ActionID(7)}\r\n"
               "\tVoCtrl {SliceActionType(Cpal) SliceActionID(9999)}\r\n"
               "\tVoCtrl {ActionType(#Kind) ActionID(1)}\r\n"
               "\tVoCtrl {ActionType(ABOX) Other(1)}\r\n"
               "}\r\nEND\r\n";
    }
    const test_support::ScriptRun run = test_support::RunScript("message_table.py", file, "--unnamed");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.output.find("Probe.iqu:2:"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Probe.iqu:3: ('ZZZZ', 7) has no name"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Probe.iqu:4: ('Cpal', 9999) has no name"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Probe.iqu:5:"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Probe.iqu:6: an ActionType without its ActionID"), std::string::npos)
        << run.output;
    fs::remove_all(folder);
}

}  // namespace
