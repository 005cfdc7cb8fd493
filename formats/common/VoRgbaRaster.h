// A picture of RGBA byte pixels in the byte order of the RGBA images (blue, green, red, alpha), the
// common currency between the codecs and the images they fill or read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct VoBgra {
    uint8_t b = 0, g = 0, r = 0, a = 0;
    bool operator==(const VoBgra&) const = default;
};

class VoRgbaRaster {
public:
    VoRgbaRaster() = default;
    // The caller has checked the size (VoCheckedImageBytes).
    VoRgbaRaster(int32_t width, int32_t height, VoBgra fill = {});

    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }
    bool IsEmpty() const { return width_ <= 0 || height_ <= 0; }

    // Pixels outside are ignored by Set and read as transparent black.
    void Set(int64_t x, int64_t y, VoBgra p) {
        if (x >= 0 && y >= 0 && x < width_ && y < height_) pixels_[static_cast<size_t>(y) * width_ + x] = p;
    }
    VoBgra Get(int64_t x, int64_t y) const {
        return (x >= 0 && y >= 0 && x < width_ && y < height_) ? pixels_[static_cast<size_t>(y) * width_ + x]
                                                               : VoBgra{};
    }
    VoBgra* Row(int32_t y) { return pixels_.data() + static_cast<size_t>(y) * width_; }
    const VoBgra* Row(int32_t y) const { return pixels_.data() + static_cast<size_t>(y) * width_; }

    bool operator==(const VoRgbaRaster&) const = default;

private:
    int32_t width_ = 0;
    int32_t height_ = 0;
    std::vector<VoBgra> pixels_;
};
