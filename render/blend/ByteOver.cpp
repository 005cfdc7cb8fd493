#include "render/blend/ByteOver.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

#include "core/parallel/VoParallel.h"
#include "core/progress/RenderProgress.h"
#include "image/core/VoTypedImage.h"

namespace {

using OverLanes = uint32_t __attribute__((vector_size(16)));
using OverInts = int32_t __attribute__((vector_size(16)));
using OverFloats = float __attribute__((vector_size(16)));

// Through signed lanes, which the baseline instructions convert (the values are below 2^31).
OverFloats OverAsFloats(OverLanes v) {
    return __builtin_convertvector(reinterpret_cast<OverInts>(v), OverFloats);
}
OverLanes OverTruncated(OverFloats v) {
    return reinterpret_cast<OverLanes>(__builtin_convertvector(v, OverInts));
}

// Four pixels of s over d, BlendOver's bytes: where s's alpha sa is above 0, the alpha na = min(d's + sa,
// 255) and each colour byte floor((s * sa + d * (na - sa) + na / 2) / na), which is s itself over a
// transparent pixel and for sa = 255. Every term is a whole number below 2^24, so the float sums are
// exact. The quotient is taken as the sum times (1 + 2^-18) / na: its two roundings (2^-24 each) leave it
// above a whole quotient, and a fractional one lies at least 1 / 255 below the next whole number, which
// the factor (at most 255 x 2^-18 more) does not reach; so it truncates to the floor.
__attribute__((always_inline)) inline OverLanes OverFour(OverLanes d, OverLanes s) {
    const OverLanes sa = s >> 24;
    OverLanes na = (d >> 24) + sa;
    na = na > 255u ? OverLanes{} + 255u : na;
    const OverFloats fsa = OverAsFloats(sa), fna = OverAsFloats(na);
    const OverFloats keep = fna - fsa, half = OverAsFloats(na >> 1);
    // Lanes of sa = 0 keep d; their quotient is not used.
    const OverFloats scale = (1.0f + 0x1p-18f) / (fna < 1.0f ? OverFloats{} + 1.0f : fna);
    auto channel = [&](uint32_t shift) {
        const OverFloats x =
            OverAsFloats((s >> shift) & 255u) * fsa + OverAsFloats((d >> shift) & 255u) * keep + half;
        return OverTruncated(x * scale) << shift;
    };
    const OverLanes out = na << 24 | channel(0) | channel(8) | channel(16);
    return sa != 0u ? out : d;
}

// n pixels of src over under's, into dst (under itself unless kInto); with kClearSource, each source
// pixel laid is set to 0 once read.
template <bool kClearSource, bool kInto = false>
void BlendRowOver(uint8_t* dst, std::conditional_t<kClearSource, uint8_t*, const uint8_t*> src, int32_t n,
                  const uint8_t* under = nullptr) {
    if constexpr (!kInto) under = dst;
    int32_t x = 0;
    for (; x + 4 <= n; x += 4) {
        OverLanes s, d;
        std::memcpy(&s, src + static_cast<size_t>(x) * 4, 16);
        const OverLanes alphas = s >> 24;
        if ((alphas[0] | alphas[1] | alphas[2] | alphas[3]) == 0) {
            if constexpr (kInto)
                std::memcpy(dst + static_cast<size_t>(x) * 4, under + static_cast<size_t>(x) * 4, 16);
            continue;
        }
        std::memcpy(&d, under + static_cast<size_t>(x) * 4, 16);
        d = OverFour(d, s);
        std::memcpy(dst + static_cast<size_t>(x) * 4, &d, 16);
        if constexpr (kClearSource) {
            s = alphas != 0u ? OverLanes{} : s;
            std::memcpy(src + static_cast<size_t>(x) * 4, &s, 16);
        }
    }
    for (; x < n; ++x) {
        PxRgbaBytes s, d;
        std::memcpy(&s, src + static_cast<size_t>(x) * 4, 4);
        if (s.a == 0) {
            if constexpr (kInto)
                std::memcpy(dst + static_cast<size_t>(x) * 4, under + static_cast<size_t>(x) * 4, 4);
            continue;
        }
        std::memcpy(&d, under + static_cast<size_t>(x) * 4, 4);
        d.BlendOver(s);
        std::memcpy(dst + static_cast<size_t>(x) * 4, &d, 4);
        if constexpr (kClearSource) std::memset(src + static_cast<size_t>(x) * 4, 0, 4);
    }
}

// LayBytesOver's rows; with clearSource, each source pixel laid is set to 0 once read. Only the plain lay
// looks for a cancel: the clearing one would leave its source half cleared.
template <bool kClearSource>
void LayRowsOver(VoTypedImageRgbaBytes& dst, const VoTypedImageRgbaBytes& src, VoRect rect) {
    rect.IntersectWith(VoRect(0, 0, std::min(dst.GetWidth(), src.GetWidth()) - 1,
                              std::min(dst.GetHeight(), src.GetHeight()) - 1));
    if (rect.IsEmpty()) return;
    const int32_t n = rect.right - rect.left + 1;
    ParallelRows(rect.top, rect.bottom + 1, n, [&](int32_t y0, int32_t y1) {
        for (int32_t y = y0; y < y1; ++y) {
            if constexpr (!kClearSource) CheckRenderAbortInScope();
            uint8_t* in = const_cast<uint8_t*>(src.Row(y)) + static_cast<size_t>(rect.left) * 4;
            BlendRowOver<kClearSource>(dst.Row(y) + static_cast<size_t>(rect.left) * 4, in, n);
        }
    });
}

}  // namespace

void LayBytesOver(VoTypedImageRgbaBytes& dst, const VoTypedImageRgbaBytes& src, VoRect rect) {
    LayRowsOver<false>(dst, src, rect);
}

void LayBytesOverAndClear(VoTypedImageRgbaBytes& dst, VoTypedImageRgbaBytes& src, VoRect rect) {
    LayRowsOver<true>(dst, src, rect);
}

void BlendBytesOver(uint8_t* dst, const uint8_t* src, int32_t n) {
    BlendRowOver<false>(dst, src, n);
}

void BlendBytesOverInto(uint8_t* dst, const uint8_t* under, const uint8_t* src, int32_t n) {
    BlendRowOver<false, true>(dst, src, n, under);
}
