#include "image/core/VoImage.h"

#include <algorithm>
#include <new>

VoImage::VoImage(int32_t width, int32_t height, int32_t bitsPerPixel)
    : bitsPerPixel_(bitsPerPixel), width_(width), height_(height), region_(0, 0, width - 1, height - 1) {}

VoImage::~VoImage() = default;

uint64_t VoImage::DefaultRowBytes(int64_t width, int32_t bitsPerPixel) {
    if (width < 0 || bitsPerPixel <= 0) throw std::bad_alloc();
    return static_cast<uint64_t>((width * bitsPerPixel + 31) / 32) * 4;
}

void VoImage::CheckImageSize(int64_t width, int64_t height, int64_t rowBytes) {
    if (width < 0 || height < 0 || rowBytes < 0 || rowBytes > INT32_MAX) throw std::bad_alloc();
    if (static_cast<uint64_t>(rowBytes) * static_cast<uint64_t>(height) > kVoMaxImageBytes)
        throw std::bad_alloc();
}

// The stream form comes with the stream encoders.
void VoImage::Write(VoStream&) {}
void VoImage::Read(VoStream&) {}

void VoImage::GetSize(int32_t* width, int32_t* height) const {
    *width = width_;
    *height = height_;
}

VoRect VoImage::GetBounds() const {
    return VoRect(0, 0, width_ - 1, height_ - 1);
}

void VoImage::SetRegion(const VoRect& rect) {
    region_ = rect;
    region_.IntersectWith(GetBounds());
}

void VoImage::GetRegion(VoRect* out) const {
    *out = region_;
}

void VoImage::ResetRegion() {
    region_ = GetBounds();
}

void VoImage::GetPixelBlocks(PixelBlockList& out, int32_t) const {
    out.clear();
}

void VoImage::CopyFrom(const VoImage* source) {
    if (!source) return;
    int32_t w = std::min(width_, source->GetWidth());
    int32_t h = std::min(height_, source->GetHeight());
    if (w <= 0 || h <= 0) return;
    CopyRectFrom(source, VoRect(0, 0, w - 1, h - 1), VoPoint(0, 0), nullptr);
}

// Clipped copy through 16-bit RGBA; the typed images replace it with their own paths.
void VoImage::CopyRectFrom(const VoImage* source, const VoRect& sourceRect, const VoPoint& destPoint,
                           const VoRect* clip) {
    if (!source) return;
    VoRect dest(destPoint.x, destPoint.y, destPoint.x + (sourceRect.right - sourceRect.left),
                destPoint.y + (sourceRect.bottom - sourceRect.top));
    dest.IntersectWith(GetBounds());
    if (clip) dest.IntersectWith(*clip);
    VoRect src = source->GetBounds();
    src -= VoPoint(sourceRect.left - destPoint.x, sourceRect.top - destPoint.y);
    dest.IntersectWith(src);
    if (dest.IsEmpty()) return;
    for (int32_t y = dest.top; y <= dest.bottom; ++y) {
        for (int32_t x = dest.left; x <= dest.right; ++x) {
            PxRgba64 p;
            source->GetPixelRgba64(&p, x - destPoint.x + sourceRect.left, y - destPoint.y + sourceRect.top);
            SetPixelRgba64(&p, x, y);
        }
    }
}

void VoImage::CompositeFrom(const VoImage* source) {
    if (source) CompositeRectFrom(source, source->GetBounds(), VoPoint(0, 0), 1.0f, nullptr);
}

// Operations whose bodies come with later work do nothing until then.
void VoImage::SampleBilinearRgbaBytes(PxRgbaBytes* out, float, float) const {
    *out = PxRgbaBytes();
}
void VoImage::SampleBilinearRgbBytes(PxRgbBytes* out, float, float) const {
    *out = PxRgbBytes();
}
void VoImage::SampleBilinearByte(PxAlphaByte* out, float, float) const {
    out->value = 0;
}
void VoImage::SampleBilinearLuminance(float* out, float, float) const {
    *out = 0.0f;
}
void VoImage::SampleBilinearRgba64(PxRgba64* out, float, float) const {
    *out = kRgba64ClearBlack;
}
void VoImage::SampleBox(PxRgbaBytes* out, float, float, float) const {
    *out = PxRgbaBytes();
}
void VoImage::SplatRgba64(const PxRgba64*, float, float) {}
void VoImage::Clear() {}
void VoImage::ClearRect(const VoRect&) {}
void VoImage::StretchRectFrom(const VoImage*, const VoRect&, const VoRect&, VoResampleMode, const VoRect*) {}
void VoImage::CopyRectAdjusted(const VoImage*, const VoRect&, const VoRect&, float, float, float,
                               VoResampleMode, const VoRect*) {}
void VoImage::PasteRectFrom(const VoImage*, const VoRect&, const VoPoint&, const VoRect*) {}
void VoImage::SwapRectWith(VoImage*, const VoPoint&, const VoRect&) {}
void VoImage::CompositeRectWithMask(const VoImage*, const VoImage*, const VoRect&, const VoPoint&, float,
                                    const VoRect*) {}
void VoImage::CompositeRectFrom(const VoImage*, const VoRect&, const VoPoint&, float, const VoRect*) {}
void VoImage::CompositeStretchedRectFrom(const VoImage*, const VoRect&, const VoRect&, float, VoResampleMode,
                                         const VoRect*) {}
void VoImage::CompositeRectAdjusted(const VoImage*, const VoRect&, const VoRect&, float, float, float, float,
                                    VoResampleMode, const VoRect*) {}
void VoImage::FillThroughMask(const PxRgba64&, const VoImage*, const VoRect&, const VoPoint&, float,
                              const VoRect*) {}
void VoImage::ApplyMaskAt(const VoImage*, const VoRect&, const VoRect&, VoResampleMode, const VoRect*) {}
void VoImage::MixWith(const VoImage*, float) {}
void VoImage::Invert() {}
void VoImage::Scroll(const VoPoint&) {}
void VoImage::Resize(int32_t, int32_t, bool, VoResampleMode, const PxRgba64*) {}
void VoImage::AddFrom(const VoImage&) {}
void VoImage::SubtractFrom(const VoImage&) {}
VoRect VoImage::GetOpaqueBounds() const {
    return VoRect::kEmpty;
}
void VoImage::Fill(const PxRgba64&) {}
void VoImage::FillRect(const VoRect&, const PxRgba64&, bool, bool, VoImage*) {}
void VoImage::DrawLine(const VoPoint&, const VoPoint&, const PxRgba64&, int32_t, bool, VoImage*, int16_t) {}
void VoImage::DrawOval(const VoRect&, const PxRgba64&, bool, bool, VoImage*) {}
void VoImage::DrawPolygon(uint32_t, const VoPoint*, const PxRgba64&, bool, bool, bool, bool, bool, int16_t,
                          float, VoImage*, const VoRect*) {}
void VoImage::DrawPolygonOver(const VoImage*, uint32_t, const VoPoint*, const PxRgba64&, bool, bool, bool,
                              bool, bool, int16_t, float, VoImage*, const VoRect*) {}
void VoImage::DrawShape(const VoRect&, float, const PxRgba64&, bool, bool) {}
std::unique_ptr<uint8_t[]> VoImage::AllocateDibBuffer(int32_t) const {
    return nullptr;
}
void VoImage::SetRow32(const void*, int32_t, int32_t, int32_t) {}
void VoImage::GetRow32(void*, int32_t, int32_t, int32_t) const {}
std::unique_ptr<uint8_t[]> VoImage::ExportBuffer32() const {
    return nullptr;
}
void VoImage::ImportBuffer32(const uint8_t*, int32_t) {}
void VoImage::ExportToBuffer(uint8_t*, int32_t) const {}
void VoImage::Splat(const void*, float, float) {}
void VoImage::ResampleRgbaBytes(PxRgbaBytes*, double, double, uint8_t) const {}
