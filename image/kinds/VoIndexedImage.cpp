/*
 * Stores one index byte per pixel and treats it as a grey level whenever colour goes in or out.
 * The single-pixel accessors rest on the typed image's GetPixel and SetPixel, mostly through
 * ReadIndex and WriteIndex. The rectangle operations first clip an area in this image's
 * coordinates, then walk it pixel by pixel with inclusive right and bottom edges. Copies,
 * stretches, swaps and mixes move raw indices when the other image is indexed too, and otherwise
 * go through a colour or one-byte form.
 */
#include "image/kinds/VoIndexedImage.h"

#include <new>

#include "core/registry/ClassRegistry.h"

// The name equals the one GetStreamClassName returns; change both together, or a stored name no
// longer leads to this class.
VO_REGISTER_CLASS_AS(VoIndexedImage, "VoImageIndexedColor")

namespace {
constexpr VoID kIndexedTag = FourCC("IndC");

// An index of another image of the kind, read natively; images that carry the tag without the layout
// answer through their one-byte form.
uint8_t IndexOf(const VoImage& image, int32_t x, int32_t y) {
    if (const auto* typed = dynamic_cast<const VoTypedImage<PxIndexedColor>*>(&image)) {
        PxIndexedColor p;
        typed->GetPixel(&p, x, y);
        return p.index;
    }
    PxAlphaByte b;
    image.GetPixelByte(&b, x, y);
    return b.value;
}

// Tests the tag, not the C++ type, so a true answer does not promise that a cast to the typed
// image succeeds. IndexOf and SwapRectWith therefore each cast for themselves.
bool IsIndexed(const VoImage& image) {
    return image.GetPixelTag() == kIndexedTag;
}

// Equal weights, rounded down, alpha ignored: 10, 20 and 31 sum to 61 and give 20. An index
// widened to three equal channels comes back unchanged, since 3i / 3 = i.
uint8_t Grey(const PxRgbaBytes& c) {
    return static_cast<uint8_t>((uint32_t(c.b) + c.g + c.r) / 3);
}
}  // namespace

// Null when the object itself cannot be allocated.
VoStreamable* VoIndexedImage::Create() {
    return new (std::nothrow) VoIndexedImage();
}

// The colour, byte and channel getters all read through here, so they share its result of 0
// outside the image.
uint8_t VoIndexedImage::ReadIndex(int32_t x, int32_t y) const {
    PxIndexedColor p;
    GetPixel(&p, x, y);
    return p.index;
}

void VoIndexedImage::WriteIndex(uint8_t index, int32_t x, int32_t y) {
    const PxIndexedColor p(index);
    SetPixel(&p, x, y);
}

// Alpha repeats the index as well: 200 reads as (200, 200, 200, 200). Index 0 is thus fully
// transparent in this form but opaque black in the 64-bit one, which matters to any blend that
// starts from it.
void VoIndexedImage::GetPixelRgbaBytes(PxRgbaBytes* out, int32_t x, int32_t y) const {
    const uint8_t i = ReadIndex(x, y);
    *out = PxRgbaBytes(i, i, i, i);
}
// Alpha has no effect on the stored index: grey 90 with alpha 0 still stores 90.
void VoIndexedImage::SetPixelRgbaBytes(const PxRgbaBytes* in, int32_t x, int32_t y) {
    WriteIndex(Grey(*in), x, y);
}
void VoIndexedImage::GetPixelRgbBytes(PxRgbBytes* out, int32_t x, int32_t y) const {
    const uint8_t i = ReadIndex(x, y);
    *out = PxRgbBytes(i, i, i);
}
// The same average as Grey, which takes only the four-channel record: 30, 60 and 100 give 190 / 3
// = 63.
void VoIndexedImage::SetPixelRgbBytes(const PxRgbBytes* in, int32_t x, int32_t y) {
    WriteIndex(static_cast<uint8_t>((uint32_t(in->b) + in->g + in->r) / 3), x, y);
}
void VoIndexedImage::GetPixelByte(PxAlphaByte* out, int32_t x, int32_t y) const {
    out->value = ReadIndex(x, y);
}
void VoIndexedImage::SetPixelByte(const PxAlphaByte* in, int32_t x, int32_t y) {
    WriteIndex(in->value, x, y);
}
// Outside, index 0 widened: opaque black.
void VoIndexedImage::GetPixelRgba64(PxRgba64* out, int32_t x, int32_t y) const {
    *out = PxIndexedColor(ReadIndex(x, y)).ToRgba64();
}
// The reduction to one index is the pixel record's own, not Grey.
void VoIndexedImage::SetPixelRgba64(const PxRgba64* in, int32_t x, int32_t y) {
    PxIndexedColor p;
    p.FromRgba64(*in);
    SetPixel(&p, x, y);
}
// The channel number is ignored; the caller's buffer needs room for one byte.
void VoIndexedImage::GetChannel(void* out, int32_t x, int32_t y, int16_t) const {
    *static_cast<uint8_t*>(out) = ReadIndex(x, y);
}
// Reads the pixel, lets the traits change the channel and writes it back; outside the image the
// final SetPixel drops the change.
void VoIndexedImage::SetChannel(const void* in, int32_t x, int32_t y, int16_t channel) {
    PxIndexedColor p;
    GetPixel(&p, x, y);
    Traits::WriteChannel(p, channel, in);
    SetPixel(&p, x, y);
}

VoRect VoIndexedImage::TransferArea(const VoImage& source, const VoRect& sourceRect, const VoPoint& destPoint,
                                    const VoRect* clip) const {
    // Edges are inclusive, so the differences carry over without adding 1: a source from 5 to 14
    // placed at 2 covers 2 to 11, ten pixels.
    VoRect area(destPoint.x, destPoint.y, destPoint.x + (sourceRect.right - sourceRect.left),
                destPoint.y + (sourceRect.bottom - sourceRect.top));
    area.IntersectWith(GetBounds());
    if (clip) area.IntersectWith(*clip);
    VoRect reach = source.GetBounds();
    // Moves the source's bounds into destination coordinates. With source left 5 and destination 2
    // the shift is 3, so bounds 0 to 9 become -3 to 6, and destination 6 reads source pixel 9.
    reach -= VoPoint(sourceRect.left - destPoint.x, sourceRect.top - destPoint.y);
    area.IntersectWith(reach);
    return area;
}

void VoIndexedImage::CopyRectFrom(const VoImage* source, const VoRect& sourceRect, const VoPoint& destPoint,
                                  const VoRect* clip) {
    if (!source) return;
    const VoRect area = TransferArea(*source, sourceRect, destPoint, clip);
    if (area.IsEmpty()) return;
    const int32_t dx = sourceRect.left - destPoint.x, dy = sourceRect.top - destPoint.y;
    const bool indexed = IsIndexed(*source);
    for (int32_t y = area.top; y <= area.bottom; ++y)
        for (int32_t x = area.left; x <= area.right; ++x) {
            // Indices are copied raw between indexed images; other sources are averaged to grey by
            // SetPixelRgbaBytes.
            if (indexed) {
                WriteIndex(IndexOf(*source, x + dx, y + dy), x, y);
            } else {
                PxRgbaBytes c;
                source->GetPixelRgbaBytes(&c, x + dx, y + dy);
                SetPixelRgbaBytes(&c, x, y);
            }
        }
}

void VoIndexedImage::StretchRectFrom(const VoImage* source, const VoRect& sourceRect, const VoRect& destRect,
                                     VoResampleMode mode, const VoRect* clip) {
    if (!source) return;
    const int32_t sw = sourceRect.right - sourceRect.left, sh = sourceRect.bottom - sourceRect.top;
    int32_t dw = destRect.right - destRect.left, dh = destRect.bottom - destRect.top;
    // Equal sizes copy whatever the mode, even one that is ignored further down.
    if (mode == 0 || (sw == dw && sh == dh)) {
        // The smaller extent on each axis is copied, so mode 0 crops instead of scaling and leaves
        // the rest of a larger destination untouched.
        VoRect from(sourceRect.left, sourceRect.top, sourceRect.left + std::min(sw, dw),
                    sourceRect.top + std::min(sh, dh));
        CopyRectFrom(source, from, VoPoint(destRect.left, destRect.top), clip);
        return;
    }
    if (mode == 7) {
        // The qualified call reaches the base class's version; an unqualified one would come
        // straight back here.
        VoTypedImage<PxIndexedColor>::StretchRectFrom(source, sourceRect, destRect, mode, clip);
        return;
    }
    // Modes other than 0 to 5 and 7 leave the image unchanged.
    if (mode != 1 && !(mode >= 2 && mode <= 5)) return;
    VoRect area = destRect;
    area.IntersectWith(GetBounds());
    if (clip) area.IntersectWith(*clip);
    if (area.IsEmpty()) return;
    // A destination one pixel wide or high has a difference of 0. Dividing by 1 is then harmless,
    // because the offset is 0 too and the first source column or row is read.
    if (dw == 0) dw = 1;
    if (dh == 0) dh = 1;
    const bool indexed = IsIndexed(*source);
    for (int32_t y = area.top; y <= area.bottom; ++y)
        for (int32_t x = area.left; x <= area.right; ++x) {
            // Offsets count from the unclipped destination corner, so clipping hides pixels
            // without shifting the scaling. They are 64-bit to keep the products below from
            // overflowing.
            const int64_t ox = x - destRect.left, oy = y - destRect.top;
            if (mode == 1) {
                // Nearest position, rounded toward zero: with source 0 to 4 and destination 0 to
                // 8, x = 3 reads 4 * 3 / 8 = 1 and x = 8 reads the last pixel, 4.
                const int32_t sx = sourceRect.left + static_cast<int32_t>(sw * ox / dw);
                const int32_t sy = sourceRect.top + static_cast<int32_t>(sh * oy / dh);
                if (indexed) {
                    WriteIndex(IndexOf(*source, sx, sy), x, y);
                } else {
                    PxRgba64 c;
                    source->GetPixelRgba64(&c, sx, sy);
                    SetPixelRgba64(&c, x, y);
                }
                continue;
            }
            const double rx = sourceRect.left + static_cast<double>(ox) * sw / dw;
            const double ry = sourceRect.top + static_cast<double>(oy) * sh / dh;
            // Mode 2 samples the source's one-byte form, even for a colour source, and stores the
            // result as the index; modes 3 to 5 resample in colour and average to grey.
            if (mode == 2) {
                PxAlphaByte b;
                source->SampleBilinearByte(&b, static_cast<float>(rx), static_cast<float>(ry));
                SetPixelByte(&b, x, y);
            } else {
                PxRgbaBytes c;
                source->ResampleRgbaBytes(&c, rx, ry, mode);
                SetPixelRgbaBytes(&c, x, y);
            }
        }
}

void VoIndexedImage::SwapRectWith(VoImage* other, const VoPoint& otherPoint, const VoRect& rect) {
    if (!other) return;
    // Clipped to both images, so a careless caller cannot reach past either.
    VoRect area = rect;
    area.IntersectWith(GetBounds());
    VoRect reach = other->GetBounds();
    // Brings the other image's bounds into this image's coordinates, so one area serves both; dx
    // and dy lead back to the other image.
    reach -= VoPoint(otherPoint.x - rect.left, otherPoint.y - rect.top);
    area.IntersectWith(reach);
    if (area.IsEmpty()) return;
    const int32_t dx = otherPoint.x - rect.left, dy = otherPoint.y - rect.top;
    // Without the native type, a tagged image is exchanged through 64-bit colour like any other.
    auto* indexedOther = IsIndexed(*other) ? dynamic_cast<VoTypedImage<PxIndexedColor>*>(other) : nullptr;
    for (int32_t y = area.top; y <= area.bottom; ++y)
        for (int32_t x = area.left; x <= area.right; ++x) {
            // Kept before either write, since this pixel is overwritten before its old value goes
            // to the other image.
            const PxIndexedColor mine(ReadIndex(x, y));
            if (indexedOther) {
                PxIndexedColor theirs;
                indexedOther->GetPixel(&theirs, x + dx, y + dy);
                SetPixel(&theirs, x, y);
                indexedOther->SetPixel(&mine, x + dx, y + dy);
            } else {
                PxRgba64 theirs;
                other->GetPixelRgba64(&theirs, x + dx, y + dy);
                SetPixelRgba64(&theirs, x, y);
                const PxRgba64 out = mine.ToRgba64();
                other->SetPixelRgba64(&out, x + dx, y + dy);
            }
        }
}

void VoIndexedImage::CompositeRectWithMask(const VoImage* source, const VoImage* mask,
                                           const VoRect& sourceRect, const VoPoint& destPoint, float opacity,
                                           const VoRect* clip) {
    if (!source) return;
    if (!mask) {
        CompositeRectFrom(source, sourceRect, destPoint, opacity, clip);
        return;
    }
    VoRect area(destPoint.x, destPoint.y, destPoint.x + (sourceRect.right - sourceRect.left),
                destPoint.y + (sourceRect.bottom - sourceRect.top));
    area.IntersectWith(GetBounds());
    if (clip) area.IntersectWith(*clip);
    if (area.IsEmpty()) return;
    // Destination minus source, hence the subtraction when reading; CopyRectFrom and
    // CompositeRectFrom hold the opposite sign and add.
    const int32_t dx = destPoint.x - sourceRect.left, dy = destPoint.y - sourceRect.top;
    // Folds the mask's 0 to 255 range into the opacity: mask 128 at opacity 0.5 gives a weight of
    // about 0.25.
    const float k = opacity * (1.0f / 255.0f);
    for (int32_t y = area.top; y <= area.bottom; ++y)
        for (int32_t x = area.left; x <= area.right; ++x) {
            PxAlphaByte m;
            mask->GetPixelByte(&m, x - dx, y - dy);
            PxRgba64 c;
            source->GetPixelRgba64(&c, x - dx, y - dy);
            PxIndexedColor grey;
            grey.FromRgba64(c);
            PxIndexedColor here(ReadIndex(x, y));
            here.Lerp(grey, static_cast<float>(m.value) * k);
            SetPixel(&here, x, y);
        }
}

void VoIndexedImage::CompositeRectFrom(const VoImage* source, const VoRect& sourceRect,
                                       const VoPoint& destPoint, float opacity, const VoRect* clip) {
    if (!source) return;
    // The opacity plays no part between indexed images: the indices replace the old ones.
    if (IsIndexed(*source)) {
        CopyRectFrom(source, sourceRect, destPoint, clip);
        return;
    }
    const VoRect area = TransferArea(*source, sourceRect, destPoint, clip);
    if (area.IsEmpty()) return;
    const int32_t dx = sourceRect.left - destPoint.x, dy = sourceRect.top - destPoint.y;
    for (int32_t y = area.top; y <= area.bottom; ++y)
        for (int32_t x = area.left; x <= area.right; ++x) {
            PxRgba64 c;
            source->GetPixelRgba64(&c, x + dx, y + dy);
            // The opacity goes into the source's alpha before the blend. The pixel below is read
            // in its 64-bit form, not the byte form whose alpha is the index.
            c.a = static_cast<uint16_t>(PxScaledAlpha(c.a, opacity));
            PxRgba64 d;
            GetPixelRgba64(&d, x, y);
            d.BlendOver(c);
            SetPixelRgba64(&d, x, y);
        }
}

void VoIndexedImage::FillThroughMask(const PxRgba64& colour, const VoImage* mask, const VoRect& maskRect,
                                     const VoPoint& destPoint, float opacity, const VoRect* clip) {
    if (!mask) return;
    const VoRect area = TransferArea(*mask, maskRect, destPoint, clip);
    if (area.IsEmpty()) return;
    const int32_t dx = destPoint.x - maskRect.left, dy = destPoint.y - maskRect.top;
    // Converted once, as the colour is the same for every pixel.
    PxRgbaBytes paint;
    paint.FromRgba64(colour);
    for (int32_t y = area.top; y <= area.bottom; ++y)
        for (int32_t x = area.left; x <= area.right; ++x) {
            PxAlphaByte m;
            mask->GetPixelByte(&m, x - dx, y - dy);
            const uint32_t a = PxScaledAlpha(m.value, opacity);
            if (a == 0) continue;
            PxRgbaBytes d;
            GetPixelRgbaBytes(&d, x, y);
            PxRgbaBytes s = paint;
            // Mask and opacity replace the paint's own alpha, so the alpha of the colour passed in
            // does not weaken the fill.
            s.a = static_cast<uint8_t>(a);
            d.BlendOver(s);
            // Only the blended colour channels reach the index; the blended alpha is dropped.
            SetPixelRgbaBytes(&d, x, y);
        }
}

void VoIndexedImage::MixWith(const VoImage* other, float t, const VoRect* clip) {
    if (!other) return;
    // The overlap of both images from their top left corners, with inclusive edges; the same
    // coordinates are read in each.
    VoRect r(0, 0, std::min(width_, other->GetWidth()) - 1, std::min(height_, other->GetHeight()) - 1);
    if (clip) r.IntersectWith(*clip);
    const bool indexed = IsIndexed(*other);
    for (int32_t y = r.top; y <= r.bottom; ++y)
        for (int32_t x = r.left; x <= r.right; ++x) {
            PxIndexedColor toward;
            if (indexed) {
                toward.index = IndexOf(*other, x, y);
            } else {
                PxRgbaBytes c;
                other->GetPixelRgbaBytes(&c, x, y);
                toward.index = Grey(c);
            }
            PxIndexedColor here(ReadIndex(x, y));
            here.Lerp(toward, t);
            SetPixel(&here, x, y);
        }
}

// Index 200 becomes 55; a second call restores it.
void VoIndexedImage::Invert() {
    for (int32_t y = 0; y < height_; ++y)
        for (int32_t x = 0; x < width_; ++x)
            WriteIndex(static_cast<uint8_t>(255 - ReadIndex(x, y)), x, y);
}

// A zero width or height means this image's own, each decided separately. Without copyPixels no
// pixels are taken over; the caller owns the result.
VoImage* VoIndexedImage::Clone(bool copyPixels, int32_t width, int32_t height) const {
    VoIndexedImage* copy = nullptr;
    try {
        copy = new VoIndexedImage(width == 0 ? width_ : width, height == 0 ? height_ : height);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    if (copyPixels) copy->CopyFrom(this);
    return copy;
}

// Builds on the private view constructor instead of copying pixels; a failed allocation throws
// here, where Clone returns null.
VoImage* VoIndexedImage::CreateView() const {
    return new VoIndexedImage(*this, ViewOf{});
}
