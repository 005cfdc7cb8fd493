// Rectangle copy of the typed images: one conversion rule per call, chosen before the loop.
#pragma once

#include <cstring>

#include "image/core/VoTypedImage.h"
#include "os/Memory.h"

template <class Px>
const VoTypedImage<Px>* VoTypedImage<Px>::SameKind(const VoImage* source) const {
    if (!source || source->GetStreamClassName() != GetStreamClassName()) return nullptr;
    return dynamic_cast<const VoTypedImage<Px>*>(source);
}

template <class Px>
bool VoTypedImage<Px>::SharesBufferWith(const VoTypedImage& other) const {
    const uint8_t* a = pixels_;
    const uint8_t* b = other.pixels_;
    return a < b + other.bufferSize_ && b < a + bufferSize_;
}

template <class Px>
bool VoTypedImage<Px>::Overlaps(const VoImage* image) const {
    if (image == this) return true;
    const VoTypedImage* same = SameKind(image);
    return same && SharesBufferWith(*same);
}

template <class Px>
void VoTypedImage<Px>::CopyRectFrom(const VoImage* source, const VoRect& sourceRect, const VoPoint& destPoint,
                                    const VoRect* clip) {
    if (!source) return;
    VoRect d;
    VoPoint off;
    if (!ClipTransfer(*source, sourceRect, destPoint, clip, d, off)) return;

    if (const VoTypedImage* same = SameKind(source)) {
        // Whole buffer, row padding included. Apart from a view on this buffer it runs in bands on all cores:
        // a fresh destination's pages are zeroed by the kernel at first touch, so that spreads too.
        if (same->width_ == width_ && same->height_ == height_ && same->rowBytes_ == rowBytes_ &&
            destPoint == VoPoint(0, 0) && d == source->GetBounds()) {
            const size_t pitch = static_cast<size_t>(rowBytes_);
            if (SharesBufferWith(*same)) {
                std::memmove(pixels_, same->pixels_, pitch * height_);
                return;
            }
            const bool streamed = pitch * height_ >= os::kStreamedCopyBytes;
            ParallelRows(0, height_, width_, [&](int32_t y0, int32_t y1) {
                // Made visible before the band is done, a cancel ending it too.
                struct Fence {
                    bool streamed;
                    ~Fence() {
                        if (streamed) os::StreamedBytesDone();
                    }
                } fence{streamed};
                for (int32_t y = y0; y < y1; ++y) {
                    CheckRenderAbortInScope();
                    if (streamed)
                        os::StreamBytes(Row(y), same->Row(y), pitch);
                    else
                        std::memcpy(Row(y), same->Row(y), pitch);
                }
            });
            return;
        }
        // Native pixels; a copy within one buffer runs pixel by pixel in row order, so an overlapping move
        // down or right repeats pixels as the plain loop does.
        const bool shared = SharesBufferWith(*same);
        const bool rowCopy = Traits::kBitsPerPixel % 8 == 0 && !shared;
        ForRows(d.top, d.bottom, shared, [&](int32_t y) {
            const uint8_t* srow = same->Row(y - off.y);
            uint8_t* drow = Row(y);
            if (rowCopy) {
                const size_t bpp = Traits::kBitsPerPixel / 8;
                std::memcpy(drow + static_cast<size_t>(d.left) * bpp,
                            srow + static_cast<size_t>(d.left - off.x) * bpp,
                            static_cast<size_t>(d.right - d.left + 1) * bpp);
                return;
            }
            for (int32_t x = d.left; x <= d.right; ++x)
                Traits::Store(drow, x, Traits::Load(srow, x - off.x));
        });
        return;
    }

    const VoID tag = GetPixelTag();
    const bool rgbIntoRgba =
        tag == FourCC("Rgba") && source->GetPixelTag() == FourCC("RG24") && !source->NeedsClearing();
    ForRows(d.top, d.bottom, Overlaps(source), [&](int32_t y) {
        uint8_t* drow = Row(y);
        const int32_t sy = y - off.y;
        for (int32_t x = d.left; x <= d.right; ++x) {
            const int32_t sx = x - off.x;
            Px p{};
            if (tag == FourCC("AlpB")) {
                PxAlphaByte v;
                source->GetPixelByte(&v, sx, sy);
                Traits::FromByte(p, v.value);
            } else if (rgbIntoRgba) {
                PxRgbBytes c;
                source->GetPixelRgbBytes(&c, sx, sy);
                Traits::FromRgbaBytes(p, PxRgbaBytes(c.r, c.g, c.b, 255));
            } else if (Traits::kBitsPerChannel <= 8) {
                PxRgbaBytes c;
                source->GetPixelRgbaBytes(&c, sx, sy);
                Traits::FromRgbaBytes(p, c);
            } else {
                PxRgba64 c;
                source->GetPixelRgba64(&c, sx, sy);
                Traits::FromRgba64(p, c);
            }
            Traits::Store(drow, x, p);
        }
    });
}
