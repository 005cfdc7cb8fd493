// The streamable action through which other objects replace a styled text editor's text: a string
// payload on its pair becomes the target editor's whole text, drawn at once.
#pragma once

#include "core/actions/VoActionStreamable.h"
#include "core/actions/VoTypedAction.h"

class VoSetTextAction : public VoTypedAction<VoStringActionData, VoActionStreamable> {
public:
    VO_CLASS_NAME("VoSetTextAction")

    void Take(void* sender, VoStringActionData& payload) override;
    VoActionStreamable* Clone() const override { return new VoSetTextAction(*this); }
};
