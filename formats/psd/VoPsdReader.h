// The PSD reader: a layered file (version 1) to its layer images and its merged image.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/VoSmartPtr.h"

class VoImage;

struct VoPsdLayer {
    std::string name;           // empty when the file gives none
    VoSmartPtr<VoImage> image;  // none for an empty rectangle or a kind no image holds
    int32_t left = 0;
    int32_t top = 0;
    float opacity = 1.0f;
    bool visible = true;
};

struct VoPsdContents {
    VoSmartPtr<VoImage> merged;
    std::vector<VoPsdLayer> layers;  // in file order, the bottom layer first
};

// The largest side a PSD (version 1) file may have.
inline constexpr int64_t kVoPsdMaxSide = 30000;

// Reads a PSD file. CMYK files keep their inks in the CMYK image kinds (with transparency when there is
// a fifth channel, 16-bit inks in the 16-bit kind). Images start opaque white and keep it where the
// file's data does not reach. False, with contents untouched, when the file is no PSD or no merged image
// can be made (sizes of 0 or beyond the limits, a colour mode and channel count no image kind holds).
bool VoReadPsd(std::span<const uint8_t> file, VoPsdContents& contents);
