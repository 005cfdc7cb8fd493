// The pixels of an image read once through its accessors into plain bytes, C channels a pixel. The
// primitives work on such a copy instead of re-reading (and instead of cloning when they work in
// place); reads outside the image give the accessor's zero pixel, as direct reads would.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "core/geometry/VoRect.h"
#include "core/parallel/VoParallel.h"
#include "os/Memory.h"

class VoImage;

// Leaves new elements uninitialised. Blocks come from the picture allocator, which hands out again
// blocks freed a moment ago (first touching fresh pages costs more than a pass), so their bytes are
// whatever they held unless Zeroed: then a block handed out again is cleared on all cores, a fresh one
// being 0 already.
template <class T, bool Zeroed>
struct VoBlockAllocator : std::allocator<T> {
    T* allocate(size_t n) {
        if (n > SIZE_MAX / sizeof(T)) throw std::bad_alloc();
        bool zeroed = false;
        void* block = os::AllocateBlock(n * sizeof(T), &zeroed);
        if (!block) throw std::bad_alloc();
        if (Zeroed && !zeroed) ParallelZeroBytes(block, n * sizeof(T));
        return static_cast<T*>(block);
    }
    void deallocate(T* p, size_t) { os::FreeBlock(p); }
    template <class U>
    struct rebind {
        using other = VoBlockAllocator<U, Zeroed>;
    };
    VoBlockAllocator() = default;
    template <class U>
    VoBlockAllocator(const VoBlockAllocator<U, Zeroed>&) {}
    template <class U>
    void construct(U* p) {
        ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... Args>
    void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
};

// For buffers whose every byte is written before it is read (a channel buffer by its read), where
// zeroing a picture-sized buffer first would cost as much as the read itself.
template <class T>
using VoUninitialisedAllocator = VoBlockAllocator<T, false>;
// For buffers that must be 0 at first: sums, marks of the cells reached.
template <class T>
using VoZeroedAllocator = VoBlockAllocator<T, true>;

struct VoChannelBuffer {
    int32_t width = 0;
    int32_t height = 0;
    int32_t channels = 0;
    std::vector<uint8_t, VoUninitialisedAllocator<uint8_t>> bytes;

    const uint8_t* Row(int32_t y) const { return bytes.data() + static_cast<size_t>(y) * width * channels; }
    uint8_t* Row(int32_t y) { return bytes.data() + static_cast<size_t>(y) * width * channels; }
    uint8_t At(int32_t x, int32_t y) const { return Row(y)[static_cast<size_t>(x) * channels]; }
};

// Four channels from the four-byte form, in the pixel's memory order; the rectangle's sides are
// inclusive and must not be empty.
void ReadRgbaChannels(const VoImage& image, const VoRect& rect, VoChannelBuffer& out);
// One channel from the one-byte (coverage) form.
void ReadByteChannel(const VoImage& image, const VoRect& rect, VoChannelBuffer& out);
// The rows of an image of exactly the plain kind with `channels` bytes a pixel (4: four-byte RGBA, 1: the
// one-byte coverage kind) where they lie in its buffer, so a primitive reads or writes them without a
// copy; base is null for any other kind (a subclass may convert in its accessors).
struct VoPlainRows {
    uint8_t* base = nullptr;
    size_t rowBytes = 0;
    const uint8_t* bufferEnd = nullptr;

    uint8_t* Row(int32_t y) const { return base + static_cast<size_t>(y) * rowBytes; }
    // Whether the two buffers may share bytes (always, when either is not plain).
    bool MayShareWith(const VoPlainRows& other) const {
        return !base || !other.base || (base < other.bufferEnd && other.base < bufferEnd);
    }
};
VoPlainRows PlainRows(const VoImage& image, int32_t channels);

// Writes row y of the buffer to row top + y of the image from column left on, in the same form.
void WriteRgbaRow(VoImage& image, const VoChannelBuffer& buffer, const uint8_t* row, int32_t left, int32_t y);
void WriteByteRow(VoImage& image, const VoChannelBuffer& buffer, const uint8_t* row, int32_t left, int32_t y);
