/*
 * Gives auxiliary data without settings its behaviour: rescaling and copying change nothing, and a
 * clone is simply a new object.
 */
#include "core/streaming/VoAuxiliaryData.h"

#include "core/registry/ClassRegistry.h"

VO_REGISTER_CLASS(VoGenericAuxData)

void VoAuxiliaryData::Rescale(const VoDPoint2d&, const VoDPoint2d&, uint8_t) {}

void VoGenericAuxData::Clone(VoSmartPtr<VoAuxiliaryData>& out) const {
    out = VoSmartPtr<VoAuxiliaryData>(NewInstance());
}

void VoGenericAuxData::CopyFrom(const VoAuxiliaryData&) {}
