// Stands in for the layers palette's undo: a snapshot of one effect on every undo step ('EDIT', 30) it
// asks for.
#pragma once

#include "core/StreamTestSupport.h"
#include "core/actions/VoActionHandler.h"
#include "document/undo/VoUndo.h"
#include "effects/EffectTestSupport.h"

class UndoRecorder : public VoAction {
public:
    VO_CLASS_NAME("UndoRecorder")
    UndoRecorder(VoUndo& undo, VoSleekStreaming& effect) : undo_(undo), effect_(effect) {}
    void Execute(void*, VoID, int32_t, VoActionData*) override { Snap(); }
    void Snap() {
        VoUndoStep step;
        step.Snapshot = VoSmartPtr<VoStream>(TextStream(effect_test::StreamedText(effect_)));
        undo_.Push(step);
    }

private:
    VoUndo& undo_;
    VoSleekStreaming& effect_;
};
