#include "render/raster/VoChannelBuffer.h"

#include <cstring>

#include "image/core/VoImage.h"

namespace {

void Allocate(const VoRect& rect, int32_t channels, VoChannelBuffer& out) {
    out.width = rect.right - rect.left + 1;
    out.height = rect.bottom - rect.top + 1;
    out.channels = channels;
    out.bytes.assign(static_cast<size_t>(out.width) * static_cast<size_t>(out.height) * channels, 0);
}

}  // namespace

void ReadRgbaChannels(const VoImage& image, const VoRect& rect, VoChannelBuffer& out) {
    static_assert(sizeof(PxRgbaBytes) == 4);
    Allocate(rect, 4, out);
    for (int32_t y = 0; y < out.height; ++y) {
        uint8_t* row = out.Row(y);
        for (int32_t x = 0; x < out.width; ++x) {
            PxRgbaBytes px;
            image.GetPixelRgbaBytes(&px, rect.left + x, rect.top + y);
            std::memcpy(row + 4 * x, &px, 4);
        }
    }
}

void ReadByteChannel(const VoImage& image, const VoRect& rect, VoChannelBuffer& out) {
    Allocate(rect, 1, out);
    for (int32_t y = 0; y < out.height; ++y) {
        uint8_t* row = out.Row(y);
        for (int32_t x = 0; x < out.width; ++x) {
            PxAlphaByte px;
            image.GetPixelByte(&px, rect.left + x, rect.top + y);
            row[x] = px.value;
        }
    }
}

void WriteRgbaRow(VoImage& image, const VoChannelBuffer& buffer, const uint8_t* row, int32_t left,
                  int32_t y) {
    for (int32_t x = 0; x < buffer.width; ++x) {
        PxRgbaBytes px;
        std::memcpy(&px, row + 4 * x, 4);
        image.SetPixelRgbaBytes(&px, left + x, y);
    }
}

void WriteByteRow(VoImage& image, const VoChannelBuffer& buffer, const uint8_t* row, int32_t left,
                  int32_t y) {
    for (int32_t x = 0; x < buffer.width; ++x) {
        PxAlphaByte px(row[x]);
        image.SetPixelByte(&px, left + x, y);
    }
}
