/*
 * Copies the light records of the surface light and the shader and registers their classes. Clone
 * lets the concrete class make an empty record through NewRecord and fills it with CopySettings,
 * which CopyFrom also uses once the classes match. A member added to the record must be added to
 * CopySettings too, or clones lose it.
 */
#include "effects/surfacelight/VoSpotLightVectorData.h"

#include <typeinfo>

#include "core/registry/ClassRegistry.h"

VO_REGISTER_CLASS(VoSurfaceLightVectorData)
VO_REGISTER_CLASS(VoSurfaceLightData)
VO_REGISTER_CLASS(VoShaderVectorData)
VO_REGISTER_CLASS(VoShaderData)

VoSpotLightVectorData::VoSpotLightVectorData() {
    Perspective.SetAlwaysWrite(true);
}

void VoSpotLightVectorData::Clone(VoSmartPtr<VoAuxiliaryData>& out) const {
    VoSmartPtr<VoSpotLightVectorData> copy(NewRecord());
    copy->CopySettings(*this);
    out = copy;
}

void VoSpotLightVectorData::CopyFrom(const VoAuxiliaryData& other) {
    // The exact class counts: a shader record is ignored here, though CopySettings would take it.
    if (typeid(other) != typeid(*this)) return;
    CopySettings(static_cast<const VoSpotLightVectorData&>(other));
}

void VoSpotLightVectorData::CopySettings(const VoSpotLightVectorData& other) {
    if (this == &other) return;
    LightStyle.Set(other.LightStyle.Get());
    TextureImage = other.TextureImage;
    LCTexturePath.Set(other.LCTexturePath.Get());
    BlurAmount.Set(other.BlurAmount.Get());
    Color = other.Color;
    Opacity.Set(other.Opacity.Get());
    Softness.Set(other.Softness.Get());
    Radius.Set(other.Radius.Get());
    TextureStrength.Set(other.TextureStrength.Get());
    LastTexture.Set(other.LastTexture.Get());
    Perspective.Assign(other.Perspective);
}

// These records have no members, so a new one is already a full copy.
void VoSurfaceLightData::Clone(VoSmartPtr<VoAuxiliaryData>& out) const {
    out = VoSmartPtr<VoAuxiliaryData>(new VoSurfaceLightData());
}

void VoShaderData::Clone(VoSmartPtr<VoAuxiliaryData>& out) const {
    out = VoSmartPtr<VoAuxiliaryData>(new VoShaderData());
}
