// The filter-mode sampler behind the stretched and adjusted copies: nearest, bilinear, bicubic, a
// fixed-point cubic and a four-point spline, read through the RGBA-byte accessor of any image.
#include <algorithm>
#include <array>
#include <cmath>

#include "image/core/VoImage.h"
#include "image/numeric/VoCurveFunctions.h"

namespace {
using Taps = std::array<std::array<PxRgbaBytes, 4>, 4>;  // [row][column]

float Channel(const PxRgbaBytes& p, int c) {
    return c == 0 ? p.r : c == 1 ? p.g : c == 2 ? p.b : p.a;
}

// Truncates, then clamps, so callers add 0.5 beforehand to round to nearest. Filter overshoot ends
// here: 270.5 becomes 255, and -12.5 becomes 0.
uint8_t ToByte(double v) {
    const int32_t i = PxTruncInt(v);
    return static_cast<uint8_t>(std::clamp(i, 0, 255));
}

PxRgbaBytes FromChannels(const double c[4]) {
    return PxRgbaBytes(ToByte(c[0]), ToByte(c[1]), ToByte(c[2]), ToByte(c[3]));
}

// Cubic convolution with a = -1, entry n for t = n / 256: (|w(1 + t)|, w(t), w(1 - t), |w(2 - t)|) x 65536.
const std::array<std::array<int32_t, 4>, 256>& FixedCubicTable() {
    // Built on the first call and shared afterwards; C++ makes the initialisation of a local
    // static safe when several threads arrive at once.
    static const auto table = [] {
        std::array<std::array<int32_t, 4>, 256> t{};
        auto w = [](double x) {
            x = std::fabs(x);
            return x <= 1.0 ? x * x * x - 2 * x * x + 1 : -x * x * x + 5 * x * x - 8 * x + 4;
        };
        for (int n = 0; n < 256; ++n) {
            const double f = n / 256.0;
            // The outer weights are zero or negative, so only their size is kept and FixedFilter
            // subtracts them. For n = 128 the entry is (8192, 40960, 40960, 8192), and -8192 +
            // 40960 + 40960 - 8192 = 65536, a total weight of one.
            const double v[4] = {std::fabs(w(1 + f)), w(f), w(1 - f), std::fabs(w(2 - f))};
            for (int i = 0; i < 4; ++i)
                t[n][i] = static_cast<int32_t>(std::lround(v[i] * 65536.0));
        }
        return t;
    }();
    return table;
}

std::array<int32_t, 4> FixedWeights(double f) {
    const auto& table = FixedCubicTable();
    if (f > 0.5) {
        // The upper half reads the mirrored entry backwards: f = 0.75 takes entry 64 reversed. A
        // fraction that rounds up to 1 lands on entry 0 reversed, which is the third tap alone, so
        // no entry 256 is needed.
        const auto& e = table[std::clamp(256 - PxTruncInt(f * 256 + 0.5), 0, 255)];
        return {e[3], e[2], e[1], e[0]};
    }
    return table[std::clamp(PxTruncInt(f * 256 + 0.5), 0, 255)];
}

int32_t FixedFilter(const std::array<int32_t, 4>& w, const int32_t v[4]) {
    const int64_t sum =
        -int64_t(w[0]) * v[0] + int64_t(w[1]) * v[1] + int64_t(w[2]) * v[2] - int64_t(w[3]) * v[3];
    // Adding 32768 rounds to nearest before the shift drops the 16 fraction bits. The clamp is
    // needed because taps 0, 255, 255, 0 at half way give 319.
    return std::clamp(static_cast<int32_t>((sum + 32768) >> 16), 0, 255);
}
}  // namespace

void VoImage::ResampleRgbaBytes(PxRgbaBytes* out, double x, double y, uint8_t mode) const {
    // An unknown mode leaves *out as the caller had it.
    if (mode < 1 || mode > 5) return;
    const int32_t ix = PxTruncInt(x), iy = PxTruncInt(y);
    const float fx = static_cast<float>(x - ix), fy = static_cast<float>(y - iy);
    if (mode == 1) {
        GetPixelRgbaBytes(out, PxTruncInt(x + 0.5), PxTruncInt(y + 0.5));
        return;
    }
    if (mode == 2) {
        PxRgbaBytes p00, p10, p01, p11;
        // These neighbours are not clamped: on the last column ix + 1 equals the width, and the
        // accessor decides what such a read gives.
        GetPixelRgbaBytes(&p00, ix, iy);
        GetPixelRgbaBytes(&p10, ix + 1, iy);
        GetPixelRgbaBytes(&p01, ix, iy + 1);
        GetPixelRgbaBytes(&p11, ix + 1, iy + 1);
        double c[4];
        for (int k = 0; k < 4; ++k)
            c[k] = ((Channel(p00, k) * (1 - fx) + Channel(p10, k) * fx) * (1 - fy) +
                    (Channel(p01, k) * (1 - fx) + Channel(p11, k) * fx) * fy) +
                   0.5f;
        *out = FromChannels(c);
        return;
    }
    Taps taps;
    // The taps run from one pixel before to two after, repeating the edge pixels: ix = 0 reads
    // columns 0, 0, 1, 2. The inner max keeps the clamp's limits in order for an empty image.
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i)
            GetPixelRgbaBytes(&taps[j][i], std::clamp(ix - 1 + i, 0, std::max(width_ - 1, 0)),
                              std::clamp(iy - 1 + j, 0, std::max(height_ - 1, 0)));
    double c[4];
    if (mode == 3) {
        // Each argument is the distance from the sample to the tap at ix - 1, ix, ix + 1 and ix +
        // 2.
        const float hw[4] = {CubicKernel(1 + fx), CubicKernel(fx), CubicKernel(1 - fx), CubicKernel(2 - fx)};
        const float vw[4] = {CubicKernel(1 + fy), CubicKernel(fy), CubicKernel(1 - fy), CubicKernel(2 - fy)};
        for (int k = 0; k < 4; ++k) {
            float sum = 0;
            for (int j = 0; j < 4; ++j) {
                float row = 0;
                for (int i = 0; i < 4; ++i)
                    row += hw[i] * Channel(taps[j][i], k);
                sum += vw[j] * row;
            }
            c[k] = sum + 0.5f;
        }
        *out = FromChannels(c);
    } else if (mode == 4) {
        const auto cw = FixedWeights(fx), rw = FixedWeights(fy);
        int32_t v[4];
        for (int k = 0; k < 4; ++k) {
            int32_t u[4];
            // Columns are filtered first, then the four results across. Each pass rounds and
            // clamps to 0..255, so swapping the passes could change the output.
            for (int i = 0; i < 4; ++i) {
                int32_t column[4];
                for (int j = 0; j < 4; ++j)
                    column[j] = static_cast<int32_t>(Channel(taps[j][i], k));
                u[i] = FixedFilter(rw, column);
            }
            v[k] = FixedFilter(cw, u);
        }
        *out = PxRgbaBytes(uint8_t(v[0]), uint8_t(v[1]), uint8_t(v[2]), uint8_t(v[3]));
    } else {
        // Here rows come first, and their results stay unclamped floats until FromChannels.
        for (int k = 0; k < 4; ++k) {
            float s[4];
            for (int j = 0; j < 4; ++j)
                s[j] = static_cast<float>(BlendFourValues(fx, Channel(taps[j][0], k), Channel(taps[j][1], k),
                                                          Channel(taps[j][2], k), Channel(taps[j][3], k)));
            c[k] = BlendFourValues(fy, s[0], s[1], s[2], s[3]) + 0.5;
        }
        *out = FromChannels(c);
    }
}
