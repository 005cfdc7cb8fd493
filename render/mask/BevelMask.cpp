#include "render/mask/BevelMask.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/parallel/VoParallel.h"
#include "core/progress/RenderProgress.h"
#include "image/core/VoImage.h"
#include "image/pixels/PxAlphaByte.h"
#include "render/raster/VoChannelBuffer.h"

void BevelMaskGray8(const VoImage& src, VoImage& dst, float rx, float ry, int32_t threshold) {
    const int32_t w = src.GetWidth(), h = src.GetHeight();
    if (w <= 0 || h <= 0) return;
    VoChannelBuffer in;
    ReadByteChannel(src, VoRect(0, 0, w - 1, h - 1), in);
    std::vector<uint8_t> out(static_cast<size_t>(w) * h);
    for (int32_t y = 0; y < h; ++y)
        std::copy(in.Row(y), in.Row(y) + w, out.begin() + static_cast<ptrdiff_t>(y) * w);
    if (rx >= 0.1f || ry >= 0.1f) {
        const float ex = std::max(rx, 0.1f), ey = std::max(ry, 0.1f);
        // Far enough that a place beyond the window lies at d >= 1 anyway.
        const int32_t wx = static_cast<int32_t>(std::min(std::ceil(ex) + 1.0f, 4096.0f));
        const int32_t wy = static_cast<int32_t>(std::min(std::ceil(ey) + 1.0f, 4096.0f));
        const float t = static_cast<float>(std::clamp(threshold, 1, 255));
        auto below = [&](int32_t x, int32_t y, float& grey) {
            if (x < 0 || y < 0 || x >= w || y >= h) {
                grey = 0.0f;
                return true;
            }
            grey = in.Row(y)[x];
            return grey < t;
        };
        ParallelRows(0, h, w, [&](int32_t y0, int32_t y1) {
            for (int32_t y = y0; y < y1; ++y) {
                CheckRenderAbort();
                for (int32_t x = 0; x < w; ++x) {
                    if (in.Row(y)[x] == 0) continue;
                    float best = 1.0f;
                    for (int32_t dy = -wy; dy <= wy; ++dy)
                        for (int32_t dx = -wx; dx <= wx; ++dx) {
                            float grey;
                            if ((dx == 0 && dy == 0) || !below(x + dx, y + dy, grey)) continue;
                            // The outline lies between this pixel and the one below the threshold:
                            // nearer to that one the darker it is.
                            const float length = std::sqrt(static_cast<float>(dx * dx + dy * dy));
                            const float cut = std::max(0.0f, length - 0.5f - 0.5f * grey / t) / length;
                            const float u = dx * cut / ex, v = dy * cut / ey;
                            best = std::min(best, std::sqrt(u * u + v * v));
                        }
                    if (in.Row(y)[x] < t) best = 0.0f;
                    out[static_cast<size_t>(y) * w + x] =
                        static_cast<uint8_t>(std::min(255.0f, std::trunc(255.0f * best + 0.5f)));
                }
            }
        });
    }
    for (int32_t y = 0; y < h && y < dst.GetHeight(); ++y)
        for (int32_t x = 0; x < w && x < dst.GetWidth(); ++x) {
            const PxAlphaByte p(out[static_cast<size_t>(y) * w + x]);
            dst.SetPixelByte(&p, x, y);
        }
}
