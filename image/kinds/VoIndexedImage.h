// The indexed image class the registry creates as "VoImageIndexedColor": the indexed typed image with
// range-tested native pixel access everywhere (its samplers are the typed image's: outside, index 0), images
// of the same kind recognised by the pixel tag 'IndC', and its own weighing in the composites (copy from an
// indexed source at any opacity, a mask mixes toward the source's grey, a fill lays the colour over the index
// read as its own alpha).
#pragma once

#include "image/kinds/VoTypedImageIndexedColor.h"

class VoIndexedImage : public VoTypedImage<PxIndexedColor> {
public:
    VoIndexedImage() : VoIndexedImage(1, 1) {}
    VoIndexedImage(int32_t width, int32_t height) : VoTypedImage<PxIndexedColor>(width, height) {}

    static VoStreamable* Create();

    VoString GetStreamClassName() const override { return "VoImageIndexedColor"; }

    void GetPixelRgbaBytes(PxRgbaBytes* out, int32_t x, int32_t y) const override;
    void SetPixelRgbaBytes(const PxRgbaBytes* in, int32_t x, int32_t y) override;
    void GetPixelRgbBytes(PxRgbBytes* out, int32_t x, int32_t y) const override;
    void SetPixelRgbBytes(const PxRgbBytes* in, int32_t x, int32_t y) override;
    void GetPixelByte(PxAlphaByte* out, int32_t x, int32_t y) const override;
    void SetPixelByte(const PxAlphaByte* in, int32_t x, int32_t y) override;
    void GetPixelRgba64(PxRgba64* out, int32_t x, int32_t y) const override;
    void SetPixelRgba64(const PxRgba64* in, int32_t x, int32_t y) override;
    // Range-tested here: outside, a read gives 0 and a write nothing, both counted.
    void GetChannel(void* out, int32_t x, int32_t y, int16_t channel) const override;
    void SetChannel(const void* in, int32_t x, int32_t y, int16_t channel) override;

    void CopyRectFrom(const VoImage* source, const VoRect& sourceRect, const VoPoint& destPoint,
                      const VoRect* clip = nullptr) override;
    void StretchRectFrom(const VoImage* source, const VoRect& sourceRect, const VoRect& destRect,
                         VoResampleMode mode, const VoRect* clip = nullptr) override;
    void SwapRectWith(VoImage* other, const VoPoint& otherPoint, const VoRect& rect) override;
    void CompositeRectWithMask(const VoImage* source, const VoImage* mask, const VoRect& sourceRect,
                               const VoPoint& destPoint, float opacity,
                               const VoRect* clip = nullptr) override;
    void CompositeRectFrom(const VoImage* source, const VoRect& sourceRect, const VoPoint& destPoint,
                           float opacity, const VoRect* clip = nullptr) override;
    void FillThroughMask(const PxRgba64& colour, const VoImage* mask, const VoRect& maskRect,
                         const VoPoint& destPoint, float opacity, const VoRect* clip = nullptr) override;
    void MixWith(const VoImage* other, float t, const VoRect* clip = nullptr) override;
    void Invert() override;
    // Null when the allocation fails.
    VoImage* Clone(bool copyPixels, int32_t width = 0, int32_t height = 0) const override;
    VoImage* CreateView() const override;

private:
    VoIndexedImage(const VoIndexedImage& source, ViewOf) : VoTypedImage<PxIndexedColor>(source, ViewOf{}) {}

    uint8_t ReadIndex(int32_t x, int32_t y) const;
    void WriteIndex(uint8_t index, int32_t x, int32_t y);
    // The destination area of a transfer of the source rectangle to the point, clipped to this image, to
    // the optional clip and to where the source has pixels.
    VoRect TransferArea(const VoImage& source, const VoRect& sourceRect, const VoPoint& destPoint,
                        const VoRect* clip) const;
};
