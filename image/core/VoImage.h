// The one raster interface: every picture, layer, mask, brush, work buffer and skin bitmap. Code that does
// not care about the pixel format talks to an image through these operations in one of the four canonical
// forms (RGBA bytes, RGB bytes, one byte, 16-bit RGBA). VoTypedImage<Px> implements them per pixel type.
//
// Bounds: reads outside the image give transparent black in the form asked for (and count a miss); writes
// outside change nothing. Rectangles are inclusive and are clipped before use.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

#include "core/VoTypes.h"
#include "core/geometry/VoPoint.h"
#include "core/geometry/VoRect.h"
#include "core/pixels/PxRgba64.h"
#include "core/streaming/VoStreamable.h"
#include "image/core/VoImageMetadata.h"
#include "image/core/VoPixelBlock.h"
#include "image/pixels/PxAlphaByte.h"
#include "image/pixels/PxRgbBytes.h"
#include "image/pixels/PxRgbaBytes.h"

class VoStream;

// How the scaling operations resample: 0 none, 1 nearest, 2 bilinear, 3 to 5 the filtered resampler,
// 7 area average.
using VoResampleMode = uint8_t;

// Largest pixel buffer an image may have; larger sizes (from files or documents, or an overflowed product)
// are refused with std::bad_alloc before anything is allocated.
inline constexpr uint64_t kVoMaxImageBytes = uint64_t(1) << 31;

class VoImage : public VoStreamable {
public:
    VoImage(int32_t width, int32_t height, int32_t bitsPerPixel);
    ~VoImage() override;

    // The streamable's name is the image's stream class name.
    VoString ClassName() const override { return GetStreamClassName(); }
    void WriteTo(VoStream& stream) override { Write(stream); }
    void ReadFrom(VoStream& stream) override { Read(stream); }

    // Stream form.
    virtual VoString GetStreamClassName() const = 0;
    virtual void Write(VoStream& stream);
    virtual void Read(VoStream& stream);

    // Constants of the pixel type.
    virtual int32_t GetBitsPerPixel() const = 0;
    virtual int32_t GetBytesPerPixel() const = 0;
    virtual int32_t GetBitsPerChannel() const = 0;
    virtual int32_t GetChannelCount() const = 0;
    virtual VoID GetPixelTag() const = 0;
    virtual VoID GetCanonicalTag() const = 0;
    virtual bool HasAlpha() const = 0;

    virtual void GetSize(int32_t* width, int32_t* height) const;
    virtual VoRect GetBounds() const;
    virtual bool NeedsClearing() const { return false; }

    // Checked single-pixel access in the canonical forms.
    virtual void GetPixelRgbaBytes(PxRgbaBytes* out, int32_t x, int32_t y) const = 0;
    virtual void SetPixelRgbaBytes(const PxRgbaBytes* in, int32_t x, int32_t y) = 0;
    virtual void GetPixelRgbBytes(PxRgbBytes* out, int32_t x, int32_t y) const = 0;
    virtual void SetPixelRgbBytes(const PxRgbBytes* in, int32_t x, int32_t y) = 0;
    virtual void GetPixelByte(PxAlphaByte* out, int32_t x, int32_t y) const = 0;
    virtual void SetPixelByte(const PxAlphaByte* in, int32_t x, int32_t y) = 0;
    virtual void GetPixelRgba64(PxRgba64* out, int32_t x, int32_t y) const = 0;
    virtual void SetPixelRgba64(const PxRgba64* in, int32_t x, int32_t y) = 0;
    // One channel of the native pixel (1, 2 or 4 bytes by bits per channel). Unchecked: the caller keeps
    // (x, y) inside the image.
    virtual void GetChannel(void* out, int32_t x, int32_t y, int16_t channel) const = 0;
    virtual void SetChannel(const void* in, int32_t x, int32_t y, int16_t channel) = 0;

    // Sampling at real positions; outside 0 <= x < width, 0 <= y < height the sample is transparent black.
    virtual void SampleBilinearRgbaBytes(PxRgbaBytes* out, float x, float y) const;
    virtual void SampleBilinearRgbBytes(PxRgbBytes* out, float x, float y) const;
    virtual void SampleBilinearByte(PxAlphaByte* out, float x, float y) const;
    virtual void SampleBilinearLuminance(float* out, float x, float y) const;
    virtual void SampleBilinearRgba64(PxRgba64* out, float x, float y) const;
    virtual void SampleBox(PxRgbaBytes* out, float x, float y, float size) const;
    virtual void SplatRgba64(const PxRgba64* colour, float x, float y);

    virtual void Clear();
    virtual void ClearRect(const VoRect& rect);

    // Transfers between images. Sources may be of any pixel type; a null source does nothing. The clip
    // rectangle (may be null) is in this image's coordinates; the region of interest plays no part.
    virtual void CopyRectFrom(const VoImage* source, const VoRect& sourceRect, const VoPoint& destPoint,
                              const VoRect* clip = nullptr);
    virtual void StretchRectFrom(const VoImage* source, const VoRect& sourceRect, const VoRect& destRect,
                                 VoResampleMode mode, const VoRect* clip = nullptr);
    // Hue shift, saturation and lightness (0, 0, 0 = none).
    virtual void CopyRectAdjusted(const VoImage* source, const VoRect& sourceRect, const VoRect& destRect,
                                  float hue, float saturation, float lightness, VoResampleMode mode,
                                  const VoRect* clip = nullptr);
    virtual void PasteRectFrom(const VoImage* source, const VoRect& sourceRect, const VoPoint& destPoint,
                               const VoRect* clip = nullptr);
    virtual void SwapRectWith(VoImage* other, const VoPoint& otherPoint, const VoRect& rect);
    virtual void CompositeFrom(const VoImage* source);
    virtual void CompositeRectWithMask(const VoImage* source, const VoImage* mask, const VoRect& sourceRect,
                                       const VoPoint& destPoint, float opacity, const VoRect* clip = nullptr);
    virtual void CompositeRectFrom(const VoImage* source, const VoRect& sourceRect, const VoPoint& destPoint,
                                   float opacity, const VoRect* clip = nullptr);
    virtual void CompositeStretchedRectFrom(const VoImage* source, const VoRect& sourceRect,
                                            const VoRect& destRect, float opacity, VoResampleMode mode,
                                            const VoRect* clip = nullptr);
    // Neutral adjustment: hue 0, saturation 1, lightness 0.
    virtual void CompositeRectAdjusted(const VoImage* source, const VoRect& sourceRect,
                                       const VoRect& destRect, float hue, float saturation, float lightness,
                                       float opacity, VoResampleMode mode, const VoRect* clip = nullptr);
    virtual void FillThroughMask(const PxRgba64& colour, const VoImage* mask, const VoRect& maskRect,
                                 const VoPoint& destPoint, float opacity, const VoRect* clip = nullptr);
    virtual void ApplyMaskAt(const VoImage* mask, const VoRect& maskRect, const VoRect& destRect,
                             VoResampleMode mode, const VoRect* clip = nullptr);
    // The overlapping top-left part of the source, to (0, 0).
    virtual void CopyFrom(const VoImage* source);
    // Each pixel toward other's at the same place by t; with a clip (this image's coordinates) only there.
    virtual void MixWith(const VoImage* other, float t, const VoRect* clip = nullptr);

    // Whole-image operations.
    virtual void Invert();
    virtual void Scroll(const VoPoint& delta);
    // A new image of the same class (count 1, the caller's); width or height 0 take this image's.
    virtual VoImage* Clone(bool copyPixels, int32_t width = 0, int32_t height = 0) const = 0;
    // Mode 0 keeps the pixels anchored at the top-left; any other mode rescales them with that mode.
    // Fill (may be null: transparent black) paints what the kept pixels do not cover.
    virtual void Resize(int32_t width, int32_t height, bool keepPixels, VoResampleMode mode,
                        const PxRgba64* fill);
    virtual void AddFrom(const VoImage& other);
    virtual void SubtractFrom(const VoImage& other);
    // Pixels of alpha 10 and more (the whole image when three corners are); kEmpty when none.
    virtual VoRect GetOpaqueBounds() const;

    // Region of interest: limits Fill and the drawing operations.
    virtual void SetRegion(const VoRect& rect);
    virtual void GetRegion(VoRect* out) const;
    virtual void ResetRegion();
    virtual void Fill(const PxRgba64& colour);

    // Drawing, limited to the region of interest. A draw-once mask (may be null) blocks pixels whose
    // byte is not 0 and is set to 255 where a pixel is drawn.
    virtual void FillRect(const VoRect& rect, const PxRgba64& colour, bool filled, bool xorMode,
                          VoImage* mask);
    // The 32-bit argument is not used.
    virtual void DrawLine(const VoPoint& from, const VoPoint& to, const PxRgba64& colour, int32_t unused,
                          bool xorMode, VoImage* mask, int16_t dash);
    virtual void DrawOval(const VoRect& rect, const PxRgba64& colour, bool filled, bool xorMode,
                          VoImage* mask);
    virtual void DrawPolygon(uint32_t count, const VoPoint* points, const PxRgba64& colour, bool filled,
                             bool xorMode, bool startDrawn, bool clamp, bool closed, int16_t dash,
                             float feather, VoImage* drawnMask, const VoRect* clip);
    // As DrawPolygon; each drawn pixel blends the colour by the opacity mask's byte there (null: 255).
    virtual void DrawPolygonOver(const VoImage* opacityMask, uint32_t count, const VoPoint* points,
                                 const PxRgba64& colour, bool filled, bool xorMode, bool startDrawn,
                                 bool clamp, bool closed, int16_t dash, float feather, VoImage* drawnMask,
                                 const VoRect* clip);
    virtual void DrawShape(const VoRect& rect, float shape, const PxRgba64& colour, bool filled,
                           bool xorMode);

    // Pixels in the image's own storage format, without conversion.
    // A buffer for one row of count pixels, rows padded to 32 bits, zeroed.
    virtual std::unique_ptr<uint8_t[]> AllocateDibBuffer(int32_t count) const;
    virtual void SetRow32(const void* pixels, int32_t x, int32_t y, int32_t count);
    virtual void GetRow32(void* pixels, int32_t x, int32_t y, int32_t count) const;
    // A copy of every pixel at the default row pitch (padding zeroed).
    virtual std::unique_ptr<uint8_t[]> ExportBuffer32() const;
    // Row bytes 0 means the default pitch.
    virtual void ImportBuffer32(const uint8_t* buffer, int32_t rowBytes);
    virtual void ExportToBuffer(uint8_t* buffer, int32_t rowBytes) const;
    virtual void GetPixelBlocks(PixelBlockList& out, int32_t ignored) const;
    // A new image of the same class showing this image's pixels; this image must outlive it.
    virtual VoImage* CreateView() const = 0;
    // Bilinear deposit of one native pixel.
    virtual void Splat(const void* nativePixel, float x, float y);

    // Draws the source into the target rectangle (null: the whole image), placed along each axis by a letter:
    // 'L'/'P' start, 'C' centre, 'R'/'B' end, 'T' repeated, 'M' repeated with every odd copy mirrored,
    // 'E' repeated across the whole image, any other one copy stretched over the extent. Draw mode 0 copies,
    // 1 composites with the opacity, 2 applies the source as a mask; always with the nearest filter.
    void DrawTiled(const VoImage& source, char hMode, char vMode, int32_t ignored, const VoRect* target,
                   float opacity, uint8_t drawMode, const VoRect* clip);

    // Samples at a real position by filter mode 1 to 5; other modes leave out unchanged.
    void ResampleRgbaBytes(PxRgbaBytes* out, double x, double y, uint8_t mode) const;

    int32_t GetWidth() const { return width_; }
    int32_t GetHeight() const { return height_; }
    bool Contains(int32_t x, int32_t y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    float GetXResolution() const { return xRes_; }
    float GetYResolution() const { return yRes_; }
    void SetResolution(float x, float y) {
        xRes_ = x;
        yRes_ = y;
    }

    // The photograph's own data that a file written from this image keeps; null when there is none.
    const VoImageMetadata* GetMetadata() const { return metadata_.Get(); }
    void SetMetadata(const VoImageMetadata& metadata) { metadata_.Set(metadata); }

    // Pixel reads (and native accesses) outside any image, counted for diagnosis only.
    static uint32_t GetOutOfRangeCount() { return sOutOfRangeCount.load(std::memory_order_relaxed); }
    static void CountOutOfRange() { sOutOfRangeCount.fetch_add(1, std::memory_order_relaxed); }

    // Default row pitch ((width x bits + 31) / 32) x 4, in 64 bits; throws std::bad_alloc for negative
    // sizes and for buffers beyond kVoMaxImageBytes.
    static uint64_t DefaultRowBytes(int64_t width, int32_t bitsPerPixel);
    // The destination rectangle of a transfer of sourceRect to destPoint, clipped to this image, to the
    // source image and to the clip; false when nothing is left. offset = destination - source.
    bool ClipTransfer(const VoImage& source, const VoRect& sourceRect, const VoPoint& destPoint,
                      const VoRect* clip, VoRect& dest, VoPoint& offset) const;
    // The region of interest clipped to the image.
    VoRect ClippedRegion() const;
    static void CheckImageSize(int64_t width, int64_t height, int64_t rowBytes);

protected:
    VoImage(const VoImage&) = default;

    // The header members of the stream form ("W", "H", "L", "T", "R", "B", "XRes", "YRes", "Compress"), for
    // image classes that stream their pixels in another form after them.
    struct StreamHeader {
        int32_t width = 0;
        int32_t height = 0;
        VoRect region;
        float xRes = 0.0f;
        float yRes = 0.0f;
    };
    void WriteStreamHeader(VoStream& stream) const;
    // The "Compress" byte read becomes the stream's compression setting.
    static StreamHeader ReadStreamHeader(VoStream& stream);
    // Ends the image's block after its data; false when the binary encoding finds no closing brace there.
    static bool ReadStreamClose(VoStream& stream);

    VoID pixelTag_ = 0;
    VoID canonicalTag_ = 0;
    int32_t bitsPerPixel_ = 0;
    int32_t width_ = 0;
    int32_t height_ = 0;
    VoRect region_;
    float xRes_ = 0.0f;
    float yRes_ = 0.0f;
    VoImageMetadataSlot metadata_;

private:
    static inline std::atomic<uint32_t> sOutOfRangeCount{0};  // counted by the parallel loops too
};
