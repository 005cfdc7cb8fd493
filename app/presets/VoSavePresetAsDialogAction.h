// Asks where to save an effect preset and hands the chosen full path back in the sender's string
// payload; it writes nothing itself (the preset browser's export sends ('EFFE', 13) with an empty one).
#pragma once

#include "core/actions/VoActionStreamable.h"

class VoSavePresetAsDialogAction : public VoActionStreamable {
public:
    VO_CLASS_NAME("VoSavePresetAsDialogAction")
    void Execute(void* sender, VoID type, int32_t id, VoActionData* data) override;
    VoActionStreamable* Clone() const override { return new VoSavePresetAsDialogAction(*this); }
};
