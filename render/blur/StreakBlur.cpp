#include "render/blur/StreakBlur.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "image/core/VoImage.h"
#include "render/numeric/VoTruncate.h"
#include "core/progress/RenderProgress.h"
#include "render/raster/VoChannelBuffer.h"

namespace {

struct Ray {
    const VoChannelBuffer& src;
    VoImage& dst;
    const VoRect& area;
    float stepX, stepY;
    int32_t window;
    std::vector<float>& ring;  // window samples of four channels

    void Run(float px, float py) const {
        float sum[4] = {};
        int32_t held = 0;
        int32_t next = 0;
        while (area.left <= px && px <= area.right && area.top <= py && py <= area.bottom) {
            int32_t x = TruncToInt32(px);
            int32_t y = TruncToInt32(py);
            const uint8_t* in = src.Row(y - area.top) + 4 * static_cast<size_t>(x - area.left);
            float* slot = &ring[4 * static_cast<size_t>(next)];
            for (int c = 0; c < 4; ++c) {
                if (held == window) sum[c] -= slot[c];
                slot[c] = in[c];
                sum[c] += slot[c];
            }
            if (held < window) ++held;
            next = next + 1 == window ? 0 : next + 1;
            uint8_t out[4];
            for (int c = 0; c < 4; ++c) {
                out[c] =
                    static_cast<uint8_t>(std::clamp(TruncToInt32(sum[c] / static_cast<float>(held)), 0, 255));
            }
            PxRgbaBytes px4;
            std::memcpy(&px4, out, 4);
            dst.SetPixelRgbaBytes(&px4, x, y);
            px += stepX;
            py += stepY;
        }
    }
};

}  // namespace

void StreakBlurRgba8(const VoImage* src, VoImage* dst, const VoFPoint2d& direction, const VoRect* area) {
    VoRect a(0, 0, src->GetWidth() - 1, src->GetHeight() - 1);
    if (area) {
        a = VoRect(std::max(area->left, 0), std::max(area->top, 0),
                   std::min(area->right, dst->GetWidth() - 1), std::min(area->bottom, dst->GetHeight() - 1));
    }
    if (a.IsEmpty()) return;
    if (direction.x == 0.0f && direction.y == 0.0f) return;
    float len = direction.Length();
    float s = 1.0f / len;
    float stepX = s * direction.x;
    float stepY = s * direction.y;
    // The reciprocal of the narrowed s is taken exactly, so that lengths that are powers of two get one
    // sample more than their neighbours.
    int64_t n = TruncToInt32(1.0 / static_cast<double>(s) + 1.0);
    // A one-pixel step never visits more positions than the area's width plus height: a longer window
    // would only hold the same samples.
    int64_t longest = static_cast<int64_t>(a.right - a.left + 1) + (a.bottom - a.top + 1) + 2;
    int32_t window = static_cast<int32_t>(std::clamp<int64_t>(n, 1, longest));

    VoChannelBuffer buffer;
    ReadRgbaChannels(*src, a, buffer);
    std::vector<float> ring(4 * static_cast<size_t>(window));
    Ray ray{buffer, *dst, a, stepX, stepY, window, ring};

    float startX = static_cast<float>(direction.x < 0 ? a.right : a.left);
    float startY = static_cast<float>(direction.y < 0 ? a.bottom : a.top);
    for (int32_t y = a.top; y <= a.bottom; ++y) {
        CheckRenderAbort();
        if (y % 15 == 0) ProgressStep();
        ray.Run(startX, static_cast<float>(y));
    }
    // Rays entering through the top or bottom side of a horizontal streak would run along the first row
    // and leave it unblurred: they are needed only when the direction has a vertical part.
    if (direction.y == 0.0f) return;
    for (int32_t x = a.left; x <= a.right; ++x) {
        CheckRenderAbort();
        ProgressStep();
        ray.Run(static_cast<float>(x), startY);
    }
}
