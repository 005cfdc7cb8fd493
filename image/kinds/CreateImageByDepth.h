// The image factory of the file readers: a new typed image (count 1, the caller's) chosen by bits per
// pixel and, within a depth, by the pixel family's tag. Its pixels are not set.
#pragma once

#include <cstdint>

#include "core/VoTypes.h"

class VoImage;

// Null for 16 bits with a tag other than 'GraB', and for sizes the image core refuses (negative, or a
// buffer beyond kVoMaxImageBytes), so a reader never gets a short buffer. The flag does not change the
// result.
VoImage* CreateImageByDepth(int32_t width, int32_t height, uint32_t bitsPerPixel, VoID tag, uint8_t flag = 0);
