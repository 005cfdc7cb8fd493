// Keeps a rectangle tool on the active layer of the active document: any ('LAYA', 1) news that the
// active layer changed makes the tool take the document's own active layer (mode 'G'), not the one the
// news names.
#pragma once

#include "core/actions/VoActionStreamable.h"

class VoActiveLayerRectActionStream : public VoActionStreamable {
public:
    VO_CLASS_NAME("VoActiveLayerRectActionStream")
    // Only a `VoLayerActiveActionData` acts; without an active view with a document nothing changes, and
    // a document without an active layer gives the tool none.
    void Execute(void* sender, VoID type, int32_t id, VoActionData* data) override;
    VoActionStreamable* Clone() const override { return new VoActiveLayerRectActionStream(*this); }
};
