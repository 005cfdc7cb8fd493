// The tips of the fairy dust's items and their painting: items of one shape, softness and diameter share
// one tip (it depends on nothing else), taken from the tips kept of earlier renders or built once, and
// the dabs are painted in order, a chunk of items at a time.
#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <span>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "core/parallel/VoParallel.h"
#include "core/progress/RenderProgress.h"
#include "effects/glow/FairyDustRenderSteps.h"
#include "effects/shared/RenderValues.h"
#include "image/core/VoTypedImage.h"
#include "render/brush/BrushPainting.h"
#include "render/brush/VoBrush.h"

namespace dust_steps {

// Tip pixels per band of the tip building (a band holds one item at least), and the tip pixels made
// before they are painted and let go.
constexpr int64_t kBandTipPixels = int64_t(1) << 16;
constexpr int64_t kChunkTipPixels = int64_t(1) << 23;
// Tip pixels per band of rows a large tip is filled in: a chunk of large items holds only a few (at 48
// megapixels a Dust size of 60 makes tips of a megapixel and more, four or five a chunk), and filled a
// tip a thread they left most cores idle.
constexpr int64_t kFillRowsPixels = int64_t(1) << 17;

// The pixels a tip of that diameter covers, near enough to share out the work.
int64_t TipPixels(float diameter) {
    const float side = std::min(diameter + 1.0f, 8192.0f);
    return static_cast<int64_t>(side * side) + 1;
}

// The spacing of the items' brushes, which sets a dab's strength.
constexpr float kItemSpacing = 0.25f;

// A Dust size step up to large sprites over a 12-megapixel picture builds some 160 MB of tips: the next
// step up finds them after the step down between.
constexpr int64_t kKeptTipBytes = int64_t(1) << 28;

int64_t TipBytes(int32_t w, int32_t h) {
    return static_cast<int64_t>(VoImage::DefaultRowBytes(w, 8)) * h;
}

// The kept tip found, marked as the present render's.
const VoSmartPtr<VoImage>& TakeKeptTip(KeptTips& kept, KeptTips::TipMap::iterator found) {
    if (found->second.render != kept.render) {
        found->second.render = kept.render;
        kept.rendered += found->second.bytes;
    }
    return found->second.tip;
}

void StartTipRender(KeptTips& kept, const ShapeCache& sets) {
    ++kept.render;
    kept.rendered = 0;
    std::erase_if(kept.tips, [&](const auto& entry) {
        const std::shared_ptr<PreparedShapes>& set = entry.second.set;
        if (!set || std::find(sets.begin(), sets.end(), set) != sets.end()) return false;
        kept.bytes -= entry.second.bytes;
        return true;
    });
}

// Room for `more` bytes of tips made by the present render, which it has counted in `rendered`: the tips
// that earlier renders took last go first, the oldest first.
void MakeTipRoom(KeptTips& kept, int64_t more) {
    if (kept.bytes + more <= kKeptTipBytes) return;
    std::vector<KeptTips::TipMap::iterator> old;
    for (auto it = kept.tips.begin(); it != kept.tips.end(); ++it)
        if (it->second.render != kept.render) old.push_back(it);
    std::stable_sort(old.begin(), old.end(),
                     [](const auto& a, const auto& b) { return a->second.render < b->second.render; });
    for (const auto& it : old) {
        if (kept.bytes + more <= kKeptTipBytes) break;
        kept.bytes -= it->second.bytes;
        kept.tips.erase(it);
    }
}

// The most pixels the shapes sampled at tips' sides take (TipCaches::sampled).
constexpr int64_t kSampledShapePixels = int64_t(1) << 24;

// Where each tip a chunk builds lies in its memory, and its sides.
struct TipPlace {
    size_t at = 0;
    int32_t w = 0, h = 0;
};

// A w x h tip in the chunk's memory at place, its row ends 0 as a fresh image's are.
VoSmartPtr<VoImage> TipInMemory(uint8_t* memory, const TipPlace& place) {
    const auto pitch = static_cast<int32_t>(VoImage::DefaultRowBytes(place.w, 8));
    uint8_t* base = memory + place.at;
    if (pitch > place.w)
        for (int32_t y = 0; y < place.h; ++y)
            std::memset(base + static_cast<size_t>(y) * pitch + place.w, 0,
                        static_cast<size_t>(pitch - place.w));
    return VoSmartPtr<VoImage>(new VoTypedImageAlphaByte(place.w, place.h, pitch, base));
}

// One chunk of a family's items whose tips together stay near kChunkTipPixels, items first..end - 1,
// as it comes by its tips and dabs. The vectors are kept from chunk to chunk.
struct TipChunk {
    int64_t first = 0, end = 0, pixels = 0;
    std::vector<ItemPlan> plans;
    // Per item: -1 when it builds its own tip, else the item whose tip it shares, or kKept.
    std::vector<int32_t> tipOf;
    std::vector<const VoSmartPtr<VoImage>*> keptTip;
    // Per item building its tip: its shape sampled at the tip's sides (null when it samples it itself),
    // where the tip lies and whether it is kept in the chunk's own memory.
    std::vector<const VoImage*> sampledOf;
    std::vector<TipPlace> places;
    std::vector<char> keep;
    int64_t keptBytes = 0;
    std::shared_ptr<KeptTips::Memory> keptMemory;
    std::vector<VoBrushDab> dabs;
    std::vector<PxRgba64> colours;
    std::vector<char> made;

    int32_t Count() const { return static_cast<int32_t>(end - first); }
};

constexpr int32_t kKept = -2;

KeptTips::Key KeyOfTip(const FamilyRun& run, const ItemPlan& p) {
    return KeptTips::Key(run.shapes.empty() ? nullptr : run.shapes[p.shape], run.softness, p.diameter);
}

// The chunk of items from `first`.
void PlanChunk(const FamilyRun& run, int64_t first, TipChunk& chunk) {
    chunk.first = chunk.end = first;
    chunk.pixels = 0;
    chunk.plans.clear();
    while (chunk.end < run.items && chunk.pixels < kChunkTipPixels &&
           chunk.end - first < (int64_t(1) << 20)) {
        chunk.plans.push_back(PlanItem(run, chunk.end));
        chunk.pixels += TipPixels(chunk.plans.back().diameter);
        ++chunk.end;
    }
}

// Which items take a kept tip, which share one an earlier item of the chunk builds, and which build
// their own.
void FindTips(const FamilyRun& run, KeptTips& kept, TipChunk& chunk) {
    const int32_t count = chunk.Count();
    chunk.tipOf.assign(static_cast<size_t>(count), -1);
    chunk.keptTip.assign(static_cast<size_t>(count), nullptr);
    // The kept tips looked up on all cores (the map is only read there), then taken in order.
    std::vector<KeptTips::TipMap::iterator> keptAt(static_cast<size_t>(count));
    ParallelBands(0, count, 32, [&](int32_t b0, int32_t b1) {
        for (int32_t b = b0; b < b1; ++b)
            keptAt[static_cast<size_t>(b)] =
                kept.tips.find(KeyOfTip(run, chunk.plans[static_cast<size_t>(b)]));
    });
    std::unordered_map<KeptTips::Key, int32_t, KeptTips::KeyHash> firstOfKey;
    firstOfKey.reserve(static_cast<size_t>(count));
    for (int32_t b = 0; b < count; ++b) {
        if (keptAt[static_cast<size_t>(b)] != kept.tips.end()) {
            chunk.tipOf[static_cast<size_t>(b)] = kKept;
            chunk.keptTip[static_cast<size_t>(b)] = &TakeKeptTip(kept, keptAt[static_cast<size_t>(b)]);
            continue;
        }
        const auto [at, fresh] = firstOfKey.emplace(KeyOfTip(run, chunk.plans[static_cast<size_t>(b)]), b);
        if (!fresh) chunk.tipOf[static_cast<size_t>(b)] = at->second;
    }
}

// The shapes of the tips to build, sampled at their sides once for the render, on all cores: at the
// sides two tips of the chunk or more take (or an earlier chunk sampled). A tip alone at its sides
// samples its shape as cheaply itself, and only within its disc.
void SampleShapes(const FamilyRun& run, TipCaches& caches, TipChunk& chunk) {
    const int32_t count = chunk.Count();
    chunk.sampledOf.assign(static_cast<size_t>(count), nullptr);
    if (run.shapes.empty()) return;
    using Key = std::pair<const VoImage*, int32_t>;
    std::vector<Key> keyOf(static_cast<size_t>(count));
    std::vector<int32_t> heightOf(static_cast<size_t>(count), 0);
    std::map<Key, int32_t> uses;
    VoBrush sides(10.0f, run.softness, 1.0f, kItemSpacing, nullptr);
    for (int32_t b = 0; b < count; ++b) {
        if (chunk.tipOf[static_cast<size_t>(b)] != -1) continue;
        const ItemPlan& p = chunk.plans[static_cast<size_t>(b)];
        VoImage* shape = run.shapes[p.shape];
        sides.SetDiameter(p.diameter);
        sides.SetShapeImage(shape);
        int32_t tw, th;
        sides.GetTipSides(tw, th);
        keyOf[static_cast<size_t>(b)] = {shape, tw};
        heightOf[static_cast<size_t>(b)] = th;
        ++uses[keyOf[static_cast<size_t>(b)]];
    }
    std::vector<std::pair<const Key, VoSmartPtr<VoImage>>*> fresh;
    std::vector<int32_t> freshHeight;
    for (int32_t b = 0; b < count; ++b) {
        if (chunk.tipOf[static_cast<size_t>(b)] != -1) continue;
        const Key& key = keyOf[static_cast<size_t>(b)];
        const int32_t tw = key.second, th = heightOf[static_cast<size_t>(b)];
        auto found = caches.sampled.find(key);
        if (found == caches.sampled.end()) {
            if (uses[key] < 2) continue;
            if (caches.sampledPixels + int64_t(tw) * th > kSampledShapePixels) continue;
            caches.sampledPixels += int64_t(tw) * th;
            found = caches.sampled.emplace(key, nullptr).first;
            fresh.push_back(&*found);
            freshHeight.push_back(th);
        }
    }
    ParallelBands(0, static_cast<int32_t>(fresh.size()), 1, [&](int32_t f0, int32_t f1) {
        for (int32_t f = f0; f < f1; ++f) {
            CheckRenderAbort();
            const auto& key = fresh[static_cast<size_t>(f)]->first;
            fresh[static_cast<size_t>(f)]->second =
                VoBrush::ShapeAtTipSides(*key.first, key.second, freshHeight[static_cast<size_t>(f)]);
        }
    });
    for (int32_t b = 0; b < count; ++b) {
        if (chunk.tipOf[static_cast<size_t>(b)] != -1) continue;
        const auto found = caches.sampled.find(keyOf[static_cast<size_t>(b)]);
        if (found != caches.sampled.end()) chunk.sampledOf[static_cast<size_t>(b)] = found->second.Get();
    }
}

// Where each tip to build lies: in memory of the chunk's own, kept, while the present render's tips take
// no more than kKeptTipBytes; the others in the memory each chunk builds over.
void PlaceTips(const FamilyRun& run, TipCaches& caches, KeptTips& kept, TipChunk& chunk) {
    const int32_t count = chunk.Count();
    chunk.places.assign(static_cast<size_t>(count), TipPlace());
    chunk.keep.assign(static_cast<size_t>(count), 0);
    chunk.keptBytes = 0;
    chunk.keptMemory.reset();
    size_t keptAt = 0;
    VoBrush sides(10.0f, run.softness, 1.0f, kItemSpacing, nullptr);
    size_t bytes = 0;
    for (int32_t b = 0; b < count; ++b) {
        if (chunk.tipOf[static_cast<size_t>(b)] != -1) continue;
        const ItemPlan& p = chunk.plans[static_cast<size_t>(b)];
        sides.SetDiameter(p.diameter);
        if (!run.shapes.empty()) sides.SetShapeImage(run.shapes[p.shape]);
        TipPlace& place = chunk.places[static_cast<size_t>(b)];
        sides.GetTipSides(place.w, place.h);
        // Each tip starts on 16 bytes, as an allocated image's pixels do.
        const size_t tipBytes = static_cast<size_t>(TipBytes(place.w, place.h) + 15) & ~size_t(15);
        if (kept.rendered + static_cast<int64_t>(tipBytes) <= kKeptTipBytes) {
            kept.rendered += static_cast<int64_t>(tipBytes);
            chunk.keptBytes += static_cast<int64_t>(tipBytes);
            chunk.keep[static_cast<size_t>(b)] = 1;
            place.at = keptAt;
            keptAt += tipBytes;
            continue;
        }
        place.at = bytes;
        bytes += tipBytes;
    }
    if (keptAt > 0) chunk.keptMemory = std::make_shared<KeptTips::Memory>(keptAt);
    if (caches.tipMemory.size() < bytes) {
        caches.tipMemory.clear();
        caches.tipMemory.shrink_to_fit();
        caches.tipMemory.resize(bytes);
    }
}

// A band of rows of a tip an item builds, to be filled.
struct TipRows {
    VoImage* tip;
    const VoImage* shape;
    float diameter;
    int32_t y0, y1;
};

// Each item's colour and dab, on all cores: the tips to build are placed where PlaceTips put them (the
// tip BuildTip would make, which the dab takes as it is: its scale for painting is 1) and then filled, in
// bands of their rows on all cores; a dab that shares a tip takes it in ShareTips.
void BuildDabs(const FamilyRun& run, TipCaches& caches, std::span<const PxRgba64> table, TipChunk& chunk) {
    const Family& f = run.f;
    const int32_t count = chunk.Count();
    uint8_t* const tipMemory = caches.tipMemory.data();
    const int32_t bandItems = static_cast<int32_t>(
        std::clamp<int64_t>(kBandTipPixels * count / std::max<int64_t>(chunk.pixels, 1), 1, 64));
    chunk.dabs.assign(static_cast<size_t>(count), VoBrushDab());
    chunk.colours.assign(static_cast<size_t>(count), PxRgba64());
    chunk.made.assign(chunk.dabs.size(), 0);
    // Per item building its tip: the tip (held by its dab), the shape it is filled with, its sides.
    std::vector<const VoImage*> fillShape(static_cast<size_t>(count), nullptr);
    ParallelBands(0, count, bandItems, [&](int32_t b0, int32_t b1) {
        // Views of the shapes, the band's own: the reference counts are not shared across threads.
        std::vector<VoSmartPtr<VoImage>> shapes;
        for (VoImage* shape : run.shapes)
            shapes.emplace_back(shape->CreateView());
        for (int32_t b = b0; b < b1; ++b) {
            CheckRenderAbort();
            const int64_t i = chunk.first + b;
            const ItemPlan& plan = chunk.plans[static_cast<size_t>(b)];
            const PxRgba64 colour = f.singleColour
                                        ? Jittered(f.colour, f.colourVariation, i, f.column, run.seedBase)
                                        : PxRgba64();
            chunk.colours[static_cast<size_t>(b)] = colour;
            VoBrushDab& dab = chunk.dabs[static_cast<size_t>(b)];
            if (chunk.tipOf[static_cast<size_t>(b)] != -1) {
                FillBrushDab(kItemSpacing, plan.at, colour, table, plan.last, plan.opacity * kPercent, dab);
                ProgressStep();
                continue;
            }
            VoBrush brush(10.0f, run.softness, 1.0f, kItemSpacing, nullptr);
            brush.SetDiameter(plan.diameter);
            VoSmartPtr<VoImage> sampled;
            if (const VoImage* at = chunk.sampledOf[static_cast<size_t>(b)]) {
                sampled = VoSmartPtr<VoImage>(at->CreateView());
                brush.SetShapeImage(sampled.Get());
            } else if (!shapes.empty()) {
                brush.SetShapeImage(shapes[plan.shape].Get());
            }
            // The threads that fill the tip's rows read its shape through this pointer alone: the sampled
            // shapes are held by the render's cache, the others by the run.
            const VoImage* shape = chunk.sampledOf[static_cast<size_t>(b)];
            if (!shape && !run.shapes.empty()) shape = run.shapes[plan.shape];
            const TipPlace& place = chunk.places[static_cast<size_t>(b)];
            int32_t tw, th;
            brush.GetTipSides(tw, th);
            uint8_t* const memory = chunk.keep[static_cast<size_t>(b)] ? chunk.keptMemory->data() : tipMemory;
            const VoSmartPtr<VoImage> tip = tw == place.w && th == place.h
                                                ? TipInMemory(memory, place)
                                                : VoSmartPtr<VoImage>(new VoTypedImageAlphaByte(tw, th));
            fillShape[static_cast<size_t>(b)] = shape;
            ProgressStep();
            chunk.made[static_cast<size_t>(b)] = MakeBrushDabOfTip(tip, kItemSpacing, plan.at, colour, table,
                                                                   plan.last, plan.opacity * kPercent, dab);
        }
    });
    std::vector<TipRows> fills;
    for (int32_t b = 0; b < count; ++b) {
        if (chunk.tipOf[static_cast<size_t>(b)] != -1 || !chunk.made[static_cast<size_t>(b)]) continue;
        VoImage* tip = chunk.dabs[static_cast<size_t>(b)].tip.Get();
        const int32_t th = tip->GetHeight();
        const auto rows = static_cast<int32_t>(
            std::clamp<int64_t>(kFillRowsPixels / std::max<int32_t>(tip->GetWidth(), 1), 1, th));
        for (int32_t y = 0; y < th; y += rows)
            fills.push_back(TipRows{tip, fillShape[static_cast<size_t>(b)],
                                    chunk.plans[static_cast<size_t>(b)].diameter, y, std::min(y + rows, th)});
    }
    ParallelBands(0, static_cast<int32_t>(fills.size()), 1, [&](int32_t f0, int32_t f1) {
        for (int32_t f = f0; f < f1; ++f) {
            CheckRenderAbort();
            const TipRows& fill = fills[static_cast<size_t>(f)];
            VoBrush brush(10.0f, run.softness, 1.0f, kItemSpacing, nullptr);
            brush.SetDiameter(fill.diameter);
            brush.FillTipRows(*fill.tip, fill.shape, fill.y0, fill.y1);
        }
    });
}

// The dabs that share a tip take it: a kept one, or the one an earlier item of the chunk built.
void ShareTips(TipChunk& chunk) {
    for (int32_t b = 0; b < chunk.Count(); ++b) {
        const int32_t from = chunk.tipOf[static_cast<size_t>(b)];
        if (from == -1) continue;
        const VoSmartPtr<VoImage>& tip = from == kKept ? *chunk.keptTip[static_cast<size_t>(b)]
                                                       : chunk.dabs[static_cast<size_t>(from)].tip;
        chunk.dabs[static_cast<size_t>(b)].tip = tip;
        chunk.made[static_cast<size_t>(b)] = tip ? 1 : 0;
    }
}

// The tips built in the chunk's own memory kept for the later curves and renders.
void KeepTips(const FamilyRun& run, KeptTips& kept, const TipChunk& chunk) {
    MakeTipRoom(kept, chunk.keptBytes);
    for (int32_t b = 0; b < chunk.Count(); ++b)
        if (chunk.keep[static_cast<size_t>(b)] && chunk.made[static_cast<size_t>(b)]) {
            const VoSmartPtr<VoImage>& tip = chunk.dabs[static_cast<size_t>(b)].tip;
            const TipPlace& place = chunk.places[static_cast<size_t>(b)];
            const int64_t tipBytes = TipBytes(place.w, place.h);
            if (kept.tips
                    .emplace(KeyOfTip(run, chunk.plans[static_cast<size_t>(b)]),
                             KeptTips::Tip{tip, chunk.keptMemory, run.prepared, kept.render, tipBytes})
                    .second)
                kept.bytes += tipBytes;
        }
}

// The chunk's dabs painted in order into part (the w x h picture's pixels from origin), plain parts in
// bands of rows on all cores; rowsDone, when not null, hears of each band once it is painted.
void PaintDabs(const TipChunk& chunk, VoImage& part, const VoPoint& origin, int32_t w, int32_t h,
               const RowsDone* rowsDone) {
    const std::vector<VoBrushDab>& dabs = chunk.dabs;
    // The picture rows each dab reaches (none for a dab not made or off the picture), so that a band of
    // rows passes over the others at once.
    std::vector<VoRect> reach(dabs.size(), VoRect::kEmpty);
    for (size_t d = 0; d < dabs.size(); ++d)
        if (chunk.made[d])
            reach[d] = BrushDabDirtyRect(dabs[d].at, dabs[d].tip->GetWidth(), dabs[d].tip->GetHeight(), w, h);
    auto paint = [&](int32_t y0, int32_t y1) {
        const int32_t top = origin.y + y0, bottom = origin.y + y1 - 1;
        for (size_t d = 0; d < dabs.size(); ++d)
            if (!reach[d].IsEmpty() && reach[d].top <= bottom && reach[d].bottom > top - 1)
                PaintBrushDabRows(part, origin, w, h, dabs[d], top, bottom);
        if (rowsDone && *rowsDone) (*rowsDone)(y0, y1);
    };
    if (typeid(part) == typeid(VoTypedImageRgbaBytes))
        ParallelRows(0, part.GetHeight(), part.GetWidth(), paint);
    else
        paint(0, part.GetHeight());
}

bool PaintFamily(const FamilyRun& run, VoImage& part, const VoPoint& origin, int32_t w, int32_t h,
                 TipCaches& caches, const RowsDone& rowsDone) {
    KeptTips& kept = *caches.tips;
    const std::span<const PxRgba64> table =
        run.f.singleColour ? std::span<const PxRgba64>() : std::span<const PxRgba64>(run.ramp);
    TipChunk chunk;
    for (int64_t first = 0; first < run.items; first = chunk.end) {
        PlanChunk(run, first, chunk);
        FindTips(run, kept, chunk);
        SampleShapes(run, caches, chunk);
        PlaceTips(run, caches, kept, chunk);
        BuildDabs(run, caches, table, chunk);
        ShareTips(chunk);
        KeepTips(run, kept, chunk);
        PaintDabs(chunk, part, origin, w, h, chunk.end == run.items ? &rowsDone : nullptr);
    }
    return run.items > 0;
}

}  // namespace dust_steps
