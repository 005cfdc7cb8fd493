#include "render/blur/BoxBlur.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <typeinfo>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

#include "core/geometry/VoPoint.h"
#include "core/geometry/VoRect.h"
#include "core/numeric/VoTruncate.h"
#include "core/parallel/VoParallel.h"
#include "core/progress/RenderProgress.h"
#include "image/core/VoImage.h"
#include "render/raster/VoChannelBuffer.h"

namespace {

// Beyond this the window dwarfs any image; the limit keeps every sum well inside 64 bits.
constexpr int32_t kMaxBoxRadius = 1 << 20;

int32_t BoxRadius(float radius) {
    return std::clamp(TruncToInt32(radius), 0, kMaxBoxRadius);
}

int32_t Clamp(int64_t i, int32_t n) {
    return static_cast<int32_t>(i < 0 ? 0 : (i >= n ? n - 1 : i));
}

// floor(n / d) for every n up to nMax as (n * m) >> s, a multiply and a shift instead of a divide. The
// pair is exact when nMax * (m * d - 2^s) < 2^s: then n * m / 2^s exceeds n / d by less than 1 / d, too
// little to reach the next whole number. Without such a pair in 64 bits (windows far wider than any
// picture) the quotient is divided out.
struct Quotient {
    uint64_t d = 1;
    uint64_t m = 0;
    int32_t s = 0;

    Quotient(uint64_t divisor, uint64_t nMax) : d(divisor) {
        for (int32_t shift = 0; shift < 64; ++shift) {
            const unsigned __int128 p = static_cast<unsigned __int128>(1) << shift;
            const unsigned __int128 mm = (p + d - 1) / d;
            if (mm * nMax >= (static_cast<unsigned __int128>(1) << 64)) break;
            if (nMax * (mm * d - p) < p) {
                m = static_cast<uint64_t>(mm);
                s = shift;
                return;
            }
        }
    }
    bool ByMultiply() const { return m != 0; }
};

// A T f with trunc(n * f) == floor(n / d) for every n below 256 d, each n exact in a T: as the rounded
// product never falls as n grows, that holds for all n once it holds at both ends of each quotient's run,
// n = k d and k d + d - 1, which are checked here for the T nearest 1 / d and the few above it. 0 where
// none passes (or 256 d is past a T's whole numbers).
template <class T>
T ExactReciprocal(uint64_t d) {
    if (d == 0 || d > (uint64_t{1} << (std::numeric_limits<T>::digits - 8))) return T(0);
    T f = T(1) / static_cast<T>(d);
    for (int32_t nudge = 0; nudge < 8; ++nudge, f = std::nextafter(f, T(1))) {
        bool exact = true;
        for (uint64_t k = 0; k < 256 && exact; ++k) {
            const auto low = static_cast<T>(k * d), high = static_cast<T>(k * d + d - 1);
            exact = static_cast<uint64_t>(low * f) == k && static_cast<uint64_t>(high * f) == k;
        }
        if (exact) return f;
    }
    return T(0);
}

// The multipliers of a window's count by which its sums are divided in vector lanes, 0 where none is exact.
struct Reciprocals {
    float single;
    double twice;
    explicit Reciprocals(uint64_t d) : single(ExactReciprocal<float>(d)), twice(ExactReciprocal<double>(d)) {}
};

// The plain integer loops below are vectorised whatever the optimisation level's cost model says and, on
// x86-64, built three times, for AVX-512 (the x86-64-v4 level), for AVX2 and for the baseline, the one the
// processor runs picked as the program loads: two or four times the lanes a step, the same integer sums
// and the same rounded double products.
#if defined(__x86_64__) && defined(__GNUC__)
#define BLUR_LOOP \
    __attribute__((target_clones("arch=x86-64-v4", "avx2", "default"), optimize("vect-cost-model=dynamic")))
#else
#define BLUR_LOOP __attribute__((optimize("vect-cost-model=dynamic")))
#endif

// Rows of C-byte pixels, `rowBytes` apart.
struct Rows {
    const uint8_t* base;
    size_t rowBytes;
    const uint8_t* Row(int32_t y) const { return base + static_cast<size_t>(y) * rowBytes; }
};

// The column sums moved down one row: the entering row added, the leaving one taken away.
BLUR_LOOP void SlideColumns(uint32_t* __restrict column, const uint8_t* __restrict entering,
                            const uint8_t* __restrict leaving, size_t n) {
    for (size_t i = 0; i < n; ++i)
        column[i] = column[i] + entering[i] - leaving[i];
}

// Each column's sum takes in a row `times` over.
BLUR_LOOP void AddRow(uint32_t* __restrict column, const uint8_t* __restrict row, uint32_t times, size_t n) {
    for (size_t i = 0; i < n; ++i)
        column[i] += row[i] * times;
}

// Rows of bytes added into a row of 16-bit sums; no more than 257 rows, so no sum passes 65535.
BLUR_LOOP void AddToPartial(uint16_t* __restrict partial, const uint8_t* __restrict row, size_t n) {
    for (size_t i = 0; i < n; ++i)
        partial[i] = static_cast<uint16_t>(partial[i] + row[i]);
}

BLUR_LOOP void AddPartial(uint32_t* __restrict column, const uint16_t* __restrict partial, size_t n) {
    for (size_t i = 0; i < n; ++i)
        column[i] += partial[i];
}

// Rows first..last (none when last < first) taken into each column's sum once each: summed in 16 bits a
// few hundred rows at a time, as narrower lanes take twice as many columns a step.
void AddRows(uint32_t* column, const Rows& src, int32_t first, int32_t last, size_t n,
             std::vector<uint16_t>& partial) {
    constexpr int32_t kRowsIn16Bits = 257;
    for (int32_t y0 = first; y0 <= last; y0 += kRowsIn16Bits) {
        partial.assign(n, 0);
        const int32_t y1 = std::min(last, y0 + kRowsIn16Bits - 1);
        for (int32_t y = y0; y <= y1; ++y)
            AddToPartial(partial.data(), src.Row(y), n);
        AddPartial(column, partial.data(), n);
    }
}

#if defined(__x86_64__) && defined(__GNUC__)
bool HasAvx512() {
    static const bool has = (__builtin_cpu_init(), __builtin_cpu_supports("avx512f"));
    return has;
}

// PrefixSums of four channels from the first pixel on, four pixels a vector: each four's own running
// sums (two shifted adds) do not wait for the pixels before, so the sums carried from one four to the
// next are the only chain, one add a four instead of one a pixel. Returns the pixels done; prefix[0..3]
// is written.
__attribute__((target("avx512f"))) size_t PrefixSums4ByFours(const uint32_t* __restrict values, size_t n,
                                                             uint32_t* __restrict prefix) {
    // Every lane through the zeroing forms (which leave nothing undefined for the compiler to warn of).
    constexpr __mmask16 kAll = 0xFFFF;
    const __m512i zero = _mm512_setzero_si512();
    __m512i carried = zero;
    _mm_storeu_si128(reinterpret_cast<__m128i*>(prefix), _mm_setzero_si128());
    size_t k = 0;
    for (; k + 4 <= n; k += 4) {
        __m512i v = _mm512_loadu_si512(values + k * 4);
        v = _mm512_add_epi32(v, _mm512_maskz_alignr_epi32(kAll, v, zero, 12));
        v = _mm512_add_epi32(v, _mm512_maskz_alignr_epi32(kAll, v, zero, 8));
        const __m512i four = _mm512_maskz_shuffle_i32x4(kAll, v, v, 0xFF);
        _mm512_storeu_si512(prefix + (k + 1) * 4, _mm512_add_epi32(v, carried));
        carried = _mm512_add_epi32(carried, four);
    }
    return k;
}
#endif

// The running sums of n pixels of C interleaved channels, each channel its own: prefix[k * C + c] =
// values[c] + values[C + c] + .. over the first k pixels, kept modulo 2^32, so any difference of two is
// exact where the true one is below 2^32.
template <int C>
void PrefixSums(const uint32_t* __restrict values, size_t n, uint32_t* __restrict prefix) {
#ifdef __SSE2__
    // Four channels are one vector: a pixel's sums are one add on the last.
    if constexpr (C == 4) {
        __m128i total = _mm_setzero_si128();
        _mm_storeu_si128(reinterpret_cast<__m128i*>(prefix), total);
        size_t k = 0;
#if defined(__x86_64__) && defined(__GNUC__)
        if (HasAvx512()) {
            k = PrefixSums4ByFours(values, n, prefix);
            total = _mm_loadu_si128(reinterpret_cast<const __m128i*>(prefix + k * 4));
        }
#endif
        for (; k < n; ++k) {
            total = _mm_add_epi32(total, _mm_loadu_si128(reinterpret_cast<const __m128i*>(values + k * 4)));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(prefix + (k + 1) * 4), total);
        }
        return;
    }
#endif
    uint32_t total[C] = {};
    for (int c = 0; c < C; ++c)
        prefix[c] = 0;
    for (size_t k = 0; k < n; ++k)
        for (int c = 0; c < C; ++c) {
            total[c] += values[k * C + c];
            prefix[(k + 1) * C + c] = total[c];
        }
}

// out[i] = floor(window sum / count) by multiply and shift, each window the difference of two running
// sums `span` apart; in vector lanes.
BLUR_LOOP void WindowQuotients(const uint32_t* __restrict prefix, size_t n, size_t span, uint32_t m,
                               int32_t shift, uint8_t* __restrict out) {
    for (size_t i = 0; i < n; ++i)
        out[i] = static_cast<uint8_t>((static_cast<uint64_t>(prefix[i + span] - prefix[i]) * m) >> shift);
}

// WindowQuotients through a float multiplier (ExactReciprocal), every window sum below 2^24: sixteen
// bytes a step, the quotients (0..255) packed down with saturation, which leaves them as they are.
void WindowQuotientsByFloat(const uint32_t* prefix, size_t n, size_t span, float f, uint8_t* out) {
    size_t i = 0;
#ifdef __SSE2__
    const __m128 by = _mm_set1_ps(f);
    const auto four = [&](size_t at) {
        const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(prefix + at + span));
        const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(prefix + at));
        return _mm_cvttps_epi32(_mm_mul_ps(_mm_cvtepi32_ps(_mm_sub_epi32(high, low)), by));
    };
    for (; i + 16 <= n; i += 16) {
        const __m128i first = _mm_packs_epi32(four(i), four(i + 4));
        const __m128i second = _mm_packs_epi32(four(i + 8), four(i + 12));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(first, second));
    }
#endif
    for (; i < n; ++i)
        out[i] = static_cast<uint8_t>(
            static_cast<int32_t>(static_cast<float>(static_cast<int32_t>(prefix[i + span] - prefix[i])) * f));
}

// The same through a double multiplier, for counts too large for a float's, every window sum below 2^31:
// with AVX2 four quotients a step, as the products of 32-bit multipliers would take twice as long.
BLUR_LOOP void WindowQuotientsByDouble(const uint32_t* __restrict prefix, size_t n, size_t span, double f,
                                       uint8_t* __restrict out) {
    for (size_t i = 0; i < n; ++i)
        out[i] = static_cast<uint8_t>(static_cast<int32_t>(
            static_cast<double>(static_cast<int32_t>(prefix[i + span] - prefix[i])) * f));
}

// One output row from the band's column sums (each column's window of 2r + 1 rows): the row of window
// sums over 2r + 1 replicated columns, each divided by the window's count.
template <int C, bool kByMultiply>
void HorizontalPass(const uint32_t* column, int32_t w, int32_t r, const Quotient& q, const Reciprocals& by,
                    uint8_t* out, uint32_t* prefix) {
    uint64_t sum[C] = {};
    // The window at x = 0: column 0 for the r + 1 places up to it, then columns 1..r (the last one
    // standing in beyond the end).
    for (int c = 0; c < C; ++c)
        sum[c] = static_cast<uint64_t>(column[c]) * (static_cast<uint64_t>(r) + 1);
    const int32_t inside = std::min(r, w - 1);
    for (int32_t i = 1; i <= inside; ++i)
        for (int c = 0; c < C; ++c)
            sum[c] += column[static_cast<size_t>(i) * C + c];
    if (r > inside)
        for (int c = 0; c < C; ++c)
            sum[c] += static_cast<uint64_t>(column[static_cast<size_t>(w - 1) * C + c]) * (r - inside);

    auto put = [&](int32_t x) {
        for (int c = 0; c < C; ++c) {
            out[static_cast<size_t>(x) * C + c] = kByMultiply ? static_cast<uint8_t>((sum[c] * q.m) >> q.s)
                                                              : static_cast<uint8_t>(sum[c] / q.d);
        }
    };
    // Moving from x to x + 1 takes in column min(x + 1 + r, w - 1) and lets go of max(x - r, 0).
    auto step = [&](const uint32_t* in, const uint32_t* off) {
        for (int c = 0; c < C; ++c)
            sum[c] = sum[c] + in[c] - off[c];
    };
    int32_t x = 0;
    const int64_t r64 = r;
    auto clamped = [&](int32_t at) {
        put(at);
        step(&column[static_cast<size_t>(Clamp(at + 1 + r64, w)) * C],
             &column[static_cast<size_t>(Clamp(at - r64, w)) * C]);
    };
    // Near the ends the window is clamped; between them both columns lie inside the row.
    for (; x + 1 < w && x < r64; ++x)
        clamped(x);
    const int64_t stretch = static_cast<int64_t>(w) - 1 - r64 - x;
    // Between them, where the window sums and the multiplier fit 32 bits (every radius below 1772): each
    // window is the difference of two running sums of the columns, channel by channel, and the quotients
    // of all channels are taken in vector lanes. The stretch's windows span columns x - r .. x + stretch
    // + r, all inside. Wider windows slide a pixel at a time below.
    const uint64_t side = 2 * static_cast<uint64_t>(r) + 1;
    if (kByMultiply && q.m <= UINT32_MAX && 255 * side * side <= UINT32_MAX && stretch >= 64) {
        const size_t n = static_cast<size_t>(stretch);
        PrefixSums<C>(column + static_cast<size_t>(x - r) * C, n + side, prefix);
        if (by.single != 0.0f)
            WindowQuotientsByFloat(prefix, n * C, side * C, by.single, out + static_cast<size_t>(x) * C);
        else if (by.twice != 0.0 && 255 * side * side <= INT32_MAX)
            WindowQuotientsByDouble(prefix, n * C, side * C, by.twice, out + static_cast<size_t>(x) * C);
        else
            WindowQuotients(prefix, n * C, side * C, static_cast<uint32_t>(q.m), q.s,
                            out + static_cast<size_t>(x) * C);
        x = static_cast<int32_t>(x + stretch);
        for (int c = 0; c < C; ++c)
            sum[c] = prefix[(n + side) * C + c] - prefix[n * C + c];
    }
    for (; static_cast<int64_t>(x) + 2 + r64 <= w; ++x) {
        put(x);
        step(&column[(static_cast<size_t>(x) + 1 + static_cast<size_t>(r)) * C],
             &column[(static_cast<size_t>(x) - static_cast<size_t>(r)) * C]);
    }
    for (; x + 1 < w; ++x)
        clamped(x);
    put(x);
}

// The window sum over (2r + 1)^2 replicated pixels, as the integer quotient by the count, in bands of
// rows on all cores: each band starts its column sums at its first row, and the sums are exact integers,
// so the bytes do not depend on the bands. The abort check runs twice before each output row, and 2r
// times before the first (where the running sums once took in the rows above the picture).
// outRow(y) gives the bytes row y is written into, or null for a scratch row of the band's; done(y, row)
// is called once the row holds the blur.
template <int C, class OutRow, class Done>
void BlurChannels(Rows src, int32_t w, int32_t h, int32_t r, OutRow outRow, Done done) {
    const uint64_t side = 2 * static_cast<uint64_t>(r) + 1;
    const Quotient q(side * side, 255 * side * side);
    const Reciprocals by(side * side);
    // A band takes in 2r + 1 rows before its first output row. With bands of that many rows each source
    // row is read about three times, where bands of a quarter of it read it some six times: traffic that
    // the cores share, so on all cores the shorter bands took half as long again. Two bands a thread are
    // left, as even as the rows allow, so that every core stays busy and one band waiting for a core
    // holds up half a thread's share; bands are held to two windows and never cut below a quarter of one.
    // (A fixed 32 bands made a band's first sums, 2r + 1 rows, up to three times its own rows.)
    const int64_t window = 2 * static_cast<int64_t>(r) + 1;
    const int64_t evenBands = 2 * static_cast<int64_t>(ParallelThreads());
    const int32_t bandRows = static_cast<int32_t>(
        std::max<int64_t>({ParallelBandRows(h, w), (window + 3) / 4,
                           std::min<int64_t>(2 * window, (h + evenBands - 1) / evenBands)}));
    const size_t n = static_cast<size_t>(w) * C;
    ParallelBands(0, h, bandRows, [&](int32_t y0, int32_t y1) {
        // Each column's sum over rows o - r .. o + r, clamped; at most 255 (2^21 + 1), exact in 32 bits.
        std::vector<uint32_t> column(n, 0);
        // Running sums of a row's columns (HorizontalPass), one pixel more than the row has.
        std::vector<uint32_t> prefix((static_cast<size_t>(w) + 1) * C);
        std::vector<uint16_t> partial;
        std::vector<uint8_t> scratch;
        if (y0 == 0)
            for (int64_t i = 0; i < 2 * static_cast<int64_t>(r); ++i)
                CheckRenderAbort();
        auto add = [&](int32_t y, uint32_t times) { AddRow(column.data(), src.Row(y), times, n); };
        const int64_t first = static_cast<int64_t>(y0) - r, last = static_cast<int64_t>(y0) + r;
        if (first < 0) add(0, static_cast<uint32_t>(-first));
        AddRows(column.data(), src, static_cast<int32_t>(std::max<int64_t>(first, 0)),
                static_cast<int32_t>(std::min<int64_t>(last, h - 1)), n, partial);
        if (last > h - 1) add(h - 1, static_cast<uint32_t>(last - (h - 1)));

        for (int64_t o = y0; o < y1; ++o) {
            CheckRenderAbort();
            CheckRenderAbort();
            if (o > y0)
                SlideColumns(column.data(), src.Row(Clamp(o + r, h)), src.Row(Clamp(o - r - 1, h)), n);
            const int32_t y = static_cast<int32_t>(o);
            uint8_t* out = outRow(y);
            if (!out) {
                scratch.resize(n);
                out = scratch.data();
            }
            if (q.ByMultiply())
                HorizontalPass<C, true>(column.data(), w, r, q, by, out, prefix.data());
            else
                HorizontalPass<C, false>(column.data(), w, r, q, by, out, prefix.data());
            done(y, out);
        }
    });
}

// Blurs the C-byte channels of src (w x h) into dst: straight from src's rows and into dst's when both are
// of the plain kind and dst is at least as large, else through a copy of the source and the accessors.
// then(y, row) is called on the band's thread once row holds the blur of row y.
template <int C, class Then = void (*)(int32_t, const uint8_t*)>
void Blur(
    const VoImage& src, VoImage& dst, int32_t r, Then then = [](int32_t, const uint8_t*) {}) {
    const int32_t w = src.GetWidth(), h = src.GetHeight();
    const VoPlainRows in = PlainRows(src, C);
    const VoPlainRows out = PlainRows(dst, C);
    const bool directOut = out.base && dst.GetWidth() >= w && dst.GetHeight() >= h;
    VoChannelBuffer copy;
    Rows rows{in.base, in.rowBytes};
    // Reading where the bands write (in place, or a view on the same buffer) needs the source kept aside.
    if (!in.base || !directOut || in.MayShareWith(out)) {
        if (C == 4)
            ReadRgbaChannels(src, VoRect(0, 0, w - 1, h - 1), copy);
        else
            ReadByteChannel(src, VoRect(0, 0, w - 1, h - 1), copy);
        rows = Rows{copy.bytes.data(), static_cast<size_t>(w) * C};
    }
    if (directOut) {
        BlurChannels<C>(
            rows, w, h, r, [&](int32_t y) { return out.Row(y); }, then);
        return;
    }
    if (copy.bytes.empty()) {
        copy.width = w;
        copy.height = h;
        copy.channels = C;
    }
    BlurChannels<C>(
        rows, w, h, r, [](int32_t) -> uint8_t* { return nullptr; },
        [&](int32_t y, const uint8_t* row) {
            if (C == 4)
                WriteRgbaRow(dst, copy, row, 0, y);
            else
                WriteByteRow(dst, copy, row, 0, y);
            then(y, row);
        });
}

}  // namespace

void BoxBlurRgba8(const VoImage* src, VoImage* dst, float radius) {
    int32_t r = BoxRadius(radius);
    if (r == 0) {
        if (src != dst) dst->CopyFrom(src);
        return;
    }
    if (src->GetWidth() <= 0 || src->GetHeight() <= 0) return;
    Blur<4>(*src, *dst, r);
}

void BoxBlurRgba8Then(const VoImage* src, VoImage* dst, float radius,
                      const std::function<void(int32_t, const uint8_t*)>& then) {
    const int32_t r = BoxRadius(radius);
    const int32_t w = src->GetWidth(), h = src->GetHeight();
    if (r != 0) {
        if (w > 0 && h > 0) Blur<4>(*src, *dst, r, [&](int32_t y, const uint8_t* row) { then(y, row); });
        return;
    }
    dst->CopyFrom(src);
    const VoPlainRows out = PlainRows(*dst, 4);
    if (!out.base) return;
    ParallelRows(0, h, w, [&](int32_t y0, int32_t y1) {
        for (int32_t y = y0; y < y1; ++y)
            then(y, out.Row(y));
    });
}

void BoxBlurRgba8Rows(const VoImage* src, float radius,
                      const std::function<void(int32_t, const uint8_t*)>& then) {
    const int32_t r = BoxRadius(radius);
    const int32_t w = src->GetWidth(), h = src->GetHeight();
    if (w <= 0 || h <= 0) return;
    const VoPlainRows in = PlainRows(*src, 4);
    VoChannelBuffer copy;
    Rows rows{in.base, in.rowBytes};
    if (!in.base) {
        ReadRgbaChannels(*src, VoRect(0, 0, w - 1, h - 1), copy);
        rows = Rows{copy.bytes.data(), static_cast<size_t>(w) * 4};
    }
    if (r == 0) {
        ParallelRows(0, h, w, [&](int32_t y0, int32_t y1) {
            for (int32_t y = y0; y < y1; ++y)
                then(y, rows.Row(y));
        });
        return;
    }
    BlurChannels<4>(
        rows, w, h, r, [](int32_t) -> uint8_t* { return nullptr; },
        [&](int32_t y, const uint8_t* row) { then(y, row); });
}

void BoxBlurGray8(VoImage* mask, float radius) {
    ProgressStep();
    CheckRenderAbort();
    int32_t r = BoxRadius(radius);
    if (r == 0 || mask->GetWidth() <= 0 || mask->GetHeight() <= 0) return;
    Blur<1>(*mask, *mask, r);
}

void BoxBlurGray8Into(const VoImage* src, VoImage* dst, float radius) {
    int32_t r = BoxRadius(radius);
    if (r == 0) {
        dst->CopyFrom(src);
        return;
    }
    if (src->GetWidth() <= 0 || src->GetHeight() <= 0) return;
    Blur<1>(*src, *dst, r);
}

void SoftenImageRgba8(VoImage* image, float radius) {
    if (radius == 0.0f) return;
    ProgressStep();
    BoxBlurRgba8(image, image, radius * 0.5f);
    BoxBlurRgba8(image, image, radius * 0.35f);
}

void SoftenImageRgba8(VoImage* image, float radius, VoImage& work) {
    const int32_t w = image->GetWidth(), h = image->GetHeight();
    const int32_t first = BoxRadius(radius * 0.5f), second = BoxRadius(radius * 0.35f);
    // A pass of radius 0 leaves the image as it is: the in-place passes make no copy for it either.
    if (radius == 0.0f || first == 0 || second == 0 || &work == image || work.GetWidth() != w ||
        work.GetHeight() != h || typeid(work) != typeid(*image) || w <= 0 || h <= 0) {
        SoftenImageRgba8(image, radius);
        return;
    }
    // The first pass goes into work and the second back, each from a source no band writes.
    ProgressStep();
    Blur<4>(*image, work, first);
    Blur<4>(work, *image, second);
}

void SoftenImageGray8(VoImage* mask, float radius) {
    ProgressStep();
    BoxBlurGray8(mask, radius * 0.5f);
    BoxBlurGray8(mask, radius * 0.4f);
}

void SoftenImageGray8(VoImage* mask, float radius, VoImage& work) {
    const int32_t w = mask->GetWidth(), h = mask->GetHeight();
    if (&work == mask || work.GetWidth() != w || work.GetHeight() != h || w <= 0 || h <= 0) {
        SoftenImageGray8(mask, radius);
        return;
    }
    // The steps and checks of the two in-place passes, in their order; the first pass goes into work and
    // the second back, each from a source no band writes.
    ProgressStep();
    ProgressStep();
    CheckRenderAbort();
    const int32_t first = BoxRadius(radius * 0.5f);
    if (first != 0) Blur<1>(*mask, work, first);
    ProgressStep();
    CheckRenderAbort();
    const int32_t second = BoxRadius(radius * 0.4f);
    if (second != 0)
        Blur<1>(first != 0 ? work : *mask, *mask, second);
    else if (first != 0)
        mask->CopyRectFrom(&work, VoRect(0, 0, w - 1, h - 1), VoPoint(0, 0));
}
