// Size checks every file reader applies before it makes an image from sizes found in a file.
#pragma once

#include <cstdint>

#include "image/core/VoImage.h"

// The largest picture any reader makes, in pixels (bytes are limited by kVoMaxImageBytes).
inline constexpr int64_t kVoMaxImagePixels = int64_t{1} << 28;

// The bytes of a width x height image of bitsPerPixel padded to whole 32-bit words per row, or -1 when
// a side is not positive or the image passes the limits. All arithmetic is 64-bit.
int64_t VoCheckedImageBytes(int64_t width, int64_t height, int64_t bitsPerPixel);

// Whether a file of fileBytes can plausibly hold a width x height picture when its coding packs at most
// pixelsPerByte pixels into one byte; refuses tiny hostile files that announce huge pictures. Pictures
// up to 2^22 pixels always pass.
bool VoPlausibleImageSize(int64_t width, int64_t height, uint64_t fileBytes, int64_t pixelsPerByte);
