// The payload of ('LAYA', 1), sent by the document view and the layers palette when the active layer
// changes: the sending document view, the active layer (counted, may be null) and whether the new
// layer is to be rendered again.
#pragma once

#include "core/actions/VoActionData.h"
#include "document/layers/VoLayer.h"

class VoLayerActiveActionData : public VoActionData {
public:
    VoLayerActiveActionData(VoStreamable* documentView = nullptr, VoLayer* layer = nullptr,
                            bool rerender = true)
        : documentView_(documentView), rerender_(rerender) {
        SetLayer(layer);
    }

    // The new layer gains a reference, the old one loses one.
    void SetLayer(VoLayer* layer) { layer_ = layer; }
    // One more reference to the layer; null when none is held.
    VoSmartPtr<VoLayer> GetLayer() const { return layer_; }
    VoStreamable* GetDocumentView() const { return documentView_; }
    void SetDocumentView(VoStreamable* view) { documentView_ = view; }
    bool GetRerender() const { return rerender_; }
    void SetRerender(bool rerender) { rerender_ = rerender; }

private:
    VoStreamable* documentView_;  // the sender, alive for the send
    VoSmartPtr<VoLayer> layer_;
    bool rerender_;
};
