// Composites of the typed images at a point, with an opacity and through a mask. The path is chosen once
// per call; same-kind sources are laid over by the pixel type's own rule on the stored pixels.
#pragma once

#include <type_traits>
#include <typeinfo>

#include "image/core/VoTypedImage.h"
#include "image/ops/ByteOverRows.h"

// Rgba64At and StoreRgba64 convert the stored pixel directly when the object is exactly this
// class; a derived class goes through its accessors, which may answer differently from the stored
// pixel.
template <class Px>
PxRgba64 VoTypedImage<Px>::Rgba64At(int32_t x, int32_t y) const {
    if (typeid(*this) == typeid(VoTypedImage)) return Traits::ToRgba64(PixelAt(x, y));
    PxRgba64 c;
    GetPixelRgba64(&c, x, y);
    return c;
}

template <class Px>
void VoTypedImage<Px>::StoreRgba64(int32_t x, int32_t y, const PxRgba64& c) {
    if (typeid(*this) == typeid(VoTypedImage)) {
        Px p{};
        Traits::FromRgba64(p, c);
        StorePixel(x, y, p);
        return;
    }
    SetPixelRgba64(&c, x, y);
}

template <class Px>
void VoTypedImage<Px>::CompositeRectFrom(const VoImage* source, const VoRect& sourceRect,
                                         const VoPoint& destPoint, float opacity, const VoRect* clip) {
    // ClipTransfer fills both: d is the span to write, with inclusive sides, and off the shift
    // between the images, so destination (x, y) reads the source at (x - off.x, y - off.y).
    VoRect d;
    VoPoint off;
    if (!source || !ClipTransfer(*source, sourceRect, destPoint, clip, d, off)) return;
    // Layer opacities come from documents: out of range or NaN is limited to 0..1 (NaN: nothing changes).
    opacity = PxClampUnit(opacity);
    // From 0.99 on the opacity counts as 1 in the direct paths, which then use the source alpha
    // unscaled.
    const bool full = opacity >= 0.99f;
    // A source that needs clearing is not read in its stored form: same stays null and the pixels
    // come through the accessors.
    const VoTypedImage* same = source->NeedsClearing() ? nullptr : SameKind(source);
    constexpr bool isRgba = std::is_same_v<Px, PxRgbaBytes>;
    constexpr bool isRgb = std::is_same_v<Px, PxRgbBytes>;
    constexpr bool isAlpha = std::is_same_v<Px, PxAlphaByte>;
    const VoID sourceTag = source->GetPixelTag();

    // When source and destination overlap, a row written early could be the source of a later one,
    // so the order of the rows matters and is asked for here.
    const bool inOrder = Overlaps(source);
    auto forEach = [&](auto&& body) {
        ForRows(d.top, d.bottom, inOrder, [&](int32_t y) {
            uint8_t* row = Row(y);
            for (int32_t x = d.left; x <= d.right; ++x)
                body(row, x, y);
        });
    };

    if (same && full) {
        // The common case (views laid into a window) row by row on the stored pixels; plain RGBA rows
        // apart from each other in vector lanes, the same bytes.
        ForRows(d.top, d.bottom, inOrder, [&](int32_t y) {
            uint8_t* row = Row(y);
            const uint8_t* from = same->Row(y - off.y);
            if constexpr (isRgba) {
                if (!inOrder) {
                    // Offsets are in bytes, four to a pixel, while the length is in pixels and
                    // includes both end columns.
                    BlendBytesOver(row + static_cast<size_t>(d.left) * 4,
                                   from + static_cast<size_t>(d.left - off.x) * 4, d.right - d.left + 1);
                    // Ends this row only; the loop below serves the other pixel types and
                    // overlapping images.
                    return;
                }
            }
            for (int32_t x = d.left; x <= d.right; ++x) {
                Px p = Traits::Load(row, x);
                Traits::OverRule(p, Traits::Load(from, x - off.x));
                Traits::Store(row, x, p);
            }
        });
        return;
    }
    // Opacities below the threshold arrive here. A pixel type without a rule of its own for them
    // falls through to the 16-bit path at the end.
    if (same && (isAlpha || isRgba || Traits::kOwnRuleBelowFull)) {
        forEach([&](uint8_t* row, int32_t x, int32_t y) {
            const Px s = same->PixelAt(x - off.x, y - off.y);
            Px p = Traits::Load(row, x);
            if (full) {
                Traits::OverRule(p, s);
            } else if constexpr (isAlpha) {
                // Coverage adds up towards 255: a source of 255 at opacity 0.25 gives a = 63, and
                // over a destination of 51 that adds 63 * 204 / 255 = 50, so 101 is stored.
                const uint32_t a = PxTruncLow8(static_cast<float>(s.value) * opacity);
                p.value = static_cast<uint8_t>(p.value + (a * (255 - p.value)) / 255);
            } else if constexpr (isRgba) {
                PxRgbaBytes scaled = s;
                // Only the alpha of the copy is scaled; BlendOver then weighs the colour by it.
                scaled.a = PxTruncLow8(static_cast<float>(s.a) * opacity);
                p.BlendOver(scaled);
            } else {
                Traits::OverRuleWithOpacity(p, s, opacity);
            }
            Traits::Store(row, x, p);
        });
        return;
    }
    if (!same && isRgba && sourceTag == FourCC("RG24")) {
        forEach([&](uint8_t* row, int32_t x, int32_t y) {
            // The condition around this loop is an ordinary if, so the body is compiled for the
            // other pixel types as well; the constexpr test keeps out statements that would not
            // fit them.
            if constexpr (isRgba) {
                if (full) {
                    PxRgbBytes c;
                    source->GetPixelRgbBytes(&c, x - off.x, y - off.y);
                    // An RG24 source has no alpha of its own, so at full opacity it simply
                    // replaces the pixel and makes it opaque.
                    Traits::Store(row, x, PxRgbaBytes(c.r, c.g, c.b, 255));
                } else {
                    PxRgbaBytes s, p = Traits::Load(row, x);
                    source->GetPixelRgbaBytes(&s, x - off.x, y - off.y);
                    p.BlendOverWithOpacity(s, opacity);
                    Traits::Store(row, x, p);
                }
            }
        });
        return;
    }
    if (!same && isRgb && sourceTag == FourCC("Rgba")) {
        forEach([&](uint8_t* row, int32_t x, int32_t y) {
            if constexpr (isRgb) {
                PxRgbaBytes s;
                source->GetPixelRgbaBytes(&s, x - off.x, y - off.y);
                // The destination has no alpha, so this is a plain weighted mean per channel.
                // Source red 200 with alpha 255 at opacity 0.5 gives a = 127; over red 100 the
                // result is (200 * 127 + 100 * 128) / 255 = 149.
                const uint32_t a = full ? s.a : PxTruncLow8(static_cast<float>(s.a) * opacity);
                PxRgbBytes p = Traits::Load(row, x);
                p.r = static_cast<uint8_t>((s.r * a + p.r * (255 - a)) / 255);
                p.g = static_cast<uint8_t>((s.g * a + p.g * (255 - a)) / 255);
                p.b = static_cast<uint8_t>((s.b * a + p.b * (255 - a)) / 255);
                Traits::Store(row, x, p);
            }
        });
        return;
    }
    // Every other pair through 16-bit RGBA; no threshold here, the alpha is always scaled.
    forEach([&](uint8_t*, int32_t x, int32_t y) {
        PxRgba64 s;
        source->GetPixelRgba64(&s, x - off.x, y - off.y);
        s.a = PxTruncLow16(static_cast<float>(s.a) * opacity);
        // The destination is widened as well, so the blend runs at 16 bits and narrowing waits
        // until the store.
        PxRgba64 p = Rgba64At(x, y);
        p.BlendOver(s);
        StoreRgba64(x, y, p);
    });
}

template <class Px>
void VoTypedImage<Px>::CompositeRectWithMask(const VoImage* source, const VoImage* mask,
                                             const VoRect& sourceRect, const VoPoint& destPoint,
                                             float opacity, const VoRect* clip) {
    // No mask means full coverage, so the unmasked composite does the whole job.
    if (!mask) {
        CompositeRectFrom(source, sourceRect, destPoint, opacity, clip);
        return;
    }
    if (!source) return;
    opacity = PxClampUnit(opacity);
    // The span is limited to this image only: source and mask answer outside positions through their
    // checked accessors.
    const int64_t dx = int64_t(destPoint.x) - sourceRect.left, dy = int64_t(destPoint.y) - sourceRect.top;
    // Mask and source share one coordinate system: both are read at x - dx, y - dy. With
    // destPoint.x = 10 and sourceRect.left = 4, dx is 6 and column 10 reads column 4 of both. The
    // sums are in 64 bits so that far-off rectangles do not wrap before they are limited to the
    // image.
    int64_t left = std::max<int64_t>(destPoint.x, 0), top = std::max<int64_t>(destPoint.y, 0);
    int64_t right =
        std::min<int64_t>(int64_t(destPoint.x) + (int64_t(sourceRect.right) - sourceRect.left), width_ - 1);
    int64_t bottom =
        std::min<int64_t>(int64_t(destPoint.y) + (int64_t(sourceRect.bottom) - sourceRect.top), height_ - 1);
    if (clip) {
        left = std::max<int64_t>(left, clip->left);
        top = std::max<int64_t>(top, clip->top);
        right = std::min<int64_t>(right, clip->right);
        bottom = std::min<int64_t>(bottom, clip->bottom);
    }
    // Also catches a source rectangle with reversed sides, whose right end falls before its left.
    if (left > right || top > bottom) return;
    const bool full = opacity >= 0.99f;

    if constexpr (std::is_same_v<Px, PxRgbBytes>) {
        const VoTypedImage* same = source->NeedsClearing() ? nullptr : SameKind(source);
        if (same && mask->GetPixelTag() == FourCC("AlpB") && !mask->NeedsClearing()) {
            // Divides by 256. A source position outside the source counts as black, as the general path
            // reads it.
            ForRows(top, bottom, Overlaps(source) || Overlaps(mask), [&](int32_t y_) {
                const int64_t y = y_;
                uint8_t* row = Row(int32_t(y));
                const int32_t sy = int32_t(y - dy);
                for (int64_t x = left; x <= right; ++x) {
                    const int32_t sx = int32_t(x - dx);
                    // PixelAt reads the stored pixels directly, so the position is tested first;
                    // the span was not limited to the source.
                    const PxRgbBytes s = same->Contains(sx, sy) ? same->PixelAt(sx, sy) : PxRgbBytes(0, 0, 0);
                    PxAlphaByte m;
                    mask->GetPixelByte(&m, sx, sy);
                    PxRgbBytes p = Traits::Load(row, int32_t(x));
                    uint32_t a = m.value;
                    if (!full) a = PxTruncLow8(static_cast<float>(m.value) * opacity);
                    // Full coverage has to be a case of its own: with the shift, 255 * 255 >> 8 is
                    // 254, and white would lose a step.
                    if (full && a == 255) {
                        p = s;
                    } else {
                        p.r = static_cast<uint8_t>((s.r * a + p.r * (255 - a)) >> 8);
                        p.g = static_cast<uint8_t>((s.g * a + p.g * (255 - a)) >> 8);
                        p.b = static_cast<uint8_t>((s.b * a + p.b * (255 - a)) >> 8);
                    }
                    Traits::Store(row, int32_t(x), p);
                }
            });
            return;
        }
    }
    // The factor is 1 / 255, so a mask byte times w runs from 0 to the opacity: 255 at opacity 0.5
    // gives about 0.5.
    const float w = opacity * 0.003921569f;
    // Plain typed images of this kind and alpha masks are read directly, with the accessors' answers.
    const VoTypedImage* plainSource =
        typeid(*source) == typeid(VoTypedImage) ? static_cast<const VoTypedImage*>(source) : nullptr;
    // Exact class again, as for the source; a derived mask keeps its own accessor.
    const auto* plainMask = typeid(*mask) == typeid(VoTypedImage<PxAlphaByte>)
                                ? static_cast<const VoTypedImage<PxAlphaByte>*>(mask)
                                : nullptr;
    // Overlap with either image asks for ordered rows, since the mask too may share pixels with
    // the destination.
    ForRows(top, bottom, Overlaps(source) || Overlaps(mask), [&](int32_t y_) {
        const int64_t y = y_;
        uint8_t* row = Row(int32_t(y));
        const int32_t sy = int32_t(y - dy);
        auto composite = [&](int64_t x) {
            const int32_t sx = int32_t(x - dx);
            PxAlphaByte m;
            // Direct reads are limited to positions inside the mask; outside ones go to the
            // accessor, which decides their value.
            if (plainMask && plainMask->Contains(sx, sy))
                m = plainMask->PixelAt(sx, sy);
            else
                mask->GetPixelByte(&m, sx, sy);
            const float mw = static_cast<float>(m.value) * w;
            PxRgba64 c;
            if (plainSource && plainSource->Contains(sx, sy))
                c = Traits::ToRgba64(plainSource->PixelAt(sx, sy));
            else
                source->GetPixelRgba64(&c, sx, sy);
            // Mask and opacity act together on the source alpha alone: 65535 with mw = 0.5 becomes
            // 32767.
            c.a = PxTruncLow16(static_cast<float>(c.a) * mw);
            Px p = Traits::Load(row, int32_t(x));
            Traits::MaskComposite(p, c);
            Traits::Store(row, int32_t(x), p);
        };
        // Where both are plain four-byte pictures and both hold the point, the bytes are read in place:
        // a source byte widened to 16 bits and narrowed back is itself, so only its alpha takes the
        // 16-bit scaling.
        int64_t inFrom = right + 1, inTo = right;
        // Finds the columns that can be read in place. With dx = 6, a mask 10 wide and a source 8
        // wide, they are 6..13, further limited to the span; a row outside either image leaves the
        // range empty.
        if constexpr (std::is_same_v<Px, PxRgbaBytes>) {
            if (plainMask && plainSource && sy >= 0 && sy < plainMask->GetHeight() &&
                sy < plainSource->GetHeight()) {
                inFrom = std::max<int64_t>(left, dx);
                inTo = std::min<int64_t>(right,
                                         dx + std::min(plainMask->GetWidth(), plainSource->GetWidth()) - 1);
            }
        }
        // An empty range is brought to one form, so that the first loop covers the whole row and
        // the last one has nothing left to do.
        if (inFrom > inTo) inFrom = right + 1, inTo = right;
        for (int64_t x = left; x < inFrom; ++x)
            composite(x);
        if constexpr (std::is_same_v<Px, PxRgbaBytes>) {
            // Row pointers are taken for a range with pixels only: otherwise plainSource or
            // plainMask may be null, or sy outside them.
            const uint8_t* sourceRow = inFrom <= inTo ? plainSource->Row(sy) : nullptr;
            const uint8_t* maskRow = inFrom <= inTo ? plainMask->Row(sy) : nullptr;
            for (int64_t x = inFrom; x <= inTo; ++x) {
                const int32_t sx = int32_t(x - dx);
                PxRgbaBytes s = Traits::Load(sourceRow, sx);
                const float mw = static_cast<float>(maskRow[sx]) * w;
                // 257 widens a byte to 16 bits exactly, 255 to 65535. Alpha 128 becomes 32896,
                // with mw = 0.5 it is 16448, and the shift brings it back to 64.
                s.a = static_cast<uint8_t>(PxTruncLow16(static_cast<float>(s.a * 257) * mw) >> 8);
                PxRgbaBytes p = Traits::Load(row, int32_t(x));
                p.BlendOver(s);
                Traits::Store(row, int32_t(x), p);
            }
        }
        // Picks up after the in-place columns, where the source or the mask has ended but the span
        // has not.
        for (int64_t x = std::max(inFrom, inTo + 1); x <= right; ++x)
            composite(x);
    });
}
