/*
 * Copies a stroke's colour and tolerance between records, with Clone and the copy constructor both
 * relying on CopyFrom.
 */
#include "effects/special/VoAuxiliaryToleranceSetting.h"

#include "core/registry/ClassRegistry.h"

VO_REGISTER_CLASS(VoAuxiliaryToleranceSetting)

VoAuxiliaryToleranceSetting::VoAuxiliaryToleranceSetting(const VoAuxiliaryToleranceSetting& other)
    : VoAuxiliaryData() {
    // The members already hold their defaults and have this record as owner; only their values are
    // taken over.
    CopyFrom(other);
}

void VoAuxiliaryToleranceSetting::Clone(VoSmartPtr<VoAuxiliaryData>& out) const {
    out = VoSmartPtr<VoAuxiliaryData>(new VoAuxiliaryToleranceSetting(*this));
}

void VoAuxiliaryToleranceSetting::CopyFrom(const VoAuxiliaryData& other) {
    const auto* o = dynamic_cast<const VoAuxiliaryToleranceSetting*>(&other);
    if (!o || o == this) return;
    Color = o->Color;
    Tolerance.Set(o->Tolerance.Get());
}
