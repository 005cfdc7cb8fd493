// The settings of one shadow of shadow play: the texture whose grey levels give the shape, how dark the
// shadow is, how soft at its sharp end and how much softer towards the end the fade angle points at, a
// four-corner warp of the shape and whether the texture is used inverted. Its colour (white by default,
// so a record read without one is white) is only edited and streamed: the render uses none of it. The
// effect also holds one as its current settings.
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
