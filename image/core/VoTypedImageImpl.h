// Bodies of the typed-image template; included where a kind is instantiated.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

#include "image/core/VoTypedImage.h"
#include "os/Memory.h"
#include "platform/VoSmartPtr.h"

// Throws std::bad_alloc rather than returning null, so callers can use the result unchecked. The
// block comes from os and goes back through os::FreeBlock, not delete or free.
template <class Px>
uint8_t* VoTypedImage<Px>::AllocateZeroed(uint64_t size) {
    void* p = os::AllocateZeroedBlock(static_cast<size_t>(size));
    if (!p) throw std::bad_alloc();
    return static_cast<uint8_t*>(p);
}

// Asks the allocator whether the block already came zeroed and clears it only when it did not,
// which spares a second pass over a large buffer. The caller gets zero bytes either way.
template <class Px>
uint8_t* VoTypedImage<Px>::AllocateCleared(uint64_t size) {
    bool zeroed = false;
    auto* p = static_cast<uint8_t*>(os::AllocateBlock(static_cast<size_t>(size), &zeroed));
    if (!p) throw std::bad_alloc();
    if (!zeroed) ParallelZeroBytes(p, size);
    return p;
}

template <class Px>
VoTypedImage<Px>::VoTypedImage(int32_t width, int32_t height, int32_t rowBytes, uint8_t* buffer)
    : VoImage(width, height, Traits::kBitsPerPixel) {
    pixelTag_ = Traits::kPixelTag;
    canonicalTag_ = Traits::kCanonicalTag;
    // With a default pitch of 400, a rowBytes of 300 becomes 400 for an owned buffer but stays 300
    // for a caller's; 0 or a negative value gives 400 in both cases.
    uint64_t pitch = DefaultRowBytes(width, Traits::kBitsPerPixel);
    // An owned buffer never gets a pitch too short for its rows; a caller's pitch is the caller's.
    if (rowBytes > 0 && (buffer || static_cast<uint64_t>(rowBytes) >= pitch))
        pitch = static_cast<uint64_t>(rowBytes);
    // Checked before the pitch is narrowed to 32 bits and before anything is allocated, so a size
    // refused here never reaches either step.
    CheckImageSize(width, height, static_cast<int64_t>(pitch));
    rowBytes_ = static_cast<int32_t>(pitch);
    bufferSize_ = pitch * static_cast<uint64_t>(height);
    if (buffer) {
        pixels_ = buffer;
        ownsBuffer_ = false;
    } else {
        pixels_ = AllocateCleared(bufferSize_);
        ownsBuffer_ = true;
    }
}

// Shares the source's pixels through a plain pointer and never frees them. The view must not be
// used once the source has freed or replaced its buffer.
template <class Px>
VoTypedImage<Px>::VoTypedImage(const VoTypedImage& source, ViewOf)
    : VoImage(source),
      ownsBuffer_(false),
      bufferSize_(source.bufferSize_),
      pixels_(source.pixels_),
      rowBytes_(source.rowBytes_) {}

template <class Px>
VoTypedImage<Px>::~VoTypedImage() {
    if (ownsBuffer_ && pixels_) os::FreeBlock(pixels_);
    pixels_ = nullptr;
    bufferSize_ = 0;
}

// Passing the buffer already held frees nothing and only changes its ownership, size and pitch;
// MakeUnfilled relies on this. A buffer passed as owned must come from os, since the destructor
// returns it there. Width and height stay as they were, so size and rowBytes must fit them.
template <class Px>
void VoTypedImage<Px>::ReplaceBuffer(uint8_t* buffer, bool owned, uint64_t size, int32_t rowBytes) {
    if (buffer != pixels_ && ownsBuffer_ && pixels_) os::FreeBlock(pixels_);
    pixels_ = buffer;
    ownsBuffer_ = owned;
    bufferSize_ = size;
    rowBytes_ = rowBytes;
}

template <class Px>
void VoTypedImage<Px>::GetPixelRgbaBytes(PxRgbaBytes* out, int32_t x, int32_t y) const {
    // A read outside the image is counted and yields zeros, so the output is written on every
    // path. The setters drop such a write without counting it.
    if (!Contains(x, y)) {
        CountOutOfRange();
        *out = PxRgbaBytes(0, 0, 0, 0);
        return;
    }
    *out = Traits::ToRgbaBytes(PixelAt(x, y));
}

template <class Px>
void VoTypedImage<Px>::SetPixelRgbaBytes(const PxRgbaBytes* in, int32_t x, int32_t y) {
    if (!Contains(x, y)) return;
    // Starts from a zero pixel, not the stored one, so whatever the conversion leaves unset ends
    // up zero instead of keeping its old value.
    Px p{};
    Traits::FromRgbaBytes(p, *in);
    StorePixel(x, y, p);
}

template <class Px>
void VoTypedImage<Px>::GetPixelRgbBytes(PxRgbBytes* out, int32_t x, int32_t y) const {
    if (!Contains(x, y)) {
        CountOutOfRange();
        *out = PxRgbBytes(0, 0, 0);
        return;
    }
    *out = Traits::ToRgbBytes(PixelAt(x, y));
}

template <class Px>
void VoTypedImage<Px>::SetPixelRgbBytes(const PxRgbBytes* in, int32_t x, int32_t y) {
    if (!Contains(x, y)) return;
    Px p{};
    Traits::FromRgbBytes(p, *in);
    StorePixel(x, y, p);
}

template <class Px>
void VoTypedImage<Px>::GetPixelByte(PxAlphaByte* out, int32_t x, int32_t y) const {
    if (!Contains(x, y)) {
        CountOutOfRange();
        out->value = 0;
        return;
    }
    out->value = Traits::ToByte(PixelAt(x, y));
}

template <class Px>
void VoTypedImage<Px>::SetPixelByte(const PxAlphaByte* in, int32_t x, int32_t y) {
    if (!Contains(x, y)) return;
    Px p{};
    Traits::FromByte(p, in->value);
    StorePixel(x, y, p);
}

template <class Px>
void VoTypedImage<Px>::GetPixelRgba64(PxRgba64* out, int32_t x, int32_t y) const {
    if (!Contains(x, y)) {
        CountOutOfRange();
        *out = kRgba64ClearBlack;
        return;
    }
    *out = Traits::ToRgba64(PixelAt(x, y));
}

template <class Px>
void VoTypedImage<Px>::SetPixelRgba64(const PxRgba64* in, int32_t x, int32_t y) {
    if (!Contains(x, y)) return;
    Px p{};
    Traits::FromRgba64(p, *in);
    StorePixel(x, y, p);
}

// Unlike the whole-pixel accessors, the channel pair makes no Contains test of its own, so callers
// keep x and y inside the image.
template <class Px>
void VoTypedImage<Px>::GetChannel(void* out, int32_t x, int32_t y, int16_t channel) const {
    Traits::ReadChannel(PixelAt(x, y), channel, out);
}

template <class Px>
void VoTypedImage<Px>::SetChannel(const void* in, int32_t x, int32_t y, int16_t channel) {
    // Reads the stored pixel first so that the other channels survive the write.
    Px p = PixelAt(x, y);
    Traits::WriteChannel(p, channel, in);
    StorePixel(x, y, p);
}

// Makes an image that owns a buffer with unspecified contents; zeroed, which may be null, reports
// whether it happens to be all zero. The caller must write or clear every byte otherwise.
template <class Px>
VoTypedImage<Px>* VoTypedImage<Px>::MakeUnfilled(int32_t width, int32_t height, bool* zeroed) {
    const uint64_t pitch = DefaultRowBytes(width, Traits::kBitsPerPixel);
    CheckImageSize(width, height, static_cast<int64_t>(pitch));
    const uint64_t size = pitch * static_cast<uint64_t>(height);
    bool fresh = false;
    auto* buffer = static_cast<uint8_t*>(os::AllocateBlock(static_cast<size_t>(size), &fresh));
    if (!buffer) throw std::bad_alloc();
    if (zeroed) *zeroed = fresh;
    VoTypedImage<Px>* image = nullptr;
    try {
        // Passed as a caller's buffer, so the constructor neither allocates nor clears. The image
        // does not own it yet, which is why the handler has to free it if construction throws.
        image = new VoTypedImage<Px>(width, height, static_cast<int32_t>(pitch), buffer);
    } catch (...) {
        os::FreeBlock(buffer);
        throw;
    }
    // Same pointer, so nothing is freed; from here the image's destructor releases the buffer.
    image->ReplaceBuffer(buffer, true, size, static_cast<int32_t>(pitch));
    return image;
}

template <class Px>
VoImage* VoTypedImage<Px>::Clone(bool copyPixels, int32_t width, int32_t height) const {
    // Zero stands for the image's own size in that direction: Clone(true, 0, 50) on a 200 by 100
    // image gives 200 by 50.
    if (width == 0) width = width_;
    if (height == 0) height = height_;
    if (copyPixels && width == width_ && height == height_ &&
        static_cast<uint64_t>(rowBytes_) == DefaultRowBytes(width, Traits::kBitsPerPixel)) {
        // A copy of the same kind and layout is written whole, row padding included, so its buffer is not
        // zeroed first: that would be a second pass over a picture-sized block. Held until it is whole:
        // inside a render's cancel scope the copy may unwind on any row.
        bool zeroed = false;
        VoSmartPtr<VoTypedImage<Px>> copy(MakeUnfilled(width, height, &zeroed));
        // Only a copy between images of the same kind is relied on to write every byte; otherwise
        // a buffer that did not come zeroed is cleared first.
        if (!zeroed && !copy->SameKind(this)) ParallelZeroBytes(copy->pixels_, copy->bufferSize_);
        copy->CopyFrom(this);
        return copy.Detach();
    }
    // Another size or pitch, or no copying, takes the cleared constructor, so pixels that CopyFrom
    // does not reach are zero.
    VoSmartPtr<VoTypedImage<Px>> copy(new VoTypedImage<Px>(width, height));
    if (copyPixels) copy->CopyFrom(this);
    return copy.Detach();
}

// The ViewOf tag selects the sharing constructor, so drawing into the view changes this image's
// pixels too.
template <class Px>
VoImage* VoTypedImage<Px>::CreateView() const {
    return new VoTypedImage<Px>(*this, ViewOf{});
}

#include "image/draw/VoTypedImageDraw.h"
#include "image/ops/VoTypedImageComposite.h"
#include "image/ops/VoTypedImageCopy.h"
#include "image/ops/VoTypedImageFills.h"
#include "image/ops/VoTypedImageRows.h"
#include "image/ops/VoTypedImageSampling.h"
#include "image/ops/VoTypedImageStretch.h"
#include "image/ops/VoTypedImageTransfers.h"
