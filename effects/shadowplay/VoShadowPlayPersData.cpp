#include "effects/shadowplay/VoShadowPlayPersData.h"

#include <typeinfo>

#include "core/registry/ClassRegistry.h"

VO_REGISTER_CLASS(VoShadowPlayPersData)

VoShadowPlayPersData::VoShadowPlayPersData() {
    Perspective.SetAlwaysWrite(true);
}

void VoShadowPlayPersData::Clone(VoSmartPtr<VoAuxiliaryData>& out) const {
    VoSmartPtr<VoShadowPlayPersData> copy(new VoShadowPlayPersData());
    copy->CopySettings(*this);
    out = copy;
}

void VoShadowPlayPersData::CopyFrom(const VoAuxiliaryData& other) {
    if (typeid(other) != typeid(*this)) return;
    CopySettings(static_cast<const VoShadowPlayPersData&>(other));
}

void VoShadowPlayPersData::CopySettings(const VoShadowPlayPersData& other) {
    if (this == &other) return;
    TextureImage = other.TextureImage;
    LCTexturePath.Set(other.LCTexturePath.Get());
    BlurAmount.Set(other.BlurAmount.Get());
    Color = other.Color;
    Opacity.Set(other.Opacity.Get());
    Softness.Set(other.Softness.Get());
    EndSoftness.Set(other.EndSoftness.Get());
    FadeAngle.Set(other.FadeAngle.Get());
    LastTexture.Set(other.LastTexture.Get());
    Perspective.Assign(other.Perspective);
    Invert.Set(other.Invert.Get());
}
