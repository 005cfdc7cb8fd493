/*
 * Copies the fill colour between stroke records. The copy constructor and Clone both end in
 * CopyFrom, so a new member has to be added there or copies will lose it.
 */
#include "effects/special/VoAuxiliaryColorSetting.h"

#include "core/registry/ClassRegistry.h"

VO_REGISTER_CLASS(VoAuxiliaryColorSetting)

VoAuxiliaryColorSetting::VoAuxiliaryColorSetting(const VoAuxiliaryColorSetting& other) : VoAuxiliaryData() {
    CopyFrom(other);
}

void VoAuxiliaryColorSetting::Clone(VoSmartPtr<VoAuxiliaryData>& out) const {
    out = VoSmartPtr<VoAuxiliaryData>(new VoAuxiliaryColorSetting(*this));
}

void VoAuxiliaryColorSetting::CopyFrom(const VoAuxiliaryData& other) {
    const auto* o = dynamic_cast<const VoAuxiliaryColorSetting*>(&other);
    if (!o || o == this) return;
    Color = o->Color;
}
