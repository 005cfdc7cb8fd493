// A streamed member naming a layer of the document's root group by its place among the group's
// sub-layers that are not mask layers, counted from the bottom.
#pragma once

#include "core/streaming/members/VoMemberTemplates.h"
#include "document/layers/VoLayer.h"

class VoStreamingLayer : public VoMemberTemplate<int32_t> {
public:
    VoStreamingLayer(VoSleekStreaming* owner, const char* name, int32_t value = 0)
        : VoMemberTemplate<int32_t>(owner, name, value) {}
    ~VoStreamingLayer() override { layer_ = nullptr; }

    void Write(VoStream& stream) override;
    bool IsDefault() const override { return false; }

    // Designates the root group's sub-layer at the stored place (mask layers not counted), the bottom
    // sub-layer when there is none at that place, or none without sub-layers.
    virtual void Resolve(VoLayer* owner);
    virtual int32_t GetIndex() const;
    virtual void UpdateIndex();

    // The designated layer, or none where taking it would make a cycle (see LeadsBackTo): a document read
    // from a file with such a cycle renders as if no source were chosen, and holds no counted cycle.
    VoLayerPtr ResolveLayer(VoLayer* owner);
    // Whether the designated layer's picture is a render of its (it has no picture of its own), which it
    // must keep while owner reads it.
    bool DesignatesRender(VoLayer* owner) {
        const VoLayerPtr layer = ResolveLayer(owner);
        return layer && !layer->GetSourceImage();
    }
    // Whether owner taking its picture from layer makes a cycle: layer is owner, or the layer that layer
    // takes its picture from (its "SourceLayer", as held or as its stored place names it) is, directly or
    // through others. A chooser offers only layers for which this is false.
    static bool LeadsBackTo(VoLayer* layer, const VoLayer* owner);
    VoLayer* GetLayer() const { return layer_.Get(); }
    void SetLayer(VoLayer* layer) { layer_ = layer; }

private:
    VoLayerPtr layer_;
};
