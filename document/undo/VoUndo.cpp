/*
 * Moves snapshots between two stacks, keeping the shown state on top of the undo stack. Push
 * leaves the redo stack as it is; emptying it is a separate call.
 */
#include "document/undo/VoUndo.h"

void VoUndo::Push(const VoUndoStep& step) {
    undo_.push_back(step);
}

bool VoUndo::Undo(VoUndoStep& out) {
    // A single step is the shown state itself, with nothing below it to restore.
    if (undo_.size() < 2) {
        out = VoUndoStep();
        return false;
    }
    // With A, B, C on the stack, C moves to redo and B is handed out.
    redo_.push_back(undo_.back());
    undo_.pop_back();
    out = undo_.back();
    return true;
}

bool VoUndo::Redo(VoUndoStep& out) {
    if (redo_.empty()) {
        out = VoUndoStep();
        return false;
    }
    undo_.push_back(redo_.back());
    redo_.pop_back();
    out = undo_.back();
    return true;
}

void VoUndo::ClearAll() {
    undo_.clear();
    redo_.clear();
}

void VoUndo::ClearRedo() {
    redo_.clear();
}
