// Row and buffer exchange in the image's own storage format, without conversion.
#pragma once

#include <cstring>
#include <new>

#include "image/core/VoTypedImage.h"

// Pixels move between the image and plain memory in storage format: partial rows go through
// SetPixel and GetPixel, whole images straight from row to row. Callers supply memory large enough
// for the count or pitch they pass, and allocations made here start zeroed.
template <class Px>
std::unique_ptr<uint8_t[]> VoTypedImage<Px>::AllocateDibBuffer(int32_t count) const {
    const uint64_t size = count <= 0 ? 0 : DefaultRowBytes(count, Traits::kBitsPerPixel);
    if (size > kVoMaxImageBytes) throw std::bad_alloc();
    return std::unique_ptr<uint8_t[]>(new uint8_t[size]());
}

template <class Px>
void VoTypedImage<Px>::SetRow32(const void* pixels, int32_t x, int32_t y, int32_t count) {
    const uint8_t* in = static_cast<const uint8_t*>(pixels);
    for (int32_t i = 0; i < count; ++i) {
        Px p = Traits::Load(in, i);
        // Buffer pixel 0 lands on column x, so x = 5 with count 3 fills columns 5 to 7. The 64-bit
        // sum avoids signed overflow.
        SetPixel(&p, int32_t(int64_t(x) + i), y);
    }
}

template <class Px>
void VoTypedImage<Px>::GetRow32(void* pixels, int32_t x, int32_t y, int32_t count) const {
    uint8_t* out = static_cast<uint8_t*>(pixels);
    for (int32_t i = 0; i < count; ++i) {
        Px p;
        GetPixel(&p, int32_t(int64_t(x) + i), y);
        Traits::Store(out, i, p);
    }
}

template <class Px>
std::unique_ptr<uint8_t[]> VoTypedImage<Px>::ExportBuffer32() const {
    // The default pitch is used instead of rowBytes_, which can be wider after an in-place resize,
    // so readers must not step by the image's own pitch.
    const uint64_t pitch = DefaultRowBytes(width_, Traits::kBitsPerPixel);
    // Zeroed because the export writes pixels only, leaving padding bytes untouched.
    std::unique_ptr<uint8_t[]> out(new uint8_t[pitch * static_cast<uint64_t>(height_ < 0 ? 0 : height_)]());
    ExportToBuffer(out.get(), static_cast<int32_t>(pitch));
    return out;
}

template <class Px>
void VoTypedImage<Px>::ImportBuffer32(const uint8_t* buffer, int32_t rowBytes) {
    // Zero selects the default pitch. A negative pitch is used as given, so buffer must then point
    // at the row for y = 0, with later rows at lower addresses.
    const int64_t pitch = rowBytes == 0 ? int64_t(DefaultRowBytes(width_, Traits::kBitsPerPixel)) : rowBytes;
    ForRows(0, (height_)-1, false, [&](int32_t y) {
        const uint8_t* in = buffer + y * pitch;
        uint8_t* row = Row(y);
        for (int32_t x = 0; x < width_; ++x)
            Traits::Store(row, x, Traits::Load(in, x));
    });
}

template <class Px>
void VoTypedImage<Px>::ExportToBuffer(uint8_t* buffer, int32_t rowBytes) const {
    // Same pitch rule as the import; bytes between the last pixel and the pitch are not written.
    const int64_t pitch = rowBytes == 0 ? int64_t(DefaultRowBytes(width_, Traits::kBitsPerPixel)) : rowBytes;
    ForRows(0, (height_)-1, false, [&](int32_t y) {
        uint8_t* out = buffer + y * pitch;
        const uint8_t* row = Row(y);
        for (int32_t x = 0; x < width_; ++x)
            Traits::Store(out, x, Traits::Load(row, x));
    });
}

template <class Px>
void VoTypedImage<Px>::GetPixelBlocks(PixelBlockList& out, int32_t) const {
    // Earlier entries are dropped and one block covers the whole image. It points at the live
    // pixels, so a Resize that replaces the buffer leaves it stale.
    out.clear();
    out.push_back(VoPixelBlock{pixels_, GetBounds(), rowBytes_});
}
