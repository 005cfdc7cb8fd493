#include "render/mask/SpreadMask.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <vector>

#include "image/core/VoImage.h"
#include "render/blur/BoxBlur.h"
#include "render/mask/VoBevelCallback.h"
#include "render/numeric/VoTruncate.h"
#include "core/progress/RenderProgress.h"
#include "render/raster/VoChannelBuffer.h"

namespace {

// Above this many offsets the table would cost more memory than it saves; the full search takes over.
constexpr int64_t kMaxOffsetTable = int64_t(1) << 22;

struct Spread {
    VoImage* mask;
    bool positive;
    int32_t threshold;
    int32_t rx, ry;  // window half sizes
    float diag;
    VoChannelBuffer clone;

    Spread(VoImage* m, float fx, float fy, bool pos, int32_t t) : mask(m), positive(pos), threshold(t) {
        rx = std::max(0, TruncToInt32(fx + 0.5f));
        ry = std::max(0, TruncToInt32(fy + 0.5f));
        diag = std::sqrt(static_cast<float>(rx) * static_cast<float>(rx) +
                         static_cast<float>(ry) * static_cast<float>(ry));
        ReadByteChannel(*mask, VoRect(0, 0, mask->GetWidth() - 1, mask->GetHeight() - 1), clone);
        if (!positive)
            for (uint8_t& v : clone.bytes)
                v = static_cast<uint8_t>(255 - v);
    }

    int32_t W() const { return clone.width; }
    int32_t H() const { return clone.height; }
    // Offsets that can land inside the image: the window clipped to the image's extent.
    int32_t DxFrom() const { return std::max(-rx, -(W() - 1)); }
    int32_t DxTo() const { return std::min(rx - 1, W() - 1); }
    int32_t DyFrom() const { return std::max(-ry, -(H() - 1)); }
    int32_t DyTo() const { return std::min(ry - 1, H() - 1); }

    float Distance(int32_t dx, int32_t dy) const {
        float fx = static_cast<float>(dx), fy = static_cast<float>(dy);
        return std::sqrt(fx * fx + fy * fy) / diag;
    }

    void Write(int32_t x, int32_t y, float best) const {
        int32_t v = std::clamp(TruncToInt32(best), 0, 255);
        PxAlphaByte out(static_cast<uint8_t>(positive ? v : 255 - v));
        mask->SetPixelByte(&out, x, y);
    }

    // Row by row, with the progress step every 16 rows and the abort check at every pixel; search gives
    // the best value of a pixel whose own value is below 255.
    template <class Search>
    void Run(Search search) const {
        for (int32_t y = 0; y < H(); ++y) {
            if (y % 16 == 0) ProgressStep();
            for (int32_t x = 0; x < W(); ++x) {
                CheckRenderAbort();
                uint8_t v = clone.At(x, y);
                if (v == 255) continue;
                Write(x, y, search(x, y, static_cast<float>(v)));
            }
        }
    }
};

struct Offset {
    int32_t dx, dy;
    float weight;  // 1 - profile
};

// Window maximum of the counted values (those at or above the threshold) over [x - rx, x + rx - 1] x
// [y - ry, y + ry - 1], by sliding maxima along rows, then columns.
std::vector<uint8_t> WindowMaxima(const Spread& s) {
    const int32_t w = s.W(), h = s.H();
    std::vector<uint8_t> counted(s.clone.bytes.size()), rows(counted.size()), out(counted.size());
    for (size_t i = 0; i < counted.size(); ++i)
        counted[i] = s.clone.bytes[i] >= s.threshold ? s.clone.bytes[i] : 0;
    auto slide = [](const uint8_t* in, uint8_t* res, int32_t n, size_t stride, int32_t before,
                    int32_t after) {
        std::deque<int32_t> q;  // indices of decreasing values
        int32_t next = 0;
        for (int32_t i = 0; i < n; ++i) {
            int32_t hi = std::min<int64_t>(static_cast<int64_t>(i) + after, n - 1);
            for (; next <= hi; ++next) {
                while (!q.empty() && in[q.back() * stride] <= in[next * stride])
                    q.pop_back();
                q.push_back(next);
            }
            while (!q.empty() && q.front() < static_cast<int64_t>(i) - before)
                q.pop_front();
            res[i * stride] = q.empty() ? 0 : in[q.front() * stride];
        }
    };
    for (int32_t y = 0; y < h; ++y)
        slide(&counted[static_cast<size_t>(y) * w], &rows[static_cast<size_t>(y) * w], w, 1, s.rx, s.rx - 1);
    for (int32_t x = 0; x < w; ++x)
        slide(&rows[x], &out[x], h, static_cast<size_t>(w), s.ry, s.ry - 1);
    return out;
}

void FullSearch(const Spread& s, const VoBevelCallback& profile) {
    s.Run([&](int32_t x, int32_t y, float best) {
        for (int32_t dy = s.DyFrom(); dy <= s.DyTo(); ++dy) {
            int32_t ny = y + dy;
            if (ny < 0 || ny >= s.H()) continue;
            for (int32_t dx = s.DxFrom(); dx <= s.DxTo(); ++dx) {
                int32_t nx = x + dx;
                if (nx < 0 || nx >= s.W()) continue;
                int32_t n = s.clone.At(nx, ny);
                if (n < s.threshold) continue;
                float f =
                    profile.Profile(s.Distance(dx, dy), static_cast<float>(x), static_cast<float>(y), 1.0f);
                float candidate = static_cast<float>(n) * (1.0f - f);
                if (candidate > best) best = candidate;
            }
        }
        return best;
    });
}

// The same maximum, visiting offsets from the heaviest weight down and stopping once the window's
// largest value at the current weight cannot beat the best found: no later candidate can.
void OrderedSearch(const Spread& s, const VoBevelCallback& profile) {
    std::vector<Offset> offsets;
    for (int32_t dy = s.DyFrom(); dy <= s.DyTo(); ++dy)
        for (int32_t dx = s.DxFrom(); dx <= s.DxTo(); ++dx) {
            float w = 1.0f - profile.Profile(s.Distance(dx, dy), 0.0f, 0.0f, 1.0f);
            if (w > 0.0f) offsets.push_back({dx, dy, w});  // others never win (NaN included)
        }
    std::stable_sort(offsets.begin(), offsets.end(),
                     [](const Offset& a, const Offset& b) { return a.weight > b.weight; });
    std::vector<uint8_t> maxima = WindowMaxima(s);
    s.Run([&](int32_t x, int32_t y, float best) {
        float largest = static_cast<float>(maxima[static_cast<size_t>(y) * s.W() + x]);
        for (const Offset& o : offsets) {
            if (largest * o.weight <= best) break;
            int32_t nx = x + o.dx, ny = y + o.dy;
            if (nx < 0 || ny < 0 || nx >= s.W() || ny >= s.H()) continue;
            int32_t n = s.clone.At(nx, ny);
            if (n < s.threshold) continue;
            float candidate = static_cast<float>(n) * o.weight;
            if (candidate > best) best = candidate;
        }
        return best;
    });
}

void SpreadWith(VoImage* mask, float rx, float ry, bool positive, const VoBevelCallback* profile,
                int32_t threshold, bool ordered) {
    if (rx < 0.1f && ry < 0.1f) return;
    if (mask->GetWidth() <= 0 || mask->GetHeight() <= 0) return;
    const VoBevelCallback fallback;
    const VoBevelCallback& p = profile ? *profile : fallback;
    {
        Spread s(mask, rx, ry, positive, threshold);
        int64_t table = static_cast<int64_t>(s.DxTo() - s.DxFrom() + 1) * (s.DyTo() - s.DyFrom() + 1);
        if (ordered && p.IgnoresPosition() && table <= kMaxOffsetTable)
            OrderedSearch(s, p);
        else
            FullSearch(s, p);
    }
    BoxBlurGray8(mask, rx * 0.25f);
}

}  // namespace

void SpreadMaskGray8(VoImage* mask, float rx, float ry, bool positive, const VoBevelCallback* profile,
                     int32_t threshold) {
    SpreadWith(mask, rx, ry, positive, profile, threshold, true);
}

void SpreadMaskGray8FullSearch(VoImage* mask, float rx, float ry, bool positive,
                               const VoBevelCallback* profile, int32_t threshold) {
    SpreadWith(mask, rx, ry, positive, profile, threshold, false);
}
