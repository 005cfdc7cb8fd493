// The settings of one shadow of shadow play: the texture whose grey levels give the shape, how dark the
// shadow is, how soft at its sharp end and how much softer towards the end the fade angle points at, a
// four-corner warp of the shape and whether the texture is used inverted. Its colour is black, as the
// panel then shows the colour the shadows fall in; only the colour's alpha is used (set opaque by the
// render). The effect also holds one as its current settings.
#pragma once

#include "effects/surfacelight/VoPlacementLightRecord.h"

class VoShadowPlayPersData : public VoPlacementLightRecord {
public:
    VO_CLASS_NAME("VoShadowPlayPersData")

    VoShadowPlayPersData()
        : VoPlacementLightRecord(
              {shadow_play::kColor, shadow_play::kOpacity, shadow_play::kSoftness, shadow_play::kInvert},
              true) {}

protected:
    VoPlacementLightRecord* NewRecord() const override { return new VoShadowPlayPersData(); }
};
