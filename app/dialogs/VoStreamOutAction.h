// Writes the view that declares it, with everything inside it, as the interface file SavedView.iqu in
// the folder above the base folder: a snapshot of a live layout that reads back into an equal view.
#pragma once

#include "core/actions/VoActionStreamable.h"

class VoStreamOutAction : public VoActionStreamable {
public:
    VO_CLASS_NAME("VoStreamOutAction")
    // "..\SavedView.iqu" against the base folder.
    static VoString TargetPath();

    VoStreamOutAction() = default;
    VoStreamOutAction(const VoStreamOutAction&) = default;
    // The arguments are not read. Without a target view nothing is written. The file is replaced only by
    // a complete write; a failure leaves the old file and the program running.
    void Execute(void* sender, VoID type, int32_t id, VoActionData* data) override;
    VoActionStreamable* Clone() const override { return new VoStreamOutAction(*this); }
    // Whether the last execution wrote the file.
    bool LastWriteSucceeded() const { return written_; }

private:
    bool written_ = false;
};
