#include "effects/surfacelight/VoPlacementLightRecord.h"

#include <typeinfo>

VoPlacementLightRecord::VoPlacementLightRecord(const PxRgba64& colour, float softness, bool fades)
    : Color(this, "Color", colour),
      Softness(this, "Softness", softness),
      EndSoftness(fades ? this : nullptr, "EndSoftness", 10.0f),
      FadeAngle(fades ? this : nullptr, "FadeAngle", 0.75f) {
    Perspective.SetAlwaysWrite(true);
}

void VoPlacementLightRecord::Clone(VoSmartPtr<VoAuxiliaryData>& out) const {
    VoSmartPtr<VoPlacementLightRecord> copy(NewRecord());
    copy->CopySettings(*this);
    out = copy;
}

void VoPlacementLightRecord::CopyFrom(const VoAuxiliaryData& other) {
    if (typeid(other) != typeid(*this)) return;
    CopySettings(static_cast<const VoPlacementLightRecord&>(other));
}

void VoPlacementLightRecord::CopySettings(const VoPlacementLightRecord& other) {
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
