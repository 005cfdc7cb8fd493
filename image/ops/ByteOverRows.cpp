#include "image/ops/ByteOverRows.h"

#include <cstring>
#include <type_traits>

#include "image/pixels/PxRgbaBytes.h"

// The eight-lane helpers return vectors by value only inlined into the AVX2 function below (they take
// them by reference: a by-value one draws a note of the old ABI that the pragma does not silence).
#pragma GCC diagnostic ignored "-Wpsabi"

namespace {

// Vector lanes of four pixels (the baseline instructions), of eight (where the machine has AVX2) and of
// sixteen (AVX-512): the same operations, so the same bytes.
using Lanes4 = uint32_t __attribute__((vector_size(16)));
using Lanes8 = uint32_t __attribute__((vector_size(32)));
using Lanes16 = uint32_t __attribute__((vector_size(64)));
template <class Lanes>
struct LaneKinds;
template <>
struct LaneKinds<Lanes4> {
    using Ints = int32_t __attribute__((vector_size(16)));
    using Floats = float __attribute__((vector_size(16)));
};
template <>
struct LaneKinds<Lanes8> {
    using Ints = int32_t __attribute__((vector_size(32)));
    using Floats = float __attribute__((vector_size(32)));
};
template <>
struct LaneKinds<Lanes16> {
    using Ints = int32_t __attribute__((vector_size(64)));
    using Floats = float __attribute__((vector_size(64)));
};

template <class Lanes>
struct Over {
    using Ints = typename LaneKinds<Lanes>::Ints;
    using Floats = typename LaneKinds<Lanes>::Floats;
    static constexpr int32_t N = sizeof(Lanes) / 4;

    // Through signed lanes, which the baseline instructions convert (the values are below 2^31).
    __attribute__((always_inline)) static Floats AsFloats(const Lanes& v) {
        return __builtin_convertvector(reinterpret_cast<Ints>(v), Floats);
    }
    __attribute__((always_inline)) static Lanes Truncated(const Floats& v) {
        return reinterpret_cast<Lanes>(__builtin_convertvector(v, Ints));
    }

    // N pixels of s over d, BlendOver's bytes: where s's alpha sa is above 0, the alpha na = min(d's +
    // sa, 255) and each colour byte floor((s * sa + d * (na - sa) + na / 2) / na), which is s itself over
    // a transparent pixel and for sa = 255. Every term is a whole number below 2^24, so the float sums
    // are exact. The quotient is taken as the sum times (1 + 2^-18) / na: its two roundings (2^-24 each)
    // leave it above a whole quotient, and a fractional one lies at least 1 / 255 below the next whole
    // number, which the factor (at most 255 x 2^-18 more) does not reach; so it truncates to the floor.
    __attribute__((always_inline)) static Lanes Blend(const Lanes& d, const Lanes& s) {
        const Lanes sa = s >> 24;
        Lanes na = (d >> 24) + sa;
        na = na > 255u ? Lanes{} + 255u : na;
        const Floats fsa = AsFloats(sa), fna = AsFloats(na);
        const Floats keep = fna - fsa, half = AsFloats(na >> 1);
        // Lanes of sa = 0 keep d; their quotient is not used.
        const Floats scale = (1.0f + 0x1p-18f) / (fna < 1.0f ? Floats{} + 1.0f : fna);
        auto channel = [&](uint32_t shift) __attribute__((always_inline)) {
            const Floats x =
                AsFloats((s >> shift) & 255u) * fsa + AsFloats((d >> shift) & 255u) * keep + half;
            return Truncated(x * scale) << shift;
        };
        const Lanes out = na << 24 | channel(0) | channel(8) | channel(16);
        return sa != 0u ? out : d;
    }

    // Pixels x.. of src over under's into dst, N at a time while N remain: the first pixel not laid.
    template <bool kClearSource, bool kInto>
    __attribute__((always_inline)) static int32_t Row(
        uint8_t* dst, std::conditional_t<kClearSource, uint8_t*, const uint8_t*> src, int32_t x, int32_t n,
        const uint8_t* under) {
        constexpr size_t kBytes = 4 * N;
        for (; x + N <= n; x += N) {
            Lanes s, d;
            std::memcpy(&s, src + static_cast<size_t>(x) * 4, kBytes);
            const Lanes alphas = s >> 24;
            bool any = false;
            for (int i = 0; i < N; ++i)
                any |= alphas[i] != 0;
            if (!any) {
                if constexpr (kInto)
                    std::memcpy(dst + static_cast<size_t>(x) * 4, under + static_cast<size_t>(x) * 4, kBytes);
                continue;
            }
            std::memcpy(&d, under + static_cast<size_t>(x) * 4, kBytes);
            d = Blend(d, s);
            std::memcpy(dst + static_cast<size_t>(x) * 4, &d, kBytes);
            if constexpr (kClearSource) {
                s = alphas != 0u ? Lanes{} : s;
                std::memcpy(src + static_cast<size_t>(x) * 4, &s, kBytes);
            }
        }
        return x;
    }
};

#if defined(__x86_64__) && defined(__GNUC__)
template <bool kClearSource, bool kInto>
__attribute__((target("avx2"))) int32_t RowByEight(
    uint8_t* dst, std::conditional_t<kClearSource, uint8_t*, const uint8_t*> src, int32_t n,
    const uint8_t* under) {
    return Over<Lanes8>::template Row<kClearSource, kInto>(dst, src, 0, n, under);
}

// Sixteen lanes where the machine has AVX-512: the same exact float sums and one rounded product a
// channel, so a fused multiply-add the compiler may form there changes no byte.
template <bool kClearSource, bool kInto>
__attribute__((target("avx512f,avx512bw"))) int32_t RowBySixteen(
    uint8_t* dst, std::conditional_t<kClearSource, uint8_t*, const uint8_t*> src, int32_t n,
    const uint8_t* under) {
    return Over<Lanes16>::template Row<kClearSource, kInto>(dst, src, 0, n, under);
}

bool HasAvx2() {
    static const bool has = (__builtin_cpu_init(), __builtin_cpu_supports("avx2"));
    return has;
}

bool HasAvx512() {
    static const bool has =
        (__builtin_cpu_init(), __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw"));
    return has;
}
#endif

// n pixels of src over under's, into dst (under itself unless kInto); with kClearSource, each source
// pixel laid is set to 0 once read.
template <bool kClearSource, bool kInto = false>
void BlendRowOver(uint8_t* dst, std::conditional_t<kClearSource, uint8_t*, const uint8_t*> src, int32_t n,
                  const uint8_t* under = nullptr) {
    if constexpr (!kInto) under = dst;
    int32_t x = 0;
#if defined(__x86_64__) && defined(__GNUC__)
    if (HasAvx512())
        x = RowBySixteen<kClearSource, kInto>(dst, src, n, under);
    else if (HasAvx2())
        x = RowByEight<kClearSource, kInto>(dst, src, n, under);
#endif
    x = Over<Lanes4>::template Row<kClearSource, kInto>(dst, src, x, n, under);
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

}  // namespace

void BlendBytesOver(uint8_t* dst, const uint8_t* src, int32_t n) {
    BlendRowOver<false>(dst, src, n);
}

void BlendBytesOverInto(uint8_t* dst, const uint8_t* under, const uint8_t* src, int32_t n) {
    BlendRowOver<false, true>(dst, src, n, under);
}

void BlendBytesOverAndClear(uint8_t* dst, uint8_t* src, int32_t n) {
    BlendRowOver<true>(dst, src, n);
}
