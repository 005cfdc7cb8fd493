/*
 * Caches one mask under a key: settings compared by value, texture by address.
 */
#include "effects/atmosphere/VoKeptMask.h"

const VoImage* VoKeptMask::Find(const std::vector<double>& settings, const VoSmartPtr<VoImage>& texture) {
    // A NaN setting never equals itself, so it always misses.
    if (mask_ && settings_ == settings && texture_.Get() == texture.Get()) return mask_.Get();
    *this = VoKeptMask();
    return nullptr;
}

void VoKeptMask::Keep(const std::vector<double>& settings, const VoSmartPtr<VoImage>& texture,
                      const VoImage& mask) {
    settings_ = settings;
    texture_ = texture;
    mask_ = VoSmartPtr<VoImage>(mask.Clone(true));
}
