// Images that keep their pixels as PNG data inside object streams. In memory they are ordinary typed
// images; their stream form is the image header members followed by a memory-stream object holding a
// PNG file. An image read from a stream stays compressed (no pixels decoded) until its pixels are
// needed.
//
// Who decompresses: every VoImage operation that touches pixels decompresses first, so code that works
// through the VoImage interface never meets a compressed image. Code that reaches the native buffer of
// a typed image directly (a cast to VoTypedImage<Px> and GetPixel/Row/GetPixelBuffer) calls
// VoEnsureImagePixels first. While compressed the image holds a zero-filled stand-in buffer of its full
// size, so even such code never meets a missing buffer: the stand-in's pages are untouched and cost no
// memory until written.
#pragma once

#include "core/streaming/VoMemoryStream.h"
#include "image/core/VoTypedImage.h"
#include "platform/VoSmartPtr.h"

// The compression state, whatever the pixel type.
class VoCompressedImageBase {
public:
    virtual ~VoCompressedImageBase() = default;
    virtual bool IsCompressed() const = 0;
    // Encodes the pixels as PNG into the compressed data and releases the pixel buffer (replacing it,
    // like Resize, so views of the image must go first). False, and nothing changed, when encoding fails.
    virtual bool Compress() = 0;
    // Decodes the compressed data into a new, cleared pixel buffer. False, and the image stays
    // compressed, when the data yield no image or one of another size.
    virtual bool Decompress() = 0;
    // Decompresses when compressed; data that cannot be decoded leave the image transparent black
    // (uncompressed), so pixel work can always go on.
    virtual void EnsurePixels() = 0;
};

// EnsurePixels when the image is a compressed image (null and other images: nothing happens).
// Decompressing changes the buffer, not what the image shows, so a const image may be given.
void VoEnsureImagePixels(const VoImage* image);

// The stream class name of each kind.
template <class Px>
inline constexpr const char* kVoCompressedImageClassName = nullptr;
template <>
inline constexpr const char* kVoCompressedImageClassName<PxRgbaBytes> = "VoCompressedImageRgbaBytes";
template <>
inline constexpr const char* kVoCompressedImageClassName<PxAlphaByte> = "VoCompressedImageAlphaByte";

template <class Px>
class VoCompressedImage : public VoTypedImage<Px>, public VoCompressedImageBase {
    using Base = VoTypedImage<Px>;

public:
    // The factory's form: 1 x 1, uncompressed.
    VoCompressedImage() : VoCompressedImage(1, 1) {}
    VoCompressedImage(int32_t width, int32_t height);
    ~VoCompressedImage() override = default;

    VoString GetStreamClassName() const override { return kVoCompressedImageClassName<Px>; }

    // Header members, then the compressed data: the stored PNG when still compressed, else a PNG freshly
    // encoded from the pixels, which stay (the image stays uncompressed). Throws CP_RuntimeException
    // when the pixels cannot be encoded.
    void Write(VoStream& stream) override;
    // Takes the header and the PNG data; the image is then compressed. A member that cannot be a PNG of
    // the stated size (impossible size, no memory-stream object, no PNG header, header of another size)
    // throws CP_RuntimeException and leaves the image as it was.
    void Read(VoStream& stream) override;

    bool IsCompressed() const override { return compressed_; }
    bool Compress() override;
    bool Decompress() override;
    void EnsurePixels() override;
    // The PNG bytes (shared with views made while compressed).
    VoMemoryStream& GetCompressedData() const { return *data_; }

    // A compressed image's view is compressed too and shares the data; it gets its own stand-in buffer.
    VoImage* CreateView() const override;
    // A new uncompressed image of this class.
    VoImage* Clone(bool copyPixels, int32_t width = 0, int32_t height = 0) const override;

    // The pixel operations, each after decompressing this image and the images it is given.
    void GetPixelRgbaBytes(PxRgbaBytes* out, int32_t x, int32_t y) const override {
        Ready();
        Base::GetPixelRgbaBytes(out, x, y);
    }
    void SetPixelRgbaBytes(const PxRgbaBytes* in, int32_t x, int32_t y) override {
        Ready();
        Base::SetPixelRgbaBytes(in, x, y);
    }
    void GetPixelRgbBytes(PxRgbBytes* out, int32_t x, int32_t y) const override {
        Ready();
        Base::GetPixelRgbBytes(out, x, y);
    }
    void SetPixelRgbBytes(const PxRgbBytes* in, int32_t x, int32_t y) override {
        Ready();
        Base::SetPixelRgbBytes(in, x, y);
    }
    void GetPixelByte(PxAlphaByte* out, int32_t x, int32_t y) const override {
        Ready();
        Base::GetPixelByte(out, x, y);
    }
    void SetPixelByte(const PxAlphaByte* in, int32_t x, int32_t y) override {
        Ready();
        Base::SetPixelByte(in, x, y);
    }
    void GetPixelRgba64(PxRgba64* out, int32_t x, int32_t y) const override {
        Ready();
        Base::GetPixelRgba64(out, x, y);
    }
    void SetPixelRgba64(const PxRgba64* in, int32_t x, int32_t y) override {
        Ready();
        Base::SetPixelRgba64(in, x, y);
    }
    void GetChannel(void* out, int32_t x, int32_t y, int16_t channel) const override {
        Ready();
        Base::GetChannel(out, x, y, channel);
    }
    void SetChannel(const void* in, int32_t x, int32_t y, int16_t channel) override {
        Ready();
        Base::SetChannel(in, x, y, channel);
    }

    void SampleBilinearRgbaBytes(PxRgbaBytes* out, float x, float y) const override {
        Ready();
        Base::SampleBilinearRgbaBytes(out, x, y);
    }
    void SampleBilinearRgbBytes(PxRgbBytes* out, float x, float y) const override {
        Ready();
        Base::SampleBilinearRgbBytes(out, x, y);
    }
    void SampleBilinearByte(PxAlphaByte* out, float x, float y) const override {
        Ready();
        Base::SampleBilinearByte(out, x, y);
    }
    void SampleBilinearLuminance(float* out, float x, float y) const override {
        Ready();
        Base::SampleBilinearLuminance(out, x, y);
    }
    void SampleBilinearRgba64(PxRgba64* out, float x, float y) const override {
        Ready();
        Base::SampleBilinearRgba64(out, x, y);
    }
    void SampleBox(PxRgbaBytes* out, float x, float y, float size) const override {
        Ready();
        Base::SampleBox(out, x, y, size);
    }
    void SplatRgba64(const PxRgba64* colour, float x, float y) override {
        Ready();
        Base::SplatRgba64(colour, x, y);
    }
    void Splat(const void* nativePixel, float x, float y) override {
        Ready();
        Base::Splat(nativePixel, x, y);
    }

    // Every pixel is overwritten: nothing to decode.
    void Clear() override {
        DropCompressedState();
        Base::Clear();
    }
    void ClearRect(const VoRect& rect) override {
        Ready();
        Base::ClearRect(rect);
    }

    void CopyRectFrom(const VoImage* source, const VoRect& sourceRect, const VoPoint& destPoint,
                      const VoRect* clip = nullptr) override {
        Ready(source);
        Base::CopyRectFrom(source, sourceRect, destPoint, clip);
    }
    void StretchRectFrom(const VoImage* source, const VoRect& sourceRect, const VoRect& destRect,
                         VoResampleMode mode, const VoRect* clip = nullptr) override {
        Ready(source);
        Base::StretchRectFrom(source, sourceRect, destRect, mode, clip);
    }
    void CopyRectAdjusted(const VoImage* source, const VoRect& sourceRect, const VoRect& destRect, float hue,
                          float saturation, float lightness, VoResampleMode mode,
                          const VoRect* clip = nullptr) override {
        Ready(source);
        Base::CopyRectAdjusted(source, sourceRect, destRect, hue, saturation, lightness, mode, clip);
    }
    void PasteRectFrom(const VoImage* source, const VoRect& sourceRect, const VoPoint& destPoint,
                       const VoRect* clip = nullptr) override {
        Ready(source);
        Base::PasteRectFrom(source, sourceRect, destPoint, clip);
    }
    void SwapRectWith(VoImage* other, const VoPoint& otherPoint, const VoRect& rect) override {
        Ready(other);
        Base::SwapRectWith(other, otherPoint, rect);
    }
    void CompositeFrom(const VoImage* source) override {
        Ready(source);
        Base::CompositeFrom(source);
    }
    void CompositeRectWithMask(const VoImage* source, const VoImage* mask, const VoRect& sourceRect,
                               const VoPoint& destPoint, float opacity,
                               const VoRect* clip = nullptr) override {
        Ready(source, mask);
        Base::CompositeRectWithMask(source, mask, sourceRect, destPoint, opacity, clip);
    }
    void CompositeRectFrom(const VoImage* source, const VoRect& sourceRect, const VoPoint& destPoint,
                           float opacity, const VoRect* clip = nullptr) override {
        Ready(source);
        Base::CompositeRectFrom(source, sourceRect, destPoint, opacity, clip);
    }
    void CompositeStretchedRectFrom(const VoImage* source, const VoRect& sourceRect, const VoRect& destRect,
                                    float opacity, VoResampleMode mode,
                                    const VoRect* clip = nullptr) override {
        Ready(source);
        Base::CompositeStretchedRectFrom(source, sourceRect, destRect, opacity, mode, clip);
    }
    void CompositeRectAdjusted(const VoImage* source, const VoRect& sourceRect, const VoRect& destRect,
                               float hue, float saturation, float lightness, float opacity,
                               VoResampleMode mode, const VoRect* clip = nullptr) override {
        Ready(source);
        Base::CompositeRectAdjusted(source, sourceRect, destRect, hue, saturation, lightness, opacity, mode,
                                    clip);
    }
    void FillThroughMask(const PxRgba64& colour, const VoImage* mask, const VoRect& maskRect,
                         const VoPoint& destPoint, float opacity, const VoRect* clip = nullptr) override {
        Ready(mask);
        Base::FillThroughMask(colour, mask, maskRect, destPoint, opacity, clip);
    }
    void ApplyMaskAt(const VoImage* mask, const VoRect& maskRect, const VoRect& destRect, VoResampleMode mode,
                     const VoRect* clip = nullptr) override {
        Ready(mask);
        Base::ApplyMaskAt(mask, maskRect, destRect, mode, clip);
    }
    void CopyFrom(const VoImage* source) override {
        Ready(source);
        Base::CopyFrom(source);
    }
    void MixWith(const VoImage* other, float t, const VoRect* clip = nullptr) override {
        Ready(other);
        Base::MixWith(other, t, clip);
    }

    void Invert() override {
        Ready();
        Base::Invert();
    }
    void Scroll(const VoPoint& delta) override {
        Ready();
        Base::Scroll(delta);
    }
    void Resize(int32_t width, int32_t height, bool keepPixels, VoResampleMode mode,
                const PxRgba64* fill) override {
        if (keepPixels)
            Ready();
        else
            DropCompressedState();
        Base::Resize(width, height, keepPixels, mode, fill);
    }
    void AddFrom(const VoImage& other) override {
        Ready(&other);
        Base::AddFrom(other);
    }
    void SubtractFrom(const VoImage& other) override {
        Ready(&other);
        Base::SubtractFrom(other);
    }
    VoRect GetOpaqueBounds() const override {
        Ready();
        return Base::GetOpaqueBounds();
    }
    void Fill(const PxRgba64& colour) override {
        Ready();
        Base::Fill(colour);
    }

    void FillRect(const VoRect& rect, const PxRgba64& colour, bool filled, bool xorMode,
                  VoImage* mask) override {
        Ready(mask);
        Base::FillRect(rect, colour, filled, xorMode, mask);
    }
    void DrawLine(const VoPoint& from, const VoPoint& to, const PxRgba64& colour, int32_t unused,
                  bool xorMode, VoImage* mask, int16_t dash) override {
        Ready(mask);
        Base::DrawLine(from, to, colour, unused, xorMode, mask, dash);
    }
    void DrawOval(const VoRect& rect, const PxRgba64& colour, bool filled, bool xorMode,
                  VoImage* mask) override {
        Ready(mask);
        Base::DrawOval(rect, colour, filled, xorMode, mask);
    }
    void DrawPolygon(uint32_t count, const VoPoint* points, const PxRgba64& colour, bool filled, bool xorMode,
                     bool startDrawn, bool clamp, bool closed, int16_t dash, float feather,
                     VoImage* drawnMask, const VoRect* clip) override {
        Ready(drawnMask);
        Base::DrawPolygon(count, points, colour, filled, xorMode, startDrawn, clamp, closed, dash, feather,
                          drawnMask, clip);
    }
    void DrawPolygonOver(const VoImage* opacityMask, uint32_t count, const VoPoint* points,
                         const PxRgba64& colour, bool filled, bool xorMode, bool startDrawn, bool clamp,
                         bool closed, int16_t dash, float feather, VoImage* drawnMask,
                         const VoRect* clip) override {
        Ready(opacityMask, drawnMask);
        Base::DrawPolygonOver(opacityMask, count, points, colour, filled, xorMode, startDrawn, clamp, closed,
                              dash, feather, drawnMask, clip);
    }
    void DrawShape(const VoRect& rect, float shape, const PxRgba64& colour, bool filled,
                   bool xorMode) override {
        Ready();
        Base::DrawShape(rect, shape, colour, filled, xorMode);
    }

    void SetRow32(const void* pixels, int32_t x, int32_t y, int32_t count) override {
        Ready();
        Base::SetRow32(pixels, x, y, count);
    }
    void GetRow32(void* pixels, int32_t x, int32_t y, int32_t count) const override {
        Ready();
        Base::GetRow32(pixels, x, y, count);
    }
    std::unique_ptr<uint8_t[]> ExportBuffer32() const override {
        Ready();
        return Base::ExportBuffer32();
    }
    void ImportBuffer32(const uint8_t* buffer, int32_t rowBytes) override {
        Ready();
        Base::ImportBuffer32(buffer, rowBytes);
    }
    void ExportToBuffer(uint8_t* buffer, int32_t rowBytes) const override {
        Ready();
        Base::ExportToBuffer(buffer, rowBytes);
    }
    void GetPixelBlocks(PixelBlockList& out, int32_t ignored) const override {
        Ready();
        Base::GetPixelBlocks(out, ignored);
    }

protected:
    VoCompressedImage(const VoCompressedImage& source, typename Base::ViewOf view)
        : Base(source, view), compressed_(source.compressed_), data_(source.data_) {}

private:
    void Ready() const {
        if (compressed_) const_cast<VoCompressedImage*>(this)->EnsurePixels();
    }
    // This image, then the given ones (either may be null).
    void Ready(const VoImage* a, const VoImage* b = nullptr) const;
    // The pixels are about to be overwritten: the stored data go, nothing is decoded.
    void DropCompressedState();
    // A fresh PNG of the pixels, or null.
    VoSmartPtr<VoMemoryStream> EncodePixels() const;
    // The pixels from the decoded image (of this image's size), into the cleared buffer.
    void FillFromDecoded(const VoImage& decoded);

    bool compressed_ = false;
    VoSmartPtr<VoMemoryStream> data_;
};

using VoCompressedImageRgbaBytes = VoCompressedImage<PxRgbaBytes>;
using VoCompressedImageAlphaByte = VoCompressedImage<PxAlphaByte>;

extern template class VoCompressedImage<PxRgbaBytes>;
extern template class VoCompressedImage<PxAlphaByte>;
