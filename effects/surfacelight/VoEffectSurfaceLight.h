// The surface light: each light vector throws a spot of light on the picture, which by default is first
// darkened, the spots bringing the undarkened picture back.
#pragma once

#include "effects/surfacelight/VoSpotLightLayer.h"

class VoEffectSurfaceLight : public VoSpotLightLayer {
public:
    VO_CLASS_NAME("VoEffectSurfaceLight")
    static constexpr VoID kKindCode = FourCC("Esrf");
    static constexpr VoID kGroupCode = FourCC("Gsrf");

    VoEffectSurfaceLight();

protected:
    VoSpotLightLayer* NewEffect() const override { return new VoEffectSurfaceLight(); }
    bool DarkensPicture() const override { return ComposeType.Get() == kComposeReveal; }
    void ComposeSpot(VoImage& layerImage, VoSmartPtr<VoImage>& light, const VoRenderRequest& request,
                     const VoSpotLightVectorData& record, const VoRect& lit) override;
};
