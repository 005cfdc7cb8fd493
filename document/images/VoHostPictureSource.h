// Where the picture comes from when the program runs for a host plug-in: the host application object
// hands over the plug-in's picture, its mask and the mode byte the plug-in chose.
#pragma once

#include <cstdint>

#include "document/render/VoRenderRequest.h"

class VoHostPictureSource {
public:
    virtual ~VoHostPictureSource() = default;
    // Fills the picture (none when the host has none), the mask (may stay none) and the mode byte;
    // answers the host flag.
    virtual bool GetHostPicture(VoImagePtr& picture, VoImagePtr& mask, uint8_t& mode) = 0;
};
