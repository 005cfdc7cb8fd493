#include "effects/surfacelight/VoSurfaceLightPersData.h"

#include <typeinfo>

#include "core/registry/ClassRegistry.h"

VO_REGISTER_CLASS(VoSurfaceLightPersData)

VoSurfaceLightPersData::VoSurfaceLightPersData() {
    Perspective.SetAlwaysWrite(true);
}

void VoSurfaceLightPersData::Clone(VoSmartPtr<VoAuxiliaryData>& out) const {
    VoSmartPtr<VoSurfaceLightPersData> copy(new VoSurfaceLightPersData());
    copy->CopySettings(*this);
    out = copy;
}

void VoSurfaceLightPersData::CopyFrom(const VoAuxiliaryData& other) {
    if (typeid(other) != typeid(*this)) return;
    CopySettings(static_cast<const VoSurfaceLightPersData&>(other));
}

void VoSurfaceLightPersData::CopySettings(const VoSurfaceLightPersData& other) {
    if (this == &other) return;
    TextureImage = other.TextureImage;
    LCTexturePath.Set(other.LCTexturePath.Get());
    BlurAmount.Set(other.BlurAmount.Get());
    Color = other.Color;
    Opacity.Set(other.Opacity.Get());
    Softness.Set(other.Softness.Get());
    LastTexture.Set(other.LastTexture.Get());
    Perspective.Assign(other.Perspective);
    Invert.Set(other.Invert.Get());
}
