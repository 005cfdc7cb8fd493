// Restacking and copying layers by dragging their rows, through the OS layer's input injection into the
// headless host. The palette stands at (400, 100) of the host; rows are 8 pixels high.
#include <gtest/gtest.h>

#include "LayerCommandsTestSupport.h"
#include "app/messages/AppMessages.h"
#include "document/messages/DocumentMessages.h"
#include "os/WindowMessages.h"

namespace layercommands_test {
namespace {

using Names = std::vector<std::string>;

// Each test builds its stack and selects its rows before it starts watching, so the recorded pairs
// come from the drop alone and not from the selecting.
class LayerDropTest : public LayerCommandsTest {
protected:
    // bg, T, A, B from the bottom.
    void OpenFlat() {
        // Each Add goes on top of the last, so the rows read B, A, T, bg from the top, while
        // RootNames lists the same stack from the bottom.
        MakePalette();
        Add("bg", nullptr, kLayerKindBase);
        Add("T");
        Add("A");
        Add("B");
        Open();
    }
    // Selects the rows in this order (the first plainly, the others with Shift).
    void SelectRows(std::initializer_list<const char*> names) {
        bool first = true;
        for (const char* name : names) {
            if (!first) host->Key(os::VK_SHIFT, true);
            Select(name);
            if (!first) host->Key(os::VK_SHIFT, false);
            first = false;
        }
    }
    // Presses on a selected row, moves past the threshold and releases at the point.
    void Drag(const std::string& from, CP_Point to, bool control = false) {
        // Both points are fixed before the button goes down: the target is worked out as the
        // caller's argument, the press point here.
        const CP_Point press = At(from, FourCC("NAME"));
        Press(press, true);
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(palette->IsDragArmed());
        host->Move(press.h + 5, press.v + 5);
        host->Move(to.h, to.v);
        // Control goes down after the last move and is held only over the release, so whether to
        // copy has to be decided at the drop and not at the press.
        if (control) host->Key(os::VK_CONTROL, true);
        Press(to, false);
        if (control) host->Key(os::VK_CONTROL, false);
        // The release must leave no trace of the drag: not armed, not moved, no mouse capture, and
        // (-1, -1) for no insertion point. This holds for refused drops too, since they also go
        // through here.
        EXPECT_FALSE(palette->IsDragArmed());
        EXPECT_FALSE(palette->HasDragMoved());
        EXPECT_EQ(host->Capture(), nullptr);
        EXPECT_EQ(palette->GetInsertionPoint(), CP_Point(-1, -1));
    }
    void WatchDrop() { Watch({docview_msg::kRenderAgain, edit_msg::kRecordStep, activelayer_msg::kChanged}); }
};

TEST_F(LayerDropTest, RowsDroppedOntoARowGoDirectlyBelowItInSelectionOrder) {
    OpenFlat();
    SelectRows({"A", "B"});
    WatchDrop();
    Drag("B", At("T", FourCC("NAME")));
    // With A and B lifted out, bg and T remain. The two then go in under T in the order they were
    // selected: bg, A, B, T.
    EXPECT_EQ(RootNames(), (Names{"bg", "A", "B", "T"}));
    EXPECT_EQ(NamesFromTop(), (Names{"T", "B", "A", "bg"}));
    EXPECT_EQ(PairsSeen(), (Names{"DOCV 102", "EDIT 30"}));
    EXPECT_EQ(recorder->seen[0].sender, palette.Get());
    EXPECT_EQ(SelectedLayerNames(), (Names{"A", "B"}));
}

TEST_F(LayerDropTest, WithControlTheSourcesStayAndOnlyTheLastCopyIsSelected) {
    // The originals stay where they were. The copies land below T and the selection moves to the
    // last of them, which is why 'LAYA' 1 is heard here and not after a plain move.
    OpenFlat();
    SelectRows({"A", "B"});
    WatchDrop();
    Drag("B", At("T", FourCC("NAME")), true);
    EXPECT_EQ(RootNames(), (Names{"bg", "A copy", "B copy", "T", "A", "B"}));
    EXPECT_EQ(SelectedLayerNames(), (Names{"B copy"}));
    EXPECT_EQ(PairsSeen(), (Names{"LAYA 1", "DOCV 102", "EDIT 30"}));
    auto* active = dynamic_cast<VoLayerActiveActionData*>(recorder->seen[0].data.Get());
    ASSERT_TRUE(active);
    EXPECT_EQ(active->GetLayer()->GetName(), "B copy");
}

TEST_F(LayerDropTest, AReleaseAboveTheTopEdgeMovesTheRowsToTheTopInSelectionOrder) {
    OpenFlat();
    SelectRows({"T", "A"});
    WatchDrop();
    // The palette's top edge is at 100, so 97 is three pixels above it. Lifting T and A out leaves
    // bg and B, and the two go on top of those.
    Drag("A", CP_Point(420, 97));
    EXPECT_EQ(RootNames(), (Names{"bg", "B", "T", "A"}));
    EXPECT_EQ(PairsSeen(), (Names{"DOCV 102", "EDIT 30"}));
}

TEST_F(LayerDropTest, DropsThatFindNoPlaceMoveNothingButStillRebuildAndSay) {
    struct Case {
        const char* what;
        const char* onto;  // a row's name, or "" for below the rows
    };
    const Case cases[] = {
        {"onto itself", "A"},
        {"onto the bottom row", "bg"},
        {"below the last row", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The first case runs on the fixture gtest has already set up. Later ones tear it down and
        // set it up again, so that no case sees the stack or the recorder of the one before.
        if (&c != cases) {
            TearDown();
            SetUp();
        }
        OpenFlat();
        SelectRows({"A"});
        WatchDrop();
        // Four rows of 8 pixels from 100 end at 132, so 142 lies ten pixels below the last one.
        const CP_Point to = *c.onto ? At(c.onto, FourCC("NAME")) : CP_Point(420, 100 + 4 * 8 + 10);
        Drag("A", to);
        EXPECT_EQ(RootNames(), (Names{"bg", "T", "A", "B"}));
        // The order is unchanged, yet the render and the undo step are asked for just as after a
        // real move.
        EXPECT_EQ(PairsSeen(), (Names{"DOCV 102", "EDIT 30"}));
    }
}

TEST_F(LayerDropTest, APlainClickMovesNothingAndSaysNothing) {
    OpenFlat();
    SelectRows({"A"});
    WatchDrop();
    // Press and release fall on the same point, so the drag threshold is never passed and the
    // release is no drop.
    Click(At("A", FourCC("NAME")));
    EXPECT_EQ(RootNames(), (Names{"bg", "T", "A", "B"}));
    EXPECT_TRUE(recorder->seen.empty());
    EXPECT_FALSE(palette->IsDragArmed());
}

TEST_F(LayerDropTest, AGroupDroppedOntoItsOwnChildIsRefused) {
    OpenStandard();
    Select("G");
    WatchDrop();
    // Directly below A would be inside G itself, so the group must stay where it is with both
    // children.
    Drag("G", At("A", FourCC("NAME")));
    EXPECT_EQ(RootNames(), (Names{"bg", "E1", "E2", "G"}));
    EXPECT_EQ(NamesOf(*layers["G"]), (Names{"A", "B"}));
    EXPECT_EQ(PairsSeen(), (Names{"DOCV 102", "EDIT 30"}));
}

TEST_F(LayerDropTest, ALayerDraggedOutOfAGroupOntoATopLevelRowLeavesTheGroup) {
    OpenStandard();
    Select("A");
    Drag("A", At("E2", FourCC("NAME")));
    // The target row decides the parent: below E2 means the root, between E1 and E2.
    EXPECT_EQ(RootNames(), (Names{"bg", "E1", "A", "E2", "G"}));
    EXPECT_EQ(NamesOf(*layers["G"]), (Names{"B"}));
    EXPECT_EQ(layers["A"]->GetParent(), document->Layers());
}

TEST_F(LayerDropTest, ALayerDroppedOntoAChildRowGoesIntoThatGroup) {
    OpenStandard();
    Select("E1");
    Drag("E1", At("B", FourCC("NAME")));
    EXPECT_EQ(RootNames(), (Names{"bg", "E2", "G"}));
    // B's parent is G, so E1 leaves the root and lands inside G directly below B, between A and B.
    EXPECT_EQ(NamesOf(*layers["G"]), (Names{"A", "E1", "B"}));
}

TEST_F(LayerDropTest, ADoubleClickOnEmptySpaceSaysSo) {
    OpenFlat();
    Watch({layerview_app_msg::kDoubleClicked});
    const CP_Point empty(420, 100 + 4 * 8 + 10);
    // Moves the clock on so that the first click cannot pair with an earlier one. Nothing moves it
    // between the two clicks, so they count as a double click and give one message.
    os::testing::AdvanceTickCount(1000);
    host->Click(empty.h, empty.v);
    host->Click(empty.h, empty.v);
    ASSERT_EQ(recorder->seen.size(), 1u);
    auto* zero = dynamic_cast<VoInt32ActionData*>(recorder->seen[0].data.Get());
    ASSERT_TRUE(zero);
    EXPECT_EQ(zero->GetValue(), 0);
    EXPECT_TRUE(zero->GetUpdate());
}

}  // namespace
}  // namespace layercommands_test
