// The stretched and colour-adjusted copies and composites of every image, through the image interface.
// The typed images add their buffer paths for the nearest mode between images of one class.
#include <cstdint>
#include <typeinfo>
#include <vector>

#include "core/parallel/VoParallel.h"
#include "core/progress/RenderProgress.h"
#include "image/core/VoTypedImage.h"
#include "image/ops/VoBilinearByteRows.h"
#include "image/ops/VoHslAdjustment.h"
#include "image/ops/VoStretchMap.h"
#include "image/ops/VoTypedImageSampling.h"
#include "image/pixels/PxNumeric.h"

namespace {

constexpr VoID kGreyByteTag = FourCC("GraB");

// The three blend rules of the stretched composites, each reading, blending and writing one pixel.
void CoverByte(VoImage& dest, int32_t x, int32_t y, uint8_t source, float opacity) {
    // Mask rule: the source byte times the opacity fills that share of what the destination still
    // lacks to 255. Source 200 at opacity 0.5 gives a = 100; over a destination of 100 it adds 100
    // * 155 / 255 = 60, so 160 is stored. The sum cannot pass 255 as long as a fits a byte, which
    // relies on the callers limiting the opacity to 0..1.
    PxAlphaByte d;
    dest.GetPixelByte(&d, x, y);
    const uint32_t a = static_cast<uint8_t>(PxTruncInt(static_cast<float>(source) * opacity));
    d.value = static_cast<uint8_t>(d.value + (a * (255u - d.value)) / 255u);
    dest.SetPixelByte(&d, x, y);
}

// The Read and Write overloads pick the accessor by pixel type, so that Over can be written once
// for byte and 16-bit pixels.
void Read(const VoImage& image, PxRgbaBytes* p, int32_t x, int32_t y) {
    image.GetPixelRgbaBytes(p, x, y);
}
void Read(const VoImage& image, PxRgba64* p, int32_t x, int32_t y) {
    image.GetPixelRgba64(p, x, y);
}
void Write(VoImage& image, const PxRgbaBytes* p, int32_t x, int32_t y) {
    image.SetPixelRgbaBytes(p, x, y);
}
void Write(VoImage& image, const PxRgba64* p, int32_t x, int32_t y) {
    image.SetPixelRgba64(p, x, y);
}

// The source alpha scaled by the opacity in its own width, then the form's BlendOver.
template <class P>
void Over(VoImage& dest, int32_t x, int32_t y, P s, float opacity) {
    // s is a copy, so the scaling stays local. The cast returns to the alpha's own width: at
    // opacity 0.5 a byte alpha of 255 becomes 127, a 16-bit alpha of 65535 becomes 32767.
    s.a = static_cast<decltype(s.a)>(PxTruncInt(static_cast<float>(s.a) * opacity));
    P d;
    Read(dest, &d, x, y);
    d.BlendOver(s);
    Write(dest, &d, x, y);
}

// A null adjustment hands the pixel back unchanged, which lets the plain and the adjusted
// operations share their loops.
template <class P>
P Adjusted(const VoHslAdjustment* adjust, const P& p) {
    return adjust ? adjust->Adjust(p) : p;
}

// Calls f(x, y) for every pixel of the clipped span, in bands of rows on all cores; rows top to bottom
// and pixels left to right on this thread when an image is stretched onto itself.
template <class F>
void ForSpan(const VoImage& dest, const VoImage& src, const VoStretchMap& m, F f) {
    // The sides of the span are inclusive, hence the + 1 on the end row and on the row length.
    // Rows may run at the same time, so f must keep its pixels in locals and write nothing but its
    // own destination pixel.
    ParallelEachRow(m.top, m.bottom + 1, m.right - m.left + 1, &dest == &src, [&](int32_t y) {
        CheckRenderAbortInScope();
        for (int32_t x = m.left; x <= m.right; ++x)
            f(x, y);
    });
}

// The byte, colour-byte and 16-bit branches of the bilinear mode, chosen by this image.
enum class Branch { kByte, kBytes, kWide };
// The tag is tested before the depth: a GraB image goes the wide way whatever its bit count, where
// 8 bits would otherwise put it in the one-byte branch. widestBytesBits is the caller's limit for
// the colour-byte branch, so a 32-bit destination is wide with 24 and takes bytes with 32.
Branch BilinearBranch(const VoImage& dest, int32_t widestBytesBits) {
    const int32_t bits = dest.GetBitsPerPixel();
    if (dest.GetPixelTag() == kGreyByteTag) return Branch::kWide;
    if (bits <= 8) return Branch::kByte;
    return bits <= widestBytesBits ? Branch::kBytes : Branch::kWide;
}

// An exact type match: an image of a derived class fails it and keeps to the accessors. The casts
// in StretchedCopy depend on this test.
bool PlainBytes(const VoImage& image) {
    return typeid(image) == typeid(VoTypedImageAlphaByte);
}

// The plain bilinear copy between one-byte masks, row by row.
void PlainByteCopy(VoTypedImageAlphaByte& dest, const VoTypedImageAlphaByte& src, const VoStretchMap& m) {
    // Built once, then shared read-only by the rows. The false below allows rows in parallel,
    // which holds because StretchedCopy comes here with two different images.
    const VoBilinearByteRows rows(src, m);
    ParallelEachRow(m.top, m.bottom + 1, m.right - m.left + 1, false,
                    [&](int32_t y) {
                        CheckRenderAbortInScope();
                        // One byte per pixel, so the first column of the span is also the byte
                        // offset into the row.
                        rows.Row(y, dest.Row(y) + m.left);
                    });
}

// The scaled copy of every mode, each pixel adjusted on the way when an adjustment is given.
void StretchedCopy(VoImage& dest, const VoImage& src, const VoStretchMap& m, VoResampleMode mode,
                   const VoHslAdjustment* adjust) {
    switch (mode) {
        case 1:
            ForSpan(dest, src, m, [&](int32_t x, int32_t y) {
                PxRgba64 p;
                // Integer mapping, rounded towards zero: with source columns 0..3 stretched onto
                // 0..6, x = 3 reads column 3 * 3 / 6 = 1 and x = 6 reads column 3.
                src.GetPixelRgba64(&p, m.NearestX(x), m.NearestY(y));
                p = Adjusted(adjust, p);
                dest.SetPixelRgba64(&p, x, y);
            });
            break;
        case 2:
            // The limit is 24 because the colour-byte branch below carries no alpha; a 32-bit
            // destination goes the wide way and keeps it.
            switch (BilinearBranch(dest, 24)) {
                case Branch::kByte:
                    // Only alpha or coverage, which no adjustment changes. The plain copy divides by the
                    // extents where the adjusted one multiplies by their reciprocals.
                    if (!adjust && PlainBytes(dest) && PlainBytes(src) && &dest != &src) {
                        PlainByteCopy(static_cast<VoTypedImageAlphaByte&>(dest),
                                      static_cast<const VoTypedImageAlphaByte&>(src), m);
                        break;
                    }
                    ForSpan(dest, src, m, [&](int32_t x, int32_t y) {
                        PxAlphaByte p;
                        if (adjust)
                            src.SampleBilinearByte(&p, m.RealX(x), m.RealY(y));
                        else
                            src.SampleBilinearByte(&p, m.QuotientX(x), m.QuotientY(y));
                        dest.SetPixelByte(&p, x, y);
                    });
                    break;
                case Branch::kBytes:
                    ForSpan(dest, src, m, [&](int32_t x, int32_t y) {
                        PxRgbBytes p;
                        src.SampleBilinearRgbBytes(&p, m.RealX(x), m.RealY(y));
                        if (adjust) {
                            // The pixel is widened to RGBA for the adjustment, and the alpha is
                            // dropped again afterwards.
                            PxRgbaBytes c;
                            c.FromRgbBytes(p);
                            p = adjust->Adjust(c).ToRgbBytes();
                        }
                        dest.SetPixelRgbBytes(&p, x, y);
                    });
                    break;
                case Branch::kWide:
                    ForSpan(dest, src, m, [&](int32_t x, int32_t y) {
                        PxRgba64 p;
                        src.SampleBilinearRgba64(&p, m.RealX(x), m.RealY(y));
                        p = Adjusted(adjust, p);
                        dest.SetPixelRgba64(&p, x, y);
                    });
                    break;
            }
            break;
        case 3:
        case 4:
        case 5:
            ForSpan(dest, src, m, [&](int32_t x, int32_t y) {
                // Starting from transparent black gives p a defined value whatever the resampler
                // writes to it.
                PxRgbaBytes p(0, 0, 0, 0);
                src.ResampleRgbaBytes(&p, m.RealX(x), m.RealY(y), mode);
                p = Adjusted(adjust, p);
                dest.SetPixelRgbaBytes(&p, x, y);
            });
            break;
        case 7:
            ForSpan(dest, src, m, [&](int32_t x, int32_t y) {
                PxRgbaBytes p;
                // The result is not needed here: for a box without pixels p is transparent black,
                // and a copy stores that. The composite tests it instead, to leave the destination
                // alone.
                m.BoxAverage(src, x, y, p);
                p = Adjusted(adjust, p);
                dest.SetPixelRgbaBytes(&p, x, y);
            });
            break;
        default:
            break;
    }
}

// The scaled composite of modes 1, 2 and 7 through the interface, adjusted when an adjustment is given.
void StretchedComposite(VoImage& dest, const VoImage& src, const VoStretchMap& m, float opacity,
                        VoResampleMode mode, const VoHslAdjustment* adjust) {
    switch (mode) {
        case 1:
            ForSpan(dest, src, m, [&](int32_t x, int32_t y) {
                PxRgba64 s;
                src.GetPixelRgba64(&s, m.NearestX(x), m.NearestY(y));
                Over(dest, x, y, Adjusted(adjust, s), opacity);
            });
            break;
        case 2:
            // Unlike in the copy, the colour-byte branch samples RGBA here, so 32-bit destinations
            // may take it too.
            switch (BilinearBranch(dest, 32)) {
                case Branch::kByte:
                    ForSpan(dest, src, m, [&](int32_t x, int32_t y) {
                        PxAlphaByte s;
                        src.SampleBilinearByte(&s, m.RealX(x), m.RealY(y));
                        // Coverage has no colour to adjust, so adjust goes unused in this branch.
                        CoverByte(dest, x, y, s.value, opacity);
                    });
                    break;
                case Branch::kBytes:
                    ForSpan(dest, src, m, [&](int32_t x, int32_t y) {
                        PxRgbaBytes s;
                        src.SampleBilinearRgbaBytes(&s, m.RealX(x), m.RealY(y));
                        Over(dest, x, y, Adjusted(adjust, s), opacity);
                    });
                    break;
                case Branch::kWide:
                    ForSpan(dest, src, m, [&](int32_t x, int32_t y) {
                        PxRgba64 s;
                        src.SampleBilinearRgba64(&s, m.RealX(x), m.RealY(y));
                        Over(dest, x, y, Adjusted(adjust, s), opacity);
                    });
                    break;
            }
            break;
        case 7:
            // A box without source pixels leaves the destination pixel as it is.
            ForSpan(dest, src, m, [&](int32_t x, int32_t y) {
                PxRgbaBytes s;
                if (m.BoxAverage(src, x, y, s)) Over(dest, x, y, Adjusted(adjust, s), opacity);
            });
            break;
        default:
            break;
    }
}

}  // namespace

// Mode 0 and equal extents need no scaling and go to CopyRectFrom; the rest is mapped by m. A null
// source, or a span with nothing left after clipping, leaves the image untouched. Extents are
// compared as differences of the sides, so 0..9 onto 20..29 counts as unscaled in whatever mode.
void VoImage::StretchRectFrom(const VoImage* source, const VoRect& sourceRect, const VoRect& destRect,
                              VoResampleMode mode, const VoRect* clip) {
    if (!source) return;
    if (mode == 0 || VoStretchMap::SameExtents(sourceRect, destRect)) {
        CopyRectFrom(source, VoStretchMap::UnscaledSource(sourceRect, destRect), destRect.TopLeft(), clip);
        return;
    }
    VoStretchMap m;
    if (m.Init(*this, sourceRect, destRect, clip)) StretchedCopy(*this, *source, m, mode, nullptr);
}

void VoImage::CopyRectAdjusted(const VoImage* source, const VoRect& sourceRect, const VoRect& destRect,
                               float hue, float saturation, float lightness, VoResampleMode mode,
                               const VoRect* clip) {
    if (!source) return;
    const VoHslAdjustment adjust(hue, saturation, lightness);
    // The unscaled copy takes no adjustment, so it may stand in only when the adjustment changes
    // nothing.
    if ((mode == 0 || VoStretchMap::SameExtents(sourceRect, destRect)) && adjust.IsIdentity()) {
        CopyRectFrom(source, VoStretchMap::UnscaledSource(sourceRect, destRect), destRect.TopLeft(), clip);
        return;
    }
    VoStretchMap m;
    if (m.Init(*this, sourceRect, destRect, clip)) StretchedCopy(*this, *source, m, mode, &adjust);
}

void VoImage::CompositeStretchedRectFrom(const VoImage* source, const VoRect& sourceRect,
                                         const VoRect& destRect, float opacity, VoResampleMode mode,
                                         const VoRect* clip) {
    if (!source) return;
    // Limited before the ways part, so the unscaled and the stretched form get the same opacity
    // and the alpha products further down stay within their pixel width.
    opacity = PxClampUnit(opacity);
    if (mode == 0 || VoStretchMap::SameExtents(sourceRect, destRect)) {
        CompositeRectFrom(source, VoStretchMap::UnscaledSource(sourceRect, destRect), destRect.TopLeft(),
                          opacity, clip);
        return;
    }
    VoStretchMap m;
    if (m.Init(*this, sourceRect, destRect, clip))
        StretchedComposite(*this, *source, m, opacity, mode, nullptr);
}

void VoImage::CompositeRectAdjusted(const VoImage* source, const VoRect& sourceRect, const VoRect& destRect,
                                    float hue, float saturation, float lightness, float opacity,
                                    VoResampleMode mode, const VoRect* clip) {
    if (!source) return;
    opacity = PxClampUnit(opacity);
    const VoHslAdjustment adjust(hue, saturation, lightness);
    if ((mode == 0 || VoStretchMap::SameExtents(sourceRect, destRect)) && adjust.IsIdentity()) {
        CompositeRectFrom(source, VoStretchMap::UnscaledSource(sourceRect, destRect), destRect.TopLeft(),
                          opacity, clip);
        return;
    }
    VoStretchMap m;
    if (!m.Init(*this, sourceRect, destRect, clip)) return;
    // Between byte RGBA images of one class at full opacity the nearest mode stays in bytes, through the
    // native accessors.
    const VoID rgba = FourCC("Rgba");
    // The casts accept derived classes too, so the tag and stream class name tests below still
    // have to narrow the pair. Either pointer may be null, in which case the general composite
    // does the work.
    auto* nativeDest = dynamic_cast<VoTypedImageRgbaBytes*>(this);
    auto* nativeSource = dynamic_cast<const VoTypedImageRgbaBytes*>(source);
    if (mode == 1 && opacity >= 0.99f && nativeDest && nativeSource && GetPixelTag() == rgba &&
        source->GetPixelTag() == rgba && !source->NeedsClearing() &&
        source->GetStreamClassName() == GetStreamClassName()) {
        ForSpan(*this, *source, m, [&](int32_t x, int32_t y) {
            PxRgbaBytes s, d;
            nativeSource->GetPixel(&s, m.NearestX(x), m.NearestY(y));
            s = adjust.Adjust(s);
            // The opacity still counts above the threshold: at 0.995 an alpha of 255 becomes 253.
            s.a = static_cast<uint8_t>(PxTruncInt(static_cast<float>(s.a) * opacity));
            GetPixelRgbaBytes(&d, x, y);
            d.BlendOver(s);
            nativeDest->SetPixel(&d, x, y);
        });
        // The span is blended by now; going on would lay the source over it a second time.
        return;
    }
    StretchedComposite(*this, *source, m, opacity, mode, &adjust);
}
