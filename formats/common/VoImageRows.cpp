/*
 * Takes the address and pitch of an image's pixels only when one block covers its whole bounds;
 * otherwise the object stays empty.
 */
#include "formats/common/VoImageRows.h"

#include "image/core/VoImage.h"

VoImageRows::VoImageRows(const VoImage& image) {
    PixelBlockList blocks;
    image.GetPixelBlocks(blocks, 0);
    if (blocks.size() != 1 || !blocks[0].pixels || blocks[0].rect != image.GetBounds()) return;
    // Bits round up to whole bytes, so 10 one-bit pixels need a pitch of at least 2.
    const int64_t minimum = (int64_t{image.GetWidth()} * image.GetBitsPerPixel() + 7) / 8;
    if (blocks[0].rowBytes < minimum) return;
    base_ = blocks[0].pixels;
    pitch_ = blocks[0].rowBytes;
}
