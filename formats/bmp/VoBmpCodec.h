// The BMP codec: core and info headers, 1, 4, 8, 16, 24 and 32 bits per pixel, RLE4 and RLE8 reading;
// uncompressed 24-bit writing.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "formats/common/VoRgbaRaster.h"

// Decodes a BMP file in two steps, so that the pixels can go straight into the rows of an image made
// once the header is known.
class VoBmpDecoder {
public:
    using Palette = std::array<VoBgra, 256>;

    // The same refusals as VoReadBmp. The file's bytes must outlive the decoder.
    bool ReadHeader(std::span<const uint8_t> file);
    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }
    // As VoReadBmp's withAlpha.
    bool WithAlpha() const { return withAlpha_; }
    // Writes every pixel into rows (rowBytes apart) of blue, green, red bytes, and alpha when pixelBytes is
    // 4. Run-length files start in the first palette colour. False when run-length data end before the
    // picture (ReadHeader already refuses uncompressed files cut short).
    bool Decode(uint8_t* rows, int64_t rowBytes, int pixelBytes) const;

private:
    std::span<const uint8_t> data_;
    Palette palette_{};
    int32_t width_ = 0;
    int32_t height_ = 0;
    int bits_ = 0;
    uint64_t rowSize_ = 0;
    bool bottomUp_ = true;
    bool rle_ = false;
    bool withAlpha_ = true;
};

// Reads a BMP file into picture. *withAlpha tells whether the picture's alpha carries information (1-,
// 4-bit and 32-bit files, and palettes whose alpha rule applies) or is opaque throughout (8-bit
// without palette alpha, 16-bit and 24-bit files). Depths it does not decode give a transparent black
// picture. False, with picture untouched, for a width below 1, a height of 0, a size beyond the limits
// or pixel data cut short.
bool VoReadBmp(std::span<const uint8_t> file, VoRgbaRaster& picture, bool* withAlpha);

// An uncompressed 24-bit file of the picture's colours (its alpha is dropped); resolutions in pixels per
// inch. Empty for an empty picture.
std::vector<uint8_t> VoWriteBmp(const VoRgbaRaster& picture, float xResolution, float yResolution);
