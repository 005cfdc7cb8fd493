/*
 * Copies of a placement's photo data come in two depths: Clone and CopyFrom carry the id and the
 * ImagePlace transform, while CloneAll and AssignAll bring the image source as well.
 */
#include "effects/special/VoPhotoLayerData.h"

#include "core/registry/ClassRegistry.h"

VO_REGISTER_CLASS(VoPhotoLayerData)

namespace {
int32_t gNextPhotoDataId = 0;
}

int32_t NextPhotoDataId() {
    return gNextPhotoDataId++;
}

VoPhotoLayerData::VoPhotoLayerData() : VoImageSource(this), id_(NextPhotoDataId()) {}

// The constructor draws a number from the counter and CopyFrom then overwrites it, so the copy
// shares this record's id and one number goes unused.
void VoPhotoLayerData::Clone(VoSmartPtr<VoAuxiliaryData>& out) const {
    auto* copy = new VoPhotoLayerData();
    copy->CopyFrom(*this);
    out = VoSmartPtr<VoAuxiliaryData>(copy);
}

void VoPhotoLayerData::CopyFrom(const VoAuxiliaryData& other) {
    const auto* o = dynamic_cast<const VoPhotoLayerData*>(&other);
    if (!o || o == this) return;
    id_ = o->id_;
    ImagePlace.Get().CopyTransform(o->ImagePlace.Get());
}

void VoPhotoLayerData::AssignAll(const VoPhotoLayerData& other) {
    if (&other == this) return;
    AssignSource(other);
    ImagePlace.Get().CopyTransform(other.ImagePlace.Get());
    id_ = other.id_;
}

VoSmartPtr<VoPhotoLayerData> VoPhotoLayerData::CloneAll() const {
    VoSmartPtr<VoPhotoLayerData> copy(new VoPhotoLayerData());
    copy->AssignAll(*this);
    return copy;
}
