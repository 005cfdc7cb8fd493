// The palette's command table, the revert action and the commands on selected layers.
#include <gtest/gtest.h>

#include "LayerCommandsTestSupport.h"
#include "app/layers/VoAddLayerAction.h"
#include "app/layers/VoLayerViewListData.h"
#include "app/messages/AppMessages.h"
#include "document/layers/VoMaskLayer.h"
#include "document/messages/DocumentMessages.h"

namespace layercommands_test {
namespace {

using Names = std::vector<std::string>;

// A palette whose operations only note that they were called, with their arguments.
class RecordingPalette : public VoLayerView {
public:
    // One string per call, in call order, with the arguments after the name. The tests compare the
    // whole list, so a surplus call fails a case just as a missing one does.
    std::vector<std::string> calls;

    // The path stands in brackets so that an empty one still shows, as in "AddEffectLayer Glow 1
    // []". No layer is made, so callers get null.
    VoLayerPtr AddEffectLayer(const VoString& name, bool select, const VoString& path) override {
        calls.push_back("AddEffectLayer " + name + " " + (select ? "1" : "0") + " [" + path + "]");
        return nullptr;
    }
    VoLayerPtr AddFilterLayer(const VoString& name, bool select) override {
        calls.push_back("AddFilterLayer " + name + " " + (select ? "1" : "0"));
        return nullptr;
    }
    // The comma operator runs Note first and then yields the null that is returned.
    VoLayerPtr AddNewLayer() override { return Note("AddNewLayer"), nullptr; }
    void DeleteSelectedLayers() override { Note("DeleteSelectedLayers"); }
    void ClearSelectedLayerImages() override { Note("ClearSelectedLayerImages"); }
    // The red channel alone identifies the colour: Make's PxRgba64(7, 8, 9, 10) is noted as
    // "RemoveColorGroup 7".
    void RemoveColorGroup(const PxRgba64& c) override { Note("RemoveColorGroup " + std::to_string(c.r)); }
    void RemoveKeyWordGroup(const VoString& k) override { Note("RemoveKeyWordGroup " + k); }
    void LayoutRows(uint8_t flag) override { Note("LayoutRows " + std::to_string(flag)); }
    void RebuildRows() override { Note("RebuildRows"); }
    // Keyword lists are noted by their length, so the two entries built by Make read as
    // "MergeKeyWords 2".
    void MergeKeyWords(const VoKeywordList& l) override { Note("MergeKeyWords " + std::to_string(l.size())); }
    void SetKeyWords(const VoKeywordList& l) override { Note("SetKeyWords " + std::to_string(l.size())); }
    void ToggleShowPreviews() override { Note("ToggleShowPreviews"); }
    void ExpandAllRows() override { Note("ExpandAllRows"); }
    void CollapseUnselectedRows() override { Note("CollapseUnselectedRows"); }
    void SetColorGroupShownFlags(const VoShownFlags& f) override {
        Note("SetColorGroupShownFlags " + std::to_string(f.size()));
    }
    void SetSortOrder(uint8_t order) override { Note("SetSortOrder " + std::to_string(order)); }
    void DuplicateSelectedLayers() override { Note("DuplicateSelectedLayers"); }
    void RemoveEffectLayers(bool announce) override {
        Note(std::string("RemoveEffectLayers ") + (announce ? "1" : "0"));
    }
    void RemoveMaskLayers() override { Note("RemoveMaskLayers"); }
    void InvertActiveMask() override { Note("InvertActiveMask"); }
    // The cast to int drops the fraction, so 50.0f is noted as "50" and not as "50.000000".
    void SetSelectedLayersOpacity(float percent) override {
        Note("SetSelectedLayersOpacity " + std::to_string(int(percent)));
    }

private:
    void Note(const std::string& call) { calls.push_back(call); }
};

// The kinds of data a case can send. The table holds only these values, and Make builds the object
// when the case runs.
enum class Payload {
    None,
    Text,
    Pair,
    LayersPair,
    Colour,
    Number,
    NumberNoUpdate,
    True,
    False,
    Keywords,
    Flags,
    Int
};

// Builds a new payload on each call and hands it over in a smart pointer, or null for None. The
// values come back in the expected strings: "Glow", red 7, 50 percent, two keywords and three
// flags.
VoSmartPtr<VoActionData> Make(Payload kind) {
    switch (kind) {
        case Payload::None:
            return nullptr;
        case Payload::Text:
            return Text("Glow");
        case Payload::Pair:
            return VoSmartPtr<VoActionData>(new VoStringPairActionData("Glow", "p.iqp"));
        // Same path as Pair, but with "Layers" as the first string. The table expects no effect
        // layer for it, where "Glow" with that path adds one.
        case Payload::LayersPair:
            return VoSmartPtr<VoActionData>(new VoStringPairActionData("Layers", "p.iqp"));
        case Payload::Colour:
            return VoSmartPtr<VoActionData>(new VoColorActionData(PxRgba64(7, 8, 9, 10)));
        case Payload::Number:
            // The second argument decides whether the opacity command also renders: the table
            // expects ('DOCV', 104) for true here and none for false below.
            return VoSmartPtr<VoActionData>(new VoFloatActionData(50.0f, true));
        case Payload::NumberNoUpdate:
            return VoSmartPtr<VoActionData>(new VoFloatActionData(50.0f, false));
        case Payload::True:
            return VoSmartPtr<VoActionData>(new VoBoolActionData(true));
        case Payload::False:
            return VoSmartPtr<VoActionData>(new VoBoolActionData(false));
        case Payload::Keywords:
            return VoSmartPtr<VoActionData>(new VoKeyWordListActionData({{"Sky", true}, {"Sea", false}}));
        case Payload::Flags:
            return VoSmartPtr<VoActionData>(new VoShownFlagsActionData({1, 0, 1}));
        case Payload::Int:
            return VoSmartPtr<VoActionData>(new VoInt32ActionData(3, true));
    }
    // Each enumerator returns inside the switch. This line gives the function a return on the path
    // the compiler still sees behind it.
    return nullptr;
}

// Each case calls Execute on the action directly, not through the action handler, so the recording
// palette gets the calls and nothing else has to be open.
TEST_F(LayerCommandsTest, EveryPairOfTheTableCallsItsOperationOnlyWithItsPayload) {
    // One row of the table: the pair to send, its payload, the exact calls expected, and whether a
    // render is sent. The type is kept as text and turned into its code by ui_test::Id when the
    // case runs.
    struct Case {
        const char* type;
        int32_t id;
        Payload payload;
        Names calls;
        bool renders = false;  // ('DOCV', 104) sent from the action
    };
    // An empty list means that none of the recorded operations may be called, as for ('LAYE', 21)
    // with a text instead of a colour. Two pairs do not simply ignore an unfitting payload.
    // ('EFFE', 30) with a true flag sets no opacity but still renders. ('LAYV', 42) announces by
    // default, so null, true and even a text give 1, and only a false flag gives 0.
    const Case cases[] = {
        {"EFFE", 1, Payload::Text, {"AddEffectLayer Glow 1 []"}},
        {"EFFE", 1, Payload::None, {}},
        {"EFFE", 1, Payload::Colour, {}},
        {"EFFE", 20, Payload::Text, {"AddEffectLayer Glow 1 []"}},
        {"EFFE", 20, Payload::Int, {}},
        {"EFFE", 6, Payload::Pair, {"AddEffectLayer Glow 1 [p.iqp]"}},
        {"EFFE", 6, Payload::LayersPair, {}},
        {"EFFE", 6, Payload::Text, {}},
        {"EFFE", 30, Payload::Number, {"SetSelectedLayersOpacity 50"}, true},
        {"EFFE", 30, Payload::NumberNoUpdate, {"SetSelectedLayersOpacity 50"}},
        {"EFFE", 30, Payload::True, {}, true},
        {"EFFE", 30, Payload::None, {}},
        {"EFFE", 21, Payload::Text, {}},
        {"FILm", 1, Payload::Text, {"AddFilterLayer Glow 1"}},
        {"FILm", 1, Payload::None, {}},
        {"LAYE", 1, Payload::None, {"AddNewLayer"}},
        {"LAYE", 3, Payload::None, {"DeleteSelectedLayers"}},
        {"LAYE", 4, Payload::None, {"ClearSelectedLayerImages"}},
        {"LAYE", 5, Payload::Text, {}},
        {"LAYE", 6, Payload::None, {}},
        {"LAYE", 21, Payload::Colour, {"RemoveColorGroup 7"}},
        {"LAYE", 21, Payload::Text, {}},
        {"LAYE", 22, Payload::Text, {"RemoveKeyWordGroup Glow"}},
        {"LAYE", 22, Payload::Colour, {}},
        {"LAYE", 42, Payload::Text, {}},
        {"LAYE", 43, Payload::Colour, {}},
        {"CLPB", 3, Payload::None, {}},
        {"LAYV", 1, Payload::None, {"LayoutRows 0"}},
        {"LAYV", 4, Payload::None, {"RebuildRows"}},
        {"LAYV", 7, Payload::Keywords, {"MergeKeyWords 2"}},
        {"LAYV", 7, Payload::Text, {}},
        {"LAYV", 8, Payload::Keywords, {"SetKeyWords 2", "RebuildRows"}},
        {"LAYV", 8, Payload::Flags, {}},
        {"LAYV", 9, Payload::None, {"ToggleShowPreviews"}},
        {"LAYV", 10, Payload::None, {"ExpandAllRows"}},
        {"LAYV", 11, Payload::None, {"CollapseUnselectedRows"}},
        {"LAYV", 13, Payload::Flags, {"SetColorGroupShownFlags 3"}},
        {"LAYV", 13, Payload::Keywords, {}},
        {"LAYV", 14, Payload::None, {}},
        {"LAYV", 15, Payload::None, {}},
        {"LAYV", 20, Payload::None, {"SetSortOrder 1"}},
        {"LAYV", 21, Payload::None, {"SetSortOrder 2"}},
        {"LAYV", 22, Payload::None, {"SetSortOrder 3"}},
        {"LAYV", 23, Payload::None, {"SetSortOrder 4"}},
        {"LAYV", 30, Payload::None, {"DuplicateSelectedLayers"}},
        {"LAYV", 42, Payload::None, {"RemoveEffectLayers 1"}},
        {"LAYV", 42, Payload::False, {"RemoveEffectLayers 0"}},
        {"LAYV", 42, Payload::True, {"RemoveEffectLayers 1"}},
        {"LAYV", 42, Payload::Text, {"RemoveEffectLayers 1"}},
        {"LAYV", 180, Payload::None, {}},
        {"LAYV", 200, Payload::None, {}},
        {"LAYV", 601, Payload::None, {"RemoveMaskLayers"}},
        {"LAYV", 602, Payload::None, {"InvertActiveMask"}},
        {"LAYA", 1, Payload::None, {}},
        {"GELY", 1, Payload::None, {}},
    };
    // This handle owns the palette while the action is given a plain pointer. Locals go in reverse
    // order, so the action's handle is released before the palette's.
    VoSmartPtr<RecordingPalette> recording(new RecordingPalette());
    VoSmartPtr<VoLayerViewAction> action(new VoLayerViewAction(recording.Get()));
    // Only the render pair is watched, so the number of recorded sends is the number of renders.
    Watch({docview_msg::kRenderNow});
    for (const Case& c : cases) {
        // A failure inside the loop would otherwise not tell which row of the table it belongs to.
        SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.id));
        // Both records are emptied before each case, so that a case is judged on its own calls and
        // sends.
        recording->calls.clear();
        recorder->Clear();
        // The local handle keeps the payload alive until Execute has returned. For None it is
        // empty and Execute receives null.
        VoSmartPtr<VoActionData> data = Make(c.payload);
        action->Execute(nullptr, ui_test::Id(c.type), c.id, data.Get());
        EXPECT_EQ(recording->calls, c.calls);
        // This has to be an ASSERT, because the next line reads the first element.
        ASSERT_EQ(recorder->seen.size(), c.renders ? 1u : 0u);
        // The render must name the action as its sender, not the palette.
        if (c.renders) EXPECT_EQ(recorder->seen[0].sender, action.Get());
    }
}

TEST_F(LayerCommandsTest, TheFilterCommandSelectsOnlyWhenNoRowIsSelectedAndTheAddModeEndsWithAPresetChoice) {
    OpenStandard();
    VoSmartPtr<RecordingPalette> recording(new RecordingPalette());
    // The recording palette has no rows: nothing selected.
    VoSmartPtr<VoLayerViewAction> action(new VoLayerViewAction(recording.Get()));
    // The final 1 is the select flag. It is set here because the recording palette has no rows and
    // so no selected one.
    action->Execute(nullptr, layers_msg::kAddFilter.type, layers_msg::kAddFilter.id, Text("Blur").Get());
    EXPECT_EQ(recording->calls, (Names{"AddFilterLayer Blur 1"}));
    // The add mode is switched on by hand. The preset choice that follows carries no data, so it
    // is the pair itself that ends the mode and not what comes with it.
    recording->SetAddMode(true);
    action->Execute(nullptr, effects_msg::kChoosePreset.type, effects_msg::kChoosePreset.id, nullptr);
    EXPECT_FALSE(recording->GetAddMode());
    action->Execute(nullptr, effects_msg::kLayerPresetName.type, effects_msg::kLayerPresetName.id,
                    Text("mine").Get());
    // The name is kept in a static that outlives the action. The fixture's SetUp clears it, so
    // "mine" cannot be left over from another test.
    EXPECT_EQ(VoLayerViewAction::LayerPresetName(), "mine");
}

TEST_F(LayerCommandsTest, RemovingTheEffectsAnnouncesUnlessToldNotTo) {
    OpenStandard();
    Select("E1");
    // Two effects are added so that the checks below show one command removing both and announcing
    // once, not once per layer.
    Send(effects_msg::kAddEffect, Text("TestFx").Get());
    Send(effects_msg::kAddEffect, Text("TestFx").Get());
    Watch({activelayer_msg::kChanged});
    Send(layerview_msg::kRemoveEffects, nullptr);
    EXPECT_EQ(RootNames(), (Names{"bg", "E1", "E2", "G"}));
    ASSERT_EQ(recorder->seen.size(), 1u);
    auto* active = dynamic_cast<VoLayerActiveActionData*>(recorder->seen[0].data.Get());
    ASSERT_TRUE(active);
    // The announcement carries a null layer, which tells listeners that no layer is active any
    // more.
    EXPECT_FALSE(active->GetLayer());

    Send(effects_msg::kAddEffect, Text("TestFx").Get());
    // Cleared after the effect is added, so that only what the removal sends is counted.
    recorder->Clear();
    VoSmartPtr<VoActionData> quiet(new VoBoolActionData(false));
    Send(layerview_msg::kRemoveEffects, quiet.Get());
    EXPECT_EQ(RootNames(), (Names{"bg", "E1", "E2", "G"}));
    EXPECT_TRUE(recorder->seen.empty());
    // The false flag silences the announcement only; the selection is emptied all the same.
    EXPECT_TRUE(SelectedLayerNames().empty());
}

TEST_F(LayerCommandsTest, RemovingTheEffectsLeavesTheBackgroundAndTheMaskWithNothingSelected) {
    MakePalette();
    Add("bg", nullptr, kLayerKindBase);
    // The mask is built by hand and appended before Open, so the palette is opened over a tree
    // that already holds it.
    VoSmartPtr<VoMaskLayer> mask(new VoMaskLayer());
    mask->SetName("mask");
    mask->SetKind(kLayerKindMask);
    document->Layers()->AppendSubLayer(mask.Get());
    Open();
    palette->AddEffectLayer("TestFx", true, "");
    palette->AddEffectLayer("TestFx", true, "");
    // bg, mask and the two effects make four. Without this check the removal could pass with
    // nothing to remove.
    ASSERT_EQ(RootNames().size(), 4u);
    Send(layerview_msg::kRemoveEffects, nullptr);
    EXPECT_EQ(RootNames(), (Names{"bg", "mask"}));
    EXPECT_TRUE(SelectedLayerNames().empty());
    EXPECT_TRUE(palette->GetSelectedRows().empty());
    // The rows must follow the tree: two layers are left, so two rows are left.
    EXPECT_EQ(palette->Rows().size(), 2u);
}

TEST_F(LayerCommandsTest, OpacityInPercentGoesToTheSelectedLayersButNotTheBackground) {
    OpenStandard();
    Select("E1");
    // A second recorder, local to this test and apart from the fixture's own, which Watch would
    // set.
    ui_test::ActionRecorder renders({docview_msg::kRenderNow});
    // Shift is held during the second click so that E1 stays selected beside E2.
    host->Key(os::VK_SHIFT, true);
    Select("E2");
    host->Key(os::VK_SHIFT, false);
    // The background's row takes no selecting press; its layer is selected as select all does it.
    layers["bg"]->SetSelected(true);
    // The flag was set on the layer itself and not through a row, so the palette's selection is
    // brought into line before the command is sent.
    palette->SyncSelection(false);
    // The background must really be in the selection. Otherwise its unchanged opacity further down
    // would prove nothing.
    ASSERT_EQ(SelectedLayerNames(), (Names{"bg", "E1", "E2"}));
    // Renders caused by selecting are dropped, so the counts below belong to the opacity command.
    renders.Clear();
    // 50 percent becomes an opacity of 0.5. With the false flag the layers are changed and marked
    // dirty, but no render is sent. The background keeps 1.0 although it is selected, and A keeps
    // it because it is not.
    VoSmartPtr<VoActionData> quietly(new VoFloatActionData(50.0f, false));
    Send(effects_msg::kOpacity, quietly.Get());
    EXPECT_FLOAT_EQ(layers["E1"]->GetOpacity(), 0.5f);
    EXPECT_FLOAT_EQ(layers["E2"]->GetOpacity(), 0.5f);
    EXPECT_FLOAT_EQ(layers["bg"]->GetOpacity(), 1.0f);
    EXPECT_FLOAT_EQ(layers["A"]->GetOpacity(), 1.0f);
    EXPECT_TRUE(layers["E1"]->IsDirty());
    EXPECT_EQ(renders.Count(docview_msg::kRenderNow), 0u);
    VoSmartPtr<VoActionData> now(new VoFloatActionData(25.0f, true));
    Send(effects_msg::kOpacity, now.Get());
    EXPECT_FLOAT_EQ(layers["E2"]->GetOpacity(), 0.25f);
    // Two layers change, yet a single render is sent for the whole command.
    EXPECT_EQ(renders.Count(docview_msg::kRenderNow), 1u);
}

// --- revert

class LayerRevertTest : public LayerCommandsTest {
protected:
    void SetUp() override {
        // The base SetUp also clears the remembered effect name and preset path, so each revert
        // test starts with nothing to repeat.
        LayerCommandsTest::SetUp();
        // The palette's file lists the revert action for ('EFFE', 1), 6 and 7.
        SetBool("EFPR", true);
        // The palette is opened after the setting is made, so its actions are read with the
        // setting already on.
        OpenStandard();
    }
};

TEST_F(LayerRevertTest, RevertPutsAFreshEffectOfTheLastNameInPlaceOfTheEffects) {
    Select("E1");
    Send(effects_msg::kAddEffect, Text("TestFx").Get());
    // Held, so that the fresh effect cannot take the replaced one's freed address.
    VoSmartPtr<VoLayer> first = document->Layers()->SubLayers()[2];
    // 0.75 marks the old effect. The fresh one is expected at 1.0, so a layer that was merely
    // moved would be caught.
    first->SetOpacity(0.75f);
    Send(effects_msg::kAddAgain);
    // The first effect sat right above E1, at index 2. The revert leaves nothing selected when it
    // removes the effects, so the fresh one goes to the top of the root and not back to index 2.
    EXPECT_EQ(RootNames(), (Names{"bg", "E1", "E2", "G", "TestFx"}));
    EXPECT_NE(TopOfRoot(), first.Get());
    EXPECT_FLOAT_EQ(TopOfRoot()->GetOpacity(), 1.0f);
    EXPECT_EQ(SelectedLayerNames(), (Names{"TestFx"}));
}

TEST_F(LayerRevertTest, RevertReloadsTheLastPresetUntilAnEffectIsChosenByName) {
    const std::string path = WritePreset("fx.iqp", PresetText("VoTestFxEffect"));
    VoSmartPtr<VoActionData> choice(new VoStringPairActionData("TestFx", path));
    Send(effects_msg::kChoosePreset, choice.Get());
    ASSERT_EQ(RootNames(), (Names{"bg", "E1", "E2", "G", "From preset"}));
    // The loaded opacity of 0.25 is overwritten, so finding 0.25 again after the revert proves
    // that the file was read a second time.
    TopOfRoot()->SetOpacity(1.0f);
    Send(effects_msg::kAddAgain);
    EXPECT_EQ(RootNames(), (Names{"bg", "E1", "E2", "G", "From preset"}));
    EXPECT_FLOAT_EQ(TopOfRoot()->GetOpacity(), 0.25f);

    // Choosing by name displaces the remembered preset. The revert then removes both effects
    // present and adds one plain TestFx at opacity 1.0, not the preset's 0.25.
    Send(effects_msg::kAddEffect, Text("TestFx").Get());
    Send(effects_msg::kAddAgain);
    EXPECT_EQ(RootNames(), (Names{"bg", "E1", "E2", "G", "TestFx"}));
    EXPECT_FLOAT_EQ(TopOfRoot()->GetOpacity(), 1.0f);
}

TEST_F(LayerRevertTest, RevertAfterALayerPresetChoiceKeepsTheEffects) {
    Select("E1");
    Send(effects_msg::kAddEffect, Text("TestFx").Get());
    // The file is a valid preset, so an unchanged tree cannot be explained by a file that failed
    // to load.
    const std::string path = WritePreset("set.iqp", PresetText("VoTestFxEffect"));
    VoSmartPtr<VoActionData> choice(new VoStringPairActionData("Layers", path));
    Send(effects_msg::kChoosePreset, choice.Get());
    Send(effects_msg::kAddAgain);
    // TestFx is still right above E1: the revert has neither removed it nor added another.
    EXPECT_EQ(RootNames(), (Names{"bg", "E1", "TestFx", "E2", "G"}));
}

TEST_F(LayerRevertTest, RevertBeforeAnyEffectDoesNothing) {
    Send(effects_msg::kAddAgain);
    // A single string is not the pair of name and path that a preset choice needs. It must not be
    // remembered, so the second revert finds nothing to repeat either.
    VoSmartPtr<VoActionData> notAPair(new VoStringActionData("TestFx"));
    Send(effects_msg::kChoosePreset, notAPair.Get());
    Send(effects_msg::kAddAgain);
    EXPECT_EQ(RootNames(), (Names{"bg", "E1", "E2", "G"}));
}

// --- commands on the selected layers

TEST_F(LayerCommandsTest, SelectAllListsEveryRowDepthFirstAndSaysSo) {
    MakePalette();
    Add("bg", nullptr, kLayerKindBase);
    Add("E1");
    VoLayer* g = Add("G", nullptr, kLayerKindGroup);
    Add("A", g);
    Add("B", g);
    // The group is set open before the palette is opened, and its children are expected in the
    // list directly after it.
    g->SetExpanded(true);
    Open();
    Watch({edit_msg::kSelectionChanged});
    palette->SelectAllRows();
    // The first check reads the palette's selection, the second the flags on the layers; the two
    // must agree.
    EXPECT_EQ(SelectedNames(), (Names{"bg", "E1", "G", "A", "B"}));
    EXPECT_EQ(SelectedLayerNames(), (Names{"bg", "E1", "G", "A", "B"}));
    ASSERT_EQ(recorder->seen.size(), 1u);
    EXPECT_EQ(dynamic_cast<VoInt32ActionData*>(recorder->seen[0].data.Get())->GetValue(), 0);
}

TEST_F(LayerCommandsTest, DuplicatePlacesEachCopyBesideItsSource) {
    struct Case {
        const char* selected;
        Names root;
        Names group;
    };
    // Lists run from the bottom up. A copy at the root comes after its source, a copy inside a
    // group comes before it, and the background is not copied at all.
    const Case cases[] = {
        {"E1", {"bg", "E1", "E1 copy", "E2", "G"}, {"A", "B"}},
        {"A", {"bg", "E1", "E2", "G"}, {"A copy", "A", "B"}},
        {"bg", {"bg", "E1", "E2", "G"}, {"A", "B"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selected);
        // The test framework has already run SetUp for the first case and will run TearDown after
        // the last, so only the cases after the first renew the fixture by hand.
        if (&c != cases) {
            TearDown();
            SetUp();
        }
        OpenStandard();
        Select(c.selected);
        // Watching starts after the click, so the sends caused by selecting are not recorded.
        Watch({docview_msg::kRenderNow, edit_msg::kRecordStep, activelayer_msg::kChanged});
        Send(layerview_msg::kDuplicateSelected);
        EXPECT_EQ(RootNames(), c.root);
        EXPECT_EQ(NamesOf(*layers["G"]), c.group);
        const bool copied = std::string(c.selected) != "bg";
        // The copy takes over the selection from its source. For the background nothing is
        // selected afterwards.
        EXPECT_EQ(SelectedLayerNames(), copied ? Names{std::string(c.selected) + " copy"} : Names{});
        // The render and the recorded step are sent even when nothing was copied; only the change
        // of active layer is missing then.
        EXPECT_EQ(PairsSeen(),
                  copied ? (Names{"LAYA 1", "DOCV 104", "EDIT 30"}) : (Names{"DOCV 104", "EDIT 30"}));
        // The row count is held against the root alone, so the copy of A inside G leaves it at 4.
        EXPECT_EQ(palette->Rows().size(), c.root.size());
    }
}

TEST_F(LayerCommandsTest, DeleteLeavesNoStaleSelectionSoTheNextEffectLandsInTheTree) {
    OpenStandard();
    Select("G");
    Watch({edit_msg::kRecordStep});
    Send(layers_msg::kDeleteSelected);
    EXPECT_EQ(RootNames(), (Names{"bg", "E1", "E2"}));
    EXPECT_EQ(PairsSeen(), (Names{"EDIT 30"}));
    EXPECT_TRUE(palette->GetSelectedRows().empty());
    // A selection still naming G would place the effect beside a layer that has left the tree.
    // With the selection empty it goes to the top of the root.
    Send(effects_msg::kAddEffect, Text("TestFx").Get());
    EXPECT_EQ(RootNames(), (Names{"bg", "E1", "E2", "TestFx"}));
    EXPECT_EQ(SelectedNames(), (Names{"TestFx"}));
    // A child row goes through its group.
    Select("E1");
    Send(layers_msg::kDeleteSelected);
    EXPECT_EQ(RootNames(), (Names{"bg", "E2", "TestFx"}));
    recorder->Clear();
    // With nothing selected the command must not record a step.
    Send(layers_msg::kDeleteSelected);
    EXPECT_TRUE(recorder->seen.empty());
}

TEST_F(LayerCommandsTest, DeletingAChildRowTakesItsLayerOutOfTheGroup) {
    OpenStandard();
    Select("A");
    Send(layers_msg::kDeleteSelected);
    // The layer is taken from its parent's list, not the root's, and its sibling stays.
    EXPECT_EQ(NamesOf(*layers["G"]), (Names{"B"}));
    EXPECT_TRUE(palette->GetSelectedRows().empty());
}

TEST_F(LayerCommandsTest, MaskLayersGoAndCachedImagesAreDroppedOnlyForTheSelection) {
    OpenStandard();
    // No kind is set by hand here, unlike in the test with the effects, and the command must still
    // find the mask.
    VoSmartPtr<VoMaskLayer> mask(new VoMaskLayer());
    mask->SetName("mask");
    document->Layers()->InsertSubLayerAfter(mask.Get(), layers["bg"]);
    Select("E2");
    VoLayerPtr fx = palette->AddEffectLayer("TestFx", true, "");
    // Added without selecting, so the selection stays on the first effect and this one serves as
    // the counterpart.
    VoLayerPtr other = palette->AddEffectLayer("TestFx", false, "");
    ASSERT_EQ(RootNames(), (Names{"bg", "mask", "E1", "E2", "TestFx", "TestFx", "G"}));
    for (const VoLayerPtr& layer : {fx, other})
        layer->SetRenderedImage(ui_test::Solid(2, 2, ui_test::Rgba(1, 2, 3)).Get());
    // Only the cached picture of the selected layer is dropped. Both layers stay in the tree, as
    // the later list shows.
    Send(layers_msg::kClearSelected);
    EXPECT_FALSE(fx->GetRenderedImage());
    EXPECT_TRUE(other->GetRenderedImage());

    Send(layerview_msg::kRemoveMasks);
    EXPECT_EQ(RootNames(), (Names{"bg", "E1", "E2", "TestFx", "TestFx", "G"}));
    EXPECT_EQ(palette->Rows().size(), 6u);
}

TEST_F(LayerCommandsTest, TheVisibilityBoxOfOneRowHidesOnlyItsLayer) {
    OpenStandard();
    Watch({docview_msg::kRenderAgain});
    VoSmartPtr<VoActionData> hide(new VoBoolActionData(false));
    // The id is asked from A's own row, so the message itself says which row's box was pressed.
    Send(VoMessage{layerview_app_msg::kRowType, Row("A")->GetActionIDOf(VoLayerViewItem::kVisibility)},
         hide.Get());
    EXPECT_FALSE(layers["A"]->IsVisible());
    for (const char* other : {"bg", "E1", "E2", "G", "B"})
        EXPECT_TRUE(layers[other]->IsVisible()) << other;
    // Hiding one layer asks for one new render.
    EXPECT_EQ(PairsSeen(), (Names{"DOCV 102"}));
}

}  // namespace
}  // namespace layercommands_test
