// The settings of one placement of the placement-light effects (perspective light, shadow play): the
// texture stretched into the placement's frame, its blur, the colour and strength of the light or
// shadow, the edge softness, a second four-corner warp and whether the texture is used inverted. Shadow
// play adds a fade of the softness along an angle. The effect also holds one as its current settings.
#pragma once

#include "core/streaming/VoAuxiliaryData.h"
#include "core/streaming/members/VoBlockMemberTemplates.h"
#include "core/streaming/members/VoMemberTemplates.h"
#include "effects/surfacelight/LightMaskParameters.h"
#include "image/core/VoImage.h"
#include "render/transform/VoPerspectivePoints.h"

class VoPlacementLightRecord : public VoAuxiliaryData {
public:
    void Clone(VoSmartPtr<VoAuxiliaryData>& out) const override;
    // Every setting of a record of the same class (the texture shared, the perspective corners without
    // their mapping); a record of another class copies nothing.
    void CopyFrom(const VoAuxiliaryData& other) override;
    void CopySettings(const VoPlacementLightRecord& other);

    // The picture loaded for LCTexturePath, kept in memory and shared by copies; never streamed.
    VoSmartPtr<VoImage> TextureImage;
    VoMemberTemplate<VoString> LCTexturePath{this, "LCTexturePath", VoString()};
    VoMemberTemplate<float> BlurAmount{this, "BlurAmount", 2.0f};
    // Alpha 0.4 x 65535, truncated.
    VoStreamingRgba64 Color;
    VoMemberTemplate<float> Opacity;
    VoMemberTemplate<float> Softness;
    // Only the fading records stream these (they stand between "Softness" and "LastTexture" in their
    // stream). Pixels at 480 lines added towards the soft end; whole turns, 0 along +x, a quarter turn
    // down the picture.
    VoMemberTemplate<float> EndSoftness;
    VoMemberTemplate<float> FadeAngle;
    VoMemberTemplate<VoString> LastTexture{this, "LastTexture", VoString()};
    VoStreamingObject<VoPerspectivePoints> Perspective{this, "Perspective"};
    VoMemberTemplate<bool> Invert;

protected:
    // The parameters of the concrete record's panel (LightMaskParameters.h) its members take key and
    // default from; softness in pixels at 480 lines.
    struct Parameters {
        const VoColourParameter& colour;
        const VoFractionParameter& opacity;
        const VoFloatParameter& softness;
        const VoBoolParameter& invert;
    };
    // fades: "EndSoftness" and "FadeAngle" (shadow play's) are members of the stream.
    VoPlacementLightRecord(const Parameters& panel, bool fades);

    // A record of the concrete class at its defaults, one reference for the caller.
    virtual VoPlacementLightRecord* NewRecord() const = 0;
};
