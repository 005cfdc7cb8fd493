/*
 * Tests sizes read from files in an order that keeps the 64-bit arithmetic from overflowing.
 */
#include "formats/common/VoImageLimits.h"

int64_t VoCheckedImageBytes(int64_t width, int64_t height, int64_t bitsPerPixel) {
    if (width <= 0 || height <= 0 || bitsPerPixel <= 0 || bitsPerPixel > 256) return -1;
    // Each side is limited before the product is formed, so width * height is at most 2^56 when it
    // is compared.
    if (width > kVoMaxImagePixels || height > kVoMaxImagePixels || width * height > kVoMaxImagePixels)
        return -1;
    // Rounds up to whole 32-bit words: 10 pixels of 24 bits are 240 bits, which gives 8 words or
    // 32 bytes.
    const int64_t rowBytes = (bitsPerPixel * width + 31) / 32 * 4;
    const int64_t total = rowBytes * height;
    return static_cast<uint64_t>(total) > kVoMaxImageBytes ? -1 : total;
}

bool VoPlausibleImageSize(int64_t width, int64_t height, uint64_t fileBytes, int64_t pixelsPerByte) {
    if (width <= 0 || height <= 0 || width > kVoMaxImagePixels || height > kVoMaxImagePixels) return false;
    const int64_t pixels = width * height;
    if (pixels > kVoMaxImagePixels) return false;
    if (pixels <= (int64_t{1} << 22)) return true;
    // From this file size on, even the largest picture is plausible. Answering early also keeps
    // the product below small. pixelsPerByte must be above zero.
    const uint64_t capBytes = static_cast<uint64_t>(kVoMaxImagePixels / pixelsPerByte);
    return fileBytes >= capBytes ||
           static_cast<uint64_t>(pixels) <= fileBytes * static_cast<uint64_t>(pixelsPerByte);
}
