// Direct access to an image's rows in its own storage format, so codecs read and write pixels in place
// instead of through a row copy.
#pragma once

#include <cstdint>

class VoImage;

class VoImageRows {
public:
    // The rows of an image that keeps its whole picture in one block; empty when it does not.
    explicit VoImageRows(const VoImage& image);

    explicit operator bool() const { return base_ != nullptr; }
    // The caller keeps y inside the image.
    uint8_t* Row(int32_t y) const { return base_ + static_cast<int64_t>(y) * pitch_; }
    int32_t RowBytes() const { return pitch_; }

private:
    uint8_t* base_ = nullptr;
    int32_t pitch_ = 0;
};
