// A layer that cuts the composite below it: the alpha of everything below is multiplied by its mask,
// placed at the layer's position, so the picture becomes transparent where the mask is dark and outside
// it.
#pragma once

#include "document/layers/VoLayer.h"

class VoTransparencyLayer : public VoLayer {
public:
    VO_CLASS_NAME("VoTransparencyLayer")

    VoTransparencyLayer();
    ~VoTransparencyLayer() override;

    void WriteTo(VoStream& stream) override;
    void ReadFrom(VoStream& stream) override;
    VoLayer* Clone() const override;
    // Renders on every pass (no cache); a hidden one renders nothing, like every other layer.
    VoImagePtr Render(VoRenderRequest& request) override;
    void RenderImage(VoRenderRequest& request) override;
    void ClearImages() override { ClearSourceImage(); }
};
