// Whole-image fills, inversion, scrolling and resizing of the typed images.
#pragma once

#include <cstring>

#include "image/core/VoTypedImage.h"
#include "platform/VoSmartPtr.h"

// Solid colours are written by a row loop that does no clipping, so the inclusive rectangle handed
// to it must already lie within the image; inversion and scrolling rewrite pixels in place.
// Resizing first decides whether the buffer stays, then updates region, pitch and size, and paints
// last, because filling and copying read those fields.
template <class Px>
void VoTypedImage<Px>::StoreRect(const VoRect& rect, const Px& p) {
    ForRows(rect.top, rect.bottom, false, [&](int32_t y) {
        uint8_t* row = Row(y);
        for (int32_t x = rect.left; x <= rect.right; ++x)
            Traits::Store(row, x, p);
    });
}

template <class Px>
void VoTypedImage<Px>::Clear() {
    if (width_ <= 0 || height_ <= 0) return;
    if constexpr (Traits::kClearWholeBuffer) {
        // In bands on all cores, as the whole-buffer copy: fresh pages are zeroed by the kernel at first
        // touch.
        const size_t pitch = static_cast<size_t>(rowBytes_);
        // Bands are half-open, so y1 - y0 rows of full pitch are zeroed, padding included: rows 4
        // to 7 at 64 bytes a row take 192 bytes from Row(4).
        ParallelRows(0, height_, width_, [&](int32_t y0, int32_t y1) {
            CheckRenderAbortInScope();
            std::memset(Row(y0), 0, pitch * static_cast<size_t>(y1 - y0));
        });
    } else {
        StoreRect(GetBounds(), Traits::ZeroPixel());
    }
}

// Limited by the image bounds alone; unlike Fill, it does not consult the region.
template <class Px>
void VoTypedImage<Px>::ClearRect(const VoRect& rect) {
    VoRect r = rect;
    r.IntersectWith(GetBounds());
    if (!r.IsEmpty()) StoreRect(r, Traits::ClearRectPixel());
}

template <class Px>
void VoTypedImage<Px>::Fill(const PxRgba64& colour) {
    VoRect r = ClippedRegion();
    if (r.IsEmpty()) return;
    // Clear ignores the region, so this shortcut holds only when the region covers the whole
    // image.
    if (colour == kRgba64ClearBlack && r == GetBounds()) {
        Clear();
        return;
    }
    Px p{};
    Traits::FromRgba64(p, colour);
    StoreRect(r, p);
}

template <class Px>
void VoTypedImage<Px>::Invert() {
    // Non-alpha kinds pass through 8-bit RGBA, so deeper channels come back with byte precision.
    // Their alpha is kept, while an alpha-only image has its single value inverted, 10 becoming
    // 245.
    const bool alphaOnly = GetCanonicalTag() == FourCC("AlpB");
    ForRows(0, (height_)-1, false, [&](int32_t y) {
        uint8_t* row = Row(y);
        for (int32_t x = 0; x < width_; ++x) {
            Px p = Traits::Load(row, x);
            if (alphaOnly) {
                Traits::FromByte(p, static_cast<uint8_t>(255 - Traits::ToByte(p)));
            } else {
                PxRgbaBytes c = Traits::ToRgbaBytes(p);
                c.r = static_cast<uint8_t>(255 - c.r);
                c.g = static_cast<uint8_t>(255 - c.g);
                c.b = static_cast<uint8_t>(255 - c.b);
                Traits::FromRgbaBytes(p, c);
            }
            Traits::Store(row, x, p);
        }
    });
}

template <class Px>
void VoTypedImage<Px>::Scroll(const VoPoint& delta) {
    if (delta.x == 0 && delta.y == 0) return;
    const Px blank = Traits::BlankPixel();
    // Visit in the order that reads every source pixel before it is overwritten.
    const int32_t x0 = delta.x >= 0 ? width_ - 1 : 0, xStep = delta.x >= 0 ? -1 : 1;
    // With delta.x = 2 and width 5, columns run 4 to 0: column 4 takes 2, column 2 takes 0, and
    // columns 1 and 0 turn blank. When delta.y is 0, source and target share a row and the column
    // order alone protects unread pixels.
    const int32_t y0 = delta.y >= 0 ? height_ - 1 : 0, yStep = delta.y >= 0 ? -1 : 1;
    for (int32_t n = 0, y = y0; n < height_; ++n, y += yStep) {
        // 64 bits keep an extreme delta from overflowing; a shift larger than the image just
        // blanks it all.
        const int64_t sy = int64_t(y) - delta.y;
        for (int32_t m = 0, x = x0; m < width_; ++m, x += xStep) {
            const int64_t sx = int64_t(x) - delta.x;
            if (sx >= 0 && sx < width_ && sy >= 0 && sy < height_)
                StorePixel(x, y, PixelAt(static_cast<int32_t>(sx), static_cast<int32_t>(sy)));
            else
                StorePixel(x, y, blank);
        }
    }
}

template <class Px>
void VoTypedImage<Px>::Resize(int32_t width, int32_t height, bool keepPixels, VoResampleMode mode,
                              const PxRgba64* fill) {
    width = width < 1 ? 1 : width;
    height = height < 1 ? 1 : height;
    if (width == width_ && height == height_) return;
    const int32_t w0 = width_, h0 = height_;
    const PxRgba64 colour = fill ? *fill : kRgba64ClearBlack;

    const uint64_t pitch = DefaultRowBytes(width, Traits::kBitsPerPixel);
    CheckImageSize(width, height, static_cast<int64_t>(pitch));
    const uint64_t oldPitch = static_cast<uint64_t>(rowBytes_);
    // Kept pixels can stay put only if the new row fits the old pitch and all new rows fit the
    // buffer at that old pitch.
    const bool layoutFits = pitch <= oldPitch && uint64_t(height) * oldPitch <= bufferSize_;
    // A caller's buffer (or a view's) is kept only while the new size fits in it; growing past it takes an
    // owned buffer instead of writing beyond the caller's memory.
    const bool stays = ownsBuffer_
                           ? ((layoutFits && mode == 0) || (!keepPixels && pitch * height <= bufferSize_))
                           : layoutFits;
    VoSmartPtr<VoImage> copy;
    // Taken while size and buffer are still the old ones. A caller's buffer that stays also needs
    // it when resampling, since source and destination would otherwise be the same memory.
    if (keepPixels && (!stays || mode != 0)) copy = VoSmartPtr<VoImage>(Clone(true));

    // A region reaching the old last column and row follows the new size; another is only cut
    // back. From width 100 to 200, a right edge of 99 can become 199, but 59 stays 59.
    if (region_.right == w0 - 1 && region_.bottom == h0 - 1) {
        region_.right = width - 1;
        region_.bottom = height - 1;
    } else {
        region_.right = std::min(region_.right, width - 1);
        region_.bottom = std::min(region_.bottom, height - 1);
    }

    if (stays) {
        // With nothing to preserve, an owned buffer may take a new, even wider, pitch. A caller's
        // buffer keeps its own pitch, and kept pixels need the old one to remain in place.
        if (ownsBuffer_ && !keepPixels) rowBytes_ = static_cast<int32_t>(pitch);
    } else {
        // About a tenth more rows than needed lets later growth stay in place: 100 rows of 400
        // bytes get 44000 bytes, room for 110 rows.
        uint64_t size = static_cast<uint64_t>(static_cast<double>(height) * 1.1 * static_cast<double>(pitch));
        if (size < pitch * height) size = pitch * height;
        ReplaceBuffer(AllocateCleared(size), true, size, static_cast<int32_t>(pitch));
    }
    width_ = width;
    height_ = height;

    if (copy) {
        // Painted before the copy, so that area the old pixels do not reach keeps the colour.
        Fill(colour);
        if (mode == 0)
            CopyFrom(copy.Get());
        else
            StretchRectFrom(copy.Get(), VoRect(0, 0, w0 - 1, h0 - 1), VoRect(0, 0, width - 1, height - 1),
                            mode, nullptr);
    } else if (keepPixels) {
        // The uncovered right and bottom strips, painted within the region.
        Px p{};
        Traits::FromRgba64(p, colour);
        VoRect region = ClippedRegion();
        // Growing from 100x80 to 120x90 paints columns 100 to 119 over all 90 rows here, then
        // columns 0 to 99 of rows 80 to 89 below, so the corner is painted once.
        if (w0 < width) {
            VoRect strip(w0, 0, width - 1, height - 1);
            strip.IntersectWith(region);
            if (!strip.IsEmpty()) StoreRect(strip, p);
        }
        if (h0 < height) {
            // If the width shrank, w0 - 1 lies past the new right edge; the region, already cut to
            // the new size, trims it.
            VoRect strip(0, h0, w0 - 1, height - 1);
            strip.IntersectWith(region);
            if (!strip.IsEmpty()) StoreRect(strip, p);
        }
    }
}
