// The per-placement data of the photo layers: where the picture comes from (the image source), how the
// picture sits inside its placement ("ImagePlace", in canvas pixels) and an id that tells photo data
// apart within one run.
#pragma once

#include <cstdint>

#include "core/streaming/VoAuxiliaryData.h"
#include "core/streaming/members/VoBlockMemberTemplates.h"
#include "effects/special/VoImageSource.h"
#include "render/placements/VoSubplacement.h"

// The value of the one counter, which then counts on; 0 at program start, never saved.
int32_t NextPhotoDataId();

class VoPhotoLayerData : public VoAuxiliaryData, public VoSubplacement, public VoImageSource {
public:
    VO_CLASS_NAME("VoPhotoLayerData")

    // No picture, an empty outline and path, kind 'U', a new transform and a new id.
    VoPhotoLayerData();

    // A new record with this id and ImagePlace, its image source new and empty.
    void Clone(VoSmartPtr<VoAuxiliaryData>& out) const override;
    // From another photo data: its id and ImagePlace transform; any other kind is ignored.
    void CopyFrom(const VoAuxiliaryData& other) override;
    // Every part copied, the picture shared.
    virtual VoSmartPtr<VoPhotoLayerData> CloneAll() const;
    // The part-by-part copy CloneAll makes, into this record.
    void AssignAll(const VoPhotoLayerData& other);
    VoSimpleTransform& GetSubTransform() override { return ImagePlace.Get(); }
    VoSimpleTransform& GetImagePlace() { return ImagePlace.Get(); }

    int32_t GetId() const { return id_; }
    void SetId(int32_t id) { id_ = id; }

    VoStreamingStruct<VoSimpleTransform> ImagePlace{this, "ImagePlace", VoSimpleTransform()};

private:
    int32_t id_;
};
