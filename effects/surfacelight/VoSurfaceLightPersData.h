// The settings of one placement of the perspective light: the door or window texture stretched into the
// frame, the light's colour, strength and edge softness, a second four-corner warp and whether the
// texture is used inverted. The effect also holds one by value as its current settings.
#pragma once

#include "core/streaming/VoAuxiliaryData.h"
#include "core/streaming/members/VoBlockMemberTemplates.h"
#include "core/streaming/members/VoMemberTemplates.h"
#include "image/core/VoImage.h"
#include "render/transform/VoPerspectivePoints.h"

class VoSurfaceLightPersData : public VoAuxiliaryData {
public:
    VO_CLASS_NAME("VoSurfaceLightPersData")

    VoSurfaceLightPersData();

    void Clone(VoSmartPtr<VoAuxiliaryData>& out) const override;
    // Every setting of a record of the same class (the texture shared, the perspective corners without
    // their mapping); a record of another class copies nothing.
    void CopyFrom(const VoAuxiliaryData& other) override;
    void CopySettings(const VoSurfaceLightPersData& other);

    // The picture loaded for LCTexturePath, kept in memory and shared by copies; never streamed.
    VoSmartPtr<VoImage> TextureImage;
    VoMemberTemplate<VoString> LCTexturePath{this, "LCTexturePath", VoString()};
    VoMemberTemplate<float> BlurAmount{this, "BlurAmount", 2.0f};
    // Alpha 0.4 x 65535, truncated.
    VoStreamingRgba64 Color{this, "Color", PxRgba64(65535, 65535, 65535, 26214)};
    VoMemberTemplate<float> Opacity{this, "Opacity", 0.4f};
    VoMemberTemplate<float> Softness{this, "Softness", 12.0f};
    VoMemberTemplate<VoString> LastTexture{this, "LastTexture", VoString()};
    VoStreamingObject<VoPerspectivePoints> Perspective{this, "Perspective"};
    VoMemberTemplate<bool> Invert{this, "Invert", false};
};
