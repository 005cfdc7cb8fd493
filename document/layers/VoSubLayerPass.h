// A render's walk through a list of sub-layers, bottom first, in which only the outputs a step needs
// stay whole: the layer being edited (the lowest that is or holds a selected layer, else the top), the
// layer under it (its input) and those above. A layer lower down gives its output up once a layer above
// holds it composed. Below the highest clean layer that kept its output under every layer that needs a
// render, a layer that gave its output up is passed over: nothing under it changed, so that output holds
// it. Every other layer passes through Render as before (a clean one with its output only hands it on,
// and a selection its mask).
#pragma once

#include <cstddef>

#include "document/layers/VoLayer.h"

class VoSubLayerPass {
public:
    // The layers at end and above take no part; with excludedTakePart false neither do excluded ones.
    VoSubLayerPass(const VoLayerList& list, size_t end, const VoRenderRequest& request,
                   bool excludedTakePart);

    // Whether the layer at index is passed over rather than given to Render.
    bool Skips(size_t index) const { return index < first_ && list_[index]->OutputReleased(); }
    // The layer at index rendered finished its render: the outputs it holds and no step needs go.
    void Rendered(size_t rendered);

    // Whether outputs are given up: not while the request keeps them, nor while a layer at any depth of
    // the list reads another's.
    bool Releases() const { return release_; }
    // Whether any layer at any depth of the list reads another layer's output.
    static bool AnyReadsOtherLayers(const VoLayerList& list);

private:
    bool TakesPart(const VoLayer& layer) const;

    const VoLayerList& list_;
    size_t end_;
    bool excludedTakePart_;
    bool release_;
    size_t first_ = 0;
    size_t keepFrom_ = 0;
};
