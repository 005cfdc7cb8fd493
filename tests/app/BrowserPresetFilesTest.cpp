// The browser's preset files, through the window file: a preset applied or (in remove mode) deleted on
// choose, imported from elsewhere with its thumbnail made a JVO file, exported to the place the save
// dialog gives, and deleted from the folder being browsed.
#include "BrowserDialogSupport.h"
#include "DialogTestSupport.h"
#include "app/browser/VoKelTreeBase.h"
#include "core/init/ModuleInit.h"
#include "document/messages/DocumentMessages.h"
#include "effects/messages/EffectMessages.h"
#include "os/MessageBox.h"
#include "os/testing.h"
#include "os/testing_dialogs.h"

using browser_test::BrowserDialogTest;
using Strings = std::vector<std::string>;
using ui_test::Id;

namespace {

// An effect preset as another program might describe it.
const char* kPreset =
    "IQUI \"Somebody's preset\" Version(1.31)\nVoEffectHaze\n{\n\tName(Haze) LayerOpacity(0.5)\n}\nEND\n";

class BrowserPresetFiles : public BrowserDialogTest {
protected:
    void SetUp() override {
        BrowserDialogTest::SetUp();
        ModuleInit::StartLate();  // the effect prototypes, whose classes a preset may hold
        SetPreference("ApFl", new VoPathPreference(".\\"));
        SetPreference("PrLc", new VoPathPreference(".\\Effect Presets"));
        os::testing::ClearDialogs();
    }
    void TearDown() override {
        os::testing::ClearDialogs();
        BrowserDialogTest::TearDown();
    }
    // The window read with the container's members given (its file changed in memory only).
    void UseWindowWith(const std::string& members) {
        std::string text = SourceFile("styles/TextureBrowser.iqu");
        const std::string anchor = "VoKelTreeDialogContainer {PaneID(KTDC)";
        text.replace(text.find(anchor), anchor.size(), anchor + " " + members);
        temp.WriteFile("styles/TextureBrowser.iqu", text);
        window = LoadWindow();
    }
    void OpenPresets(const char* effect) {
        OpenWith(6, VoSmartPtr<VoActionData>(new VoStringPairActionData(effect, VoString())));
    }
};

}  // namespace

TEST_F(BrowserPresetFiles, AnImportIsRewrittenWithItsThumbnailAsJvo) {
    temp.WriteFile("elsewhere/Blaze.iqp", kPreset);
    Png("elsewhere/Blaze.thm", 40, 30, ui_test::Rgba(220, 120, 20));
    OpenPresets("Haze");
    os::testing::ScriptFileAnswer({Internal("elsewhere/Blaze.iqp")});
    spy.Clear();
    EXPECT_TRUE(Container()->ApplyActionData(0, 10, nullptr));
    const std::string preset = temp.ReadFile("Effect Presets/Haze/Blaze.iqp");
    EXPECT_EQ(preset.rfind("IQUI \"Effect Preset\"", 0), 0u) << preset;
    EXPECT_NE(preset.find("VoEffectHaze"), std::string::npos);
    EXPECT_NE(preset.find("LayerOpacity(0.5)"), std::string::npos);
    const std::string thumbnail = temp.ReadFile("Effect Presets/Haze/Blaze.thm");
    EXPECT_EQ(thumbnail.substr(0, 4), std::string("TJ\xFF\xD8"));
    EXPECT_EQ(spy.Of(browser_msg::kTreeRoot), Strings({".\\Effect Presets\\Haze|true"}));
    // The tree shows the effect's folder once, as before the import: it is cleared before it is filled.
    auto* tree = dynamic_cast<VoKelTreeBase*>(window->FindSubView(Id("PTRE")));
    ASSERT_NE(tree, nullptr);
    std::vector<std::string> top;
    for (const auto& row : tree->TopRows())
        top.push_back(row->GetName());
    EXPECT_EQ(top, Strings({"Haze"}));
    ASSERT_EQ(os::testing::ShownDialogs().size(), 1u);
    EXPECT_EQ(os::testing::ShownDialogs()[0].kind, "open");

    // An unreadable file of the same name leaves the imported preset and its thumbnail as they are.
    temp.WriteFile("broken/Blaze.iqp", "IQUI \"x\" Version(1.31)\nVoEffectHaze\n{\n\tName(Ha");
    Png("broken/Blaze.thm", 10, 10, ui_test::Rgba(0, 0, 255));
    os::testing::ScriptFileAnswer({Internal("broken/Blaze.iqp")});
    Container()->ApplyActionData(0, 10, nullptr);
    EXPECT_EQ(temp.ReadFile("Effect Presets/Haze/Blaze.iqp"), preset);
    EXPECT_EQ(temp.ReadFile("Effect Presets/Haze/Blaze.thm"), thumbnail);
    // A file of a class that is no effect is not built, and a cancelled dialog imports nothing.
    temp.WriteFile("other/Other.iqp", "IQUI \"x\" Version(1.31)\nVoCatalogHistory\n0 Done\nEND\n");
    os::testing::ScriptFileAnswer({Internal("other/Other.iqp")});
    Container()->ApplyActionData(0, 10, nullptr);
    os::testing::ScriptDialogCancel();
    Container()->ApplyActionData(0, 10, nullptr);
    EXPECT_FALSE(temp.Exists("Effect Presets/Haze/Other.iqp"));
}

TEST_F(BrowserPresetFiles, ALayerPresetIsImportedWhenEveryLayerReads) {
    const std::string record =
        "IQUI \"Effect Preset\" Version(1.31)\nVoEffectHaze\n{\n\tName(Haze)\n}\nEND\n";
    temp.WriteFile("elsewhere/Two.iqp", "2\n" + record + record);
    temp.WriteFile("elsewhere/Cut.iqp", "2\n" + record);
    OpenPresets("Layers");
    os::testing::ScriptFileAnswer({Internal("elsewhere/Two.iqp")});
    Container()->ApplyActionData(0, 10, nullptr);
    EXPECT_EQ(temp.ReadFile("Effect Presets/Layers/Two.iqp"), "2\n" + record + record);
    os::testing::ScriptFileAnswer({Internal("elsewhere/Cut.iqp")});
    Container()->ApplyActionData(0, 10, nullptr);
    EXPECT_FALSE(temp.Exists("Effect Presets/Layers/Cut.iqp"));
}

TEST_F(BrowserPresetFiles, ChoosingAppliesOrInRemoveModeDeletes) {
    temp.WriteFile("Effect Presets/Haze/Soft.iqp", kPreset);
    temp.WriteFile("Effect Presets/Haze/Soft.thm", "thumbnail");
    OpenPresets("Haze");
    Select(Internal("Effect Presets/Haze/Soft.iqp"));
    spy.Clear();
    Button(2);
    EXPECT_EQ(spy.Pairs(), Strings({"KeTr 5", "EFFE 6"}));
    EXPECT_EQ(spy.Of(effects_msg::kChoosePreset),
              Strings({"Haze|" + Internal("Effect Presets/Haze/Soft.iqp")}));
    EXPECT_TRUE(temp.Exists("Effect Presets/Haze/Soft.iqp"));

    UseWindowWith("RemovePreset(true)");
    // Removing asks first; Cancel keeps both files.
    for (int answer : {os::IDCANCEL, os::IDOK}) {
        OpenPresets("Haze");
        Select(Internal("Effect Presets/Haze/Soft.iqp"));
        spy.Clear();
        os::testing::ClearMessageBoxes();
        os::testing::ScriptMessageBoxAnswer(answer);
        Button(2);
        EXPECT_EQ(spy.Pairs(), Strings({"KeTr 5"}));
        ASSERT_EQ(os::testing::ShownMessageBoxes().size(), 1u);
        EXPECT_NE(os::testing::ShownMessageBoxes()[0].text.find("\"Soft\""), std::string::npos);
        EXPECT_EQ(temp.Exists("Effect Presets/Haze/Soft.iqp"), answer == os::IDCANCEL);
    }
    EXPECT_FALSE(temp.Exists("Effect Presets/Haze/Soft.thm"));
    // Closing in remove mode sends no empty file either.
    OpenPresets("Haze");
    spy.Clear();
    Button(1);
    EXPECT_EQ(spy.Pairs(), Strings({"KeTr 5", "KeCi 1201"}));
}

TEST_F(BrowserPresetFiles, DeleteTouchesOnlyTheSelectedFileInTheBrowsedFolder) {
    for (const char* name : {"Haze/Soft.iqp", "Haze/Soft.thm", "Haze/Thick.iqp", "Mist/Soft.iqp"})
        temp.WriteFile(std::string("Effect Presets/") + name, kPreset);
    OpenPresets("Haze");
    // A file reported from outside the folder being browsed stays.
    Select(Internal("Effect Presets/Mist/Soft.iqp"));
    Container()->ApplyActionData(0, 12, nullptr);
    EXPECT_TRUE(temp.Exists("Effect Presets/Mist/Soft.iqp"));
    Select(Internal("Effect Presets/Haze/Soft.iqp"));
    // Deleting asks first; Cancel deletes nothing and keeps the selection.
    os::testing::ScriptMessageBoxAnswer(os::IDCANCEL);
    spy.Clear();
    EXPECT_TRUE(Container()->ApplyActionData(0, 12, nullptr));
    EXPECT_TRUE(temp.Exists("Effect Presets/Haze/Soft.iqp"));
    EXPECT_TRUE(spy.seen.empty());
    EXPECT_TRUE(Container()->GetSelection().IsValid());
    os::testing::ScriptMessageBoxAnswer(os::IDOK);
    EXPECT_TRUE(Container()->ApplyActionData(0, 12, nullptr));
    EXPECT_FALSE(temp.Exists("Effect Presets/Haze/Soft.iqp"));
    EXPECT_FALSE(temp.Exists("Effect Presets/Haze/Soft.thm"));
    EXPECT_TRUE(temp.Exists("Effect Presets/Haze/Thick.iqp"));
    // The tree opens again on the folder of the last item.
    EXPECT_EQ(spy.Pairs(), Strings({"KeCi 1201", "KeTr 4"}));
    EXPECT_EQ(spy.Of(browser_msg::kTreeRoot), Strings({".\\Effect Presets\\Haze|Haze\\Soft.iqp|"}));
    EXPECT_FALSE(Container()->GetSelection().IsValid());
    // Without a selection nothing happens.
    spy.Clear();
    EXPECT_TRUE(Container()->ApplyActionData(0, 12, nullptr));
    EXPECT_TRUE(spy.seen.empty());
}

TEST_F(BrowserPresetFiles, ExportWritesWhereTheDialogSaysAndNothingWhenCancelled) {
    temp.WriteFile("Effect Presets/Haze/Soft.iqp", kPreset);
    Png("Effect Presets/Haze/Soft.thm", 12, 9, ui_test::Rgba(20, 160, 60));
    OpenPresets("Haze");
    Select(Internal("Effect Presets/Haze/Soft.iqp"));
    // The window's own save-preset-as action asks where.
    os::testing::ScriptDialogCancel();
    EXPECT_TRUE(Container()->ApplyActionData(0, 11, nullptr));
    EXPECT_EQ(spy.Of(effects_msg::kAskDestination), Strings({""}));
    ASSERT_EQ(os::testing::ShownDialogs().size(), 1u);
    EXPECT_EQ(os::testing::ShownDialogs()[0].kind, "save");
    EXPECT_FALSE(temp.Exists("out/Soft.iqp"));

    temp.MakeFolder("out");
    // A name typed without extension gets the preset's.
    os::testing::ScriptFileAnswer({Internal("out/Mine")});
    Container()->ApplyActionData(0, 11, nullptr);
    EXPECT_EQ(temp.ReadFile("out/Mine.iqp").rfind("IQUI \"Effect Preset\"", 0), 0u);
    EXPECT_EQ(temp.ReadFile("out/Mine.thm").substr(0, 2), "TJ");

    // The exported file imports again, under its own name.
    os::testing::ScriptFileAnswer({Internal("out/Mine.iqp")});
    Container()->ApplyActionData(0, 10, nullptr);
    EXPECT_NE(temp.ReadFile("Effect Presets/Haze/Mine.iqp").find("VoEffectHaze"), std::string::npos);
    EXPECT_TRUE(temp.Exists("Effect Presets/Haze/Mine.thm"));
}

// The remove browser is the browser in remove mode, and nothing else: the two files differ only there.
TEST(BrowserWindowFiles, TheRemoveBrowserIsTheBrowserInRemoveMode) {
    std::string browser = dialog_test::SourceFile("styles/TextureBrowser.iqu");
    for (auto [from, to] : {std::pair{"HistoryID(StrH)", "HistoryID(StrH) RemovePreset(true)"},
                            {"TextID(KBti)", "TextID(KBrt)"},
                            {"Title(\"Browser\")", "Title(\"Remove Presets\")"},
                            {"TextID(BTOK)", "TextID(KBrm)"}}) {
        const size_t at = browser.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        browser.replace(at, std::string(from).size(), to);
    }
    EXPECT_EQ(dialog_test::SourceFile("styles/PresetRemover.iqu"), browser);
    // Export asks where through the action the browser registers.
    EXPECT_NE(browser.find("VoSavePresetAsDialogAction { ActionType(EFFE) ActionID(13) }"),
              std::string::npos);
}
