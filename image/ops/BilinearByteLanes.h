// Eight one-byte bilinear samples at a time in AVX2 lanes, for the per-pixel loops that sample a plain
// mask at positions of their own (the texture drawing, the four-corner warp). Each lane takes the same
// steps as vo_sampling::AlphaByteBilinear, so the bytes are the same; the four source bytes of a lane
// are read by two gathers of four bytes where all lie within the mask, else one by one, so no read
// strays past it.
#pragma once

#include <cstdint>

#include <immintrin.h>

#if defined(__x86_64__) && defined(__GNUC__)
#define VO_BYTE_LANES 1

namespace byte_lanes {

typedef float F8 __attribute__((vector_size(32)));
typedef int32_t I8 __attribute__((vector_size(32)));
typedef double D4 __attribute__((vector_size(32)));
typedef int64_t L4 __attribute__((vector_size(32)));
typedef float F4 __attribute__((vector_size(16)));

inline bool HasAvx2() {
    static const bool has = (__builtin_cpu_init(), __builtin_cpu_supports("avx2"));
    return has;
}

// The eight floats of two halves, low then high.
__attribute__((target("avx2"), always_inline)) inline F8 Join(F4 low, F4 high) {
    return __builtin_shufflevector(low, high, 0, 1, 2, 3, 4, 5, 6, 7);
}

// The bilinear bytes of w x h one-byte pixels in rows rowBytes apart at the positions (x, y), 0 where a
// position is outside them (NaN included).
__attribute__((target("avx2"), always_inline)) inline I8 AlphaByteBilinear8(const uint8_t* pixels,
                                                                            int64_t rowBytes, int32_t w,
                                                                            int32_t h, F8 x, F8 y) {
    const F8 zero = {}, one = zero + 1.0f;
    const I8 none = {};
    const I8 inside =
        (x >= zero) & (x < zero + static_cast<float>(w)) & (y >= zero) & (y < zero + static_cast<float>(h));
    // Outside lanes go on from (0, 0), so every conversion below is of a small value.
    x = inside ? x : zero;
    y = inside ? y : zero;
    const I8 lastX = none + (w - 1), lastY = none + (h - 1);
    I8 x0 = __builtin_convertvector(x, I8), y0 = __builtin_convertvector(y, I8);
    x0 = lastX < x0 ? lastX : x0;
    y0 = lastY < y0 ? lastY : y0;
    F8 fx = x - __builtin_convertvector(x0, F8), fy = y - __builtin_convertvector(y0, F8);
    fx = fx < zero ? zero : fx;
    fx = one < fx ? one : fx;
    fy = fy < zero ? zero : fy;
    fy = one < fy ? one : fy;
    const I8 wx = __builtin_convertvector(fx * 256.0f, I8), wy = __builtin_convertvector(fy * 256.0f, I8);
    const I8 x1 = x0 < lastX ? x0 + 1 : x0, y1 = y0 < lastY ? y0 + 1 : y0;
    I8 p00, p01, p10, p11;
    // Where every lane's four bytes from its left pixel on lie within the mask (its last pixel the end),
    // two gathers read all: each lane's pair of a row is the low two bytes.
    const int64_t end = (h - 1) * rowBytes + w;
    bool gathered = false;
    if (rowBytes >= w && end < (int64_t(1) << 31) - 8) {
        const I8 o0 = y0 * static_cast<int32_t>(rowBytes) + x0, o1 = y1 * static_cast<int32_t>(rowBytes) + x0;
        const I8 last = none + static_cast<int32_t>(end - 4);
        const I8 over = (o0 > last) | (o1 > last);
        if (_mm256_testz_si256(reinterpret_cast<__m256i>(over), reinterpret_cast<__m256i>(over))) {
            const auto* base = reinterpret_cast<const int*>(pixels);
            const I8 g0 =
                reinterpret_cast<I8>(_mm256_i32gather_epi32(base, reinterpret_cast<__m256i>(o0), 1));
            const I8 g1 =
                reinterpret_cast<I8>(_mm256_i32gather_epi32(base, reinterpret_cast<__m256i>(o1), 1));
            const I8 byte = none + 0xff, same = x1 == x0;
            p00 = g0 & byte;
            p10 = g1 & byte;
            p01 = same ? p00 : (g0 >> 8) & byte;
            p11 = same ? p10 : (g1 >> 8) & byte;
            gathered = true;
        }
    }
    if (!gathered)
        for (int i = 0; i < 8; ++i) {
            const uint8_t* r0 = pixels + y0[i] * rowBytes;
            const uint8_t* r1 = pixels + y1[i] * rowBytes;
            p00[i] = r0[x0[i]];
            p01[i] = r0[x1[i]];
            p10[i] = r1[x0[i]];
            p11[i] = r1[x1[i]];
        }
    const I8 full = none + 256;
    const I8 top = (p01 * wx + p00 * (full - wx)) >> 8, bottom = (p11 * wx + p10 * (full - wx)) >> 8;
    const I8 v = (bottom * wy + top * (full - wy)) >> 8;
    return inside ? v : none;
}

}  // namespace byte_lanes

#endif
