/*
 * Duplicates a band's settings: Clone and CopyFrom go through the copy constructor and assignment,
 * which both end in CopyValues.
 */
#include "effects/rainbow/VoRainbowData.h"

#include "core/registry/ClassRegistry.h"

VO_REGISTER_CLASS(VoRainbowData)

void VoRainbowData::Clone(VoSmartPtr<VoAuxiliaryData>& out) const {
    out = VoSmartPtr<VoAuxiliaryData>(new VoRainbowData(*this));
}

void VoRainbowData::CopyFrom(const VoAuxiliaryData& other) {
    if (const auto* record = dynamic_cast<const VoRainbowData*>(&other)) *this = *record;
}

// A member left out here would stay at its default in a clone and keep its old value after an
// assignment.
void VoRainbowData::CopyValues(const VoRainbowData& other) {
    RainbowSize.Set(other.RainbowSize.Get());
    Fade1.Set(other.Fade1.Get());
    StartFade1.Set(other.StartFade1.Get());
    Opacity.Set(other.Opacity.Get());
    Softness1.Set(other.Softness1.Get());
    Seed.Set(other.Seed.Get());
    // Goes together with the path below: the render uses a picture that is set without looking at
    // the path, so copying the path alone would leave the old texture showing.
    TextureImage = other.TextureImage;
    RainbowTexturePath.Set(other.RainbowTexturePath.Get());
    LastItem.Set(other.LastItem.Get());
    FadeTop.Set(other.FadeTop.Get());
    FadeBottom.Set(other.FadeBottom.Get());
}
