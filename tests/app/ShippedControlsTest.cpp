// Every control class of the toolkit (the view classes registered under ui/controls) is in a user's hands:
// a shipped interface file places it, or it stands on the list below of classes whose descriptions name no
// user and that no behaviour of the program needs, each with its reason. A class of the list that a file
// places now is taken off it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "core/init/ModuleInit.h"
#include "core/registry/ClassRegistry.h"
#include "platform/VoSmartPtr.h"
#include "ui/views/VoView.h"

namespace {

namespace fs = std::filesystem;

// Controls with no shipped user, by design.
const std::map<std::string, const char*> kUnused = {
    {"VoActionCtrlString", "a press sending a fixed text: no window sends one"},
    {"VoActionCtrlStringPair", "a press sending two fixed texts: no window sends them"},
    {"VoCtrlButton", "a plain press whose image clears: the buttons shipped are action controls"},
    {"VoDownActionCtrl", "sends on the press: every shipped button acts on the release"},
    {"VoDownUpActionCtrl", "sends on the press and the release: no setting is held while pressed"},
    {"VoHandleOnDownActionCtrl", "acts on the press and swallows the release: no window needs it"},
    {"VoNoCaptureActionCtrl", "a press without mouse capture: no window needs it"},
    {"VoOpenImageFileCtrl", "opens a picture itself: File > Open and the image chooser do"},
    {"VoOverCheckbox", "a box drawn with the over and down skins: the boxes shipped have their own tiles"},
    {"VoOverRadioCheckbox", "the radio form of the box above"},
    {"VoMatchIncludeView", "an include that follows its child's size: the shipped includes are fixed"},
    {"VoImageView", "shows a fixed picture: the splash and the previews draw their own"},
    {"VoNoCaptureIdleCtrl", "a repeating press without capture: no window repeats"},
    {"VoIdleSpinController", "arrows beside a spin field: the number fields beside the sliders step instead"},
    {"VoSpinControl", "a spin field: the panels' number fields take typing, arrows and the wheel"},
    {"VoSpinFloatControl", "the fractional spin field: as above"},
    {"VoCtrlTextSlider", "a text slider, never filled by its description"},
    {"VoDoubleThumb", "a thumb of the double-thumb slider"},
    {"VoDoubleThumbSlider", "a range of two thumbs: no effect's setting is a range"},
    {"VoMultiThumbSlider", "the base of the colour range slider, never placed alone"},
    {"VoCheckBoxMenuItem", "a menu item with a box: the menus show their states with plain items"},
    {"VoCheckBoxNoUnselectMenuItem", "the form of the above that cannot be unticked"},
    {"VoSendStringCBItem", "the form of the above that sends its text"},
    {"VoImageFrame", "a frame of pictures: no window shows one"},
    {"VoImageFrames", "the list of such frames"},
    {"VoHistogram", "a histogram view: no window shows one"},
    {"VoColorHistoryView", "a chip of recent colours: the colour dialog keeps its own"},
    {"VoColorPicker", "a press opening a colour palette: the chips open the colour dialog"},
};

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The view classes registered under ui/controls.
std::set<std::string> ControlClasses() {
    if (!ModuleInit::HasRun()) ModuleInit::RunAll();
    const std::regex registered(R"(VO_REGISTER_CLASS\((\w+)\))");
    std::set<std::string> classes;
    for (const auto& e :
         fs::recursive_directory_iterator(fs::path(ORVELLE_SOURCE_ROOT) / "ui" / "controls")) {
        if (e.path().extension() != ".cpp") continue;
        const std::string text = ReadAll(e.path());
        for (std::sregex_iterator it(text.begin(), text.end(), registered), end; it != end; ++it) {
            VoSmartPtr<VoStreamable> object(ClassRegistry::Instance().Create((*it)[1].str()));
            if (dynamic_cast<VoView*>(object.Get())) classes.insert((*it)[1]);
        }
    }
    return classes;
}

// The classes every shipped interface file places: a name opening a member block.
std::set<std::string> PlacedClasses() {
    const std::regex placed(R"(\b(Vo\w+)\s*\{)");
    std::set<std::string> classes;
    for (const char* folder : {"styles", "resources"})
        for (const auto& e : fs::recursive_directory_iterator(fs::path(ORVELLE_SOURCE_ROOT) / folder)) {
            if (e.path().extension() != ".iqu") continue;
            const std::string text = ReadAll(e.path());
            for (std::sregex_iterator it(text.begin(), text.end(), placed), end; it != end; ++it)
                classes.insert((*it)[1]);
            // A control menu's entries are streamed as its list, not as placed items.
            if (std::regex_search(text, std::regex(R"(\bVoCtrlMenu\s*\{[\s\S]*MenuItems\([1-9])")))
                classes.insert("VoCtrlMenuItem");
        }
    return classes;
}

}  // namespace

TEST(ShippedControls, EveryControlIsPlacedByAShippedFileOrListedAsUnused) {
    const std::set<std::string> controls = ControlClasses(), placed = PlacedClasses();
    // The slider, the box and the chip at least.
    ASSERT_TRUE(controls.count("VoCtrlSlider") && controls.count("VoCheckbox") &&
                controls.count("VoColorChip"));
    for (const std::string& c : controls)
        EXPECT_TRUE(placed.count(c) || kUnused.count(c))
            << c << " has no shipped user: place it where a window needs it, or list it in kUnused with why";
}

TEST(ShippedControls, AListedControlIsAControlNoShippedFilePlaces) {
    const std::set<std::string> controls = ControlClasses(), placed = PlacedClasses();
    for (const auto& [name, reason] : kUnused) {
        EXPECT_TRUE(controls.count(name)) << name << " is no control class of the toolkit";
        EXPECT_FALSE(placed.count(name)) << name << " is placed now: take it off kUnused (" << reason << ")";
    }
}
