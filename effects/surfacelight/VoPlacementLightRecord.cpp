/*
 * Clones and copies placement settings: a clone starts as the subclass's default record and is
 * filled by the same member-by-member copy that the class-checked copy uses, so a setting left out
 * there is lost in both.
 */
#include "effects/surfacelight/VoPlacementLightRecord.h"

#include <typeinfo>

// Without fades the two fade members get a null owner but still hold values, so copying needs no
// special case.
VoPlacementLightRecord::VoPlacementLightRecord(const Parameters& panel, bool fades)
    : Color(this, panel.colour.key, panel.colour.value),
      Opacity(this, panel.opacity.key, panel.opacity.value),
      Softness(this, panel.softness.key, panel.softness.value),
      EndSoftness(fades ? this : nullptr, shadow_play::kEndSoftness.key, shadow_play::kEndSoftness.value),
      FadeAngle(fades ? this : nullptr, shadow_play::kFadeAngle.key, shadow_play::kFadeAngle.value),
      Invert(this, panel.invert.key, panel.invert.value) {
    Perspective.SetAlwaysWrite(true);
}

void VoPlacementLightRecord::Clone(VoSmartPtr<VoAuxiliaryData>& out) const {
    VoSmartPtr<VoPlacementLightRecord> copy(NewRecord());
    copy->CopySettings(*this);
    out = copy;
}

void VoPlacementLightRecord::CopyFrom(const VoAuxiliaryData& other) {
    // Compares the exact dynamic class, so a sibling sharing this base is refused too.
    if (typeid(other) != typeid(*this)) return;
    CopySettings(static_cast<const VoPlacementLightRecord&>(other));
}

void VoPlacementLightRecord::CopySettings(const VoPlacementLightRecord& other) {
    if (this == &other) return;
    // Picture and path go together, or the kept picture would belong to another path.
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
