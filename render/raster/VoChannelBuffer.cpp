#include "render/raster/VoChannelBuffer.h"

#include <cstring>

#include <typeinfo>
#include "core/parallel/VoParallel.h"
#include "image/core/VoImage.h"
#include "image/core/VoTypedImage.h"

namespace {

// The plain kind itself (not a subclass that may convert in its accessors), for reads and writes
// without a virtual call per pixel.
template <class Kind>
const Kind* Exactly(const VoImage& image) {
    return typeid(image) == typeid(Kind) ? static_cast<const Kind*>(&image) : nullptr;
}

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
    const VoTypedImageRgbaBytes* plain = Exactly<VoTypedImageRgbaBytes>(image);
    ParallelRows(0, out.height, out.width, [&](int32_t y0, int32_t y1) {
        for (int32_t y = y0; y < y1; ++y) {
            uint8_t* row = out.Row(y);
            const int32_t sy = rect.top + y;
            if (plain && sy >= 0 && sy < plain->GetHeight() && rect.left >= 0 &&
                rect.right < plain->GetWidth()) {
                for (int32_t x = 0; x < out.width; ++x) {
                    const PxRgbaBytes px = plain->PixelAt(rect.left + x, sy);
                    std::memcpy(row + 4 * x, &px, 4);
                }
                continue;
            }
            for (int32_t x = 0; x < out.width; ++x) {
                PxRgbaBytes px;
                image.GetPixelRgbaBytes(&px, rect.left + x, rect.top + y);
                std::memcpy(row + 4 * x, &px, 4);
            }
        }
    });
}

void ReadByteChannel(const VoImage& image, const VoRect& rect, VoChannelBuffer& out) {
    Allocate(rect, 1, out);
    const VoTypedImageAlphaByte* plain = Exactly<VoTypedImageAlphaByte>(image);
    ParallelRows(0, out.height, out.width, [&](int32_t y0, int32_t y1) {
        for (int32_t y = y0; y < y1; ++y) {
            uint8_t* row = out.Row(y);
            const int32_t sy = rect.top + y;
            if (plain && sy >= 0 && sy < plain->GetHeight() && rect.left >= 0 &&
                rect.right < plain->GetWidth()) {
                for (int32_t x = 0; x < out.width; ++x)
                    row[x] = plain->PixelAt(rect.left + x, sy).value;
                continue;
            }
            for (int32_t x = 0; x < out.width; ++x) {
                PxAlphaByte px;
                image.GetPixelByte(&px, rect.left + x, rect.top + y);
                row[x] = px.value;
            }
        }
    });
}

void WriteRgbaRow(VoImage& image, const VoChannelBuffer& buffer, const uint8_t* row, int32_t left,
                  int32_t y) {
    if (auto* plain = const_cast<VoTypedImageRgbaBytes*>(Exactly<VoTypedImageRgbaBytes>(image));
        plain && y >= 0 && y < plain->GetHeight() && left >= 0 && left + buffer.width <= plain->GetWidth()) {
        for (int32_t x = 0; x < buffer.width; ++x) {
            PxRgbaBytes px;
            std::memcpy(&px, row + 4 * x, 4);
            plain->StorePixel(left + x, y, px);
        }
        return;
    }
    for (int32_t x = 0; x < buffer.width; ++x) {
        PxRgbaBytes px;
        std::memcpy(&px, row + 4 * x, 4);
        image.SetPixelRgbaBytes(&px, left + x, y);
    }
}

void WriteByteRow(VoImage& image, const VoChannelBuffer& buffer, const uint8_t* row, int32_t left,
                  int32_t y) {
    if (auto* plain = const_cast<VoTypedImageAlphaByte*>(Exactly<VoTypedImageAlphaByte>(image));
        plain && y >= 0 && y < plain->GetHeight() && left >= 0 && left + buffer.width <= plain->GetWidth()) {
        for (int32_t x = 0; x < buffer.width; ++x)
            plain->StorePixel(left + x, y, PxAlphaByte(row[x]));
        return;
    }
    for (int32_t x = 0; x < buffer.width; ++x) {
        PxAlphaByte px(row[x]);
        image.SetPixelByte(&px, left + x, y);
    }
}
