// Choosing and making the image that a layer composite is built in.
#pragma once

#include <cstdint>

#include "core/VoTypes.h"

class VoImage;

// 'Rg64' when the second, third or fourth image has more than 8 bits per channel, else 'Rgba'. The first
// image takes no part: the composite's depth follows the composite so far, passed second.
VoID PickCompositeTag(const VoImage* first, const VoImage* second, const VoImage* third,
                      const VoImage* fourth);

// A new image (count 1, the caller's): 16-bit RGBA for 'Rg64', RGBA bytes for any other tag.
VoImage* NewCompositeImage(VoID tag, int32_t width, int32_t height, bool clear);
