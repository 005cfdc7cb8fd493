// A mask kept between renders with what it was made from: a render whose settings and texture are the
// same takes it as it is, so a step of a colour or an opacity makes no noise anew.
#pragma once

#include <vector>

#include "image/core/VoImage.h"
#include "platform/VoSmartPtr.h"

class VoKeptMask {
public:
    // The kept mask when it was made from these; else null, and the old one is dropped, so a render
    // cancelled while making the next leaves nothing half made behind.
    const VoImage* Find(const std::vector<double>& settings, const VoSmartPtr<VoImage>& texture = nullptr);
    // Keeps a copy of the finished mask made from these. The texture is held, so a texture loaded later
    // never passes for a freed one at the same address.
    void Keep(const std::vector<double>& settings, const VoSmartPtr<VoImage>& texture, const VoImage& mask);

private:
    std::vector<double> settings_;
    VoSmartPtr<VoImage> texture_;
    VoSmartPtr<VoImage> mask_;
};
