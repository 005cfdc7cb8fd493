#include "render/blend/BlendModes.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

#include "core/geometry/VoPoint.h"
#include "core/numeric/VoTruncate.h"
#include "core/parallel/VoParallel.h"
#include "core/progress/RenderProgress.h"
#include "image/core/VoImage.h"
#include "image/core/VoTypedImage.h"
#include "image/ops/ByteOverRows.h"
#include "image/pixels/PxNumeric.h"
#include "image/pixels/VoPixelTraits.h"
#include "image/utilities/MaskBounds.h"
#include "platform/VoSmartPtr.h"
#include "render/raster/VoChannelBuffer.h"

namespace {

constexpr float kInv255 = 1.0f / 255.0f;

uint8_t ClampByte(float v) {
    return static_cast<uint8_t>(std::clamp(TruncToInt32(v), 0, 255));
}

// perBand(y0, y1, left, n) for the rows y0..y1 - 1 of the sizing image inside the area, its n pixels from
// column left, in bands of rows on all cores, after one progress step.
template <class PerBand>
void ForEachBand(const VoImage* sizing, const VoRect* area, PerBand perBand) {
    ProgressStep();
    VoRect r(0, 0, sizing->GetWidth() - 1, sizing->GetHeight() - 1);
    if (area) r.IntersectWith(*area);
    if (r.IsEmpty()) return;
    const int32_t n = r.right - r.left + 1;
    ParallelRows(r.top, r.bottom + 1, n, [&](int32_t y0, int32_t y1) { perBand(y0, y1, r.left, n); });
}

// Every pixel of the sizing image inside the area: each pixel reads and writes only its own position, so
// the images may be one and the same.
template <class PerPixel>
void ForEachPixel(const VoImage* sizing, const VoRect* area, bool checkAbort, PerPixel perPixel) {
    ForEachBand(sizing, area, [&](int32_t y0, int32_t y1, int32_t left, int32_t n) {
        for (int32_t y = y0; y < y1; ++y)
            for (int32_t x = left; x < left + n; ++x) {
                if (checkAbort) CheckRenderAbort();
                perPixel(x, y);
            }
    });
}

// As ForEachPixel, a row at a time: perRow(y, x0, x1) for the row's pixels x0..x1 inside the area.
template <class PerRow>
void ForEachRow(const VoImage* sizing, const VoRect* area, PerRow perRow) {
    ForEachBand(sizing, area, [&](int32_t y0, int32_t y1, int32_t left, int32_t n) {
        for (int32_t y = y0; y < y1; ++y)
            perRow(y, left, left + n - 1);
    });
}

PxRgbaBytes Read(const VoImage* image, int32_t x, int32_t y) {
    PxRgbaBytes p;
    image->GetPixelRgbaBytes(&p, x, y);
    return p;
}

using RgbaTraits = VoPixelTraits<PxRgbaBytes>;

// The rows of an image of the plain four-byte kind at least as large as the sizing image, which its
// accessors would only read and write in place; base is null for any other.
VoPlainRows RowsCovering(const VoImage* image, const VoImage* sizing) {
    if (image->GetWidth() < sizing->GetWidth() || image->GetHeight() < sizing->GetHeight()) return {};
    return PlainRows(*image, 4);
}

// A channel formula over all its inputs, looked up in a table over a large picture (pixels over 4 x 64K).
class ChannelTable {
public:
    ChannelTable(uint8_t (*channel)(uint32_t, uint32_t), int64_t pixels) : channel_(channel) {
        if (pixels <= 4 * 65536) return;
        // Three bytes more, as a vector gather reads four bytes from each entry.
        table_.resize(65536 + 3);
        ParallelBands(0, 256, 16, [&](int32_t b0, int32_t b1) {
            for (uint32_t b = static_cast<uint32_t>(b0); b < static_cast<uint32_t>(b1); ++b)
                for (uint32_t l = 0; l < 256; ++l)
                    table_[b * 256 + l] = channel(b, l);
        });
    }
    uint8_t operator()(uint32_t b, uint32_t l) const {
        return table_.empty() ? channel_(b, l) : table_[b * 256 + l];
    }
    // The table, entry b * 256 + l, or null when there is none.
    const uint8_t* Entries() const { return table_.empty() ? nullptr : table_.data(); }

private:
    uint8_t (*channel_)(uint32_t, uint32_t);
    std::vector<uint8_t> table_;
};

// One pixel of the mix: d toward channel(pb, ps) by ps's alpha x scale, the target's alpha d's own or
// pb's.
template <class Channel>
void MixPixel(PxRgbaBytes& d, const PxRgbaBytes& pb, const PxRgbaBytes& ps, const Channel& channel,
              bool keepDstAlpha, float scale) {
    const PxRgbaBytes target(channel(pb.r, ps.r), channel(pb.g, ps.g), channel(pb.b, ps.b),
                             keepDstAlpha ? d.a : pb.a);
    d.Lerp(target, static_cast<float>(ps.a) * kInv255 * scale);
}

#if defined(__x86_64__) && defined(__GNUC__)
bool MixesBySixteen() {
    static const bool has =
        (__builtin_cpu_init(), __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw"));
    return has;
}

// The intrinsics' own placeholders for lanes they then set draw notes of uninitialised values.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

// PxByteLerpRounded in 32-bit lanes: (to w + from rest + 127) >> 8, rest = 256 - w.
__attribute__((target("avx512f,avx512bw"), always_inline)) inline __m512i LerpLanes(__m512i from, __m512i to,
                                                                                    __m512i w, __m512i rest) {
    const __m512i sum = _mm512_add_epi32(_mm512_mullo_epi32(to, w), _mm512_mullo_epi32(from, rest));
    return _mm512_srli_epi32(_mm512_add_epi32(sum, _mm512_set1_epi32(127)), 8);
}

// MixTowardBlend's mix of a row of n plain pixels d into mixed, sixteen a step: each colour channel's
// target gathered from the table's entries, the weight from weightOf by the light's alpha, and the
// rounded lerp in 32-bit lanes, MixPixel's integers; pixels whose light has no alpha stay d's. The pixels
// done.
__attribute__((target("avx512f,avx512bw"))) int32_t MixRowBySixteen(uint8_t* mixed, const uint8_t* d,
                                                                    const uint8_t* b, const uint8_t* s,
                                                                    int32_t n, const uint8_t* entries,
                                                                    const uint32_t* weightOf,
                                                                    bool keepDstAlpha) {
    const __m512i byte = _mm512_set1_epi32(255), whole = _mm512_set1_epi32(256);
    int32_t x = 0;
    for (; x + 16 <= n; x += 16) {
        const size_t at = static_cast<size_t>(x) * 4;
        const __m512i vs = _mm512_loadu_si512(s + at);
        const __m512i sa = _mm512_srli_epi32(vs, 24);
        const __mmask16 lit = _mm512_test_epi32_mask(sa, sa);
        const __m512i vd = _mm512_loadu_si512(d + at);
        if (lit == 0) {
            _mm512_storeu_si512(mixed + at, vd);
            continue;
        }
        const __m512i vb = _mm512_loadu_si512(b + at);
        const __m512i w = _mm512_mask_i32gather_epi32(_mm512_setzero_si512(), 0xFFFF, sa, weightOf, 4);
        const __m512i rest = _mm512_sub_epi32(whole, w);
        __m512i out = keepDstAlpha
                          ? _mm512_andnot_si512(_mm512_set1_epi32(0xFFFFFF), vd)
                          : _mm512_slli_epi32(
                                LerpLanes(_mm512_srli_epi32(vd, 24), _mm512_srli_epi32(vb, 24), w, rest), 24);
        for (const int shift : {0, 8, 16}) {
            const __m512i bc = _mm512_and_si512(_mm512_srli_epi32(vb, shift), byte);
            const __m512i sc = _mm512_and_si512(_mm512_srli_epi32(vs, shift), byte);
            const __m512i dc = _mm512_and_si512(_mm512_srli_epi32(vd, shift), byte);
            const __m512i index = _mm512_or_si512(_mm512_slli_epi32(bc, 8), sc);
            const __m512i target = _mm512_and_si512(
                _mm512_mask_i32gather_epi32(_mm512_setzero_si512(), 0xFFFF, index, entries, 1), byte);
            out = _mm512_or_si512(out, _mm512_slli_epi32(LerpLanes(dc, target, w, rest), shift));
        }
        _mm512_storeu_si512(mixed + at, _mm512_mask_blend_epi32(lit, vd, out));
    }
    return x;
}
#pragma GCC diagnostic pop
#endif

// dst mixed toward channel(base, blend) by the light's alpha x scale; the target's alpha is dst's own
// or the base's.
void MixTowardBlend(VoImage* dst, const VoImage* base, const VoImage* blend, const VoRect* area,
                    uint8_t (*channel)(uint32_t, uint32_t), bool keepDstAlpha, float scale) {
    const VoPlainRows rd = RowsCovering(dst, base), rb = RowsCovering(base, base),
                      rs = RowsCovering(blend, base);
    if (rd.base && rb.base && rs.base) {
        // Plain pictures in place; a light without alpha there leaves the pixel as it is (a lerp by
        // weight 0). The lerp's weight depends on the light's alpha alone: MixPixel's, one of 256 made
        // once, and a lerp toward d's own alpha leaves it.
        const ChannelTable mix(channel, static_cast<int64_t>(base->GetWidth()) * base->GetHeight());
        std::array<uint32_t, 256> weightOf{};
        for (uint32_t a = 0; a < 256; ++a)
            weightOf[a] = PxByteWeight(static_cast<float>(a) * kInv255 * scale);
        // A look for a cancel before each pixel, as ForEachPixel makes: the pixels before one that
        // cancels are mixed, the others not.
        ForEachBand(base, area, [&](int32_t y0, int32_t y1, int32_t left, int32_t n) {
            const size_t from = static_cast<size_t>(left) * 4;
            std::vector<uint8_t> mixed;
            for (int32_t y = y0; y < y1; ++y) {
                uint8_t* dRow = rd.Row(y) + from;
                const uint8_t *bRow = rb.Row(y) + from, *sRow = rs.Row(y) + from;
                int32_t x = 0;
#if defined(__x86_64__) && defined(__GNUC__)
                if (mix.Entries() && MixesBySixteen()) {
                    mixed.resize(static_cast<size_t>(n) * 4);
                    const int32_t done = MixRowBySixteen(mixed.data(), dRow, bRow, sRow, n, mix.Entries(),
                                                         weightOf.data(), keepDstAlpha);
                    try {
                        for (; x < done; ++x)
                            CheckRenderAbort();
                    } catch (...) {
                        std::memcpy(dRow, mixed.data(), static_cast<size_t>(x) * 4);
                        throw;
                    }
                    std::memcpy(dRow, mixed.data(), static_cast<size_t>(done) * 4);
                }
#endif
                for (; x < n; ++x) {
                    CheckRenderAbort();
                    const PxRgbaBytes ps = RgbaTraits::Load(sRow, x);
                    if (ps.a == 0) continue;
                    const PxRgbaBytes pb = RgbaTraits::Load(bRow, x);
                    PxRgbaBytes d = RgbaTraits::Load(dRow, x);
                    const uint32_t w = weightOf[ps.a];
                    d.r = PxByteLerpRounded(d.r, mix(pb.r, ps.r), w);
                    d.g = PxByteLerpRounded(d.g, mix(pb.g, ps.g), w);
                    d.b = PxByteLerpRounded(d.b, mix(pb.b, ps.b), w);
                    if (!keepDstAlpha) d.a = PxByteLerpRounded(d.a, pb.a, w);
                    RgbaTraits::Store(dRow, x, d);
                }
            }
        });
        return;
    }
    ForEachPixel(base, area, true, [&](int32_t x, int32_t y) {
        PxRgbaBytes pb = Read(base, x, y), ps = Read(blend, x, y), d = Read(dst, x, y);
        MixPixel(d, pb, ps, channel, keepDstAlpha, scale);
        dst->SetPixelRgbaBytes(&d, x, y);
    });
}

}  // namespace

uint8_t OverlayChannel(uint32_t a, uint32_t b, uint32_t decider) {
    // decider / 255 < 0.5 in floats holds exactly for decider up to 127.
    if (decider < 128)
        return static_cast<uint8_t>(std::min<uint32_t>((a * b) >> 7, 255));
    uint32_t screen = ((255 - a) * (255 - b)) >> 7;
    return static_cast<uint8_t>(screen > 255 ? 0 : 255 - screen);
}

uint8_t ContrastChannel(uint32_t base, uint32_t blend) {
    float b = static_cast<float>(base);
    float s = static_cast<float>(blend) * kInv255;
    float c = s <= 0.5f ? b - (1.0f - 2.0f * s) * (255.0f - b) : b + (s - 0.5f) * b;
    return ClampByte(c);
}

uint8_t BrightenChannel(uint32_t base, uint32_t blend) {
    float b = static_cast<float>(base);
    return ClampByte(b + b * static_cast<float>(blend) * kInv255);
}

void Overlay(VoImage* dst, const VoImage* a, const VoImage* b, const VoRect* area) {
    ForEachPixel(b, area, false, [&](int32_t x, int32_t y) {
        PxRgbaBytes pa = Read(a, x, y), pb = Read(b, x, y);
        PxRgba64 light(OverlayChannel(pa.r, pb.r, pa.r) * 257, OverlayChannel(pa.g, pb.g, pa.g) * 257,
                       OverlayChannel(pa.b, pb.b, pa.b) * 257, pa.a * 257);
        PxRgba64 d;
        dst->GetPixelRgba64(&d, x, y);
        d.BlendOver(light);
        dst->SetPixelRgba64(&d, x, y);
    });
}

void ContrastBlend(VoImage* dst, const VoImage* base, const VoImage* blend, const VoRect* area) {
    // The target carries dst's own alpha, so that the mix leaves it.
    MixTowardBlend(dst, base, blend, area, ContrastChannel, true, 0.5f);
}

namespace {

// The pixel that colour laid through each mask byte over a cleared pixel of like's kind gives, as
// FillThroughMask makes it, its alpha then scaled as MultiplyAlphaBy scales it (255: as it is): a fill
// through a mask is fillOf[mask byte]. Made by the fill itself over a cleared strip of like's kind.
void FillThroughMaskLevels(const VoImage& like, const PxRgba64& colour, uint8_t alphaScale,
                           std::array<PxRgbaBytes, 256>& fillOf) {
    VoSmartPtr<VoImage> strip(like.Clone(false, 256, 1)), levels(new VoTypedImageAlphaByte(256, 1));
    strip->Clear();
    for (int32_t v = 0; v < 256; ++v) {
        const PxAlphaByte p(static_cast<uint8_t>(v));
        levels->SetPixelByte(&p, v, 0);
    }
    strip->FillThroughMask(colour, levels.Get(), VoRect(0, 0, 255, 0), VoPoint(0, 0), 1.0f);
    if (alphaScale != 255) MultiplyAlphaBy(*strip, alphaScale);
    for (int32_t v = 0; v < 256; ++v)
        strip->GetPixelRgbaBytes(&fillOf[static_cast<size_t>(v)], v, 0);
}

// n pixels of plain rows: OverlayByBase's row, through lights (n scratch pixels); dst may be b.
void OverlayBytesByBase(uint8_t* dst, const uint8_t* a, const uint8_t* b, int32_t n, uint8_t* lights) {
    for (int32_t i = 0; i < n; ++i) {
        const PxRgbaBytes pa = RgbaTraits::Load(a, i);
        // A light without alpha there leaves the pixel as it is.
        if (pa.a == 0) {
            RgbaTraits::Store(lights, i, PxRgbaBytes(0, 0, 0, 0));
            continue;
        }
        const PxRgbaBytes pb = RgbaTraits::Load(b, i);
        RgbaTraits::Store(
            lights, i,
            PxRgbaBytes(OverlayChannel(pa.r, pb.r, pb.r), OverlayChannel(pa.g, pb.g, pb.g),
                        OverlayChannel(pa.b, pb.b, pb.b), static_cast<uint8_t>(pa.a * pb.a / 255)));
    }
    BlendBytesOver(dst, lights, n);
}

}  // namespace

void ContrastBlendThroughMask(VoImage& dst, const PxRgba64& colour, const VoImage& mask, int32_t passes,
                              const VoRect* area) {
    const int32_t w = dst.GetWidth(), h = dst.GetHeight();
    const VoPlainRows rd = PlainRows(dst, 4), rm = PlainRows(mask, 1);
    if (!rd.base || !rm.base || mask.GetWidth() != w || mask.GetHeight() != h) {
        VoSmartPtr<VoImage> fill(dst.Clone(false));
        fill->Clear();
        fill->FillThroughMask(colour, &mask, VoRect(0, 0, w - 1, h - 1), VoPoint(0, 0), 1.0f);
        for (int32_t pass = 0; pass < passes; ++pass)
            ContrastBlend(&dst, &dst, fill.Get(), area);
        return;
    }
    std::array<PxRgbaBytes, 256> fillOf;
    FillThroughMaskLevels(dst, colour, 255, fillOf);
    const ChannelTable contrast(ContrastChannel, static_cast<int64_t>(w) * h);
    // The passes' steps; each pixel takes its passes at once, as it depends on itself alone.
    for (int32_t pass = 1; pass < passes; ++pass)
        ProgressStep();
    // Over many pixels every channel's passes are looked up by mask byte and channel value: a channel
    // depends on itself and the fill alone, and the alpha, mixed toward itself, stays.
    VoRect r(0, 0, w - 1, h - 1);
    if (area) r.IntersectWith(*area);
    std::vector<uint8_t> passed;
    if (!r.IsEmpty() && int64_t(r.right - r.left + 1) * (r.bottom - r.top + 1) > 4 * 65536) {
        passed.resize(3 * 65536);
        ParallelBands(0, 256, 16, [&](int32_t m0, int32_t m1) {
            for (int32_t m = m0; m < m1; ++m)
                for (int32_t c = 0; c < 256; ++c) {
                    const uint8_t v = static_cast<uint8_t>(c);
                    PxRgbaBytes d(v, v, v, 255);
                    for (int32_t pass = 0; pass < passes; ++pass)
                        MixPixel(d, d, fillOf[m], contrast, true, 0.5f);
                    const size_t at = static_cast<size_t>(m) * 256 + static_cast<size_t>(c);
                    passed[at] = d.r;
                    passed[65536 + at] = d.g;
                    passed[131072 + at] = d.b;
                }
        });
    }
    // A look for a cancel per row and pass, as the passes one after another would make.
    ForEachRow(&dst, area, [&](int32_t y, int32_t x0, int32_t x1) {
        for (int32_t pass = 0; pass < passes; ++pass)
            CheckRenderAbort();
        const uint8_t* maskRow = rm.Row(y);
        uint8_t* row = rd.Row(y);
        for (int32_t x = x0; x <= x1; ++x) {
            const uint8_t m = maskRow[x];
            const PxRgbaBytes ps = fillOf[m];
            if (ps.a == 0) continue;
            PxRgbaBytes d = RgbaTraits::Load(row, x);
            if (!passed.empty()) {
                const size_t at = static_cast<size_t>(m) * 256;
                d.r = passed[at + d.r];
                d.g = passed[65536 + at + d.g];
                d.b = passed[131072 + at + d.b];
            } else {
                for (int32_t pass = 0; pass < passes; ++pass)
                    MixPixel(d, d, ps, contrast, true, 0.5f);
            }
            RgbaTraits::Store(row, x, d);
        }
    });
}

bool OverlayByBaseThroughMask(VoImage& dst, const PxRgba64& colour, const VoImage& mask,
                              std::initializer_list<uint8_t> alphaScales) {
    const int32_t w = dst.GetWidth(), h = dst.GetHeight();
    const VoPlainRows rd = PlainRows(dst, 4), rm = PlainRows(mask, 1);
    if (!rd.base || !rm.base || mask.GetWidth() != w || mask.GetHeight() != h || w <= 0 || h <= 0)
        return false;
    std::vector<std::array<PxRgbaBytes, 256>> fills(alphaScales.size());
    size_t pass = 0;
    for (uint8_t scale : alphaScales)
        FillThroughMaskLevels(dst, colour, scale, fills[pass++]);
    for (pass = 0; pass < fills.size(); ++pass)
        ProgressStep();
    // Each pass of a row reads the row as the pass before left it, as the passes over the whole picture do.
    ParallelRows(0, h, w, [&](int32_t y0, int32_t y1) {
        std::vector<uint8_t> fill(static_cast<size_t>(w) * 4), lights(static_cast<size_t>(w) * 4);
        for (int32_t y = y0; y < y1; ++y) {
            const uint8_t* m = rm.Row(y);
            uint8_t* row = rd.Row(y);
            for (const std::array<PxRgbaBytes, 256>& levels : fills) {
                CheckRenderAbort();
                for (int32_t i = 0; i < w; ++i)
                    RgbaTraits::Store(fill.data(), i, levels[m[i]]);
                OverlayBytesByBase(row, fill.data(), row, w, lights.data());
            }
        }
    });
    return true;
}

void OverlayByBase(VoImage* dst, const VoImage* a, const VoImage* b, const VoRect* area) {
    const VoPlainRows rd = RowsCovering(dst, b), ra = RowsCovering(a, b), rb = RowsCovering(b, b);
    const bool plain = rd.base && ra.base && rb.base;
    if (plain) {
        // A row of the overlaid light at a time, laid over the row by the lanes of the byte lay (the bytes
        // of BlendOver): each pixel depends on its own position alone, so dst may be b.
        ForEachBand(b, area, [&](int32_t y0, int32_t y1, int32_t left, int32_t n) {
            const size_t from = static_cast<size_t>(left) * 4;
            std::vector<uint8_t> lights(static_cast<size_t>(n) * 4);
            for (int32_t y = y0; y < y1; ++y) {
                CheckRenderAbort();
                OverlayBytesByBase(rd.Row(y) + from, ra.Row(y) + from, rb.Row(y) + from, n, lights.data());
            }
        });
        return;
    }
    ForEachPixel(b, area, true, [&](int32_t x, int32_t y) {
        const PxRgbaBytes pa = Read(a, x, y), pb = Read(b, x, y);
        PxRgbaBytes d = Read(dst, x, y);
        d.BlendOver(PxRgbaBytes(OverlayChannel(pa.r, pb.r, pb.r), OverlayChannel(pa.g, pb.g, pb.g),
                                OverlayChannel(pa.b, pb.b, pb.b), static_cast<uint8_t>(pa.a * pb.a / 255)));
        dst->SetPixelRgbaBytes(&d, x, y);
    });
}

void BrightenBlend(VoImage* dst, const VoImage* base, const VoImage* blend, const VoRect* area) {
    MixTowardBlend(dst, base, blend, area, BrightenChannel, false, 1.0f);
}
