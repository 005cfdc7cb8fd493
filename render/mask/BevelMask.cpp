#include "render/mask/BevelMask.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/parallel/VoParallel.h"
#include "core/progress/RenderProgress.h"
#include "image/core/VoImage.h"
#include "render/raster/VoChannelBuffer.h"

namespace {

// A place at length L counts at least (L - 1) / max(ex, ey): the outline moves it by less than a pixel.
// The float rounding of a place's value stays below 0.01 of a pixel for windows of 4096, so a bound
// lowered by this margin never passes over a place that could win.
constexpr double kBoundMargin = 0.0625;

struct Bevel {
    const VoChannelBuffer& in;
    int32_t w, h, wx, wy;
    float ex, ey, t;

    // The least of `best` and the values of the below-threshold places on the ring of Chebyshev radius
    // k about (x, y), inside the window.
    float Ring(int32_t x, int32_t y, int32_t k, float best) const {
        auto place = [&](int32_t dx, int32_t dy) {
            const int32_t px = x + dx, py = y + dy;
            float grey = 0.0f;
            if (px >= 0 && py >= 0 && px < w && py < h) {
                grey = in.Row(py)[px];
                if (!(grey < t)) return;
            }
            // The outline lies between this pixel and the one below the threshold: nearer to that one
            // the darker it is.
            const float length = std::sqrt(static_cast<float>(dx * dx + dy * dy));
            const float cut = std::max(0.0f, length - 0.5f - 0.5f * grey / t) / length;
            const float u = dx * cut / ex, v = dy * cut / ey;
            best = std::min(best, std::sqrt(u * u + v * v));
        };
        const int32_t sx = std::min(k, wx);
        if (k <= wy)
            for (int32_t dx = -sx; dx <= sx; ++dx) {
                place(dx, -k);
                place(dx, k);
            }
        if (k <= wx) {
            const int32_t sy = std::min(k - 1, wy);
            for (int32_t dy = -sy; dy <= sy; ++dy) {
                place(-k, dy);
                place(k, dy);
            }
        }
        return best;
    }

    // min(1, the least value of the window's below-threshold places) for a pixel whose nearest one lies
    // at squared distance d2: no ring nearer than it holds one, and the rings stop once none farther
    // can go below what was found.
    float Search(int32_t x, int32_t y, int64_t d2) const {
        const double reach = static_cast<double>(std::max(ex, ey));
        const int32_t last = std::max(wx, wy);
        float best = 1.0f;
        // A ring of radius k holds places no farther than k x sqrt 2.
        const int32_t first = std::max(1, static_cast<int32_t>(std::sqrt(static_cast<double>(d2) * 0.5)));
        for (int32_t k = first; k <= last; ++k) {
            if (static_cast<double>(k) - 1.0 - kBoundMargin >= static_cast<double>(best) * reach) break;
            best = Ring(x, y, k, best);
        }
        return best;
    }
};

// d[x] = min over q of (x - q)^2 + f[q]: the lower envelope of the parabolas, its crossings kept as
// fractions so that it is exact. v, zn and zd hold n entries.
void EnvelopeRow(const int64_t* f, int32_t n, int64_t* d, int32_t* v, int64_t* zn, int64_t* zd) {
    int32_t k = 0;
    v[0] = 0;
    for (int32_t q = 1; q < n; ++q)
        for (;;) {
            const int64_t p = v[k];
            const int64_t num = f[q] + int64_t(q) * q - f[p] - p * p, den = 2 * (q - p);
            // Parabola p lies above the envelope wherever q's lies below it.
            if (k > 0 && num * zd[k] <= zn[k] * den) {
                --k;
                continue;
            }
            ++k;
            v[k] = q;
            zn[k] = num;
            zd[k] = den;
            break;
        }
    const int32_t top = k;
    k = 0;
    for (int32_t x = 0; x < n; ++x) {
        while (k < top && zn[k + 1] < int64_t(x) * zd[k + 1])
            ++k;
        const int64_t dx = x - v[k];
        d[x] = dx * dx + f[v[k]];
    }
}

}  // namespace

void BevelMaskGray8(const VoImage& src, VoImage& dst, float rx, float ry, int32_t threshold) {
    const int32_t w = src.GetWidth(), h = src.GetHeight();
    if (w <= 0 || h <= 0) return;
    VoChannelBuffer in;
    ReadByteChannel(src, VoRect(0, 0, w - 1, h - 1), in);
    if (rx < 0.1f && ry < 0.1f) {
        ParallelRows(0, h, w, [&](int32_t y0, int32_t y1) {
            for (int32_t y = y0; y < y1; ++y) {
                CheckRenderAbortInScope();
                WriteByteRow(dst, in, in.Row(y), 0, y);
            }
        });
        return;
    }
    const float ex = std::max(rx, 0.1f), ey = std::max(ry, 0.1f);
    // Far enough that a place beyond the window lies at d >= 1 anyway.
    const int32_t wx = static_cast<int32_t>(std::min(std::ceil(ex) + 1.0f, 4096.0f));
    const int32_t wy = static_cast<int32_t>(std::min(std::ceil(ey) + 1.0f, 4096.0f));
    const float t = static_cast<float>(std::clamp(threshold, 1, 255));
    const Bevel bevel{in, w, h, wx, wy, ex, ey, t};
    // A pixel this far from every below-threshold place is 255 without a search.
    const double far = static_cast<double>(std::max(ex, ey)) + 1.0 + kBoundMargin;
    const double far2 = far * far;

    // Per column, the distance to the nearest below-threshold place in it (beyond the top and bottom
    // count).
    std::vector<int32_t, VoUninitialisedAllocator<int32_t>> column(static_cast<size_t>(w) * h);
    ParallelRows(0, w, h, [&](int32_t x0, int32_t x1) {
        std::vector<int32_t> last(static_cast<size_t>(x1 - x0), -1);
        for (int32_t y = 0; y < h; ++y) {
            CheckRenderAbortInScope();
            const uint8_t* row = in.Row(y);
            int32_t* g = &column[static_cast<size_t>(y) * w];
            for (int32_t x = x0; x < x1; ++x) {
                if (row[x] < t) last[x - x0] = y;
                g[x] = y - last[x - x0];
            }
        }
        std::fill(last.begin(), last.end(), h);
        for (int32_t y = h - 1; y >= 0; --y) {
            CheckRenderAbortInScope();
            const uint8_t* row = in.Row(y);
            int32_t* g = &column[static_cast<size_t>(y) * w];
            for (int32_t x = x0; x < x1; ++x) {
                if (row[x] < t) last[x - x0] = y;
                g[x] = std::min(g[x], last[x - x0] - y);
            }
        }
    });
    ParallelRows(0, h, w, [&](int32_t y0, int32_t y1) {
        std::vector<int64_t> f(w), d(w), zn(w), zd(w);
        std::vector<int32_t> v(w);
        std::vector<uint8_t> out(w);
        for (int32_t y = y0; y < y1; ++y) {
            CheckRenderAbortInScope();
            const int32_t* g = &column[static_cast<size_t>(y) * w];
            for (int32_t x = 0; x < w; ++x)
                f[x] = int64_t(g[x]) * g[x];
            EnvelopeRow(f.data(), w, d.data(), v.data(), zn.data(), zd.data());
            const uint8_t* row = in.Row(y);
            for (int32_t x = 0; x < w; ++x) {
                // Below the threshold (0 among them) gives 0.
                if (row[x] < t) {
                    out[x] = 0;
                    continue;
                }
                // Beyond the left and right sides count too.
                const int64_t side = std::min(x + 1, w - x);
                const int64_t d2 = std::min(d[x], side * side);
                const float best = static_cast<double>(d2) >= far2 ? 1.0f : bevel.Search(x, y, d2);
                out[x] = static_cast<uint8_t>(std::min(255.0f, std::trunc(255.0f * best + 0.5f)));
            }
            WriteByteRow(dst, in, out.data(), 0, y);
        }
    });
}
