// Paste, swap, mix and the colour fill through a mask of the typed images.
#pragma once

#include <algorithm>
#include <type_traits>
#include <typeinfo>

#include "image/core/VoTypedImage.h"

// The colour fill's pixels at a time over opaque rows.
inline constexpr int32_t kFillRun = 256;

// Whether each of the n four-byte pixels has alpha 255 (its last byte).
__attribute__((optimize("vect-cost-model=dynamic"))) inline bool AllOpaqueRgbaBytes(const uint8_t* pixels,
                                                                                    int32_t n) {
    uint8_t all = 255;
    for (int32_t i = 0; i < n; ++i)
        all &= pixels[4 * i + 3];
    return all == 255;
}

// bytes[i] = (colour[i] x w + 127 + bytes[i] x (255 - w)) / 255 with w = weight[i], truncated: the sum stays
// below 65535, where s / 255 is (s + 1 + s / 256) / 256, so 16-bit lanes take it, vectorised whatever the
// optimisation level's cost model says.
__attribute__((optimize("vect-cost-model=dynamic"))) inline void FillOpaqueRgbaRun(
    uint8_t* __restrict bytes, const uint8_t* __restrict colour, const uint8_t* __restrict weight,
    int32_t n) {
    for (int32_t i = 0; i < n; ++i) {
        const uint16_t w = weight[i];
        const uint16_t sum = static_cast<uint16_t>(colour[i] * w + 127 + bytes[i] * (255 - w));
        bytes[i] = static_cast<uint8_t>(static_cast<uint16_t>(sum + 1 + (sum >> 8)) >> 8);
    }
}

template <class Px>
void VoTypedImage<Px>::PasteRectFrom(const VoImage* source, const VoRect& sourceRect,
                                     const VoPoint& destPoint, const VoRect* clip) {
    VoRect d;
    VoPoint off;
    if (!source || !ClipTransfer(*source, sourceRect, destPoint, clip, d, off)) return;
    // Every pixel passes through RGBA bytes; alpha 0 leaves the destination, anything else replaces it.
    const VoTypedImage* same = nullptr;
    if constexpr (std::is_same_v<Px, PxRgbaBytes>)
        same = source->NeedsClearing() ? nullptr : SameKind(source);
    ForRows(d.top, d.bottom, Overlaps(source), [&](int32_t y) {
        uint8_t* row = Row(y);
        for (int32_t x = d.left; x <= d.right; ++x) {
            PxRgbaBytes s;
            if constexpr (std::is_same_v<Px, PxRgbaBytes>) {
                if (same)
                    s = same->PixelAt(x - off.x, y - off.y);
                else
                    source->GetPixelRgbaBytes(&s, x - off.x, y - off.y);
            } else {
                source->GetPixelRgbaBytes(&s, x - off.x, y - off.y);
            }
            if (s.a == 0) continue;
            Px p{};
            Traits::FromRgbaBytes(p, s);
            Traits::Store(row, x, p);
        }
    });
}

template <class Px>
void VoTypedImage<Px>::SwapRectWith(VoImage* other, const VoPoint& otherPoint, const VoRect& rect) {
    if (!other) return;
    // Clipped to this image and the moved block to the other, so no pair reaches outside a buffer.
    const int64_t dx = int64_t(otherPoint.x) - rect.left, dy = int64_t(otherPoint.y) - rect.top;
    const int64_t left = std::max<int64_t>({rect.left, 0, -dx});
    const int64_t top = std::max<int64_t>({rect.top, 0, -dy});
    const int64_t right = std::min<int64_t>({rect.right, width_ - 1, other->GetWidth() - 1 - dx});
    const int64_t bottom = std::min<int64_t>({rect.bottom, height_ - 1, other->GetHeight() - 1 - dy});
    if (left > right || top > bottom) return;
    VoTypedImage* same = const_cast<VoTypedImage*>(SameKind(other));
    for (int64_t y = top; y <= bottom; ++y) {
        for (int64_t x = left; x <= right; ++x) {
            const int32_t tx = int32_t(x), ty = int32_t(y), ox = int32_t(x + dx), oy = int32_t(y + dy);
            const Px mine = PixelAt(tx, ty);
            if (same) {
                StorePixel(tx, ty, same->PixelAt(ox, oy));
                same->StorePixel(ox, oy, mine);
            } else {
                PxRgba64 theirs;
                other->GetPixelRgba64(&theirs, ox, oy);
                StoreRgba64(tx, ty, theirs);
                const PxRgba64 back = Traits::ToRgba64(mine);
                other->SetPixelRgba64(&back, ox, oy);
            }
        }
    }
}

template <class Px>
void VoTypedImage<Px>::MixWith(const VoImage* other, float t, const VoRect* clip) {
    if (!other) return;
    t = PxClampUnit(t);
    // Byte pixels mixed by a weight of 0 keep every channel (the rounding stays below the next step),
    // as an effect at full strength mixes its picture back in.
    if constexpr (std::is_same_v<Px, PxRgbaBytes>)
        if (PxByteWeight(t) == 0) return;
    VoRect r(0, 0, std::min(width_, other->GetWidth()) - 1, std::min(height_, other->GetHeight()) - 1);
    if (clip) r.IntersectWith(*clip);
    if (r.IsEmpty()) return;
    const VoTypedImage* same = other->NeedsClearing() ? nullptr : SameKind(other);
    ForRows(r.top, r.bottom, Overlaps(other), [&](int32_t y) {
        uint8_t* row = Row(y);
        for (int32_t x = r.left; x <= r.right; ++x) {
            Px o{};
            if (same) {
                o = same->PixelAt(x, y);
            } else {
                PxRgbaBytes c;
                other->GetPixelRgbaBytes(&c, x, y);
                Traits::FromRgbaBytes(o, c);
            }
            Px p = Traits::Load(row, x);
            Traits::Lerp(p, o, t);
            Traits::Store(row, x, p);
        }
    });
}

template <class Px>
void VoTypedImage<Px>::FillThroughMask(const PxRgba64& colour, const VoImage* mask, const VoRect& maskRect,
                                       const VoPoint& destPoint, float opacity, const VoRect* clip) {
    VoRect d;
    VoPoint off;
    if (!mask || !ClipTransfer(*mask, maskRect, destPoint, clip, d, off)) return;
    opacity = PxClampUnit(opacity);
    const bool full = opacity >= 0.99f;
    const bool direct = std::is_same_v<Px, PxRgbaBytes> && mask->GetPixelTag() == FourCC("AlpB");
    const bool bytes = Traits::kBitsPerChannel <= 8;
    PxRgbaBytes col;
    col.FromRgba64(colour);
    const double inv = 0.003921569f;
    // A plain one-byte mask is read in place (the transfer keeps to it), and the byte colour's alpha is
    // worked out once for every mask weight.
    const auto* plainMask = typeid(*mask) == typeid(VoTypedImage<PxAlphaByte>)
                                ? static_cast<const VoTypedImage<PxAlphaByte>*>(mask)
                                : nullptr;
    uint8_t alphaOf[256];
    for (uint32_t v = 0; v < 256; ++v)
        alphaOf[v] = static_cast<uint8_t>(PxTruncInt(double(v) * inv * col.a));
    if constexpr (std::is_same_v<Px, PxRgbaBytes>) {
        if (direct && full && plainMask) {
            FillBytesThroughMask(col, alphaOf, *plainMask, d, off);
            return;
        }
    }
    // A three-byte mask (drawn text) is read in place too, its grey as GetPixelByte takes it.
    const auto* rgbMask = typeid(*mask) == typeid(VoTypedImage<PxRgbBytes>)
                              ? static_cast<const VoTypedImage<PxRgbBytes>*>(mask)
                              : nullptr;
    // At full opacity a weight is the mask's byte as it is: a byte times 1 truncates to itself.
    const bool whole = opacity == 1.0f;
    ForRows(d.top, d.bottom, Overlaps(mask), [&](int32_t y) {
        for (int32_t x = d.left; x <= d.right; ++x) {
            PxAlphaByte m;
            if (plainMask)
                m = plainMask->PixelAt(x - off.x, y - off.y);
            else if (rgbMask)
                m.value = VoPixelTraits<PxRgbBytes>::ToByte(rgbMask->PixelAt(x - off.x, y - off.y));
            else
                mask->GetPixelByte(&m, x - off.x, y - off.y);
            uint32_t w = m.value;
            if ((!direct || !full) && !whole)
                w = direct ? PxTruncLow8(float(m.value) * opacity) : PxTruncInt(float(m.value) * opacity);
            if (w == 0) continue;
            if (bytes) {
                PxRgbaBytes c = col;
                c.a = alphaOf[w];
                PxRgbaBytes p;
                if (direct) {
                    p = Traits::ToRgbaBytes(PixelAt(x, y));
                    p.BlendOver(c);
                    Px out{};
                    Traits::FromRgbaBytes(out, p);
                    StorePixel(x, y, out);
                } else {
                    GetPixelRgbaBytes(&p, x, y);
                    p.BlendOver(c);
                    SetPixelRgbaBytes(&p, x, y);
                }
            } else {
                PxRgba64 c = colour;
                c.a = static_cast<uint16_t>(PxTruncInt(double(w) * inv * colour.a));
                PxRgba64 p;
                GetPixelRgba64(&p, x, y);
                p.BlendOver(c);
                SetPixelRgba64(&p, x, y);
            }
        }
    });
}

template <class Px>
void VoTypedImage<Px>::FillBytesThroughMask(const PxRgbaBytes& colour, const uint8_t* alphaOf,
                                            const VoTypedImage<PxAlphaByte>& mask, const VoRect& d,
                                            const VoPoint& off) {
    if constexpr (std::is_same_v<Px, PxRgbaBytes>) {
        // Over an opaque pixel the new alpha is 255, so a channel is (s a + d (255 - a) + 127) / 255, as
        // BlendOver forms it, with the colour's part worked out once for each mask weight.
        struct Weight {
            uint32_t r, g, b, keep;
            uint8_t a;
        } weights[256];
        for (uint32_t v = 0; v < 256; ++v) {
            const uint32_t a = alphaOf[v];
            weights[v] = {colour.r * a + 127, colour.g * a + 127, colour.b * a + 127, 255 - a,
                          static_cast<uint8_t>(a)};
        }
        // Over a row of opaque pixels every weight takes that sum, a weight of 0 giving the pixel and one
        // of 255 the colour: in runs of pixels, each byte with its weight (0 for alpha, which stays 255).
        uint8_t colourBytes[4 * kFillRun];
        for (int32_t i = 0; i < kFillRun; ++i)
            Traits::Store(colourBytes, i, PxRgbaBytes(colour.r, colour.g, colour.b, 0));
        ForRows(d.top, d.bottom, false, [&](int32_t y) {
            uint8_t* row = Row(y);
            const uint8_t* m = mask.Row(y - off.y) + (d.left - off.x);
            const int32_t n = d.right - d.left + 1;
            if (AllOpaqueRgbaBytes(row + size_t{4} * d.left, n)) {
                uint8_t weightBytes[4 * kFillRun];
                for (int32_t x0 = 0; x0 < n; x0 += kFillRun) {
                    const int32_t run = std::min(kFillRun, n - x0);
                    for (int32_t i = 0; i < run; ++i) {
                        const uint8_t a = alphaOf[m[x0 + i]];
                        Traits::Store(weightBytes, i, PxRgbaBytes(a, a, a, 0));
                    }
                    FillOpaqueRgbaRun(row + size_t{4} * (d.left + x0), colourBytes, weightBytes, 4 * run);
                }
                return;
            }
            for (int32_t x = d.left; x <= d.right; ++x) {
                const Weight& k = weights[m[x - d.left]];
                if (k.a == 0) continue;
                PxRgbaBytes p = Traits::Load(row, x);
                if (p.a == 255 && k.a != 255) {
                    p.r = static_cast<uint8_t>(PxDivideByByte(k.r + p.r * k.keep, 255));
                    p.g = static_cast<uint8_t>(PxDivideByByte(k.g + p.g * k.keep, 255));
                    p.b = static_cast<uint8_t>(PxDivideByByte(k.b + p.b * k.keep, 255));
                } else {
                    PxRgbaBytes c = colour;
                    c.a = k.a;
                    p.BlendOver(c);
                }
                Traits::Store(row, x, p);
            }
        });
    }
}
