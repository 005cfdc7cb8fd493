// The settings of one placement of the perspective light: the door or window texture stretched into the
// frame, the light's colour (white), strength and edge softness, a second four-corner warp and whether
// the texture is used inverted. The effect also holds one by value as its current settings.
#pragma once

#include "effects/surfacelight/VoPlacementLightRecord.h"

class VoSurfaceLightPersData : public VoPlacementLightRecord {
public:
    VO_CLASS_NAME("VoSurfaceLightPersData")

    VoSurfaceLightPersData()
        : VoPlacementLightRecord(
              {pers_light::kColor, pers_light::kOpacity, pers_light::kSoftness, pers_light::kInvert}, false) {
    }

protected:
    VoPlacementLightRecord* NewRecord() const override { return new VoSurfaceLightPersData(); }
};
