#include "render/blur/StreakBlur.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <vector>

#include "core/parallel/VoParallel.h"
#include "core/progress/RenderProgress.h"
#include "image/core/VoImage.h"
#include "core/numeric/VoTruncate.h"
#include "render/raster/VoChannelBuffer.h"

// Rays start on the area's sides, one a row and (with a vertical part) one a column, and each writes
// every pixel it passes. Rays cross rows and a pixel may be passed by several, the last write in the
// serial order (rows top to bottom, then columns left to right, each ray from its start) winning. So the
// rays run twice on all cores: first only their paths, each pixel keeping the highest ray index that
// passes it, which does not depend on the order the rays run in; then with their samples, each ray
// writing just the pixels it owns. No two rays write one pixel, and every pixel gets the value of its
// last write, as the serial walk gives.

namespace {

struct Rays {
    const VoRect& area;
    float stepX, stepY;
    float startX, startY;
    int32_t rows;  // rays 0 .. rows - 1 start on a row; the others on a column

    // visit(x, y) at each position of ray i, in order.
    template <class Visit>
    void Walk(int32_t i, Visit visit) const {
        float px = i < rows ? startX : static_cast<float>(area.left + (i - rows));
        float py = i < rows ? static_cast<float>(area.top + i) : startY;
        while (area.left <= px && px <= area.right && area.top <= py && py <= area.bottom) {
            visit(TruncToInt32(px), TruncToInt32(py));
            px += stepX;
            py += stepY;
        }
    }
    size_t Index(int32_t x, int32_t y) const {
        return static_cast<size_t>(y - area.top) * static_cast<size_t>(area.right - area.left + 1) +
               static_cast<size_t>(x - area.left);
    }
};

void KeepHighest(int32_t& slot, int32_t ray) {
    std::atomic_ref<int32_t> owner(slot);
    int32_t seen = owner.load(std::memory_order_relaxed);
    while (seen < ray && !owner.compare_exchange_weak(seen, ray, std::memory_order_relaxed)) {
    }
}

}  // namespace

void StreakBlurRgba8(const VoImage* src, VoImage* dst, const VoFPoint2d& direction, const VoRect* area) {
    VoRect a(0, 0, src->GetWidth() - 1, src->GetHeight() - 1);
    if (area) {
        a = VoRect(std::max(area->left, 0), std::max(area->top, 0),
                   std::min(area->right, dst->GetWidth() - 1), std::min(area->bottom, dst->GetHeight() - 1));
    }
    if (a.IsEmpty()) return;
    if (direction.x == 0.0f && direction.y == 0.0f) return;
    const int32_t w = a.right - a.left + 1;
    const int32_t h = a.bottom - a.top + 1;
    // A one-pixel step never visits more positions than the area's width plus height: a longer window
    // would only hold the same samples.
    int64_t longest = static_cast<int64_t>(w) + h + 2;
    float len = direction.Length();
    float s = 1.0f / len;
    float stepX = s * direction.x;
    float stepY = s * direction.y;
    // The reciprocal of the narrowed s is taken exactly, so that lengths that are powers of two get one
    // sample more than their neighbours.
    int64_t n = TruncToInt32(1.0 / static_cast<double>(s) + 1.0);
    if (std::isinf(len)) {
        // A length past the float range would make the step zero and the rays endless.
        const double l = std::hypot(static_cast<double>(direction.x), static_cast<double>(direction.y));
        stepX = static_cast<float>(direction.x / l);
        stepY = static_cast<float>(direction.y / l);
        n = longest;
    }
    int32_t window = static_cast<int32_t>(std::clamp<int64_t>(n, 1, longest));

    VoChannelBuffer buffer;
    ReadRgbaChannels(*src, a, buffer);

    // Rays entering through the top or bottom side of a horizontal streak would run along the first row
    // and leave it unblurred: they are needed only when the direction has a vertical part.
    const int32_t rayCount = h + (direction.y == 0.0f ? 0 : w);
    const Rays rays{a,
                    stepX,
                    stepY,
                    static_cast<float>(direction.x < 0 ? a.right : a.left),
                    static_cast<float>(direction.y < 0 ? a.bottom : a.top),
                    h};
    const int32_t band = ParallelBandRows(rayCount, std::max(w, h));

    // The last ray to pass each pixel of the area, -1 for none.
    std::vector<int32_t, VoUninitialisedAllocator<int32_t>> owner(static_cast<size_t>(w) * h);
    ParallelRows(0, h, w, [&](int32_t y0, int32_t y1) {
        std::fill(owner.begin() + static_cast<ptrdiff_t>(y0) * w,
                  owner.begin() + static_cast<ptrdiff_t>(y1) * w, -1);
    });
    ParallelBands(0, rayCount, band, [&](int32_t i0, int32_t i1) {
        for (int32_t i = i0; i < i1; ++i) {
            size_t last = SIZE_MAX;
            rays.Walk(i, [&](int32_t x, int32_t y) {
                const size_t k = rays.Index(x, y);
                if (k != last) KeepHighest(owner[k], i);
                last = k;
            });
        }
    });

    // Owned pixels go straight into a plain picture that holds the area, else into a plane of their own,
    // which is handed to the accessors a row band at a time (they may pack several pixels in a byte).
    const VoPlainRows plain = PlainRows(*dst, 4);
    const bool direct = plain.base && a.right < dst->GetWidth() && a.bottom < dst->GetHeight();
    std::vector<uint8_t, VoUninitialisedAllocator<uint8_t>> plane(direct ? 0
                                                                         : static_cast<size_t>(w) * h * 4);
    auto target = [&](int32_t x, int32_t y) {
        return direct ? plain.Row(y) + 4 * static_cast<size_t>(x) : &plane[4 * rays.Index(x, y)];
    };

    ParallelBands(0, rayCount, band, [&](int32_t i0, int32_t i1) {
        std::vector<float> ring(4 * static_cast<size_t>(window));  // window samples of four channels
        for (int32_t i = i0; i < i1; ++i) {
            CheckRenderAbort();
            if (i >= h || (a.top + i) % 15 == 0) ProgressStep();
            float sum[4] = {};
            int32_t held = 0;
            int32_t next = 0;
            rays.Walk(i, [&](int32_t x, int32_t y) {
                const uint8_t* in = buffer.Row(y - a.top) + 4 * static_cast<size_t>(x - a.left);
                float* slot = &ring[4 * static_cast<size_t>(next)];
                for (int c = 0; c < 4; ++c) {
                    if (held == window) sum[c] -= slot[c];
                    slot[c] = in[c];
                    sum[c] += slot[c];
                }
                if (held < window) ++held;
                next = next + 1 == window ? 0 : next + 1;
                if (owner[rays.Index(x, y)] != i) return;
                uint8_t* out = target(x, y);
                for (int c = 0; c < 4; ++c)
                    out[c] = static_cast<uint8_t>(
                        std::clamp(TruncToInt32(sum[c] / static_cast<float>(held)), 0, 255));
            });
        }
    });
    if (direct) return;
    ParallelRows(a.top, a.bottom + 1, w, [&](int32_t y0, int32_t y1) {
        for (int32_t y = y0; y < y1; ++y)
            for (int32_t x = a.left; x <= a.right; ++x) {
                if (owner[rays.Index(x, y)] < 0) continue;
                PxRgbaBytes px;
                std::memcpy(&px, target(x, y), 4);
                dst->SetPixelRgbaBytes(&px, x, y);
            }
    });
}
