// The palette's browser commands, answered by a stub receiver of the browser's pairs: the window
// payload first, then the start request of the map browser or the pair of the preset browser.
#include "LayerCommandsTestSupport.h"

#include "core/actions/VoAppWinData.h"
#include "core/actions/VoKelTreeActionData.h"
#include "document/messages/DocumentMessages.h"
#include "effects/messages/EffectMessages.h"

namespace {

// Gives the palette the preferences its browser commands look up and records the pairs they send.
// In the expected lists KeSw 4011 is the window, KeTr 8 the start request and KeTr 6 the preset
// pair.
class BrowserCommands : public layercommands_test::LayerCommandsTest {
protected:
    void SetUp() override {
        LayerCommandsTest::SetUp();
        MakePalette();
        BuildStandardDocument();
        Open();
        for (const char* code : {"TlTr", "ElRr", "BlRr", "RlRr", "KelP", "KerP"})
            SetPreference(code, new VoPathPreference(".\\Styles\\NoSuchBrowser.iqu"));
        // The start paths of the four map kinds. The commands have to pass them on unchanged, so
        // the same texts stand in the case table below.
        SetPreference("TxtL", new VoPathPreference(".\\Orvelle\\Textures\\"));
        SetPreference("EnvL", new VoPathPreference(".\\Orvelle\\Environments\\"));
        SetPreference("BmpL", new VoPathPreference(".\\Orvelle\\Bumps\\"));
        SetPreference("RefL", new VoPathPreference(".\\Orvelle\\Reflections\\"));
        Watch({browser_msg::kWindow, browser_msg::kOpenStartItem, browser_msg::kOpenFolder});
    }
    // Yields null when the payload is of another type, so callers assert the result first. An
    // index past the record throws from at() and fails the test. The pointer belongs to the record
    // and must not be used after seen is cleared.
    VoKelTreeStartItemActionData* StartOf(size_t index) const {
        return dynamic_cast<VoKelTreeStartItemActionData*>(recorder->seen.at(index).data.Get());
    }
    VoStringPairActionData* PairOf(size_t index) const {
        return dynamic_cast<VoStringPairActionData*>(recorder->seen.at(index).data.Get());
    }
};

TEST_F(BrowserCommands, MapBrowsersSendTheWindowThenTheirStartItems) {
    struct Case {
        VoMessage command;
        const char* type;
        // Ids of the none, custom, list, text and last-item actions, in that order, each paired
        // with the row's type. For textures, none is TMAP 8840 and the last item TMAP 88883.
        int32_t first, second, third, fourth, fifth;
        // The code of the folder's preference, not the folder itself; path below is the text the
        // start item must carry.
        const char* folder;
        const char* path;
    };
    const Case cases[] = {
        {effects_msg::kBrowseTextureMaps, "TMAP", 8840, 88888, 8841, 88561, 88883, "TrLc",
         ".\\Orvelle\\Textures\\"},
        {effects_msg::kBrowseEnvironmentMaps, "EMAP", 8730, 87777, 8731, 87461, 87773, "ErLc",
         ".\\Orvelle\\Environments\\"},
        {effects_msg::kBrowseBumpMaps, "BMAP", 8401, 84444, 8404, 85166, 84443, "BrLc",
         ".\\Orvelle\\Bumps\\"},
        {effects_msg::kBrowseReflectionMaps, "RMAP", 82000, 91919, 8204, 83011, 91913, "RrLc",
         ".\\Orvelle\\Reflections\\"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command.id);
        // The record grows with each command, while the full comparison and the indexes 0 and 1
        // below count from this command's first pair.
        recorder->seen.clear();
        Send(c.command);
        ASSERT_EQ(PairsSeen(), (std::vector<std::string>{"KeSw 4011", "KeTr 8"}));
        auto* window = dynamic_cast<VoAppWinData*>(recorder->seen[0].data.Get());
        ASSERT_TRUE(window);
        EXPECT_FALSE(window->GetWindow());  // the file holds no window
        EXPECT_TRUE(window->GetUpdate());
        EXPECT_EQ(recorder->seen[0].sender, recorder->seen[1].sender);
        VoKelTreeStartItemActionData* start = StartOf(1);
        ASSERT_TRUE(start);
        const VoID type = ui_test::Id(c.type);
        EXPECT_EQ(start->NoneAction(), (VoActionPair{type, c.first}));
        EXPECT_EQ(start->CustomAction(), (VoActionPair{type, c.second}));
        EXPECT_EQ(start->SpecListAction(), (VoActionPair{type, c.third}));
        EXPECT_EQ(start->TextAction(), (VoActionPair{type, c.fourth}));
        EXPECT_EQ(start->LastItemAction(), (VoActionPair{type, c.fifth}));
        EXPECT_EQ(start->FolderPreference(), ui_test::Id(c.folder));
        // Zero stands for no second folder.
        EXPECT_EQ(start->SecondFolderPreference(), 0u);
        EXPECT_EQ(start->StartItem(), c.path);
        EXPECT_TRUE(start->GetUpdate());
    }
}

TEST_F(BrowserCommands, MissingPreferences) {
    // No window file: nothing at all. No start path: the window alone.
    Globals().SetPreference(ui_test::Id("TlTr"), nullptr);
    Send(effects_msg::kBrowseTextureMaps);
    EXPECT_TRUE(PairsSeen().empty());
    // The texture window's preference is still missing here, but environment maps look up one of
    // their own, so their window goes out.
    Globals().SetPreference(ui_test::Id("EnvL"), nullptr);
    Send(effects_msg::kBrowseEnvironmentMaps);
    EXPECT_EQ(PairsSeen(), (std::vector<std::string>{"KeSw 4011"}));
    // Drops the environment window's pair, which would otherwise fail the empty check below.
    recorder->seen.clear();
    Globals().SetPreference(ui_test::Id("KelP"), nullptr);
    // Carries a valid pair, since this command also sends nothing without one; that leaves the
    // missing preference as the only reason for silence.
    Send(effects_msg::kBrowsePresets, VoSmartPtr<VoActionData>(new VoStringPairActionData("Mist", "x")));
    Send(effects_msg::kBrowseLayerPresets);
    Send(effects_msg::kAddLayerPreset);
    EXPECT_TRUE(PairsSeen().empty());
    // The add mode is set even when the browser cannot open.
    EXPECT_TRUE(palette->GetAddMode());
}

TEST_F(BrowserCommands, PresetBrowsersHandThePairOn) {
    // The update flag is false so that the check below can tell a flag handed on from one set to
    // true, as the layer commands do.
    VoSmartPtr<VoStringPairActionData> pair(new VoStringPairActionData("Mist", "Morning", false));
    // Only the address matters: it shows that the owner travels with the pair.
    int owner = 0;
    pair->SetOwner(&owner);
    for (const VoMessage& command : {effects_msg::kBrowsePresets, effects_msg::kBrowsePresetsOther}) {
        SCOPED_TRACE(command.id);
        recorder->seen.clear();
        // Both commands get the same object, so the first must leave its strings, flag and owner
        // as they were for the second to pass.
        VoActionHandler::Get().SendAction(VoFilePair(command.type, command.id), pair.Get());
        ASSERT_EQ(PairsSeen(), (std::vector<std::string>{"KeSw 4011", "KeTr 6"}));
        VoStringPairActionData* sent = PairOf(1);
        ASSERT_TRUE(sent);
        EXPECT_EQ(sent->GetString1(), "Mist");
        EXPECT_EQ(sent->GetString2(), "Morning");
        EXPECT_FALSE(sent->GetUpdate());
        EXPECT_EQ(sent->GetOwner(), &owner);
    }
    // Without a pair nothing is sent, not even the window.
    recorder->seen.clear();
    // A payload with a single string is refused just like no payload at all, which the next
    // command tries.
    Send(effects_msg::kBrowsePresets, VoSmartPtr<VoActionData>(new VoStringActionData("Mist")));
    Send(effects_msg::kBrowsePresetsOther);
    EXPECT_TRUE(PairsSeen().empty());
}

TEST_F(BrowserCommands, LayerPresetBrowsersAskForLayersAndTwentyFiveSetsAddMode) {
    for (const VoMessage& command : {effects_msg::kBrowseLayerPresets, effects_msg::kAddLayerPreset}) {
        SCOPED_TRACE(command.id);
        recorder->seen.clear();
        // Starts each round with the mode off, so that a true below can come only from the command
        // just sent.
        palette->SetAddMode(false);
        Send(command);
        ASSERT_EQ(PairsSeen(), (std::vector<std::string>{"KeSw 4011", "KeTr 6"}));
        VoStringPairActionData* sent = PairOf(1);
        ASSERT_TRUE(sent);
        EXPECT_EQ(sent->GetString1(), "Layers");
        EXPECT_EQ(sent->GetString2(), "");
        EXPECT_TRUE(sent->GetUpdate());
        EXPECT_EQ(palette->GetAddMode(), command.id == effects_msg::kAddLayerPreset.id);
    }
    // ('EFFE', 19) leaves a flag an earlier 25 set.
    Send(effects_msg::kAddLayerPreset);
    // Must follow the add command: the loop above switches the mode off before each send and so
    // could not show that browsing leaves it on.
    Send(effects_msg::kBrowseLayerPresets);
    EXPECT_TRUE(palette->GetAddMode());
}

}  // namespace
