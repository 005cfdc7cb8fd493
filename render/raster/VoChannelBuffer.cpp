/*
 * Copies a rectangle of an image into tightly packed bytes, and writes such rows back, along one
 * of two paths. If the image is exactly the plain kind and the row's span lies inside it, the
 * pixel buffer is used directly; otherwise each pixel goes through the image's accessor, which
 * deals with conversion and outside positions. The public readers and writers only pick the pixel
 * kind and accessor for the shared templates.
 */
#include "render/raster/VoChannelBuffer.h"

#include <cstring>
#include <typeinfo>

#include "core/parallel/VoParallel.h"
#include "core/progress/RenderProgress.h"
#include "image/core/VoImage.h"
#include "image/core/VoTypedImage.h"

namespace {

// The plain kind itself (not a subclass that may convert in its accessors), for reads and writes
// without a virtual call per pixel.
template <class Kind>
Kind* Exactly(const VoImage& image) {
    // typeid gives the object's dynamic type and so turns subclasses away, where dynamic_cast
    // would accept them. The const_cast lets readers and writers share this helper; readers must
    // not store through the result.
    return typeid(image) == typeid(Kind) ? static_cast<Kind*>(const_cast<VoImage*>(&image)) : nullptr;
}

// Whether count pixels from (left, y) lie inside the plain image.
template <class Kind>
bool Inside(const Kind* plain, int32_t left, int32_t y, int32_t count) {
    // The span must fit as a whole: with width 10, left 8 and count 3 the end is 11, so the entire
    // row takes the accessor path.
    return plain && y >= 0 && y < plain->GetHeight() && left >= 0 && left + count <= plain->GetWidth();
}

// The rectangle's pixels as Px, C bytes each: straight from the buffer for the plain kind, else through
// the image's accessor `get`.
template <class Kind, class Get>
void Read(const VoImage& image, const VoRect& rect, int32_t channels, VoChannelBuffer& out, Get get) {
    using Px = typename Kind::Pixel;
    // The buffer's stride comes from channels but the copies use sizeof(Px), so callers must pass
    // a count equal to that size.
    static_assert(sizeof(Px) == 4 || sizeof(Px) == 1);
    // Both sides are inclusive: left 2 and right 5 give a width of 4.
    out.width = rect.right - rect.left + 1;
    out.height = rect.bottom - rect.top + 1;
    out.channels = channels;
    // Sized before the parallel part, so that bands write disjoint rows of a block that no longer
    // moves. The allocator leaves new bytes uninitialised, hence both paths below must fill the
    // whole row.
    out.bytes.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height) * channels);
    const Kind* plain = Exactly<Kind>(image);
    ParallelRows(0, out.height, out.width, [&](int32_t y0, int32_t y1) {
        for (int32_t y = y0; y < y1; ++y) {
            CheckRenderAbortInScope();
            uint8_t* row = out.Row(y);
            const int32_t sy = rect.top + y;
            if (Inside(plain, rect.left, sy, out.width)) {
                std::memcpy(row, plain->Row(sy) + sizeof(Px) * static_cast<size_t>(rect.left),
                            sizeof(Px) * static_cast<size_t>(out.width));
                continue;
            }
            for (int32_t x = 0; x < out.width; ++x) {
                Px px;
                get(&px, rect.left + x, sy);
                std::memcpy(row + sizeof(Px) * x, &px, sizeof(Px));
            }
        }
    });
}

template <class Kind, class Set>
void WriteRow(VoImage& image, const VoChannelBuffer& buffer, const uint8_t* row, int32_t left, int32_t y,
              Set set) {
    using Px = typename Kind::Pixel;
    Kind* plain = Exactly<Kind>(image);
    // Decided once, since all pixels of the row share the answer. Here y is already the image's
    // row and row points at the source pixels, so the caller adds any top offset.
    const bool direct = Inside(plain, left, y, buffer.width);
    for (int32_t x = 0; x < buffer.width; ++x) {
        Px px;
        std::memcpy(&px, row + sizeof(Px) * x, sizeof(Px));
        if (direct)
            plain->StorePixel(left + x, y, px);
        else
            set(&px, left + x, y);
    }
}

template <class Kind>
VoPlainRows PlainRowsOf(const VoImage& image) {
    VoPlainRows rows;
    // A plain image without a pixel buffer yields the same null base as another kind, so callers
    // need to test only base.
    if (const Kind* plain = Exactly<Kind>(image); plain && plain->GetPixelBuffer()) {
        rows.base = plain->GetPixelBuffer();
        rows.rowBytes = static_cast<size_t>(plain->GetRowBytes());
        // One past the last byte, as the half-open overlap test in MayShareWith expects.
        rows.bufferEnd = rows.base + plain->GetBufferSize();
    }
    return rows;
}

}  // namespace

VoPlainRows PlainRows(const VoImage& image, int32_t channels) {
    if (channels == 4) return PlainRowsOf<VoTypedImageRgbaBytes>(image);
    if (channels == 1) return PlainRowsOf<VoTypedImageAlphaByte>(image);
    return {};
}

void ReadRgbaChannels(const VoImage& image, const VoRect& rect, VoChannelBuffer& out) {
    Read<VoTypedImageRgbaBytes>(image, rect, 4, out, [&](PxRgbaBytes* px, int32_t x, int32_t y) {
        image.GetPixelRgbaBytes(px, x, y);
    });
}

void ReadByteChannel(const VoImage& image, const VoRect& rect, VoChannelBuffer& out) {
    Read<VoTypedImageAlphaByte>(image, rect, 1, out,
                                [&](PxAlphaByte* px, int32_t x, int32_t y) { image.GetPixelByte(px, x, y); });
}

void WriteRgbaRow(VoImage& image, const VoChannelBuffer& buffer, const uint8_t* row, int32_t left,
                  int32_t y) {
    WriteRow<VoTypedImageRgbaBytes>(
        image, buffer, row, left, y,
        [&](const PxRgbaBytes* px, int32_t x, int32_t yy) { image.SetPixelRgbaBytes(px, x, yy); });
}

void WriteByteRow(VoImage& image, const VoChannelBuffer& buffer, const uint8_t* row, int32_t left,
                  int32_t y) {
    WriteRow<VoTypedImageAlphaByte>(
        image, buffer, row, left, y,
        [&](const PxAlphaByte* px, int32_t x, int32_t yy) { image.SetPixelByte(px, x, yy); });
}
