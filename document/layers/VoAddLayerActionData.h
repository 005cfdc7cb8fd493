// The payload telling the layers palette of a new layer: the layer and four flags.
#pragma once

#include "core/actions/VoActionData.h"
#include "document/layers/VoLayer.h"

class VoAddLayerActionData : public VoActionData {
public:
    VoAddLayerActionData(VoLayer* layer, bool flag1, bool flag2, bool flag3, bool flag4)
        : flags_{flag1, flag2, flag3, flag4} {
        layer_ = layer;
    }
    VoLayer* GetLayer() const { return layer_.Get(); }
    bool GetFlag(int i) const { return i >= 0 && i < 4 && flags_[i]; }

private:
    VoLayerPtr layer_;
    bool flags_[4];
};
