// The settings of one light vector of the surface light and of the shader: spot style, colour,
// strength, size, softness, the projected texture and a four-corner warp. The two effects' records are
// the same record under two class names; each effect also holds one by value as its current settings.
// The panel's members take key and default from the surface light's parameters, which the shader's
// equal (checked where the two share their link rows).
#pragma once

#include "core/streaming/VoAuxiliaryData.h"
#include "core/streaming/members/VoBlockMemberTemplates.h"
#include "core/streaming/members/VoMemberTemplates.h"
#include "effects/surfacelight/LightMaskParameters.h"
#include "image/core/VoImage.h"
#include "render/transform/VoPerspectivePoints.h"

using VoPerspectiveMember = VoStreamingObject<VoPerspectivePoints>;

class VoSpotLightVectorData : public VoAuxiliaryData {
public:
    static constexpr VoID kStyleTilted = surface_light::kLightStyleSpot.id;
    static constexpr VoID kStyleBeside = surface_light::kLightStyleSoft.id;

    VoSpotLightVectorData();

    void Clone(VoSmartPtr<VoAuxiliaryData>& out) const override;
    // Every setting of a record of the same class (the texture shared, the perspective corners without
    // their mapping); a record of another class copies nothing.
    void CopyFrom(const VoAuxiliaryData& other) override;
    // The settings whatever the class (both effects' records share them).
    void CopySettings(const VoSpotLightVectorData& other);

    VoIDMember LightStyle{this, surface_light::kLightStyle.key, surface_light::kLightStyle.value};
    // The picture loaded for LCTexturePath, kept in memory and shared by copies; never streamed.
    VoSmartPtr<VoImage> TextureImage;
    VoMemberTemplate<VoString> LCTexturePath{this, "LCTexturePath", VoString()};
    VoMemberTemplate<float> BlurAmount{this, "BlurAmount", 2.0f};
    VoStreamingRgba64 Color{this, surface_light::kColor.key, surface_light::kColor.value};
    VoMemberTemplate<float> Opacity{this, surface_light::kOpacity.key, surface_light::kOpacity.value};
    VoMemberTemplate<float> Softness{this, surface_light::kSoftness.key, surface_light::kSoftness.value};
    VoMemberTemplate<float> Radius{this, surface_light::kRadius.key, surface_light::kRadius.value};
    VoMemberTemplate<float> TextureStrength{this, surface_light::kTextureStrength.key,
                                            surface_light::kTextureStrength.value};
    VoMemberTemplate<VoString> LastTexture{this, "LastTexture", VoString()};
    VoPerspectiveMember Perspective{this, "Perspective"};

protected:
    virtual VoSpotLightVectorData* NewRecord() const = 0;
};

class VoSurfaceLightVectorData : public VoSpotLightVectorData {
public:
    VO_CLASS_NAME("VoSurfaceLightVectorData")

protected:
    VoSpotLightVectorData* NewRecord() const override { return new VoSurfaceLightVectorData(); }
};

class VoShaderVectorData : public VoSpotLightVectorData {
public:
    VO_CLASS_NAME("VoShaderVectorData")

protected:
    VoSpotLightVectorData* NewRecord() const override { return new VoShaderVectorData(); }
};

// Member-less records that streams may name; nothing creates them otherwise.
class VoSurfaceLightData : public VoGenericAuxData {
public:
    VO_CLASS_NAME("VoSurfaceLightData")
    void Clone(VoSmartPtr<VoAuxiliaryData>& out) const override;
};

class VoShaderData : public VoGenericAuxData {
public:
    VO_CLASS_NAME("VoShaderData")
    void Clone(VoSmartPtr<VoAuxiliaryData>& out) const override;
};
