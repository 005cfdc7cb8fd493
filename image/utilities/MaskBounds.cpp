#include "image/utilities/MaskBounds.h"

#include <algorithm>
#include <cstring>
#include <typeinfo>
#include <vector>

#include "core/geometry/VoPoint.h"
#include "core/geometry/VoRect.h"
#include "core/parallel/VoParallel.h"
#include "core/progress/RenderProgress.h"
#include "image/core/VoTypedImage.h"

namespace {

// One scan for both bounds functions; read(x, y) gives the tested byte.
// Bands of rows on all cores, each with a rectangle of its own, joined in the end: the same rectangle.
// Only the pixels of within (clipped to the mask) are looked at, when given. A row is read from the
// left up to its first hit and from the right down to its last, the part between changing nothing.
template <class Read>
void ScanBounds(int32_t w, int32_t h, VoRect& bounds, uint8_t threshold, bool inverted, Read read,
                const VoRect* within = nullptr) {
    const VoRect none(w - 1, h - 1, 0, 0);
    VoRect scan(0, 0, w - 1, h - 1);
    if (within) scan.IntersectWith(*within);
    const int32_t sx0 = scan.left, sx1 = scan.right + 1, sy0 = scan.top;
    const int32_t rows = scan.IsEmpty() ? 0 : scan.bottom - scan.top + 1;
    const int32_t band = std::max(ParallelBandRows(rows, sx1 - sx0), 1);
    std::vector<VoRect> found(rows > 0 ? static_cast<size_t>((rows + band - 1) / band) : 0, none);
    ParallelBands(sy0, sy0 + rows, band, [&](int32_t y0, int32_t y1) {
        VoRect& r = found[static_cast<size_t>((y0 - sy0) / band)];
        for (int32_t y = y0; y < y1; ++y) {
            auto hit = [&](int32_t x) { return (read(x, y) > threshold) != inverted; };
            int32_t first = sx0;
            while (first < sx1 && !hit(first))
                ++first;
            if (first == sx1) continue;
            int32_t last = sx1 - 1;
            while (!hit(last))
                --last;
            r.left = std::min(r.left, first);
            r.right = std::max(r.right, last);
            r.top = std::min(r.top, y);
            r.bottom = std::max(r.bottom, y);
        }
    });
    VoRect r = none;
    for (const VoRect& f : found) {
        r.left = std::min(r.left, f.left);
        r.right = std::max(r.right, f.right);
        r.top = std::min(r.top, f.top);
        r.bottom = std::max(r.bottom, f.bottom);
    }
    bounds = r;
}

uint8_t ByteAt(const VoImage& image, int32_t x, int32_t y) {
    PxAlphaByte p;
    image.GetPixelByte(&p, x, y);
    return p.value;
}

void PutByte(VoImage& image, int32_t x, int32_t y, int32_t v) {
    const PxAlphaByte p(static_cast<uint8_t>(std::clamp(v, 0, 255)));
    image.SetPixelByte(&p, x, y);
}

// The one-byte mask kind read and written in place, or null for the others.
VoTypedImageAlphaByte* PlainMask(VoImage& image) {
    return typeid(image) == typeid(VoTypedImageAlphaByte) ? static_cast<VoTypedImageAlphaByte*>(&image)
                                                          : nullptr;
}
const VoTypedImageAlphaByte* PlainMask(const VoImage& image) {
    return typeid(image) == typeid(VoTypedImageAlphaByte) ? static_cast<const VoTypedImageAlphaByte*>(&image)
                                                          : nullptr;
}

// a(x, y) = combine(a, b) over columns [x0, x1) and rows [y0, y1), on all cores; combine answers -1 to
// leave a pixel unwritten. Plain one-byte masks are read and written in place, other kinds through their
// accessors.
template <class Combine>
void CombineMasks(VoImage& a, const VoImage& b, int32_t x0, int32_t y0, int32_t x1, int32_t y1,
                  Combine combine) {
    if (x0 >= x1 || y0 >= y1) return;
    auto* plainA = PlainMask(a);
    const auto* plainB = PlainMask(b);
    ParallelEachRow(y0, y1, x1 - x0, false, [&](int32_t y) {
        if (plainA && plainB) {
            uint8_t* ra = plainA->Row(y);
            const uint8_t* rb = plainB->Row(y);
            for (int32_t x = x0; x < x1; ++x) {
                const int32_t v = combine(int32_t(ra[x]), int32_t(rb[x]));
                if (v >= 0) ra[x] = static_cast<uint8_t>(std::min(v, 255));
            }
            return;
        }
        for (int32_t x = x0; x < x1; ++x) {
            const int32_t v = combine(int32_t(ByteAt(a, x, y)), int32_t(ByteAt(b, x, y)));
            if (v >= 0) PutByte(a, x, y, v);
        }
    });
}

template <class Combine>
void CombineMasks(VoImage& a, const VoImage& b, int32_t w, int32_t h, Combine combine) {
    CombineMasks(a, b, 0, 0, w, h, combine);
}

// Scales the alpha of columns [x0, x1) and rows [y0, y1) by weight(m) / 255 with m = maskAt(x, y),
// skipping mask values that change nothing. Rows run on all cores (in order when asked: a mask that is
// the image itself); a picture of the plain kind is read and written in place.
template <class MaskAt, class Weight>
void ScaleAlphaOver(VoImage& image, int32_t x0, int32_t y0, int64_t x1, int64_t y1, bool inOrder,
                    uint8_t skip, MaskAt maskAt, Weight weight) {
    if (x0 >= x1 || y0 >= y1) return;
    auto* plainImage = typeid(image) == typeid(VoTypedImageRgbaBytes)
                           ? static_cast<VoTypedImageRgbaBytes*>(&image)
                           : nullptr;
    ParallelEachRow(y0, static_cast<int32_t>(y1), static_cast<int32_t>(x1 - x0), inOrder, [&](int32_t y) {
        for (int32_t x = x0; x < x1; ++x) {
            const uint8_t m = maskAt(x, y);
            if (m == skip) continue;
            if (plainImage) {
                PxRgbaBytes p = plainImage->PixelAt(x, y);
                p.a = static_cast<uint8_t>(weight(m) * p.a / 255);
                plainImage->StorePixel(x, y, p);
                continue;
            }
            PxRgbaBytes p;
            image.GetPixelRgbaBytes(&p, x, y);
            p.a = static_cast<uint8_t>(weight(m) * p.a / 255);
            image.SetPixelRgbaBytes(&p, x, y);
        }
    });
}

// Scales the alpha under the placed mask by weight(m) / 255; a mask of the plain kind is read in place.
template <class Weight>
void ScaleAlphaUnderMask(VoImage& image, const VoImage& mask, const VoPoint& offset, uint8_t skip,
                         Weight weight) {
    const int32_t x0 = std::max(offset.x, 0), y0 = std::max(offset.y, 0);
    const int64_t x1 = std::min<int64_t>(image.GetWidth(), int64_t(offset.x) + mask.GetWidth());
    const int64_t y1 = std::min<int64_t>(image.GetHeight(), int64_t(offset.y) + mask.GetHeight());
    auto* plainMask = typeid(mask) == typeid(VoTypedImageAlphaByte)
                          ? static_cast<const VoTypedImageAlphaByte*>(&mask)
                          : nullptr;
    const bool inOrder = static_cast<const VoImage*>(&image) == &mask;
    ScaleAlphaOver(
        image, x0, y0, x1, y1, inOrder, skip,
        [&](int32_t x, int32_t y) {
            return plainMask ? plainMask->PixelAt(x - offset.x, y - offset.y).value
                             : ByteAt(mask, x - offset.x, y - offset.y);
        },
        weight);
}

}  // namespace

void FindMaskBounds(const VoImage* mask, VoRect& bounds, uint8_t threshold, bool inverted,
                    const VoRect* within) {
    if (!mask) return;
    const int32_t w = mask->GetWidth(), h = mask->GetHeight();
    if (auto* typed = dynamic_cast<const VoTypedImageAlphaByte*>(mask)) {
        ScanBounds(
            w, h, bounds, threshold, inverted,
            [typed](int32_t x, int32_t y) {
                PxAlphaByte p;
                typed->GetPixel(&p, x, y);
                return p.value;
            },
            within);
        return;
    }
    ScanBounds(
        w, h, bounds, threshold, inverted, [mask](int32_t x, int32_t y) { return ByteAt(*mask, x, y); },
        within);
}

uint64_t MaskDigest(const VoImage& mask) {
    const int32_t w = mask.GetWidth(), h = mask.GetHeight();
    constexpr uint64_t kPrime = 1099511628211ull;
    uint64_t digest = (14695981039346656037ull ^ static_cast<uint64_t>(w)) * kPrime;
    digest = (digest ^ static_cast<uint64_t>(h)) * kPrime;
    if (w <= 0 || h <= 0) return digest;
    const auto* plain = PlainMask(mask);
    // Bands fixed by the size alone, each digested on its own, then joined in order.
    const int32_t band = std::max(ParallelBandRows(h, w), 1);
    std::vector<uint64_t> bands(static_cast<size_t>((h + band - 1) / band), 0);
    ParallelBands(0, h, band, [&](int32_t y0, int32_t y1) {
        uint64_t d = 14695981039346656037ull;
        std::vector<uint8_t> row(plain ? 0 : static_cast<size_t>(w));
        for (int32_t y = y0; y < y1; ++y) {
            const uint8_t* bytes = plain ? plain->Row(y) : row.data();
            if (!plain)
                for (int32_t x = 0; x < w; ++x)
                    row[static_cast<size_t>(x)] = ByteAt(mask, x, y);
            int32_t x = 0;
            for (; x + 8 <= w; x += 8) {
                uint64_t word;
                std::memcpy(&word, bytes + x, sizeof word);
                d = (d ^ word) * kPrime;
                d ^= d >> 29;
            }
            for (; x < w; ++x)
                d = (d ^ bytes[x]) * kPrime;
        }
        bands[static_cast<size_t>(y0 / band)] = d;
    });
    for (uint64_t d : bands) {
        digest = (digest ^ d) * kPrime;
        digest ^= digest >> 31;
    }
    return digest;
}

void FindOpaqueBounds(const VoImage* image, VoRect& bounds, uint8_t threshold, bool inverted) {
    if (!image) return;
    const int32_t w = image->GetWidth(), h = image->GetHeight();
    if (auto* typed = dynamic_cast<const VoTypedImageRgbaBytes*>(image)) {
        ScanBounds(w, h, bounds, threshold, inverted, [typed](int32_t x, int32_t y) {
            PxRgbaBytes p;
            typed->GetPixel(&p, x, y);
            return p.a;
        });
        return;
    }
    ScanBounds(w, h, bounds, threshold, inverted, [image](int32_t x, int32_t y) {
        PxRgbaBytes p;
        image->GetPixelRgbaBytes(&p, x, y);
        return p.a;
    });
}

namespace {

// The common top-left part of a and b, cut to area when given, as [x0, x1) x [y0, y1).
VoRect CommonPart(const VoImage& a, const VoImage& b, const VoRect* area) {
    VoRect r(0, 0, std::min(a.GetWidth(), b.GetWidth()), std::min(a.GetHeight(), b.GetHeight()));
    if (area) {
        r.left = std::max(area->left, 0);
        r.top = std::max(area->top, 0);
        r.right = static_cast<int32_t>(std::min<int64_t>(int64_t(area->right) + 1, r.right));
        r.bottom = static_cast<int32_t>(std::min<int64_t>(int64_t(area->bottom) + 1, r.bottom));
    }
    return r;
}

void MultiplyOver(VoImage& a, const VoImage& b, const VoRect* area) {
    const VoRect r = CommonPart(a, b, area);
    CombineMasks(a, b, r.left, r.top, r.right, r.bottom,
                 [](int32_t av, int32_t bv) { return bv == 255 || av == 0 ? -1 : av * bv / 255; });
}

void SubtractOver(VoImage& a, const VoImage& s, const VoRect* area) {
    // s reads 0 beyond its size, which leaves a as it is.
    const VoRect r = CommonPart(a, s, area);
    CombineMasks(a, s, r.left, r.top, r.right, r.bottom,
                 [](int32_t av, int32_t sv) { return sv == 0 || av == 0 ? -1 : (255 - sv) * av / 255; });
}

}  // namespace

void MultiplyMask(VoImage& a, const VoImage& b) {
    MultiplyOver(a, b, nullptr);
}

void MultiplyMask(VoImage& a, const VoImage& b, const VoRect& area) {
    MultiplyOver(a, b, &area);
}

namespace {

// out[i] = a[i] x b[i] / 255, truncated: the product p is below 65535, where p / 255 is
// (p + 1 + p / 256) / 256, so 16-bit lanes take it, vectorised whatever the optimisation level's cost
// model says.
__attribute__((optimize("vect-cost-model=dynamic"))) void MultiplyMaskRow(uint8_t* out, const uint8_t* a,
                                                                          const uint8_t* b, int32_t n) {
    for (int32_t i = 0; i < n; ++i) {
        const uint16_t p = static_cast<uint16_t>(a[i] * b[i]);
        out[i] = static_cast<uint8_t>(static_cast<uint16_t>(p + 1 + (p >> 8)) >> 8);
    }
}

}  // namespace

void MultiplyMaskInto(VoImage& out, const VoImage& a, const VoImage& b) {
    const int32_t w = std::min(out.GetWidth(), a.GetWidth()), h = std::min(out.GetHeight(), a.GetHeight());
    const int32_t bw = std::min(w, b.GetWidth()), bh = std::min(h, b.GetHeight());
    const auto* plainB = PlainMask(b);
    const auto* plainA = PlainMask(a);
    auto* plainOut = PlainMask(out);
    ParallelEachRow(0, h, w, false, [&](int32_t y) {
        CheckRenderAbortInScope();
        const int32_t inB = y < bh ? bw : 0;
        if (plainOut && plainA && plainB) {
            uint8_t* ro = plainOut->Row(y);
            const uint8_t* ra = plainA->Row(y);
            const uint8_t* rb = plainB->Row(y < bh ? y : 0);
            MultiplyMaskRow(ro, ra, rb, inB);
            for (int32_t x = inB; x < w; ++x)
                ro[x] = ra[x];
            return;
        }
        for (int32_t x = 0; x < w; ++x) {
            const int32_t av = ByteAt(a, x, y);
            const int32_t bv = x < inB ? ByteAt(b, x, y) : 255;
            PutByte(out, x, y, bv == 255 || av == 0 ? av : av * bv / 255);
        }
    });
}

void SubtractMask(VoImage& a, const VoImage& s) {
    SubtractOver(a, s, nullptr);
}

void SubtractMask(VoImage& a, const VoImage& s, const VoRect& area) {
    SubtractOver(a, s, &area);
}

void SubtractMaskValues(VoImage& a, const VoImage& b, const VoRect* area) {
    VoRect r(0, 0, a.GetWidth() - 1, a.GetHeight() - 1);
    if (area) {
        r.left = std::max(area->left, 0);
        r.top = std::max(area->top, 0);
        r.right = std::min(area->right, r.right);
        r.bottom = std::min(area->bottom, r.bottom);
    }
    const int32_t right = std::min(r.right, b.GetWidth() - 1), bottom = std::min(r.bottom, b.GetHeight() - 1);
    CombineMasks(a, b, r.left, r.top, right + 1, bottom + 1,
                 [](int32_t av, int32_t bv) { return std::max(av - bv, 0); });
}

void MultiplyAlphaByMask(VoImage& image, const VoImage& mask, const VoPoint& offset) {
    ScaleAlphaUnderMask(image, mask, offset, 255, [](uint32_t m) { return m; });
}

void MultiplyAlphaBy(VoImage& image, uint8_t value) {
    ScaleAlphaOver(
        image, 0, 0, image.GetWidth(), image.GetHeight(), false, 255,
        [value](int32_t, int32_t) { return value; }, [](uint32_t m) { return m; });
}

void MultiplyAlphaByInverseMask(VoImage& image, const VoImage& mask, const VoPoint& offset) {
    ScaleAlphaUnderMask(image, mask, offset, 0, [](uint32_t m) { return 255 - m; });
}
