// An image an effect works in during a render, kept for the next render so that a step reuses its memory
// (fresh memory costs the kernel a zeroed page per 4 KB at first touch).
#pragma once

#include <cstdint>

#include "image/core/VoImage.h"
#include "platform/VoSmartPtr.h"

class VoWorkImage {
public:
    // A plain one-byte mask of the size; its pixels are whatever it last held.
    VoImage& Of(int32_t width, int32_t height);
    // An image of like's kind and size (or the size given); its pixels are whatever it last held.
    VoImage& Like(const VoImage& like);
    VoImage& Like(const VoImage& like, int32_t width, int32_t height);
    // A copy of the source's pixels, of its kind and size.
    VoImage& CopyOf(const VoImage& source);
    VoImage* Get() const { return image_.Get(); }
    VoSmartPtr<VoImage>& Image() { return image_; }

private:
    VoSmartPtr<VoImage> image_;
};
