/*
 * Holds the settings carried by a ray-casting ellipse and by a fade segment, and gives both the
 * copying that auxiliary data needs. For the ellipse record, copy construction, assignment, Clone,
 * CopyFrom and Duplicate all end in CopyValues, so that one list decides what a copy contains and
 * a new setting has to be added there.
 */
#include "effects/radialcaster/VoRadialLightCastData.h"

#include "core/registry/ClassRegistry.h"

VO_REGISTER_CLASS(VoRadialLightCastVectorFadeData)
VO_REGISTER_CLASS(VoRadialLightCastData)

namespace {

constexpr PxRgba64 kCastWhite{65535, 65535, 65535, 65535};
constexpr PxRgba64 kBlack{0, 0, 0, 65535};

}  // namespace

// Five stops alternate white and black at positions 0, 25, 50, 75 and 100, so the first and last
// are both white.
VoRadialLightCastData::VoRadialLightCastData() {
    VoColorPosList& stops = Colors.Get();
    for (int i = 0; i <= 4; ++i)
        stops.push_back(VoColorPos(i % 2 == 0 ? kCastWhite : kBlack, 25.0f * static_cast<float>(i)));
}

// The default constructor runs first and adds its five stops; CopyValues then replaces that list
// with the other record's rather than appending to it.
VoRadialLightCastData::VoRadialLightCastData(const VoRadialLightCastData& other) : VoRadialLightCastData() {
    CopyValues(other);
}

VoRadialLightCastData& VoRadialLightCastData::operator=(const VoRadialLightCastData& other) {
    if (this != &other) CopyValues(other);
    return *this;
}

void VoRadialLightCastData::CopyValues(const VoRadialLightCastData& other) {
    ComposeType.Set(other.ComposeType.Get());
    ColorMixType.Set(other.ColorMixType.Get());
    CastColor = other.CastColor;
    BlurAmount.Set(other.BlurAmount.Get());
    Blend.Set(other.Blend.Get());
    TintColor = other.TintColor;
    TintOpacity.Set(other.TintOpacity.Get());
    DirectionalSoftness.Set(other.DirectionalSoftness.Get());
    Fade.Set(other.Fade.Get());
    Distance.Set(other.Distance.Get());
    TonalRange.Set(other.TonalRange.Get());
    Angle.Set(other.Angle.Get());
    SoftenCast.Set(other.SoftenCast.Get());
    LCTexturePath.Set(other.LCTexturePath.Get());
    LastTexture.Set(other.LastTexture.Get());
    Colors.Get() = other.Colors.Get();
    ColorOpacity.Set(other.ColorOpacity.Get());
    SmokeStyle.Set(other.SmokeStyle.Get());
    SmokeStrength.Set(other.SmokeStrength.Get());
    SmokeDensity.Set(other.SmokeDensity.Get());
    SmokeVariation.Set(other.SmokeVariation.Get());
    DarkenType.Set(other.DarkenType.Get());
    SourceLayer.Set(other.SourceLayer.Get());
    SourceLayer.SetLayer(other.SourceLayer.GetLayer());
    texture = other.texture;
}

void VoRadialLightCastData::Clone(VoSmartPtr<VoAuxiliaryData>& out) const {
    out = VoSmartPtr<VoAuxiliaryData>(new VoRadialLightCastData(*this));
}

// A record of another type is ignored and this one stays unchanged, because a failed pointer cast
// gives null instead of throwing.
void VoRadialLightCastData::CopyFrom(const VoAuxiliaryData& other) {
    if (auto* same = dynamic_cast<const VoRadialLightCastData*>(&other)) *this = *same;
}

// Makes the same copy as Clone but returns it with its concrete type, which saves the caller a
// cast.
VoSmartPtr<VoRadialLightCastData> VoRadialLightCastData::Duplicate() const {
    return VoSmartPtr<VoRadialLightCastData>(new VoRadialLightCastData(*this));
}

void VoRadialLightCastVectorFadeData::Clone(VoSmartPtr<VoAuxiliaryData>& out) const {
    out = VoSmartPtr<VoAuxiliaryData>(new VoRadialLightCastVectorFadeData(*this));
}

// Fade is the one value taken over; data of another type leaves it as it is.
void VoRadialLightCastVectorFadeData::CopyFrom(const VoAuxiliaryData& other) {
    if (auto* same = dynamic_cast<const VoRadialLightCastVectorFadeData*>(&other)) Fade.Set(same->Fade.Get());
}

VoSmartPtr<VoRadialLightCastVectorFadeData> VoRadialLightCastVectorFadeData::Duplicate() const {
    return VoSmartPtr<VoRadialLightCastVectorFadeData>(new VoRadialLightCastVectorFadeData(*this));
}
