// The eight memory buttons through the palette's pairs, and the store behind them.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "LayerUndoTestSupport.h"
#include "app/messages/AppMessages.h"
#include "document/messages/DocumentMessages.h"
#include "ui/ActionRecorder.h"
#include "ui/controls/buttons/VoCheckbox.h"

using layerundo_test::LayerUndoTest;

namespace {

using Names = std::vector<std::string>;

// Follows one button through three clicks. The same message stores when the entry is empty and
// recalls when it is filled, and a recall empties the entry, so the third click stores again.
TEST_F(LayerUndoTest, AButtonStoresThenRecallsWithTheLayerAndToolThenStoresAgain) {
    Add("bg", nullptr, kLayerKindBase);
    VoLayer* e1 = Fx("E1");
    Fx("E2");
    Open();
    SelectOnly("E1");
    UseTool(layerundo_test::kToolPair);
    Watch({layers_msg::kMemory4, layerview_msg::kRemoveEffects, layers_msg::kMemoryRestored,
           docview_msg::kRenderNow, activelayer_msg::kChanged, layerundo_test::kToolPair});
    SendBool(layers_msg::kMemory4, true);
    EXPECT_EQ(PairsSeen(), Names{"LAYE 104"}) << "storing sends nothing";
    // Button ids start at 101, so 104 uses entry 104 - 101 = 3.
    EXPECT_TRUE(VoMemoryDot::Shared().IsFilled(3));
    // E1 stands at 1 in the root but is stored as 0: the index does not count the background.
    EXPECT_EQ(VoMemoryDot::Shared().Get(3).ActiveLayerIndex, 0);
    EXPECT_EQ(VoMemoryDot::Shared().Get(3).ToolActionID, 7);
    EXPECT_EQ(document->Layers()->SubLayers()[1].Get(), e1) << "the document is unchanged";
    EXPECT_EQ(docView->GetCurrentTool(), tool.Get());

    // Everything the entry holds is changed first, the tool, the layers and the selection, so that
    // the recall has to bring back each of them.
    NoTool();
    Fx("E3");
    SelectOnly("E3");
    const size_t depth = UndoDepth();
    recorder->seen.clear();
    SendBool(layers_msg::kMemory4, true);
    EXPECT_EQ(RootNames(), (Names{"bg", "E1", "E2"}));
    EXPECT_EQ(SelectedLayerNames(), Names{"E1"});
    EXPECT_EQ(SelectedNames(), Names{"E1"});
    // The recorder hears the button's own send last, after what the recall sent.
    EXPECT_EQ(PairsSeen(), (Names{"LAYA 1", "FTAB 100", "DOCV 104", "TOOL 7", "LAYE 104", "LAYE 104"}));
    const auto records = recorder->Records();
    ASSERT_EQ(records.size(), 6u);
    EXPECT_EQ(records[1].value, "true");
    EXPECT_EQ(records[1].sender, palette.Get());
    EXPECT_EQ(records[3].sender, palette.Get());
    EXPECT_EQ(records[4].sender, nullptr);
    EXPECT_EQ(records[4].value, "false");
    EXPECT_EQ(records[5].value, "true");
    EXPECT_FALSE(VoMemoryDot::Shared().IsFilled(3));
    EXPECT_EQ(UndoDepth(), depth) << "a recall records no step";

    SendBool(layers_msg::kMemory4, true);
    EXPECT_TRUE(VoMemoryDot::Shared().IsFilled(3)) << "the third click stores again";
    EXPECT_EQ(RootNames(), (Names{"bg", "E1", "E2"}));
    // The false that turns a button off does nothing of itself.
    SendBool(layers_msg::kMemory4, false);
    // Only a true acts. If the false that a recall sends to the button were taken as a click, the
    // recall would at once store again.
    EXPECT_TRUE(VoMemoryDot::Shared().IsFilled(3));
    Send(layers_msg::kMemory4);
    EXPECT_TRUE(VoMemoryDot::Shared().IsFilled(3));
}

TEST_F(LayerUndoTest, AStoredSetWithoutEffectsRecalledRemovesTheEffectsAndSelectsNoTool) {
    Add("bg", nullptr, kLayerKindBase);
    Open();
    SendBool(layers_msg::kMemory1, true);
    ASSERT_TRUE(VoMemoryDot::Shared().IsFilled(0));
    VoSmartPtr<VoMemoryStream> stored;
    stored = dynamic_cast<VoMemoryStream*>(VoMemoryDot::Shared().Get(0).Snapshot.Get());
    ASSERT_TRUE(stored);
    // With no effects the snapshot is the single character 0. The length is passed along because
    // the stream's bytes need not end in a null.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(stored->Data()), stored->GetLength()), "0");
    Fx("E1");
    Fx("E2");
    palette->RebuildRows();
    Watch({layerundo_test::kToolPair});
    SendBool(layers_msg::kMemory1, true);
    EXPECT_EQ(RootNames(), Names{"bg"});
    // No tool was active when the set was stored, so the recall must not send a tool's message.
    EXPECT_TRUE(recorder->seen.empty());
    EXPECT_EQ(palette->Rows().size(), 1u);
}

TEST_F(LayerUndoTest, EachButtonUsesItsOwnEntry) {
    Add("bg", nullptr, kLayerKindBase);
    Fx("E1");
    Open();
    for (int32_t id = 101; id <= 108; ++id) {
        SendBool(VoMessage{layers_msg::kType, id}, true);
        // After id 103, entries 0 to 2 are filled and 3 to 7 are not. This needs the shared store
        // to be empty when the test starts.
        for (int32_t n = 0; n < 8; ++n)
            EXPECT_EQ(VoMemoryDot::Shared().IsFilled(n), n <= id - 101) << id << " " << n;
    }
}

// Button 4 as the application window's file makes it, clicked in the headless host.
TEST_F(LayerUndoTest, TheAuthoredButtonLightsWhenItStoresAndGoesOutWhenItRecallsOrAllAreCleared) {
    std::ifstream source(std::string(ORVELLE_SOURCE_ROOT) + "/styles/AppWindow.iqu");
    const std::string text((std::istreambuf_iterator<char>(source)), std::istreambuf_iterator<char>());
    const size_t at = text.find("VoCheckboxNoUnselect {PaneID('MEM4')");
    ASSERT_NE(at, std::string::npos);
    // Takes the text from the opening brace to the end of the line, so the button has to stand on
    // one line in the file.
    const size_t from = text.find('{', at), to = text.find('\n', at);
    std::string body = text.substr(from, to - from);
    // A file with Windows line ends leaves a carriage return before the newline on other
    // platforms; it has to go before END is added.
    while (!body.empty() && (body.back() == '\r' || body.back() == ' '))
        body.pop_back();
    VoSmartPtr<VoCheckboxNoUnselect> button = ReadView<VoCheckboxNoUnselect>(body + " END");
    EXPECT_EQ(button->GetActionID(), 104);
    // Placed at (10, 300), clear of the palette, so that the clicks at (15, 305) land five pixels
    // inside the button.
    button->SetPosition(VoPoint(10, 300), false);
    host->AddSubView(VoSmartPtr<VoView>(button));
    Add("bg", nullptr, kLayerKindBase);
    Fx("E1");
    Open();
    Click(CP_Point(15, 305));
    EXPECT_TRUE(button->GetValue());
    EXPECT_TRUE(VoMemoryDot::Shared().IsFilled(3));
    Fx("E2");
    palette->RebuildRows();
    Click(CP_Point(15, 305));
    EXPECT_FALSE(button->GetValue()) << "the recall turns it off";
    EXPECT_EQ(RootNames(), (Names{"bg", "E1"}));
    Click(CP_Point(15, 305));
    EXPECT_TRUE(button->GetValue());
    // The button is lit and nobody clicks it: it goes out because it hears that the memories were
    // cleared.
    VoMemoryDot::Shared().ClearAll();
    EXPECT_FALSE(button->GetValue());
    host->RemoveSubView(button.Get());
}

// Works on a store of its own, not the shared one, so that nothing stored here reaches the
// palette's tests.
class MemoryDotTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The module setup may run only once in a process, and an earlier test may already have
        // done it.
        if (!ModuleInit::HasRun()) ModuleInit::RunAll();
    }
    static VoUndoStep Record(int32_t index, VoID type, int32_t id) {
        VoUndoStep r;
        // An empty stream will do, since the tests look at which object an entry holds and not at
        // its contents.
        r.Snapshot = VoSmartPtr<VoStream>(new VoMemoryStream());
        r.ActiveLayerIndex = index;
        r.ToolActionType = type;
        r.ToolActionID = id;
        return r;
    }
    static void ExpectEmpty(const VoUndoStep& r) {
        EXPECT_FALSE(r.Snapshot);
        EXPECT_EQ(r.ActiveLayerIndex, 0);
        EXPECT_EQ(r.ToolActionType, 0u);
        EXPECT_EQ(r.ToolActionID, 0);
    }
    VoMemoryDot store;
};

TEST_F(MemoryDotTest, AFilledEntryRefusesAStoreAndKeepsWhatItHolds) {
    const VoUndoStep first = Record(2, FourCC("TOOL"), 5);
    ASSERT_TRUE(store.Store(4, first));
    EXPECT_FALSE(store.Store(4, Record(9, FourCC("OTHR"), 1)));
    const VoUndoStep got = store.Get(4);
    // The very same stream is compared, so an entry shares the caller's object and does not copy
    // it.
    EXPECT_EQ(got.Snapshot.Get(), first.Snapshot.Get());
    EXPECT_EQ(got.ActiveLayerIndex, 2);
    EXPECT_EQ(got.ToolActionType, FourCC("TOOL"));
    EXPECT_EQ(got.ToolActionID, 5);
    ExpectEmpty(store.Get(5));
    store.ClearEntry(4);
    EXPECT_FALSE(store.IsFilled(4));
    ExpectEmpty(store.Get(4));
}

TEST_F(MemoryDotTest, AStreamStoredAtPosition120IsReadFromTheStart) {
    VoSmartPtr<VoMemoryStream> stream(new VoMemoryStream());
    stream->Open();
    const std::string text(200, 'x');
    stream->WriteRaw(text.data(), uint32_t(text.size()));
    ASSERT_TRUE(stream->SetPosition(120));
    VoUndoStep r;
    r.Snapshot = stream.Get();
    ASSERT_TRUE(store.Store(0, r));
    // Store itself rewinds the stream. The entry shares it with the caller, so the caller's
    // position goes from 120 to 0 as well, and a later recall reads all 200 bytes.
    EXPECT_EQ(stream->GetPosition(), 0u);
    EXPECT_EQ(store.Get(0).Snapshot->GetPosition(), 0u);
}

TEST_F(MemoryDotTest, IndexesOutsideTheEightAreRefused) {
    ASSERT_TRUE(store.Store(0, Record(1, 0, 0)));
    ASSERT_TRUE(store.Store(7, Record(1, 0, 0)));
    // 8 is the first index past the end and -1 the last before the start; INT32_MIN catches a
    // check that negates or subtracts.
    for (int32_t index : {8, -1, 100, INT32_MIN}) {
        SCOPED_TRACE(index);
        EXPECT_FALSE(store.Store(index, Record(3, 0, 0)));
        ExpectEmpty(store.Get(index));
        EXPECT_FALSE(store.IsFilled(index));
        // Clearing outside the range has no result to test; entries 0 and 7, at the two ends, must
        // still be filled afterwards.
        store.ClearEntry(index);
    }
    EXPECT_TRUE(store.IsFilled(0));
    EXPECT_TRUE(store.IsFilled(7));
}

TEST_F(MemoryDotTest, ClearingAllLeavesEightEmptyEntriesAndSaysSoOnce) {
    // Fills only 0, 2, 4 and 6, so that the clearing meets filled and empty entries alike.
    for (int32_t n = 0; n < 8; n += 2)
        ASSERT_TRUE(store.Store(n, Record(n, 0, 0)));
    ui_test::ActionRecorder recorder({layers_msg::kMemoriesCleared});
    store.ClearAll();
    for (int32_t n = 0; n < 8; ++n) {
        EXPECT_FALSE(store.IsFilled(n)) << n;
        ExpectEmpty(store.Get(n));
    }
    const auto records = recorder.Records();
    // One message stands for all eight entries, not one for each that was filled.
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].sender, &store);
    EXPECT_EQ(records[0].value, "true");
    EXPECT_TRUE(records[0].update);
    EXPECT_TRUE(store.Store(3, Record(0, 0, 0))) << "the cleared entries take records again";
}

}  // namespace
