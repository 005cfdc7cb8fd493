// The payload that carries a picture between views and controls (null allowed); it holds its own
// reference.
#pragma once

#include "core/actions/VoActionData.h"
#include "image/core/VoImage.h"
#include "platform/VoSmartPtr.h"

class VoImageActionData : public VoActionData {
public:
    explicit VoImageActionData(VoImage* image = nullptr, bool update = true) : VoActionData(update) {
        SetValue(image);
    }
    virtual void SetValue(VoImage* image) { image_ = image; }
    virtual VoSmartPtr<VoImage> GetValue() const { return image_; }

private:
    VoSmartPtr<VoImage> image_;
};
