/*
 * Holds an image's size and region of interest and gives format-independent versions of some
 * operations, built on the virtual pixel getters and setters. CopyFrom narrows to the common size
 * and calls CopyRectFrom, which lets ClipTransfer find the destination area and then moves pixels
 * one by one in 16-bit RGBA. AddFrom and SubtractFrom share one loop that picks a byte, float or
 * 16-bit path from the pixel tags. Row loops go through ParallelEachRow, which is told when the
 * other image is this one.
 */
#include "image/core/VoImage.h"

#include "core/parallel/VoParallel.h"
#include "core/progress/RenderProgress.h"

#include <algorithm>
#include <new>

// The region starts as the whole image. Sides are inclusive, hence the - 1; a width of 0 puts the
// right side at -1, before the left.
VoImage::VoImage(int32_t width, int32_t height, int32_t bitsPerPixel)
    : bitsPerPixel_(bitsPerPixel), width_(width), height_(height), region_(0, 0, width - 1, height - 1) {}

VoImage::~VoImage() = default;

uint64_t VoImage::DefaultRowBytes(int64_t width, int32_t bitsPerPixel) {
    if (width < 0 || bitsPerPixel <= 0) throw std::bad_alloc();
    // Rounds a row up to whole 32-bit units: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 = 4
    // units, 16 bytes. The total size is judged in CheckImageSize, not here.
    return static_cast<uint64_t>((width * bitsPerPixel + 31) / 32) * 4;
}

void VoImage::CheckImageSize(int64_t width, int64_t height, int64_t rowBytes) {
    // Limiting the row to 31 bits first means the product below cannot wrap for any 32-bit height.
    // Zero sizes pass.
    if (width < 0 || height < 0 || rowBytes < 0 || rowBytes > INT32_MAX) throw std::bad_alloc();
    if (static_cast<uint64_t>(rowBytes) * static_cast<uint64_t>(height) > kVoMaxImageBytes)
        throw std::bad_alloc();
}

void VoImage::GetSize(int32_t* width, int32_t* height) const {
    *width = width_;
    *height = height_;
}

VoRect VoImage::GetBounds() const {
    return VoRect(0, 0, width_ - 1, height_ - 1);
}

void VoImage::SetRegion(const VoRect& rect) {
    // The rectangle is stored cut to the image, so GetRegion may return less than was set.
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
    // There are no blocks to offer at this level; clearing keeps a reused list from showing
    // another image's blocks.
    out.clear();
}

void VoImage::CopyFrom(const VoImage* source) {
    if (!source) return;
    int32_t w = std::min(width_, source->GetWidth());
    int32_t h = std::min(height_, source->GetHeight());
    // Without an overlap, the inclusive rectangle below would have its right or bottom side before
    // its left or top.
    if (w <= 0 || h <= 0) return;
    CopyRectFrom(source, VoRect(0, 0, w - 1, h - 1), VoPoint(0, 0), nullptr);
}

bool VoImage::ClipTransfer(const VoImage& source, const VoRect& sourceRect, const VoPoint& destPoint,
                           const VoRect* clip, VoRect& dest, VoPoint& offset) const {
    // 64-bit sides: a far-off point or rectangle must not wrap into the image.
    const int64_t dx = int64_t(destPoint.x) - sourceRect.left, dy = int64_t(destPoint.y) - sourceRect.top;
    // All sides are in destination coordinates, where source column 0 lands at dx. With a 100-wide
    // image, a 50-wide source, source columns 10..69 and destination x 20, dx is 10, left is
    // max(20, 0, 10) = 20 and right is min(79, 99, 59) = 59, which reads source columns 10..49.
    int64_t left = std::max<int64_t>({destPoint.x, 0, dx});
    int64_t top = std::max<int64_t>({destPoint.y, 0, dy});
    int64_t right = std::min<int64_t>({sourceRect.right + dx, width_ - 1, dx + source.GetWidth() - 1});
    int64_t bottom = std::min<int64_t>({sourceRect.bottom + dy, height_ - 1, dy + source.GetHeight() - 1});
    if (clip) {
        left = std::max<int64_t>(left, clip->left);
        top = std::max<int64_t>(top, clip->top);
        right = std::min<int64_t>(right, clip->right);
        bottom = std::min<int64_t>(bottom, clip->bottom);
    }
    // On false, dest and offset keep their old values, so callers must test the result before
    // using them.
    if (left > right || top > bottom) return false;
    // Past the test, the sides lie inside the image and each offset is smaller in size than one of
    // the two images, so narrowing to 32 bits loses nothing.
    dest = VoRect(int32_t(left), int32_t(top), int32_t(right), int32_t(bottom));
    offset = VoPoint(int32_t(dx), int32_t(dy));
    return true;
}

VoRect VoImage::ClippedRegion() const {
    // Works on a copy and leaves region_ alone. The cut is repeated because derived classes can
    // change the region and size members without SetRegion.
    VoRect r = region_;
    r.IntersectWith(GetBounds());
    return r;
}

// Clipped copy through 16-bit RGBA; the typed images replace it with their own paths.
void VoImage::CopyRectFrom(const VoImage* source, const VoRect& sourceRect, const VoPoint& destPoint,
                           const VoRect* clip) {
    VoRect d;
    VoPoint off;
    // The null test must stay first, since ClipTransfer takes the source by reference.
    if (!source || !ClipTransfer(*source, sourceRect, destPoint, clip, d, off)) return;
    // The rectangle's bottom row is included, while the row loop stops before its end value, hence
    // the + 1.
    ParallelEachRow(d.top, d.bottom + 1, width_, source == this, [&](int32_t y) {
        CheckRenderAbortInScope();
        for (int32_t x = d.left; x <= d.right; ++x) {
            PxRgba64 p;
            // Subtracting the offset turns a destination position back into a source position;
            // ClipTransfer has made sure both are inside their images.
            source->GetPixelRgba64(&p, x - off.x, y - off.y);
            SetPixelRgba64(&p, x, y);
        }
    });
}

namespace {
// Alpha-byte pairs combine bytewise and float-depth pairs as floats (through their one channel); all
// other pairs per 16-bit channel. A zero byte of the other image leaves the pixel.
template <class ByteOp, class FloatOp, class WordOp>
void CombineCommonArea(VoImage& self, const VoImage& other, bool floatCase, ByteOp byteOp, FloatOp floatOp,
                       WordOp wordOp) {
    // Only the top-left area that both images cover is changed.
    const int32_t w = std::min(self.GetWidth(), other.GetWidth());
    const int32_t h = std::min(self.GetHeight(), other.GetHeight());
    // Both images must hold alpha bytes; a mixed pair takes one of the other paths.
    const bool bytes = self.GetPixelTag() == FourCC("AlpB") && other.GetPixelTag() == FourCC("AlpB");
    ParallelEachRow(0, h, w, &other == &self, [&](int32_t y) {
        for (int32_t x = 0; x < w; ++x) {
            if (bytes) {
                PxAlphaByte s, d;
                other.GetPixelByte(&s, x, y);
                if (s.value == 0) continue;
                self.GetPixelByte(&d, x, y);
                d.value = byteOp(d.value, s.value);
                self.SetPixelByte(&d, x, y);
            } else if (floatCase) {
                float s, d;
                // GetChannel writes as many bytes as the native channel has, so the caller may set
                // floatCase only when both images store float channels.
                other.GetChannel(&s, x, y, 0);
                self.GetChannel(&d, x, y, 0);
                d = floatOp(d, s);
                self.SetChannel(&d, x, y, 0);
            } else {
                PxRgba64 s, d;
                other.GetPixelRgba64(&s, x, y);
                self.GetPixelRgba64(&d, x, y);
                // Alpha is combined like the colours: two opaque pixels add to 65535 but subtract
                // to 0.
                for (int16_t c = 0; c < 4; ++c)
                    *d.ChannelPtr(c) = wordOp(*d.ChannelPtr(c), *s.ChannelPtr(c));
                self.SetPixelRgba64(&d, x, y);
            }
        }
    });
}
}  // namespace

void VoImage::AddFrom(const VoImage& other) {
    // Float sums are not limited, while the integer forms stop at full: bytes 200 and 100 give
    // 255. The operands are widened to 32 bits, so the sum cannot wrap before it is limited.
    const bool depth = GetPixelTag() == FourCC("DepF") && other.GetPixelTag() == FourCC("DepF");
    CombineCommonArea(
        *this, other, depth,
        [](uint32_t d, uint32_t s) { return static_cast<uint8_t>(std::min(d + s, 255u)); },
        [](float d, float s) { return d + s; },
        [](uint32_t d, uint32_t s) { return static_cast<uint16_t>(std::min(d + s, 65535u)); });
}

void VoImage::SubtractFrom(const VoImage& other) {
    // Two depth images go through the 16-bit form here, unlike in AddFrom. The comparison comes
    // before the subtraction because unsigned 10 - 20 would wrap to a huge value instead of giving
    // 0.
    CombineCommonArea(
        *this, other, false, [](uint32_t d, uint32_t s) { return static_cast<uint8_t>(d > s ? d - s : 0); },
        [](float d, float s) { return d - s; },
        [](uint32_t d, uint32_t s) { return static_cast<uint16_t>(d > s ? d - s : 0); });
}

VoRect VoImage::GetOpaqueBounds() const {
    auto opaque = [this](int32_t x, int32_t y) {
        PxRgbaBytes p;
        GetPixelRgbaBytes(&p, x, y);
        return p.a >= 10;
    };
    const int32_t r = width_ - 1, b = height_ - 1;
    // Three opaque corners settle the answer without a scan, even if pixels elsewhere are
    // transparent. In an image without pixels, the corners lie outside and read as transparent,
    // the loops do not run and the result is kEmpty.
    if (int(opaque(0, 0)) + opaque(r, 0) + opaque(r, b) + opaque(0, b) >= 3) return GetBounds();
    VoRect bounds = VoRect::kEmpty;
    bool any = false;
    for (int32_t y = 0; y < height_; ++y) {
        for (int32_t x = 0; x < width_; ++x) {
            if (!opaque(x, y)) continue;
            // The first hit starts the rectangle and later ones stretch it: pixels (3, 2) and (7,
            // 5) give 3, 2, 7, 5.
            if (!any) {
                bounds = VoRect(x, y, x, y);
                any = true;
            } else {
                bounds.ExtendToPoint(VoPoint(x, y));
            }
        }
    }
    return bounds;
}

void VoImage::ApplyMaskAt(const VoImage* mask, const VoRect& maskRect, const VoRect& destRect,
                          VoResampleMode mode, const VoRect* clip) {
    if (!mask) return;
    // Only d is cut. The mapping below still measures from destRect, so clipping does not shift or
    // rescale the mask.
    VoRect d(std::max(destRect.left, 0), std::max(destRect.top, 0), std::min(destRect.right, width_ - 1),
             std::min(destRect.bottom, height_ - 1));
    if (clip) ClipSidesToRect(d.left, d.top, d.right, d.bottom, *clip);
    if (d.IsEmpty()) return;
    // These are distances between first and last pixels, one less than the counts, so that the
    // ends of both rectangles meet. Mask columns 0..99 over destination columns 0..199 give a
    // ratio of 99 / 199, and x = 100 maps to 49.7.
    const int64_t mw = int64_t(maskRect.right) - maskRect.left, mh = int64_t(maskRect.bottom) - maskRect.top;
    const int64_t dw = int64_t(destRect.right) - destRect.left, dh = int64_t(destRect.bottom) - destRect.top;
    // Mode 0 never scales. maskRect then sets only where reading starts; positions outside the
    // mask image read as 0 and make the pixel transparent.
    const bool oneToOne = mode == 0 || (mw == dw && mh == dh);
    // A destination one pixel wide or high has distance 0. Dividing by 1 avoids a zero divisor,
    // and the mask's first column or row is read.
    const double rx = double(mw) / double(dw == 0 ? 1 : dw), ry = double(mh) / double(dh == 0 ? 1 : dh);
    ParallelEachRow(d.top, d.bottom + 1, width_, mask == this, [&](int32_t y) {
        for (int32_t x = d.left; x <= d.right; ++x) {
            PxAlphaByte m;
            if (oneToOne) {
                mask->GetPixelByte(&m, PxTruncInt(double(x) + maskRect.left - destRect.left),
                                   PxTruncInt(double(y) + maskRect.top - destRect.top));
            } else {
                const double mx = maskRect.left + (double(x) - destRect.left) * rx;
                const double my = maskRect.top + (double(y) - destRect.top) * ry;
                if (mode == 1)
                    mask->GetPixelByte(&m, PxTruncInt(mx), PxTruncInt(my));
                else
                    mask->SampleBilinearByte(&m, static_cast<float>(mx), static_cast<float>(my));
            }
            PxRgbaBytes p;
            GetPixelRgbaBytes(&p, x, y);
            // The mask byte replaces the alpha rather than scaling it, so a transparent pixel
            // under a byte of 255 becomes opaque.
            p.a = m.value;
            SetPixelRgbaBytes(&p, x, y);
        }
    });
}

void VoImage::CompositeFrom(const VoImage* source) {
    // The test comes first because the source's own bounds form the rectangle. The call is
    // virtual, so a derived class that replaces CompositeRectFrom also changes this method.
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
    // The result is written even here, so ApplyMaskAt never reads an unset byte when it samples a
    // scaled mask.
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
void VoImage::PasteRectFrom(const VoImage*, const VoRect&, const VoPoint&, const VoRect*) {}
void VoImage::SwapRectWith(VoImage*, const VoPoint&, const VoRect&) {}
void VoImage::CompositeRectWithMask(const VoImage*, const VoImage*, const VoRect&, const VoPoint&, float,
                                    const VoRect*) {}
// CompositeFrom ends here unless a derived class replaces this method, and then the pixels stay
// unchanged.
void VoImage::CompositeRectFrom(const VoImage*, const VoRect&, const VoPoint&, float, const VoRect*) {}
void VoImage::MixWith(const VoImage*, float, const VoRect*) {}
void VoImage::Invert() {}
void VoImage::Scroll(const VoPoint&) {}
void VoImage::Resize(int32_t, int32_t, bool, VoResampleMode, const PxRgba64*) {}
void VoImage::Fill(const PxRgba64&) {}
void VoImage::FillRect(const VoRect&, const PxRgba64&, bool, bool, VoImage*) {}
void VoImage::DrawLine(const VoPoint&, const VoPoint&, const PxRgba64&, int32_t, bool, VoImage*, int16_t) {}
void VoImage::DrawOval(const VoRect&, const PxRgba64&, bool, bool, VoImage*) {}
void VoImage::DrawPolygon(uint32_t, const VoPoint*, const PxRgba64&, bool, bool, bool, bool, bool, int16_t,
                          float, VoImage*, const VoRect*) {}
void VoImage::DrawPolygonOver(const VoImage*, uint32_t, const VoPoint*, const PxRgba64&, bool, bool, bool,
                              bool, bool, int16_t, float, VoImage*, const VoRect*) {}
std::unique_ptr<uint8_t[]> VoImage::AllocateDibBuffer(int32_t) const {
    // Callers must test for null before writing a row.
    return nullptr;
}
void VoImage::SetRow32(const void*, int32_t, int32_t, int32_t) {}
void VoImage::GetRow32(void*, int32_t, int32_t, int32_t) const {}
std::unique_ptr<uint8_t[]> VoImage::ExportBuffer32() const {
    // Null here means that no copy was made.
    return nullptr;
}
void VoImage::ImportBuffer32(const uint8_t*, int32_t) {}
void VoImage::ExportToBuffer(uint8_t*, int32_t) const {}
void VoImage::Splat(const void*, float, float) {}
void VoImage::FillThroughMask(const PxRgba64&, const VoImage*, const VoRect&, const VoPoint&, float,
                              const VoRect*) {}
