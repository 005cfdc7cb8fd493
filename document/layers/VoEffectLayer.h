// The base of the layers that compute a lighting effect over the layers below. Only what the layer
// group and the document need is here so far; the effect machinery completes it.
#pragma once

#include "document/layers/VoLayer.h"

class VoEffectLayer : public VoLayer {
public:
    VO_CLASS_NAME("VoEffectLayer")

    VoEffectLayer() = default;
    ~VoEffectLayer() override = default;
};
