// What a save hands the PSD writer: the layer name of a bare picture, and whether to leave the layers
// out.
#pragma once

#include "document/layers/VoImageStreamInfo.h"

class VoPsdImageStreamInfo : public VoImageStreamInfo {
public:
    explicit VoPsdImageStreamInfo(const VoString& name = VoString(), bool flatten = false)
        : VoImageStreamInfo(false, name), flatten_(flatten) {}
    ~VoPsdImageStreamInfo() override = default;

    // True writes the merged picture only, with no layer section.
    bool GetFlatten() const { return flatten_; }
    void SetFlatten(bool flatten) { flatten_ = flatten; }

private:
    bool flatten_;
};
