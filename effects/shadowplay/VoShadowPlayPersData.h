// The settings of one shadow of shadow play: the texture whose grey levels give the shape, how dark the
// shadow is, how soft at its sharp end and how much softer towards the end the fade angle points at, a
// four-corner warp of the shape and whether the texture is used inverted. The effect also holds one as
// its current settings.
#pragma once

#include "core/streaming/VoAuxiliaryData.h"
#include "core/streaming/members/VoBlockMemberTemplates.h"
#include "core/streaming/members/VoMemberTemplates.h"
#include "image/core/VoImage.h"
#include "render/transform/VoPerspectivePoints.h"

class VoShadowPlayPersData : public VoAuxiliaryData {
public:
    VO_CLASS_NAME("VoShadowPlayPersData")

    VoShadowPlayPersData();

    void Clone(VoSmartPtr<VoAuxiliaryData>& out) const override;
    // Every setting of a record of the same class (the texture shared, the perspective corners without
    // their mapping); a record of another class copies nothing.
    void CopyFrom(const VoAuxiliaryData& other) override;
    void CopySettings(const VoShadowPlayPersData& other);

    // The picture loaded for LCTexturePath, kept in memory and shared by copies; never streamed.
    VoSmartPtr<VoImage> TextureImage;
    VoMemberTemplate<VoString> LCTexturePath{this, "LCTexturePath", VoString()};
    VoMemberTemplate<float> BlurAmount{this, "BlurAmount", 2.0f};
    // Alpha 0.4 x 65535, truncated. Only its alpha is used (set opaque by the render); black, as the
    // panel then shows the colour the shadows fall in.
    VoStreamingRgba64 Color{this, "Color", PxRgba64(0, 0, 0, 26214)};
    VoMemberTemplate<float> Opacity{this, "Opacity", 0.4f};
    // Pixels at 480 lines: the blur at the sharp end, and what is added towards the soft end.
    VoMemberTemplate<float> Softness{this, "Softness", 3.0f};
    VoMemberTemplate<float> EndSoftness{this, "EndSoftness", 10.0f};
    // Whole turns; 0 points along +x, a quarter turn down the picture.
    VoMemberTemplate<float> FadeAngle{this, "FadeAngle", 0.75f};
    VoMemberTemplate<VoString> LastTexture{this, "LastTexture", VoString()};
    VoStreamingObject<VoPerspectivePoints> Perspective{this, "Perspective"};
    VoMemberTemplate<bool> Invert{this, "Invert", false};
};
