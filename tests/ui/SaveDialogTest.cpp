// The save dialog: the chosen name gets the extension of the chosen type unless it already ends in a
// listed pattern, the extension code is read from the name as typed, and the preset variant lists only
// presets.
#include <gtest/gtest.h>

#include <string>

#include "os/testing_dialogs.h"
#include "ui/dialogs/VoSaveDialog.h"

namespace {

const std::vector<VoString> kFilters = {"Orvelle document", "*.evo", "JPEG image", "*.JPG",
                                        "PNG image",        "*.PNG", "TIFF image", "*.TIF"};

TEST(SaveDialog, TheExtensionRuleAndTheExtensionCode) {
    struct Case {
        const char* typed;
        uint32_t type;  // from 1
        const char* name;
        VoID code;
    };
    const Case cases[] = {
        {"photo", 2, "photo.JPG", FourCC("JPG\0")},
        {"photo.png", 2, "photo.png", FourCC("png\0")},  // PNG is listed: kept, lower case kept
        {"photo.jpeg", 2, "photo.jpeg.JPG", FourCC("JPG\0")},
        {"photo.jpg", 2, "photo.jpg", FourCC("jpg\0")},
        {"Untitled", 1, "Untitled.evo", FourCC("evo\0")},
        {"PHOTO.EVO", 1, "PHOTO.EVO", FourCC("EVO\0")},
        {"photo.evo Copy", 1, "photo.evo Copy.evo", FourCC("evo\0")},
        {"ab", 3, "ab.PNG", FourCC("PNG\0")},        // shorter than four characters: compared whole
        {"photo", 0, "photo.evo", FourCC("evo\0")},  // no type reported: the first
        {"photo", 9, "photo", 0},                    // a type beyond the list adds nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const VoString name = VoSaveDialog::ApplyExtensionRule(c.typed, kFilters, c.type);
        EXPECT_EQ(name, c.name);
        EXPECT_EQ(VoSaveDialog::ExtensionCodeOf(name), c.code);
    }
    // Four characters at most after the last point, missing ones 0.
    EXPECT_EQ(VoSaveDialog::ExtensionCodeOf("a.tiff2"), FourCC("tiff"));
    EXPECT_EQ(VoSaveDialog::ExtensionCodeOf("a.b"), FourCC("b\0\0\0"));
}

class SaveDialogRun : public ::testing::Test {
protected:
    void SetUp() override { os::testing::ClearDialogs(); }
    void TearDown() override { os::testing::ClearDialogs(); }
};

TEST_F(SaveDialogRun, TheChosenTypeNamesTheFileAndACancelKeepsTheLastChoice) {
    VoSaveDialog dialog;
    dialog.SetFilterStrings(kFilters);
    os::testing::ScriptFileAnswer({"C:\\pics\\photo"}, 2);
    ASSERT_TRUE(dialog.Show(VoString(), "C:\\pics\\Untitled", 0));
    CP_FileSpec chosen;
    dialog.GetChosenFile(chosen);
    EXPECT_EQ(chosen.GetFullPath(), "C:\\pics\\photo.JPG");
    EXPECT_FALSE(chosen.IsFolder());
    EXPECT_EQ(dialog.ChosenExtensionCode(), FourCC("JPG\0"));
    const auto& shown = os::testing::ShownDialogs();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].kind, "save");
    EXPECT_EQ(shown[0].initial, "C:\\pics\\Untitled");
    EXPECT_EQ(shown[0].filters, std::vector<std::string>(kFilters.begin(), kFilters.end()));

    os::testing::ScriptDialogCancel();
    EXPECT_FALSE(dialog.Show(VoString(), "C:\\other", 0));
    dialog.GetChosenFile(chosen);
    EXPECT_EQ(chosen.GetFullPath(), "C:\\pics\\photo.JPG");
    EXPECT_EQ(dialog.ChosenExtensionCode(), FourCC("JPG\0"));
}

TEST_F(SaveDialogRun, ALongDefaultNameIsCutTo259AndPresetsGetTheirExtension) {
    VoSaveDialog dialog;
    dialog.SetFilterStrings(kFilters);
    const VoString longName = "C:\\" + VoString(300, 'n');
    os::testing::ScriptDialogCancel();
    dialog.Show(VoString(), longName, 0);
    ASSERT_EQ(os::testing::ShownDialogs().size(), 1u);
    EXPECT_EQ(os::testing::ShownDialogs()[0].initial, longName.substr(0, 259));

    os::testing::ScriptFileAnswer({"C:\\presets\\Warm"});
    ASSERT_TRUE(dialog.ShowPresets("Save Preset", "C:\\presets\\", 0));
    EXPECT_EQ(dialog.GetChosenFile().GetFullPath(), "C:\\presets\\Warm.iqp");
    EXPECT_EQ(dialog.ChosenExtensionCode(), FourCC("iqp\0"));
    const auto& shown = os::testing::ShownDialogs();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1].filters, (std::vector<std::string>{"Presets", "*.iqp"}));
    EXPECT_EQ(shown[1].owner, nullptr);
}

TEST_F(SaveDialogRun, TheBracedFormAndTheOtherMembers) {
    VoSaveDialog dialog;
    dialog.SetFilterStrings({"Swatch sets", "*.iqp"});
    EXPECT_EQ(dialog.FilterStrings(), (std::vector<VoString>{"Swatch sets", "*.iqp"}));
    dialog.SetFormatList({{7, "seven"}});
    ASSERT_EQ(dialog.FormatList().size(), 1u);
    EXPECT_EQ(dialog.FormatList()[0].value, 7);
    EXPECT_FALSE(dialog.QueryOption(1, 2, 3));
    EXPECT_EQ(dialog.ExtraValueOf(), 0);
    // The one-argument run takes the name as typed: its caller adds the extension.
    os::testing::ScriptFileAnswer({"C:\\sets\\mine.txt"});
    ASSERT_TRUE(dialog.Show("C:\\sets\\x"));
    EXPECT_EQ(dialog.GetChosenFile().GetName(), "mine.txt");
    EXPECT_EQ(dialog.ChosenExtensionCode(), FourCC("txt\0"));
}

}  // namespace
