/*
 * Replaces each pixel by twice its local box mean less 255, cut off at 0. Column sums slide down
 * the rows and a running total of them slides along each row, so the work per pixel does not grow
 * with the radius. Growing runs the same steps on inverted values and inverts the result back.
 */
#include "render/mask/RetractMask.h"

#include <algorithm>
#include <vector>

#include "core/numeric/VoTruncate.h"
#include "core/parallel/VoParallel.h"
#include "core/progress/RenderProgress.h"
#include "image/core/VoImage.h"
#include "render/raster/VoChannelBuffer.h"

void RetractMaskGray8(const VoImage* src, VoImage* dst, float radius, bool grow) {
    if (TruncToInt32(radius) == 0) {
        if (src != dst) dst->CopyFrom(src);
        return;
    }
    ProgressStep();
    CheckRenderAbort();
    const int32_t w = std::min(src->GetWidth(), dst->GetWidth());
    const int32_t h = std::min(src->GetHeight(), dst->GetHeight());
    if (w <= 0 || h <= 0) return;
    // A radius of 0.9 has already left as a plain copy; from 1 up it is rounded, so 1.5 gives 2.
    const int64_t r = std::max(1, TruncToInt32(radius + 0.5f));
    VoChannelBuffer in;
    // Bands read this copy, never dst, so rows already written cannot leak into a neighbouring
    // window.
    ReadByteChannel(*src, VoRect(0, 0, w - 1, h - 1), in);
    if (grow)
        for (uint8_t& v : in.bytes)
            v = static_cast<uint8_t>(255 - v);

    // Window rows y - r + 1 .. y + r and columns x - r + 1 .. x + r, clipped to the image.
    auto lo = [&](int64_t i) { return std::max<int64_t>(i - r + 1, 0); };
    auto hi = [&](int64_t i, int32_t n) { return std::min<int64_t>(i + r, n - 1); };
    // In bands of rows on all cores: each band starts its column sums at its first row; the sums are
    // exact, so the bytes do not depend on the bands.
    const int32_t bandRows = static_cast<int32_t>(std::max<int64_t>(ParallelBandRows(h, w), 2 * r));
    ParallelBands(0, h, bandRows, [&](int32_t y0, int32_t y1) {
        std::vector<int64_t> column(w, 0);
        for (int64_t y = lo(y0); y <= hi(y0, h); ++y)
            for (int32_t x = 0; x < w; ++x)
                column[x] += in.At(x, static_cast<int32_t>(y));
        std::vector<uint8_t> out(w);
        for (int32_t y = y0; y < y1; ++y) {
            CheckRenderAbort();
            if (y > y0) {
                // The window of row y - 1 ended at y + r - 1 and began at y - r, hence one row in
                // and one out.
                int64_t entering = y + r, leaving = y - r;
                for (int32_t x = 0; x < w; ++x) {
                    if (entering < h) column[x] += in.At(x, static_cast<int32_t>(entering));
                    if (leaving >= 0) column[x] -= in.At(x, static_cast<int32_t>(leaving));
                }
            }
            int64_t rows = hi(y, h) - lo(y) + 1;
            int64_t sum = 0;
            for (int64_t x = 0; x <= hi(0, w); ++x)
                sum += column[x];
            for (int32_t x = 0; x < w; ++x) {
                if (x > 0) {
                    if (x + r < w) sum += column[x + r];
                    if (x - r >= 0) sum -= column[x - r];
                }
                // Only pixels inside the image are counted, so the border itself does not pull the
                // mask in.
                int64_t count = rows * (hi(x, w) - lo(x) + 1);
                float mean = static_cast<float>(static_cast<double>(sum) / static_cast<double>(count));
                // With r = 2 and a hard edge whose first 255 is at x = 10, x = 9 has mean 127.5
                // and gives 0, x = 10 has 191.25 and gives 127, and x = 11 stays 255.
                float v = 2.0f * mean - 255.0f;
                uint8_t result = static_cast<uint8_t>(v > 0.0f ? std::min(TruncToInt32(v), 255) : 0);
                out[x] = grow ? static_cast<uint8_t>(255 - result) : result;
            }
            WriteByteRow(*dst, in, out.data(), 0, y);
        }
    });
}
