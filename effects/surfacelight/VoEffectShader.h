// The shader: the surface light's twin, which shades the picture with the same spots instead of lighting
// it, with opaque black or a dark grey.
#pragma once

#include "effects/surfacelight/VoSpotLightLayer.h"

class VoEffectShader : public VoSpotLightLayer {
public:
    VO_CLASS_NAME("VoEffectShader")
    static constexpr VoID kKindCode = FourCC("Sbrs");
    static constexpr VoID kGroupCode = FourCC("Gsrf");
    static constexpr PxRgba64 kBlack{0, 0, 0, 65535};
    static constexpr PxRgba64 kDarkGrey{16383, 16383, 16383, 65535};

    VoEffectShader();

protected:
    VoSpotLightLayer* NewEffect() const override { return new VoEffectShader(); }
    bool DarkensPicture() const override { return false; }
    void ComposeSpot(VoImage& layerImage, VoSmartPtr<VoImage>& light, const VoRenderRequest& request,
                     const VoSpotLightVectorData& record, const VoRect& lit) override;
};
