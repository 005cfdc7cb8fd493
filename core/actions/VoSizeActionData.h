// The payload of one size: signed 16-bit width and height, as views keep their sizes.
#pragma once

#include "core/actions/VoActionData.h"
#include "platform/CP_Size.h"

class VoSizeActionData : public VoActionData {
public:
    explicit VoSizeActionData(const CP_Size& size = CP_Size(), bool update = true)
        : VoActionData(update), size_(size) {}
    virtual void SetSize(const CP_Size& size) { size_ = size; }
    virtual CP_Size GetSize() const { return size_; }

private:
    CP_Size size_;
};
