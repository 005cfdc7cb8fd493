// The payload of ('AIAT', 212): an image to be added to the document as a layer of its own.
#pragma once

#include "core/actions/VoActionData.h"
#include "image/core/VoImage.h"

class VoAddImageActionData : public VoActionData {
public:
    explicit VoAddImageActionData(VoImage* image = nullptr, bool update = true) : VoActionData(update) {
        image_ = image;
    }
    VoSmartPtr<VoImage> GetImage() const { return image_; }

private:
    VoSmartPtr<VoImage> image_;
};
