// Keeps a rectangle tool on the active layer of the active document: any ('LAYA', 1) news that the
// active layer changed makes the tool take the document's own active layer (mode 'G'), not the one the
// news names.
#pragma once

#include "core/actions/VoActionStreamable.h"
#include "core/actions/VoTypedAction.h"
#include "document/layers/VoLayerActiveActionData.h"

class VoActiveLayerRectActionStream : public VoTypedAction<VoLayerActiveActionData> {
public:
    VO_CLASS_NAME("VoActiveLayerRectActionStream")
    // Only a `VoLayerActiveActionData` acts; without an active view with a document nothing changes, and
    // a document without an active layer gives the tool none.
    void Take(void* sender, VoLayerActiveActionData& payload) override;
    VoActionStreamable* Clone() const override { return new VoActiveLayerRectActionStream(*this); }
};
