/*
 * Copies cast records between ellipses, the panel settings and duplicated layers. Clone, Duplicate
 * and CopyFrom all end in CopyValues, through the copy constructor or the assignment.
 */
#include "effects/reverie/VoReverieCastData.h"

#include "core/registry/ClassRegistry.h"

VO_REGISTER_CLASS(VoReverieCastData)

void VoReverieCastData::CopyValues(const VoReverieCastData& other) {
    // Each member is constructed with its own record's address, so only values are carried over. A
    // new setting must be added here, or copies would keep its default.
    CastType.Set(other.CastType.Get());
    CastColor.Set(other.CastColor.Get());
    BlurAmount.Set(other.BlurAmount.Get());
    Blend.Set(other.Blend.Get());
    Ghosting.Set(other.Ghosting.Get());
    TintColor.Set(other.TintColor.Get());
    TintOpacity.Set(other.TintOpacity.Get());
    DirectionalSoftness.Set(other.DirectionalSoftness.Get());
    TonalRange.Set(other.TonalRange.Get());
    Angle.Set(other.Angle.Get());
    SoftenCast.Set(other.SoftenCast.Get());
}

void VoReverieCastData::Clone(VoSmartPtr<VoAuxiliaryData>& out) const {
    out = VoSmartPtr<VoAuxiliaryData>(new VoReverieCastData(*this));
}

void VoReverieCastData::CopyFrom(const VoAuxiliaryData& other) {
    // A failed cast leaves this record unchanged.
    if (auto* same = dynamic_cast<const VoReverieCastData*>(&other)) *this = *same;
}

VoSmartPtr<VoReverieCastData> VoReverieCastData::Duplicate() const {
    return VoSmartPtr<VoReverieCastData>(new VoReverieCastData(*this));
}
