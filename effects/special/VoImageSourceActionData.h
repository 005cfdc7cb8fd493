// The payload of a picked picture source: a record owned by the sender, valid only while the action is
// delivered; a receiver copies what it keeps.
#pragma once

#include "core/actions/VoActionData.h"
#include "effects/special/VoImageSource.h"

class VoImageSourceActionData : public VoActionData {
public:
    explicit VoImageSourceActionData(VoImageSource* source = nullptr) : source_(source) {}
    virtual VoImageSource* GetImageSource() const { return source_; }

private:
    VoImageSource* source_;
};
