// An adornment layer that stretches the chosen picture over its whole placement. After reading, its
// placements are dropped once the picture is back, so the next render lays it over the whole document.
#pragma once

#include "effects/special/VoAdornmentLayer.h"

class VoOverlayLayer : public VoAdornmentLayer {
public:
    VO_CLASS_NAME("VoOverlayLayer")

    VoOverlayLayer();
    ~VoOverlayLayer() override;

    void ReadFrom(VoStream& stream) override;
    VoLayer* Clone() const override;
    void LoadPicture(const CP_FileSpec& spec) override;
};
