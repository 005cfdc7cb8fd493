// The one template that implements VoImage for a pixel type: one contiguous buffer of rows, top to bottom,
// each padded to 32 bits by default (so rows can be handed to device-independent bitmaps as they are).
// Pixel-type differences live in VoPixelTraits<Px>; operations shared by all kinds call the others
// virtually, so subclasses that override an operation are reached.
//
// The bodies are in VoTypedImageImpl.h; the base kinds are instantiated once in image/kinds/, further
// kinds include the Impl header and instantiate themselves.
#pragma once

#include <cstdint>

#include "core/parallel/VoParallel.h"
#include "core/progress/RenderProgress.h"
#include "image/core/VoImage.h"
#include "image/pixels/VoPixelTraits.h"

template <class Px>
class VoTypedImage : public VoImage {
public:
    using Pixel = Px;
    using Traits = VoPixelTraits<Px>;

    // The factory's form: 1 x 1 with an owned buffer.
    VoTypedImage() : VoTypedImage(1, 1) {}
    // Row bytes 0: the default pitch. With no buffer a zeroed one is allocated and owned; a caller's buffer
    // (at least row bytes x height bytes) is used as it is and never freed. Throws std::bad_alloc for
    // negative sizes or sizes beyond kVoMaxImageBytes.
    VoTypedImage(int32_t width, int32_t height, int32_t rowBytes = 0, uint8_t* buffer = nullptr);
    ~VoTypedImage() override;

    static VoStreamable* Create() { return new VoTypedImage<Px>(); }
    // An image with an owned buffer whose pixels are whatever its block held (a block freed a moment ago
    // is handed out again as it is, not cleared): for one every pixel of which is written before anything
    // reads it (zeroed, when given, tells whether the block came fresh from the system, all zeros). Throws
    // as the constructor does.
    static VoTypedImage* MakeUnfilled(int32_t width, int32_t height, bool* zeroed = nullptr);

    VoString GetStreamClassName() const override { return Traits::kStreamClassName; }

    int32_t GetBitsPerPixel() const override { return Traits::kBitsPerPixel; }
    int32_t GetBytesPerPixel() const override { return Traits::kBytesPerPixel; }
    int32_t GetBitsPerChannel() const override { return Traits::kBitsPerChannel; }
    int32_t GetChannelCount() const override { return Traits::kChannelCount; }
    VoID GetPixelTag() const override { return Traits::kPixelTag; }
    VoID GetCanonicalTag() const override { return Traits::kCanonicalTag; }
    bool HasAlpha() const override { return Traits::kHasAlpha; }

    void GetPixelRgbaBytes(PxRgbaBytes* out, int32_t x, int32_t y) const override;
    void SetPixelRgbaBytes(const PxRgbaBytes* in, int32_t x, int32_t y) override;
    void GetPixelRgbBytes(PxRgbBytes* out, int32_t x, int32_t y) const override;
    void SetPixelRgbBytes(const PxRgbBytes* in, int32_t x, int32_t y) override;
    void GetPixelByte(PxAlphaByte* out, int32_t x, int32_t y) const override;
    void SetPixelByte(const PxAlphaByte* in, int32_t x, int32_t y) override;
    void GetPixelRgba64(PxRgba64* out, int32_t x, int32_t y) const override;
    void SetPixelRgba64(const PxRgba64* in, int32_t x, int32_t y) override;
    void GetChannel(void* out, int32_t x, int32_t y, int16_t channel) const override;
    void SetChannel(const void* in, int32_t x, int32_t y, int16_t channel) override;

    void SampleBilinearRgbaBytes(PxRgbaBytes* out, float x, float y) const override;
    void SampleBilinearRgbBytes(PxRgbBytes* out, float x, float y) const override;
    void SampleBilinearByte(PxAlphaByte* out, float x, float y) const override;
    void SampleBilinearLuminance(float* out, float x, float y) const override;
    void SampleBilinearRgba64(PxRgba64* out, float x, float y) const override;
    void SampleBox(PxRgbaBytes* out, float x, float y, float size) const override;
    void SplatRgba64(const PxRgba64* colour, float x, float y) override;
    // The pixel is a Px; x outside 0..width (or NaN) is ignored, y is clamped into the image.
    void Splat(const void* nativePixel, float x, float y) override;
    // Native bilinear sample; row and column are clamped into the image (positions beyond an edge
    // extrapolate from the edge pixels).
    void SampleBilinearNative(Px* out, float x, float y) const;

    void Clear() override;
    void ClearRect(const VoRect& rect) override;
    void CopyRectFrom(const VoImage* source, const VoRect& sourceRect, const VoPoint& destPoint,
                      const VoRect* clip = nullptr) override;
    void CompositeRectWithMask(const VoImage* source, const VoImage* mask, const VoRect& sourceRect,
                               const VoPoint& destPoint, float opacity,
                               const VoRect* clip = nullptr) override;
    void CompositeRectFrom(const VoImage* source, const VoRect& sourceRect, const VoPoint& destPoint,
                           float opacity, const VoRect* clip = nullptr) override;
    void PasteRectFrom(const VoImage* source, const VoRect& sourceRect, const VoPoint& destPoint,
                       const VoRect* clip = nullptr) override;
    void SwapRectWith(VoImage* other, const VoPoint& otherPoint, const VoRect& rect) override;
    void FillThroughMask(const PxRgba64& colour, const VoImage* mask, const VoRect& maskRect,
                         const VoPoint& destPoint, float opacity, const VoRect* clip = nullptr) override;
    void MixWith(const VoImage* other, float t, const VoRect* clip = nullptr) override;
    void Invert() override;
    void Scroll(const VoPoint& delta) override;
    VoImage* Clone(bool copyPixels, int32_t width = 0, int32_t height = 0) const override;
    void Resize(int32_t width, int32_t height, bool keepPixels, VoResampleMode mode,
                const PxRgba64* fill) override;
    void Fill(const PxRgba64& colour) override;

    std::unique_ptr<uint8_t[]> AllocateDibBuffer(int32_t count) const override;
    void SetRow32(const void* pixels, int32_t x, int32_t y, int32_t count) override;
    void GetRow32(void* pixels, int32_t x, int32_t y, int32_t count) const override;
    std::unique_ptr<uint8_t[]> ExportBuffer32() const override;
    void ImportBuffer32(const uint8_t* buffer, int32_t rowBytes) override;
    void ExportToBuffer(uint8_t* buffer, int32_t rowBytes) const override;
    void GetPixelBlocks(PixelBlockList& out, int32_t ignored) const override;
    void StretchRectFrom(const VoImage* source, const VoRect& sourceRect, const VoRect& destRect,
                         VoResampleMode mode, const VoRect* clip = nullptr) override;
    void FillRect(const VoRect& rect, const PxRgba64& colour, bool filled, bool xorMode,
                  VoImage* mask) override;
    void DrawLine(const VoPoint& from, const VoPoint& to, const PxRgba64& colour, int32_t unused,
                  bool xorMode, VoImage* mask, int16_t dash) override;
    void DrawOval(const VoRect& rect, const PxRgba64& colour, bool filled, bool xorMode,
                  VoImage* mask) override;
    void DrawPolygon(uint32_t count, const VoPoint* points, const PxRgba64& colour, bool filled, bool xorMode,
                     bool startDrawn, bool clamp, bool closed, int16_t dash, float feather,
                     VoImage* drawnMask, const VoRect* clip) override;
    void DrawPolygonOver(const VoImage* opacityMask, uint32_t count, const VoPoint* points,
                         const PxRgba64& colour, bool filled, bool xorMode, bool startDrawn, bool clamp,
                         bool closed, int16_t dash, float feather, VoImage* drawnMask,
                         const VoRect* clip) override;
    void CompositeStretchedRectFrom(const VoImage* source, const VoRect& sourceRect, const VoRect& destRect,
                                    float opacity, VoResampleMode mode,
                                    const VoRect* clip = nullptr) override;
    VoImage* CreateView() const override;

    // Native pixel pair: outside, a read gives transparent black converted and a write does nothing;
    // both count a miss.
    void GetPixel(Px* out, int32_t x, int32_t y) const {
        if (!Contains(x, y)) {
            CountOutOfRange();
            *out = Traits::OutsidePixel();
            return;
        }
        *out = Traits::Load(Row(y), x);
    }
    void SetPixel(const Px* in, int32_t x, int32_t y) {
        if (!Contains(x, y)) {
            CountOutOfRange();
            return;
        }
        Traits::Store(Row(y), x, *in);
    }
    // Unchecked: (x, y) must lie inside.
    Px PixelAt(int32_t x, int32_t y) const { return Traits::Load(Row(y), x); }
    void StorePixel(int32_t x, int32_t y, const Px& p) { Traits::Store(Row(y), x, p); }

    // Reads and writes through 16-bit RGBA on this image's own conversion (a subclass's accessors when it
    // overrides them).
    PxRgba64 Rgba64At(int32_t x, int32_t y) const;
    void StoreRgba64(int32_t x, int32_t y, const PxRgba64& c);

    int32_t GetRowBytes() const { return rowBytes_; }
    uint8_t* GetPixelBuffer() const { return pixels_; }
    uint64_t GetBufferSize() const { return bufferSize_; }
    bool OwnsBuffer() const { return ownsBuffer_; }
    uint8_t* Row(int32_t y) const { return pixels_ + static_cast<int64_t>(y) * rowBytes_; }

    // The source as this class when it is of the same kind (equal stream class names), else null.
    const VoTypedImage* SameKind(const VoImage* source) const;
    // Whether an image's pixels may be this image's own: itself or a view on its buffer.
    bool Overlaps(const VoImage* image) const;

    // Rows top..bottom, each by body(y): in bands on all cores, or in order on this thread when inOrder
    // (a source that shares this buffer must see the rows written before it, as the plain loop does).
    // Inside a VoRenderAbortScope each row looks for a cancel first.
    template <class Body>
    void ForRows(int64_t top, int64_t bottom, bool inOrder, Body&& body) const {
        if (top <= bottom)
            ParallelEachRow(static_cast<int32_t>(top), static_cast<int32_t>(bottom + 1), width_, inOrder,
                            [&](int32_t y) {
                                CheckRenderAbortInScope();
                                body(y);
                            });
    }

protected:
    struct ViewOf {};
    VoTypedImage(const VoTypedImage& source, ViewOf);
    // Takes a new buffer (owned or not) and its layout; frees the old one when it was owned.
    void ReplaceBuffer(uint8_t* buffer, bool owned, uint64_t size, int32_t rowBytes);
    // A zeroed owned buffer of at least one byte, fresh from the system (pages never touched cost nothing).
    static uint8_t* AllocateZeroed(uint64_t size);
    // A zeroed owned buffer for pixels about to be used: a block freed a moment ago, zeroed on all cores,
    // where one fits, since first touching fresh pages costs more than the render's own passes.
    static uint8_t* AllocateCleared(uint64_t size);
    // Every pixel of the rectangle (already inside the image) becomes p.
    void StoreRect(const VoRect& rect, const Px& p);
    // FillThroughMask's common case: this image of RGBA bytes, a plain one-byte mask, full opacity; the
    // colour's alpha for each mask byte given.
    void FillBytesThroughMask(const PxRgbaBytes& colour, const uint8_t* alphaOf,
                              const VoTypedImage<PxAlphaByte>& mask, const VoRect& d, const VoPoint& off);
    // Whether a row run [x, x + count) of row y lies in a buffer that could overlap another image's.
    bool SharesBufferWith(const VoTypedImage& other) const;
    // The colour as this kind's drawing value, and one drawn pixel (value or its exclusive-or).
    static Px DrawingValue(const PxRgba64& colour);
    void PlotUnmasked(int32_t x, int32_t y, const Px& value, bool xorMode);
    // The source of a nearest-mode stretch that runs buffer to buffer (same class, scaled), else null.
    const VoTypedImage* NearestBufferSource(const VoImage* source, const VoRect& sourceRect,
                                            const VoRect& destRect, VoResampleMode mode) const;

    bool ownsBuffer_ = false;
    uint64_t bufferSize_ = 0;
    uint8_t* pixels_ = nullptr;
    int32_t rowBytes_ = 0;
};

using VoTypedImageGrayByte = VoTypedImage<PxGrayByte>;
using VoTypedImageGrayABytes = VoTypedImage<PxGrayABytes>;
using VoTypedImageAlphaByte = VoTypedImage<PxAlphaByte>;
using VoTypedImageRgbBytes = VoTypedImage<PxRgbBytes>;
using VoTypedImageRgbaBytes = VoTypedImage<PxRgbaBytes>;
using VoTypedImageGrayBit = VoTypedImage<PxGrayBit>;
using VoTypedImageRgba64 = VoTypedImage<PxRgba64>;
using VoTypedImageRgb48 = VoTypedImage<PxRgb48>;

extern template class VoTypedImage<PxGrayByte>;
extern template class VoTypedImage<PxGrayABytes>;
extern template class VoTypedImage<PxAlphaByte>;
extern template class VoTypedImage<PxRgbBytes>;
extern template class VoTypedImage<PxRgbaBytes>;
extern template class VoTypedImage<PxGrayBit>;
extern template class VoTypedImage<PxRgba64>;
extern template class VoTypedImage<PxRgb48>;
