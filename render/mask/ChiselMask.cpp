#include "render/mask/ChiselMask.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/parallel/VoParallel.h"
#include "core/progress/RenderProgress.h"
#include "image/core/VoImage.h"
#include "core/numeric/VoTruncate.h"
#include "render/raster/VoChannelBuffer.h"

namespace {

// (i / r)^2 for i = 0 .. n - 1.
std::vector<float> SquareTable(int32_t r, int64_t n) {
    std::vector<float> t(static_cast<size_t>(n));
    for (int64_t i = 0; i < n; ++i) {
        float q = static_cast<float>(i) / static_cast<float>(r);
        t[i] = q * q;
    }
    return t;
}

// One pass over lines (rows in the first pass, columns in the second). Each position across the lines
// keeps the state of a scan along them: the distance to the next edge ahead and the values at it, and
// the distance since the edge behind with its values.
class ChiselPass {
public:
    // value(across, along) reads the original mask; scan is the radius along the scan, search across it.
    ChiselPass(int32_t across, int32_t along, int32_t threshold, int32_t scanRadius,
               const std::vector<float>& scanTable, int32_t searchRadius,
               const std::vector<float>& searchTable)
        : across_(across),
          along_(along),
          t_(threshold),
          scanR_(scanRadius),
          scanT_(scanTable),
          searchR_(searchRadius),
          searchT_(searchTable),
          states_(across) {}

    template <class Value>
    void UpdateLine(int32_t line, Value value) {
        for (int32_t i = 0; i < across_; ++i) {
            State& s = states_[i];
            int32_t v = value(i, line);
            if (!(v > t_)) {
                s = State();
                continue;
            }
            if (s.ahead < 0) {
                s.ahead = static_cast<int64_t>(along_ - 1 - line) + 2 * static_cast<int64_t>(scanR_);
                for (int32_t k = line + 1; k < along_; ++k) {
                    if (value(i, k) < t_) {
                        s.ahead = k - line;
                        s.aheadInside = value(i, k - 1);
                        s.aheadOutside = value(i, k);
                        break;
                    }
                }
            } else {
                --s.ahead;
            }
            if (s.behind == 0) {
                s.behindOutside = line > 0 ? value(i, line - 1) : 0;
                s.behindInside = v;
            }
            ++s.behind;
            float best = 1.0f;
            if (s.ahead >= 1 && s.ahead <= scanR_)
                best = std::min(best, Edge(s.aheadInside, s.aheadOutside, s.ahead));
            if (s.behind >= 1 && s.behind <= scanR_)
                best = std::min(best, Edge(s.behindInside, s.behindOutside, s.behind));
            s.value = best;
        }
    }

    // sqrt of the least value plus the squared distance across, over the search window.
    float Height(int32_t i) const {
        float best = 1.0f;
        int32_t from = static_cast<int32_t>(std::max<int64_t>(0, static_cast<int64_t>(i) - searchR_));
        int32_t to = static_cast<int32_t>(std::min<int64_t>(across_ - 1, static_cast<int64_t>(i) + searchR_));
        for (int32_t j = from; j <= to; ++j)
            best = std::min(best, states_[j].value + searchT_[std::abs(j - i)]);
        return std::sqrt(best);
    }

private:
    struct State {
        int64_t ahead = -1;  // unknown
        int32_t aheadInside = 0, aheadOutside = 0;
        int64_t behind = 0;  // 0: after an outside run
        int32_t behindInside = 0, behindOutside = 0;
        float value = 0.0f;
    };

    // The threshold crossing placed between the last inside and first outside pixel by interpolation.
    float Edge(int32_t inside, int32_t outside, int64_t d) const {
        int32_t span = inside - outside;
        return (static_cast<float>(t_ - outside) * scanT_[d - 1] +
                static_cast<float>(inside - t_) * scanT_[d]) /
               static_cast<float>(span == 0 ? 1 : span);
    }

    int32_t across_, along_, t_;
    int32_t scanR_;
    const std::vector<float>& scanT_;
    int32_t searchR_;
    const std::vector<float>& searchT_;
    std::vector<State> states_;
};

uint8_t ToByte(float h) {
    return static_cast<uint8_t>(std::clamp(TruncToInt32(h * 255.0f + 0.5f), 0, 255));
}

}  // namespace

void ChiselMaskFastAlpha(VoImage* mask, float rx, float ry, int32_t threshold) {
    if (rx < 0.1f && ry < 0.1f) return;
    const int32_t w = mask->GetWidth(), h = mask->GetHeight();
    if (w <= 0 || h <= 0) return;
    // At least 1, so that the tables never divide by zero.
    const int32_t rX = std::max(1, TruncToInt32(rx + 0.5f));
    const int32_t rY = std::max(1, TruncToInt32(ry + 0.5f));
    // No distance or offset exceeds the image, so the tables stop there.
    const int64_t longest = std::max(w, h) + int64_t(2);
    const std::vector<float> tx = SquareTable(rX, std::min<int64_t>(2 * int64_t(rX) + 2, longest));
    const std::vector<float> ty = SquareTable(rY, std::min<int64_t>(2 * int64_t(rY) + 2, longest));

    VoChannelBuffer clone;
    ReadByteChannel(*mask, VoRect(0, 0, w - 1, h - 1), clone);
    std::vector<uint8_t> first(clone.bytes.begin(), clone.bytes.end()), result(first);

    // Both passes on all cores. A line's scan depends on that line alone, and a height reads the scans
    // within the search radius across, so a band of lines also scans the radius beyond its sides. The
    // band at the start keeps the progress pace of one pass: a step every 16 lines.
    const int32_t columnBand = std::max(ParallelBandRows(w, h), 2 * rX);
    ParallelBands(0, w, columnBand, [&](int32_t c0, int32_t c1) {
        const int32_t h0 = std::max(0, c0 - rX),
                      h1 = static_cast<int32_t>(std::min<int64_t>(w, int64_t(c1) + rX));
        ChiselPass rows(h1 - h0, h, threshold, rY, ty, rX, tx);
        for (int32_t y = 0; y < h; ++y) {
            CheckRenderAbort();
            if (c0 == 0 && y % 16 == 0) {
                CheckRenderAbort();
                ProgressStep();
            }
            rows.UpdateLine(y, [&](int32_t i, int32_t yy) { return clone.At(i + h0, yy); });
            for (int32_t x = c0; x < c1; ++x)
                if (clone.At(x, y) != 0) first[static_cast<size_t>(y) * w + x] = ToByte(rows.Height(x - h0));
        }
    });

    const int32_t rowBand = std::max(ParallelBandRows(h, w), 2 * rY);
    ParallelBands(0, h, rowBand, [&](int32_t r0, int32_t r1) {
        const int32_t h0 = std::max(0, r0 - rY),
                      h1 = static_cast<int32_t>(std::min<int64_t>(h, int64_t(r1) + rY));
        ChiselPass columns(h1 - h0, w, threshold, rX, tx, rY, ty);
        for (int32_t x = 0; x < w; ++x) {
            if (r0 == 0 && x % 16 == 0) {
                CheckRenderAbort();
                ProgressStep();
            }
            columns.UpdateLine(x, [&](int32_t i, int32_t xx) { return clone.At(xx, i + h0); });
            for (int32_t y = r0; y < r1; ++y) {
                const size_t at = static_cast<size_t>(y) * w + x;
                if (clone.bytes[at] == 0) continue;
                const float pass1 = static_cast<float>(first[at]) / 255.0f;
                result[at] = ToByte(std::min(columns.Height(y - h0), pass1));
            }
        }
        for (int32_t y = r0; y < r1; ++y)
            WriteByteRow(*mask, clone, &result[static_cast<size_t>(y) * w], 0, y);
    });
}
