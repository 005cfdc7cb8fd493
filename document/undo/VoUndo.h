// The undo and redo stacks of whole-document snapshots. The top of the undo stack is always the state
// shown, so an undo takes two steps: the current one moves to the redo stack and the one below it is
// returned to be restored. Depth is unlimited.
#pragma once

#include <cstdint>
#include <vector>

#include "core/VoTypes.h"
#include "core/streaming/VoStream.h"
#include "platform/CP_M_ReferenceCounted.h"
#include "platform/VoSmartPtr.h"

struct VoUndoStep {
    // The document's layers in the text object format.
    VoSmartPtr<VoStream> Snapshot;
    // The selected layer among the root group's layers, skipping mask and base layers.
    int32_t ActiveLayerIndex = 0;
    VoID ToolActionType = 0;
    int32_t ToolActionID = 0;
};

class VoUndo : public CP_M_ReferenceCounted {
public:
    ~VoUndo() override = default;

    virtual void Push(const VoUndoStep& step);
    // With two or more steps: the top moves to the redo stack and the new top is copied out.
    virtual bool Undo(VoUndoStep& out);
    // The redo stack's top moves back onto the undo stack and is copied out.
    virtual bool Redo(VoUndoStep& out);
    virtual void ClearAll();
    virtual void ClearRedo();
    // Both stacks become copies of the other's, step by step.
    void CopyStacksFrom(const VoUndo& other) {
        undo_ = other.undo_;
        redo_ = other.redo_;
    }

    const std::vector<VoUndoStep>& UndoStack() const { return undo_; }
    const std::vector<VoUndoStep>& RedoStack() const { return redo_; }

private:
    std::vector<VoUndoStep> undo_;
    std::vector<VoUndoStep> redo_;
};
