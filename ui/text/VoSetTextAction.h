// The streamable action through which other objects replace a styled text editor's text: a string
// payload on its pair becomes the target editor's whole text, drawn at once.
#pragma once

#include "core/actions/VoActionStreamable.h"

class VoSetTextAction : public VoActionStreamable {
public:
    VO_CLASS_NAME("VoSetTextAction")

    void Execute(void* sender, VoID type, int32_t id, VoActionData* data) override;
    VoActionStreamable* Clone() const override { return new VoSetTextAction(*this); }
};
