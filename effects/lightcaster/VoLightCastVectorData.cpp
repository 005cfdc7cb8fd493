/*
 * Copies the settings records. For a vector record, the copy constructor, assignment, Clone,
 * CopyFrom and Duplicate all end in one member-by-member routine, so a member added to the class
 * but not to that routine keeps its old or default value in copies. The fade record carries one
 * value and copies it by itself.
 */
#include "effects/lightcaster/VoLightCastVectorData.h"

#include "core/registry/ClassRegistry.h"

VO_REGISTER_CLASS(VoLightCastVectorData)
VO_REGISTER_CLASS(VoLightCastVectorFadeData)

namespace {

constexpr PxRgba64 kWhite{65535, 65535, 65535, 65535};
constexpr PxRgba64 kRed{65535, 0, 0, 65535};

}  // namespace

VoLightCastVectorData::VoLightCastVectorData() {
    VoColorPosList& stops = Colors.Get();
    stops.push_back(VoColorPos(kWhite, 0.0f));
    stops.push_back(VoColorPos(kRed, 50.0f));
    stops.push_back(VoColorPos(kWhite, 100.0f));
}

// Runs the default constructor first, so each member is built with this object as its owner; the
// base part is default-built too, not copied from the other record.
VoLightCastVectorData::VoLightCastVectorData(const VoLightCastVectorData& other) : VoLightCastVectorData() {
    CopyValues(other);
}

VoLightCastVectorData& VoLightCastVectorData::operator=(const VoLightCastVectorData& other) {
    if (this != &other) CopyValues(other);
    return *this;
}

void VoLightCastVectorData::CopyValues(const VoLightCastVectorData& other) {
    ComposeType.Set(other.ComposeType.Get());
    ColorMixType.Set(other.ColorMixType.Get());
    SmokeStyle.Set(other.SmokeStyle.Get());
    SmokeStrength.Set(other.SmokeStrength.Get());
    SmokeDensity.Set(other.SmokeDensity.Get());
    SmokeVariation.Set(other.SmokeVariation.Get());
    CastColor = other.CastColor;
    Distance.Set(other.Distance.Get());
    Spread.Set(other.Spread.Get());
    Fade.Set(other.Fade.Get());
    Softness.Set(other.Softness.Get());
    InnerGlow.Set(other.InnerGlow.Get());
    LCTexturePath.Set(other.LCTexturePath.Get());
    LastTexture.Set(other.LastTexture.Get());
    // Replaces the whole list, including the three stops the constructor pushed: a copy of a
    // two-stop ramp has two stops, not five.
    Colors.Get() = other.Colors.Get();
    ColorOpacity.Set(other.ColorOpacity.Get());
    DarkenType.Set(other.DarkenType.Get());
    texture = other.texture;
}

void VoLightCastVectorData::Clone(VoSmartPtr<VoAuxiliaryData>& out) const {
    out = VoSmartPtr<VoAuxiliaryData>(new VoLightCastVectorData(*this));
}

void VoLightCastVectorData::CopyFrom(const VoAuxiliaryData& other) {
    if (auto* same = dynamic_cast<const VoLightCastVectorData*>(&other)) *this = *same;
}

VoSmartPtr<VoLightCastVectorData> VoLightCastVectorData::Duplicate() const {
    return VoSmartPtr<VoLightCastVectorData>(new VoLightCastVectorData(*this));
}

void VoLightCastVectorFadeData::Clone(VoSmartPtr<VoAuxiliaryData>& out) const {
    out = VoSmartPtr<VoAuxiliaryData>(new VoLightCastVectorFadeData(*this));
}

void VoLightCastVectorFadeData::CopyFrom(const VoAuxiliaryData& other) {
    // The cast gives null for a record of another kind, and Fade then keeps its value.
    if (auto* same = dynamic_cast<const VoLightCastVectorFadeData*>(&other)) Fade.Set(same->Fade.Get());
}

VoSmartPtr<VoLightCastVectorFadeData> VoLightCastVectorFadeData::Duplicate() const {
    return VoSmartPtr<VoLightCastVectorFadeData>(new VoLightCastVectorFadeData(*this));
}
