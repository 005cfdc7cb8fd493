/*
 * Drives the undo and redo stacks with tagged steps and checks both after each move. The top of
 * the undo stack is the current state, so an undo moves it to the redo stack and hands back the
 * step beneath. The oldest step has nothing beneath it and stays, which makes an undo at that
 * point fail.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/streaming/VoMemoryStream.h"
#include "document/undo/VoUndo.h"

namespace {

// A step whose snapshot is told apart by its tool id.
VoUndoStep Step(int32_t tag) {
    VoUndoStep s;
    s.Snapshot = VoSmartPtr<VoStream>(new VoMemoryStream());
    s.ToolActionID = tag;
    return s;
}

std::string Tags(const std::vector<VoUndoStep>& stack) {
    std::string out;
    for (const VoUndoStep& s : stack)
        out += static_cast<char>('A' + s.ToolActionID);
    return out;
}

TEST(Undo, EventTable) {
    struct Event {
        char what;  // r record, u undo, d redo
        int32_t tag;
        bool result;
        char restored;
        const char* undo;
        const char* redo;
    } events[] = {
        {'r', 0, true, 0, "A", ""},     {'r', 1, true, 0, "AB", ""},    {'r', 2, true, 0, "ABC", ""},
        {'u', 0, true, 'B', "AB", "C"}, {'u', 0, true, 'A', "A", "CB"}, {'u', 0, false, 0, "A", "CB"},
        {'d', 0, true, 'B', "AB", "C"}, {'r', 3, true, 0, "ABD", ""},
    };
    VoUndo undo;
    for (const Event& e : events) {
        // Starts with a snapshot and tag 99, so a failing call must be seen to clear both.
        VoUndoStep out = Step(99);
        bool result = true;
        if (e.what == 'r') {
            undo.Push(Step(e.tag));
            undo.ClearRedo();
        } else {
            result = e.what == 'u' ? undo.Undo(out) : undo.Redo(out);
        }
        EXPECT_EQ(result, e.result);
        if (e.restored) {
            EXPECT_EQ('A' + out.ToolActionID, e.restored);
        }
        if (!result) {
            EXPECT_FALSE(out.Snapshot);
            EXPECT_EQ(out.ToolActionID, 0);
        }
        EXPECT_EQ(Tags(undo.UndoStack()), e.undo);
        EXPECT_EQ(Tags(undo.RedoStack()), e.redo);
    }
}

TEST(Undo, RedoReturnsTheSnapshotOfBeforeTheUndo) {
    VoUndo undo;
    VoUndoStep a = Step(0), b = Step(1), out;
    undo.Push(a);
    undo.Push(b);
    ASSERT_TRUE(undo.Undo(out));
    ASSERT_TRUE(undo.Redo(out));
    // Pointer equality: the very stream pushed with b comes back, not a copy of its contents.
    EXPECT_EQ(out.Snapshot.Get(), b.Snapshot.Get());
    VoUndo empty;
    EXPECT_FALSE(empty.Redo(out));
    EXPECT_FALSE(out.Snapshot);
}

TEST(Undo, DeepStacksKeepEveryStep) {
    VoUndo undo;
    for (int i = 0; i < 600; ++i)
        undo.Push(Step(i % 20));
    EXPECT_EQ(undo.UndoStack().size(), 600u);
    VoUndoStep out;
    int undone = 0;
    // Of 600 steps the oldest stays on the undo stack as the current state, so the loop counts
    // 599.
    while (undo.Undo(out))
        ++undone;
    EXPECT_EQ(undone, 599);
    undo.ClearAll();
    EXPECT_TRUE(undo.UndoStack().empty());
    EXPECT_TRUE(undo.RedoStack().empty());
}

}  // namespace
