/*
 * Runs the parts of a flare from drawing to the finished picture, and supplies the colour tables
 * and blurs they use. Ramps are looked up in a small store shared by all threads and guarded by a
 * mutex, then reduced to bytes. LayFlareParts gathers the parts' work into one list and goes
 * through the stages in a fixed order: jobs and drawing bands, blurs, Finish, then laying by rows.
 * Each stage relies on the one before having ended completely.
 */
#include "render/flare/FlareRamp.h"

#include <cstring>
#include <mutex>
#include <utility>
#include <vector>

#include "core/numeric/VoTruncate.h"
#include "render/blur/BoxBlur.h"

namespace {

// One stored ramp with the entry count and stops it was built from. The ramp is shared and
// constant, so a caller can go on using it after it has been dropped from the store.
struct KeptRamp {
    unsigned n = 0;
    std::vector<std::pair<float, PxRgba64>> stops;
    std::shared_ptr<const std::vector<PxRgba64>> ramp;
};

std::vector<std::pair<float, PxRgba64>> StopsOf(const VoColorPosList& list) {
    std::vector<std::pair<float, PxRgba64>> stops;
    for (const VoColorPos& stop : list)
        stops.emplace_back(stop.GetPos(), stop.GetColor());
    return stops;
}

bool SameStops(const std::vector<std::pair<float, PxRgba64>>& a,
               const std::vector<std::pair<float, PxRgba64>>& b) {
    if (a.size() != b.size()) return false;
    // Positions are compared by their bits: a NaN matches the same NaN, and 0 and -0 count as
    // different, which costs at most a second build.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::memcmp(&a[i].first, &b[i].first, sizeof(float)) != 0 || !(a[i].second == b[i].second))
            return false;
    return true;
}

}  // namespace

std::shared_ptr<const std::vector<PxRgba64>> KeptFlareRamp(const VoColorPosList& list, unsigned n) {
    if (list.size() < 2 || n == 0) return nullptr;
    static std::mutex mutex;
    static std::vector<KeptRamp> kept;
    constexpr size_t kKept = 16;
    std::vector<std::pair<float, PxRgba64>> stops = StopsOf(list);
    {
        // The lock covers the search but not the build below, so two threads that miss together
        // may each build and store the same ramp.
        const std::lock_guard<std::mutex> lock(mutex);
        for (const KeptRamp& k : kept)
            if (k.n == n && SameStops(k.stops, stops)) return k.ramp;
    }
    // Built over two different fillings: where they differ, an entry is left as it was.
    VoColorPosList zeros = list, ones = list;
    // Both tables already have n entries, so the resize in BuildRamp leaves the fillings in place.
    // With stops at 0.5 and 1 and n = 256, entries 0 to 126 are never written, the tables differ
    // and the result is null.
    zeros.Ramp.assign(n, PxRgba64(0, 0, 0, 0));
    ones.Ramp.assign(n, PxRgba64(65535, 65535, 65535, 65535));
    zeros.BuildRamp(n, 1.0f);
    ones.BuildRamp(n, 1.0f);
    if (zeros.Ramp != ones.Ramp) return nullptr;
    auto ramp = std::make_shared<const std::vector<PxRgba64>>(std::move(zeros.Ramp));
    const std::lock_guard<std::mutex> lock(mutex);
    // The oldest addition goes first, however recently it was used.
    if (kept.size() == kKept) kept.erase(kept.begin());
    kept.push_back({n, std::move(stops), ramp});
    return ramp;
}

void BuildFlareRampColours(VoColorPosList& colours, FlareRampColours& out) {
    const std::shared_ptr<const std::vector<PxRgba64>> kept = KeptFlareRamp(colours, 256);
    if (!kept) colours.BuildRamp(256, 1.0f);
    // The reference points into the ramp held by kept, which must therefore live to the end of the
    // loop.
    const std::vector<PxRgba64>& ramp = kept ? *kept : colours.Ramp;
    for (int i = 0; i < 256; ++i) {
        // An empty list builds nothing, so its ramp may have fewer than 256 entries; the rest take
        // the default colour.
        const PxRgba64 c = static_cast<size_t>(i) < ramp.size() ? ramp[i] : PxRgba64();
        out.entry[i] = PxRgbaBytes(static_cast<uint8_t>(c.r >> 8), static_cast<uint8_t>(c.g >> 8),
                                   static_cast<uint8_t>(c.b >> 8), 255);
    }
}

void BlurFlareWorkImage(VoTypedImageAlphaByte& image, VoRect& area, float radius) {
    if (area.IsEmpty()) return;
    // A box blur reaches at most its radius (and a pixel more) in each axis; beyond that the work image
    // is 0 and stays 0, and at a cut edge a replicated 0 is what the whole image holds there too.
    const int32_t reach = FlareBlurReach(radius);
    VoRect grown(area.left - reach, area.top - reach, area.right + reach, area.bottom + reach);
    grown.IntersectWith(VoRect(0, 0, image.GetWidth() - 1, image.GetHeight() - 1));
    // The caller's area grows even when the radius is too small to blur anything, so it may be
    // larger than the pixels need but never smaller.
    area = grown;
    // A radius below 1 leaves the image as it is: no copies, only the blur's step and check.
    if (TruncToInt32(radius) <= 0) {
        ProgressStep();
        CheckRenderAbort();
        return;
    }
    if (grown.left == 0 && grown.top == 0 && grown.right == image.GetWidth() - 1 &&
        grown.bottom == image.GetHeight() - 1) {
        BoxBlurGray8(&image, radius);
        return;
    }
    const int32_t w = grown.right - grown.left + 1, h = grown.bottom - grown.top + 1;
    VoTypedImageAlphaByte part(w, h);
    part.CopyRectFrom(&image, grown, VoPoint(0, 0));
    BoxBlurGray8(&part, radius);
    image.CopyRectFrom(&part, VoRect(0, 0, w - 1, h - 1), VoPoint(grown.left, grown.top));
}

int32_t FlareBlurReach(float radius) {
    // Radius 5.7 gives 5 + 2 = 7, and a radius below 1 still gives 2.
    return std::clamp(TruncToInt32(radius), 0, 1 << 20) + 2;
}

void BlurFlareWork(FlareWork& work, float radius) {
    if (work.written.IsEmpty()) return;
    // The blur works in image pixels and the written rectangle is in canvas pixels. In a window
    // starting at 100, columns 110 to 120 become 10 to 20, grow by a reach of 4 to 6 to 24, and
    // return as 106 to 124.
    const VoPoint o = work.window.TopLeft();
    VoRect local(work.written.left - o.x, work.written.top - o.y, work.written.right - o.x,
                 work.written.bottom - o.y);
    BlurFlareWorkImage(work.image, local, radius);
    work.written = VoRect(local.left + o.x, local.top + o.y, local.right + o.x, local.bottom + o.y);
}

void LayFlareParts(const FlareCanvas& canvas, const std::vector<std::unique_ptr<FlarePart>>& parts) {
    // Each part's jobs (job 0 and up) and bands of rows (job -1), each a band of the loop of its own; the
    // jobs first, as each is longer than a band.
    struct Band {
        FlarePart* part;
        int32_t job, y0, y1;
    };
    std::vector<Band> bands;
    std::vector<std::pair<FlarePart*, int32_t>> blurs;
    for (const std::unique_ptr<FlarePart>& part : parts)
        for (int32_t k = 0; k < part->Jobs(); ++k)
            bands.push_back({part.get(), k, 0, 0});
    // The untaken pixels' canvas rows: those of the part that draws on the picture are taken in its bands,
    // the others in bands of their own (part null).
    VoRect take = VoRect::kEmpty;
    // Only the rows of this rectangle are used; the single column 0 just keeps it from being
    // empty. TakeRows finds the real columns itself.
    if (canvas.untaken && !canvas.untaken->IsEmpty())
        take = VoRect(0, canvas.untaken->top + canvas.at.y, 0, canvas.untaken->bottom + canvas.at.y);
    FlarePart* taker = nullptr;
    for (const std::unique_ptr<FlarePart>& part : parts)
        if (!taker && part->DrawsOnPicture() && !part->DrawArea().IsEmpty()) taker = part.get();
    auto takeBands = [&](int64_t y0, int64_t y1) {
        for (int64_t y = y0; y < y1; y += kFlareRowBand)
            bands.push_back({nullptr, -1, static_cast<int32_t>(y),
                             static_cast<int32_t>(std::min(y + kFlareRowBand, y1))});
    };
    if (!take.IsEmpty()) {
        if (!taker) {
            takeBands(take.top, take.bottom + 1LL);
        } else {
            const VoRect own = taker->DrawArea();
            // Rows above and below the drawing part's own: with rows 0 to 99 to take and 40 to 59
            // drawn, these calls cover 0 to 39 and 60 to 99. Where the two do not overlap, one
            // call gets an empty range and the other gets everything.
            takeBands(take.top, std::min<int64_t>(take.bottom + 1LL, own.top));
            takeBands(std::max<int64_t>(take.top, own.bottom + 1LL), take.bottom + 1LL);
        }
    }
    for (const std::unique_ptr<FlarePart>& part : parts) {
        const VoRect area = part->DrawArea();
        // At least one row, or the loop below would not advance.
        const int32_t rows = std::max(1, part->DrawRows());
        if (!area.IsEmpty())
            for (int64_t y = area.top; y <= area.bottom; y += rows)
                bands.push_back({part.get(), -1, static_cast<int32_t>(y),
                                 static_cast<int32_t>(std::min<int64_t>(y + rows, area.bottom + 1))});
        for (int32_t k = 0; k < part->Blurs(); ++k)
            blurs.emplace_back(part.get(), k);
    }
    ParallelBands(0, static_cast<int32_t>(bands.size()), 1, [&](int32_t b0, int32_t b1) {
        for (int32_t b = b0; b < b1; ++b) {
            const Band& band = bands[static_cast<size_t>(b)];
            if (band.job >= 0) {
                CheckRenderAbort();
                band.part->Job(band.job);
                continue;
            }
            for (int32_t y = band.y0; y < band.y1; ++y)
                CheckRenderAbort();
            // The copy must come before Draw on the same rows, or it would overwrite what was
            // drawn. Bands of other parts skip it, so no row is copied twice.
            if (!band.part || band.part == taker) canvas.TakeRows(band.y0, band.y1);
            if (band.part) band.part->Draw(band.y0, band.y1);
        }
    });
    // Emptied only after the loop, because the bands read this rectangle while they run. A later
    // TakeAll then copies nothing over the drawing.
    if (canvas.untaken) *canvas.untaken = VoRect::kEmpty;
    ParallelBands(0, static_cast<int32_t>(blurs.size()), 1, [&](int32_t k0, int32_t k1) {
        for (int32_t k = k0; k < k1; ++k)
            blurs[static_cast<size_t>(k)].first->Blur(blurs[static_cast<size_t>(k)].second);
    });
    VoRect laid = VoRect::kEmpty;
    for (const std::unique_ptr<FlarePart>& part : parts) {
        // Finish runs on one thread, as it may extend the drawn rectangle that the parts share
        // through the canvas.
        part->Finish();
        laid.Union(part->LayArea());
    }
    if (laid.IsEmpty()) return;
    ParallelBands(laid.top, laid.bottom + 1, kFlareRowBand, [&](int32_t y0, int32_t y1) {
        for (int32_t y = y0; y < y1; ++y) {
            CheckRenderAbort();
            // Blending depends on order, so the parts follow one another within a row, and each
            // row belongs to a single band.
            for (const std::unique_ptr<FlarePart>& part : parts) {
                const VoRect& r = part->LayArea();
                // The loop covers the rows of all parts together, so a part may have none of its
                // own here.
                if (!r.IsEmpty() && y >= r.top && y <= r.bottom) part->Lay(y);
            }
        }
    });
}
