#include "render/mask/SpreadMask.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

#include "core/numeric/VoTruncate.h"
#include "core/parallel/VoParallel.h"
#include "core/progress/RenderProgress.h"
#include "image/core/VoImage.h"
#include "render/blur/BoxBlur.h"
#include "render/mask/VoBevelCallback.h"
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

    // Row by row on all cores, with the progress step every 16 rows and the abort check at every pixel;
    // search gives the best value of a pixel whose own value is below 255.
    template <class Search>
    void Run(Search search) const {
        ParallelRows(0, H(), W(), [&](int32_t y0, int32_t y1) {
            for (int32_t y = y0; y < y1; ++y)
                SearchRow(y, search);
        });
    }

    template <class Search>
    void SearchRow(int32_t y, Search& search) const {
        if (y % 16 == 0) ProgressStep();
        for (int32_t x = 0; x < W(); ++x) {
            CheckRenderAbort();
            uint8_t v = clone.At(x, y);
            if (v == 255) continue;
            Write(x, y, search(x, y, static_cast<float>(v)));
        }
    }
};

struct Offset {
    int32_t dx, dy;
    float weight;  // 1 - profile
};

// Sliding maximum over [i - before, i + after] of n values `stride` apart.
void SlideMax(const uint8_t* in, uint8_t* res, int32_t n, size_t stride, int32_t before, int32_t after) {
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
}

// Window maximum of the counted values (those at or above the threshold) over [x - rx, x + rx - 1] x
// [y - ry, y + ry - 1], by sliding maxima along rows, then columns.
std::vector<uint8_t> WindowMaxima(const Spread& s) {
    const int32_t w = s.W(), h = s.H();
    std::vector<uint8_t> rows(s.clone.bytes.size()), out(rows.size());
    ParallelRows(0, h, w, [&](int32_t y0, int32_t y1) {
        std::vector<uint8_t> counted(static_cast<size_t>(w));
        for (int32_t y = y0; y < y1; ++y) {
            const uint8_t* in = s.clone.Row(y);
            for (int32_t x = 0; x < w; ++x)
                counted[x] = in[x] >= s.threshold ? in[x] : 0;
            SlideMax(counted.data(), &rows[static_cast<size_t>(y) * w], w, 1, s.rx, s.rx - 1);
        }
    });
    ParallelRows(0, w, h, [&](int32_t x0, int32_t x1) {
        for (int32_t x = x0; x < x1; ++x)
            SlideMax(&rows[x], &out[x], h, static_cast<size_t>(w), s.ry, s.ry - 1);
    });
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

// The weight 1 - profile of every squared distance of the window, when the profile reads the distance
// alone and the weight never grows with the distance (what the column search relies on); empty
// otherwise. The distance is formed as the searches above form it: the float of dx * dx + dy * dy is
// exact below 2^24.
std::vector<float> MonotoneWeights(const Spread& s, const VoBevelCallback& profile) {
    const int64_t last = int64_t(s.rx) * s.rx + int64_t(s.ry) * s.ry;
    if (last >= (int64_t(1) << 24)) return {};
    std::vector<float> weights(static_cast<size_t>(last) + 1);
    for (int64_t q = 0; q <= last; ++q) {
        weights[q] = 1.0f - profile.Profile(std::sqrt(static_cast<float>(q)) / s.diag, 0.0f, 0.0f, 1.0f);
        if (!(q == 0 ? weights[q] == weights[q] : weights[q] <= weights[q - 1])) return {};  // NaN too
    }
    return weights;
}

// Counted pixels of one column, nearest first, each above every nearer one: the only ones of the
// column that can win, since a farther pixel of no greater value weighs no more. A ring of row indices.
class ColumnChain {
public:
    void Reset(int32_t* ring, int32_t capacity) {
        ring_ = ring;
        capacity_ = capacity;
        near_ = 0;
        size_ = 0;
    }
    int32_t Size() const { return size_; }
    // k = 0 is the nearest.
    int32_t At(int32_t k) const { return ring_[(near_ + k) % capacity_]; }
    // A new nearest row of value n drops the nearer rows of no greater value.
    template <class ValueOf>
    void Push(int32_t row, uint8_t n, ValueOf valueOf) {
        while (size_ > 0 && valueOf(At(0)) <= n) {
            near_ = (near_ + 1) % capacity_;
            --size_;
        }
        near_ = (near_ + capacity_ - 1) % capacity_;
        ring_[near_] = row;
        ++size_;
    }
    // Drops the farthest rows while `tooFar` says so.
    template <class TooFar>
    void Expire(TooFar tooFar) {
        while (size_ > 0 && tooFar(At(size_ - 1)))
            --size_;
    }

private:
    int32_t* ring_ = nullptr;
    int32_t capacity_ = 1;
    int32_t near_ = 0, size_ = 0;
};

struct ChainEntry {
    int32_t h2;  // squared vertical distance
    float n;
};

// A band's work memory in the column search. Every element a band reads it has written first, so the
// memory of an earlier band serves as it is: the bands take it from a pool they share, and a thread's
// next band finds the memory its last one grew (picture-sized searches otherwise take and zero fresh
// pages for every band). The larger buffers come from the picture allocator, which hands them to the
// next search again.
struct ColumnSearchMemory {
    std::vector<int32_t, VoUninitialisedAllocator<int32_t>> rings;
    std::vector<ColumnChain> chains;
    std::vector<size_t, VoUninitialisedAllocator<size_t>> belowStart;
    std::vector<std::vector<ChainEntry, VoUninitialisedAllocator<ChainEntry>>> belowRows;
    std::vector<ChainEntry, VoUninitialisedAllocator<ChainEntry>> above;
    std::vector<size_t> aboveStart;
    std::vector<uint8_t> columnMax, largest;
};

class ColumnSearchPool {
public:
    std::unique_ptr<ColumnSearchMemory> Take() {
        std::lock_guard<std::mutex> lock(mutex_);
        if (free_.empty()) return std::make_unique<ColumnSearchMemory>();
        std::unique_ptr<ColumnSearchMemory> memory = std::move(free_.back());
        free_.pop_back();
        return memory;
    }
    void Give(std::unique_ptr<ColumnSearchMemory> memory) {
        std::lock_guard<std::mutex> lock(mutex_);
        free_.push_back(std::move(memory));
    }

private:
    std::mutex mutex_;
    std::vector<std::unique_ptr<ColumnSearchMemory>> free_;
};

// The weighted maximum by columns: for each column of the window only its chain above and below the
// row can win, and the columns are visited from the nearest outward until the window's largest value
// at the column's weight cannot beat the best found. Same bytes as the full search; the cost grows
// with the distance to the nearest winner, not with the window's area.
void ColumnSearch(const Spread& s, const std::vector<float>& weights) {
    const int32_t w = s.W(), h = s.H(), rx = s.rx, ry = s.ry;
    const int32_t threshold = std::max(s.threshold, 1);  // a value of 0 never wins
    // Values strictly rise along a chain, so a chain holds at most 255 rows.
    const int32_t upCapacity = std::min(ry + 1, 255), downCapacity = std::max(std::min(ry, 255), 1);
    constexpr int32_t kBandRows = 64;
    ColumnSearchPool pool;
    ParallelBands(0, h, kBandRows, [&](int32_t y0, int32_t y1) {
        auto valueAt = [&](int32_t c) { return [&s, c](int32_t row) { return s.clone.At(c, row); }; };
        std::unique_ptr<ColumnSearchMemory> memory = pool.Take();
        auto& rings = memory->rings;
        rings.resize(static_cast<size_t>(w) * std::max(upCapacity, downCapacity));
        auto& chains = memory->chains;
        chains.resize(w);
        const int32_t bandRows = y1 - y0;

        // Below each row: rows y + 1 .. y + ry - 1, by a walk upward. Each row's starts are written
        // before they are read.
        auto& belowStart = memory->belowStart;
        belowStart.resize(static_cast<size_t>(bandRows) * w + 1);
        auto& belowRows = memory->belowRows;
        if (belowRows.size() < static_cast<size_t>(bandRows)) belowRows.resize(bandRows);
        for (int32_t r = 0; r < bandRows; ++r)
            belowRows[r].clear();
        for (int32_t c = 0; c < w; ++c)
            chains[c].Reset(&rings[static_cast<size_t>(c) * downCapacity], downCapacity);
        for (int32_t j = std::min<int64_t>(h - 1, int64_t(y1) - 1 + ry - 1); j >= y0; --j) {
            for (int32_t c = 0; c < w; ++c)
                chains[c].Expire([&](int32_t row) { return row > j + ry - 1; });
            if (j < y1) {
                auto& entries = belowRows[j - y0];
                size_t* start = &belowStart[static_cast<size_t>(j - y0) * w];
                for (int32_t c = 0; c < w; ++c) {
                    const ColumnChain& chain = chains[c];
                    start[c] = entries.size();
                    for (int32_t k = 0; k < chain.Size(); ++k) {
                        const int32_t row = chain.At(k), dy = row - j;
                        entries.push_back({dy * dy, static_cast<float>(s.clone.At(c, row))});
                    }
                }
            }
            const uint8_t* in = s.clone.Row(j);
            for (int32_t c = 0; c < w; ++c)
                if (in[c] >= threshold) chains[c].Push(j, in[c], valueAt(c));
        }

        // Above each row and the row itself: rows y - ry .. y, by a walk downward.
        for (int32_t c = 0; c < w; ++c)
            chains[c].Reset(&rings[static_cast<size_t>(c) * upCapacity], upCapacity);
        auto& above = memory->above;
        above.clear();
        auto& aboveStart = memory->aboveStart;
        aboveStart.resize(static_cast<size_t>(w) + 1);
        auto& columnMax = memory->columnMax;
        auto& largest = memory->largest;
        columnMax.resize(w);
        largest.resize(w);
        for (int32_t i = std::max(0, y0 - ry); i < y1; ++i) {
            const uint8_t* in = s.clone.Row(i);
            for (int32_t c = 0; c < w; ++c) {
                chains[c].Expire([&](int32_t row) { return row < i - ry; });
                if (in[c] >= threshold) chains[c].Push(i, in[c], valueAt(c));
            }
            if (i < y0) continue;
            const int32_t y = i;
            if (y % 16 == 0) ProgressStep();
            const auto& down = belowRows[y - y0];
            const size_t* downStart = &belowStart[static_cast<size_t>(y - y0) * w];
            above.clear();
            for (int32_t c = 0; c < w; ++c) {
                const ColumnChain& chain = chains[c];
                aboveStart[c] = above.size();
                uint8_t top = 0;
                if (ry >= 1) {  // the row itself lies in the window only then
                    for (int32_t k = 0; k < chain.Size(); ++k) {
                        const int32_t row = chain.At(k), dy = y - row;
                        above.push_back({dy * dy, static_cast<float>(s.clone.At(c, row))});
                    }
                    if (chain.Size() > 0) top = s.clone.At(c, chain.At(chain.Size() - 1));
                }
                const size_t downEnd = c + 1 < w ? downStart[c + 1] : down.size();
                if (downEnd > downStart[c]) top = std::max(top, static_cast<uint8_t>(down[downEnd - 1].n));
                columnMax[c] = top;
            }
            aboveStart[w] = above.size();
            SlideMax(columnMax.data(), largest.data(), w, 1, rx, rx - 1);

            auto visit = [&](int32_t c, int32_t dx2, float& best) {
                for (size_t k = aboveStart[c]; k < aboveStart[c + 1]; ++k) {
                    const float candidate = above[k].n * weights[dx2 + above[k].h2];
                    if (candidate > best) best = candidate;
                }
                const size_t downEnd = c + 1 < w ? downStart[c + 1] : down.size();
                for (size_t k = downStart[c]; k < downEnd; ++k) {
                    const float candidate = down[k].n * weights[dx2 + down[k].h2];
                    if (candidate > best) best = candidate;
                }
            };
            const uint8_t* row = s.clone.Row(y);
            for (int32_t x = 0; x < w; ++x) {
                CheckRenderAbort();
                const uint8_t v = row[x];
                if (v == 255) continue;
                float best = static_cast<float>(v);
                const float most = static_cast<float>(largest[x]);
                // Columns x - a and x + a, while dx = -a and dx = +a lie in [-rx, rx - 1].
                for (int32_t a = 0; a <= rx; ++a) {
                    const int32_t a2 = a * a;
                    if (!(most * weights[a2] > best)) break;
                    if (a >= 1 - rx && x - a >= 0) visit(x - a, a2, best);
                    if (a > 0 && a <= rx - 1 && x + a < w) visit(x + a, a2, best);
                }
                s.Write(x, y, best);
            }
        }
        pool.Give(std::move(memory));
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
        std::vector<float> weights;
        if (ordered && p.IgnoresPosition()) weights = MonotoneWeights(s, p);
        if (!weights.empty())
            ColumnSearch(s, weights);
        else if (ordered && p.IgnoresPosition() && table <= kMaxOffsetTable)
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
