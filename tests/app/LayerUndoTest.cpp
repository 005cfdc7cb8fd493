// Undo and redo of the layer set through the palette: what a restore puts back and where, what it leaves
// alone, the tool it makes current again, and steps whose streams do not read.
#include <gtest/gtest.h>

#include <algorithm>

#include "LayerUndoTestSupport.h"
#include "document/layers/VoTransparencyLayer.h"
#include "document/messages/DocumentMessages.h"

using layerundo_test::LayerUndoTest;

namespace {

using Names = std::vector<std::string>;

// A step is compared as serialised text, so the undo has to rebuild the whole set exactly and not
// just its names. The three cases differ in what was selected when the first step was recorded.
TEST_F(LayerUndoTest, UndoGivesBackTheEarlierSetByteForByteAndRedoTheLaterOne) {
    // Which layer was selected at the first step, and which one the undo selects again: with none
    // selected, the bottom stored layer.
    const struct {
        const char* selected;
        const char* afterUndo;
    } cases[] = {{"", "E1"}, {"E1", "E1"}, {"E2", "E2"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.selected);
        document = VoSmartPtr<VoDocument>(new VoDocument());
        document->SetWidth(8);
        document->SetHeight(8);
        // The palette outlives the document of the previous round. Its history is dropped before
        // the new document opens, so the depths below start again from the step that opening
        // takes.
        palette->ForgetUndoHistory();
        Add("bg", nullptr, kLayerKindBase);
        Fx("E1");
        Fx("E2");
        Open();
        SelectOnly(c.selected);
        Record();
        const std::string a = SetText();
        Fx("E3");
        SelectOnly("E3");
        Record();
        const std::string b = SetText();
        // If both steps held the same text, the comparisons after undo and redo would prove
        // nothing.
        ASSERT_NE(a, b);

        Send(edit_msg::kUndo);
        EXPECT_EQ(SetText(), a);
        EXPECT_EQ(RootNames(), (Names{"bg", "E1", "E2"}));
        EXPECT_EQ(SelectedLayerNames(), Names{c.afterUndo});
        EXPECT_EQ(SelectedNames(), Names{c.afterUndo}) << "the rows follow";
        // Opening took one step and the two Record() calls one each, three in all. The undo moves
        // the last one across, which leaves two to undo and one to redo.
        EXPECT_EQ(UndoDepth(), 2u) << "the step taken when the document was shown, and A";
        EXPECT_EQ(RedoDepth(), 1u);

        Send(edit_msg::kRedo);
        EXPECT_EQ(SetText(), b);
        EXPECT_EQ(RootNames(), (Names{"bg", "E1", "E2", "E3"}));
        EXPECT_EQ(SelectedLayerNames(), Names{"E3"});
        // The rows are listed from the top down, so they run opposite to the document's order.
        EXPECT_EQ(NamesFromTop(), (Names{"E3", "E2", "E1", "bg"}));
    }
}

// A rename through the name dialog is a step of its own: undoing a reorder made after it keeps the new
// name, and a second undo gives the old name back (once the reorder's undo took the name with it).
TEST_F(LayerUndoTest, ARenameIsOneStepOfItsOwn) {
    Add("bg", nullptr, kLayerKindBase);
    Fx("E1");
    Fx("E2");
    Open();
    SelectOnly("E2");
    Record();
    const size_t before = UndoDepth();
    // The name arrives in a message of its own. Applying it renames the selected layer and records
    // the step, so no Record() is needed here.
    Send(layerview_msg::kLayerName, VoSmartPtr<VoActionData>(new VoStringActionData("Haze")));
    Send(layerview_msg::kApplyLayerName);
    EXPECT_EQ(RootNames(), (Names{"bg", "E1", "Haze"}));
    EXPECT_EQ(UndoDepth(), before + 1);
    // The reorder: E1 to the top.
    VoLayerPtr e1;
    // Holds a reference across the move. Between the removal and the append the document no longer
    // does.
    e1 = layers.at("E1");
    document->Layers()->RemoveSubLayer(e1.Get());
    document->Layers()->AppendSubLayer(e1.Get());
    palette->RebuildRows();
    Record();
    EXPECT_EQ(RootNames(), (Names{"bg", "Haze", "E1"}));

    // The first undo restores the order alone, and E2 is still called Haze, because the rename was
    // recorded before the reorder. The second undo reaches the step before the rename.
    Send(edit_msg::kUndo);
    EXPECT_EQ(RootNames(), (Names{"bg", "E1", "Haze"}));
    Send(edit_msg::kUndo);
    EXPECT_EQ(RootNames(), (Names{"bg", "E1", "E2"}));
    Send(edit_msg::kRedo);
    Send(edit_msg::kRedo);
    EXPECT_EQ(RootNames(), (Names{"bg", "Haze", "E1"}));
}

TEST_F(LayerUndoTest, RecordingAfterAnUndoEmptiesTheRedoStackAndOneStepCannotBeUndone) {
    Add("bg", nullptr, kLayerKindBase);
    VoLayer* e1 = Fx("E1");
    Open();
    ASSERT_EQ(UndoDepth(), 1u) << "the document shown";
    Send(edit_msg::kUndo);
    // Compares the object and not its name: a restore would have put a newly read layer in its
    // place.
    EXPECT_EQ(document->Layers()->SubLayers()[1].Get(), e1) << "a single step is never undone";
    EXPECT_EQ(UndoDepth(), 1u);
    EXPECT_EQ(RedoDepth(), 0u);
    Send(edit_msg::kRedo);
    EXPECT_EQ(document->Layers()->SubLayers()[1].Get(), e1) << "nothing to redo";

    Fx("E2");
    palette->RebuildRows();
    Record();
    Send(edit_msg::kUndo);
    EXPECT_EQ(RootNames(), (Names{"bg", "E1"})) << "the first change is undone";
    EXPECT_EQ(RedoDepth(), 1u);
    // Before this the undo has left one step on either side. Recording adds a second step to undo
    // and throws away the one waiting to be redone, so the redo that follows changes nothing.
    Record();
    EXPECT_EQ(RedoDepth(), 0u);
    EXPECT_EQ(UndoDepth(), 2u);
    Send(edit_msg::kRedo);
    EXPECT_EQ(RootNames(), (Names{"bg", "E1"}));
}

TEST_F(LayerUndoTest, LayersThatArriveWithTheDocumentBelongToItsFirstStep) {
    Add("bg", nullptr, kLayerKindBase);
    Open();
    // As the program's start does with layer files: appended, then a rebuild asked for.
    Fx("E1");
    // With a single step in the history, the refresh takes E1 into that step and adds none: the
    // depth stays 1. Undoing the next change therefore goes back to bg and E1, not to bg alone.
    Send(layerview_msg::kRefresh);
    EXPECT_EQ(UndoDepth(), 1u);
    Fx("E2");
    palette->RebuildRows();
    Record();
    Send(edit_msg::kUndo);
    EXPECT_EQ(RootNames(), (Names{"bg", "E1"}));
    // Once there is a change to undo, a rebuild leaves the steps alone.
    Send(edit_msg::kRedo);
    // Two steps exist now, so the refresh must neither add one nor rewrite the latest, and the
    // undo still finds the earlier set.
    Send(layerview_msg::kRefresh);
    EXPECT_EQ(UndoDepth(), 2u);
    Send(edit_msg::kUndo);
    EXPECT_EQ(RootNames(), (Names{"bg", "E1"}));
}

TEST_F(LayerUndoTest, AnotherDocumentShownStartsAHistoryOfItsOwn) {
    Add("bg", nullptr, kLayerKindBase);
    Fx("E1");
    Open();
    Fx("E2");
    palette->RebuildRows();
    Record();
    ASSERT_EQ(UndoDepth(), 2u);
    VoSmartPtr<VoDocument> other(new VoDocument());
    other->SetWidth(8);
    other->SetHeight(8);
    VoSmartPtr<VoLayer> only(new layercommands_test::VoTestFxEffect());
    only->SetName("Other");
    other->Layers()->AppendSubLayer(only.Get());
    // Showing another document makes it the active one and starts its history with a single step,
    // which cannot be undone.
    docView->AddDocument(other);
    ASSERT_EQ(VoDocumentView::GetActiveDocumentOfView(), other.Get());
    EXPECT_EQ(UndoDepth(), 1u);
    Send(edit_msg::kUndo);
    EXPECT_EQ(NamesOf(*other->Layers()), Names{"Other"}) << "the first document's steps are not applied";
    // RootNames() still reads the first document, which must be untouched by the undo sent while
    // the other was active.
    EXPECT_EQ(RootNames(), (Names{"bg", "E1", "E2"}));
}

TEST_F(LayerUndoTest, OnlyBackgroundAndMaskSnapshotToTheCountAloneAndUndoToItRemovesTheEffects) {
    Add("bg", nullptr, kLayerKindBase);
    Add("mask", nullptr, kLayerKindMask);
    Open();
    // Neither the background nor the mask is written into a step, so the stream is just the count,
    // 0. It is a valid step all the same, and undoing to it removes the effects.
    EXPECT_EQ(SetText(), "0");
    Record();
    Fx("E1");
    VoLayer* g = Add("G", nullptr, kLayerKindGroup);
    // A layer inside a group shows that undo takes the group away together with its contents.
    Fx("inside", g);
    palette->RebuildRows();
    Record();
    Send(edit_msg::kUndo);
    EXPECT_EQ(RootNames(), (Names{"bg", "mask"}));
    EXPECT_TRUE(SelectedLayerNames().empty());
}

TEST_F(LayerUndoTest, ACondensedBackgroundLayerStaysThroughUndo) {
    Add("bg", nullptr, kLayerKindBase);
    Fx("E1");
    Open();
    Record();
    // Added after the first step with the kind of a background, so no step contains it. Undo and
    // redo must leave it where it is and not remove or duplicate it.
    Add("condensed", nullptr, kLayerKindBase);
    Fx("E2");
    palette->RebuildRows();
    Record();
    Send(edit_msg::kUndo);
    // The restored layers go on top of those that stay. E1 lay below the condensed layer before
    // the undo and lies above it afterwards.
    EXPECT_EQ(RootNames(), (Names{"bg", "condensed", "E1"}));
    Send(edit_msg::kRedo);
    EXPECT_EQ(RootNames(), (Names{"bg", "condensed", "E1", "E2"}));
}

TEST_F(LayerUndoTest, TenUndoRedoCyclesLeaveOnePictureOneTransparencyAndOneGroup) {
    Add("bg", nullptr, kLayerKindBase);
    Put(new VoImageLayer(), "picture")->SetSourceImage(ui_test::Solid(8, 8, ui_test::Rgba(10, 20, 30)).Get());
    Put(new VoTransparencyLayer(), "transparency");
    VoLayer* g = Add("G", nullptr, kLayerKindGroup);
    Fx("A", g);
    Fx("E1");
    Open();
    Record();
    Fx("E2");
    palette->RebuildRows();
    Record();
    // One cycle could hide a small leak. If a restore failed to remove one layer before reading it
    // back, twenty restores would leave a whole row of copies.
    for (int cycle = 0; cycle < 10; ++cycle) {
        Send(edit_msg::kUndo);
        Send(edit_msg::kRedo);
    }
    EXPECT_EQ(RootNames(), (Names{"bg", "picture", "transparency", "G", "E1", "E2"}));
    const VoLayerList& top = document->Layers()->SubLayers();
    // A kind of 0 does not say which class the layer has, so the cast checks that the picture came
    // back as an image layer, and the lines after it that its 8 pixel wide image came too.
    EXPECT_EQ(top[1]->GetKind(), 0u);
    EXPECT_NE(dynamic_cast<VoImageLayer*>(top[1].Get()), nullptr);
    ASSERT_TRUE(top[1]->GetSourceImage());
    EXPECT_EQ(top[1]->GetSourceImage()->GetWidth(), 8);
    EXPECT_EQ(top[2]->GetKind(), kLayerKindTransparency);
    EXPECT_EQ(top[3]->GetKind(), kLayerKindGroup);
    EXPECT_EQ(NamesOf(*top[3]), Names{"A"});
    EXPECT_EQ(palette->Rows().size(), 6u) << "one row per top-level layer";
}

TEST_F(LayerUndoTest, AfterAnUndoTheToolOfTheStepIsSentAgainAndNoneWhenNoToolWasCurrent) {
    Add("bg", nullptr, kLayerKindBase);
    Fx("E1");
    Open();
    // The tool is noted in a step when it is recorded. The first step gets this tool, and the
    // second is recorded after NoTool() and gets none.
    UseTool(layerundo_test::kToolPair);
    Record();
    Fx("E2");
    palette->RebuildRows();
    NoTool();
    Record();
    Watch({layerundo_test::kToolPair, activelayer_msg::kChanged, docview_msg::kRenderAgain,
           docview_msg::kNeedsRender});
    Send(edit_msg::kUndo);
    // The change of active layer goes out before the tool message, so whoever answers the tool
    // already finds the restored layer active. The render requests follow both.
    EXPECT_EQ(PairsSeen(), (Names{"LAYA 1", "TOOL 7", "DOCV 102", "DOCV 103"}));
    const auto records = recorder->Records();
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[0].payload, "VoLayerActiveActionData");
    EXPECT_EQ(records[1].sender, palette.Get());
    EXPECT_EQ(records[1].payload, "");
    EXPECT_EQ(records[3].value, "false");
    EXPECT_TRUE(records[3].update);
    EXPECT_EQ(docView->GetCurrentTool(), nullptr) << "the restore itself makes no tool current";
    recorder->seen.clear();
    // The step restored here was recorded without a tool, so the same messages come without the
    // tool pair.
    Send(edit_msg::kRedo);
    EXPECT_EQ(PairsSeen(), (Names{"LAYA 1", "DOCV 102", "DOCV 103"}));
}

TEST_F(LayerUndoTest, AStepWhoseStreamDoesNotReadRestoresNothingAndKeepsTheHistory) {
    const std::string envelope = "IQUI \"Effect Preset\" Version(1.31)\r\n";
    // Each text starts with a count and then goes wrong in another way: a name nobody registered,
    // registered or known classes that may not stand in a layer set, and a second layer that never
    // comes.
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"an unknown class", "1 " + envelope + "VoNoSuchLayer\r\n{Name(\"x\")}\r\nEND"},
        {"a class that is no layer", "1 " + envelope + "VoPathPreference\r\n{Path(\"x\")}\r\nEND"},
        {"an effect outside the lists", "1 " + envelope + "VoSelfCountingEffect\r\n{Name(\"x\")}\r\nEND"},
        {"a palette", "1 " + envelope + "VoLayerView\r\n{PaneID(LAYV)}\r\nEND"},
        {"cut short", "2 " + envelope + "VoTestFxEffect\r\n{Name(\"x\")"},
    };
    Add("bg", nullptr, kLayerKindBase);
    VoLayer* e1 = Fx("E1");
    Open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        palette->ForgetUndoHistory();
        // The bad step goes underneath and the current state is recorded on top, so the undo has
        // to restore the bad one.
        palette->UndoRef().Push(StepOf(c.text));
        Record();
        Send(edit_msg::kUndo);
        EXPECT_EQ(document->Layers()->SubLayers().size(), 2u);
        // The same object is still there, so the stream was found bad before any existing layer
        // was removed. The depths show that the failed step did not move to the redo stack either.
        EXPECT_EQ(document->Layers()->SubLayers()[1].Get(), e1);
        EXPECT_EQ(UndoDepth(), 2u);
        EXPECT_EQ(RedoDepth(), 0u);

        // The same step waiting on the redo stack.
        palette->ForgetUndoHistory();
        Record();
        palette->UndoRef().Push(StepOf(c.text));
        VoUndoStep moved;
        // Moves the bad step to the redo stack on the history itself. Sending the undo message
        // would have the palette restore a step as well.
        ASSERT_TRUE(palette->UndoRef().Undo(moved));
        Send(edit_msg::kRedo);
        EXPECT_EQ(document->Layers()->SubLayers()[1].Get(), e1);
        // The failed redo leaves both stacks as they were, one step on each.
        EXPECT_EQ(UndoDepth(), 1u);
        EXPECT_EQ(RedoDepth(), 1u);
    }
    // Refusing the class has to happen by its name, before an object is made; a layer built and
    // then thrown away would be counted here.
    EXPECT_EQ(layercommands_test::VoSelfCountingEffect::Constructed(), 0);
}

}  // namespace
