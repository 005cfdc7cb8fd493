// The settings of one light vector of the surface light and of the shader: spot style, colour,
// strength, size, softness, the projected texture and a four-corner warp. The two effects' records are
// the same record under two class names; each effect also holds one by value as its current settings.
#pragma once

#include "core/streaming/VoAuxiliaryData.h"
#include "core/streaming/members/VoBlockMemberTemplates.h"
#include "core/streaming/members/VoMemberTemplates.h"
#include "image/core/VoImage.h"
#include "render/transform/VoPerspectivePoints.h"

using VoPerspectiveMember = VoStreamingObject<VoPerspectivePoints>;

class VoSpotLightVectorData : public VoAuxiliaryData {
public:
    static constexpr VoID kStyleTilted = 701;
    static constexpr VoID kStyleBeside = 702;

    VoSpotLightVectorData();

    void Clone(VoSmartPtr<VoAuxiliaryData>& out) const override;
    // Every setting of a record of the same class (the texture shared, the perspective corners without
    // their mapping); a record of another class copies nothing.
    void CopyFrom(const VoAuxiliaryData& other) override;
    // The settings whatever the class (both effects' records share them).
    void CopySettings(const VoSpotLightVectorData& other);

    VoIDMember LightStyle{this, "LightStyle", kStyleBeside};
    // The picture loaded for LCTexturePath, kept in memory and shared by copies; never streamed.
    VoSmartPtr<VoImage> TextureImage;
    VoMemberTemplate<VoString> LCTexturePath{this, "LCTexturePath", VoString()};
    VoMemberTemplate<float> BlurAmount{this, "BlurAmount", 2.0f};
    VoStreamingRgba64 Color{this, "Color", PxRgba64(65535, 65535, 65535, 65535)};
    VoMemberTemplate<float> Opacity{this, "Opacity", 0.6f};
    VoMemberTemplate<float> Softness{this, "Softness", 3.0f};
    VoMemberTemplate<float> Radius{this, "Radius", 10.0f};
    VoMemberTemplate<float> TextureStrength{this, "TextureStrength", 50.0f};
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
