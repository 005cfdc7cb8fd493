// The fairy dust's render: per curve, brush 2's items and then brush 1's scattered along the flattened
// curve from the fixed random table, each item one dab (a soft dot or a sprite from a shape set) with
// jittered size, opacity and colour; a glow from the items' grey levels; the curves stacked in order and
// laid over the picture through the mask.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <span>
#include <tuple>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "core/numeric/VoTruncate.h"
#include "core/parallel/VoParallel.h"
#include "core/progress/RenderProgress.h"
#include "effects/glow/VoEffectFairyDust.h"
#include "image/core/VoTypedImage.h"
#include "image/numeric/VoCurveFunctions.h"
#include "image/pixels/PxHsba.h"
#include "image/utilities/MaskConversion.h"
#include "render/blend/ByteOver.h"
#include "render/blur/BoxBlur.h"
#include "render/brush/BrushPainting.h"
#include "render/brush/VoBrush.h"
#include "render/mask/BevelMask.h"
#include "render/noise/VoNoiseGenerator.h"
#include "render/raster/VoChannelBuffer.h"

namespace {

// The values of one item family of a curve, as the render uses them.
struct Family {
    float size, variation, spread, startSpread, count, opacityVariation, colourVariation, density, softness;
    int32_t shapeNumber;
    bool singleColour;
    PxRgba64 colour;
    VoColorPosList* colours;
    uint32_t column;        // the family's column offset in the random table
    float shapeSoftenBase;  // b of the shape softening
};

float AtLeastZero(float v) {
    return v > 0.0f ? v : 0.0f;
}

// Entry ((seedBase + row) x 256 + item + column) mod 16384 of the random table.
float Random(int64_t item, uint32_t column, int64_t seedBase, int32_t row) {
    int64_t index = ((seedBase + row) * 256 + item + column) % 16384;
    if (index < 0) index += 16384;
    return RandomLatticeValue(static_cast<uint32_t>(index % 256), static_cast<uint32_t>(index / 256));
}

// The direction of the curve at point k: from point k - 1 (point 0 to 1 at the start); a zero step
// takes the next step that is not zero, and (1, 0) when there is none.
VoFPoint2d Tangent(const VoDPoint2dList& points, size_t k) {
    for (size_t j = std::max<size_t>(k, 1); j < points.size(); ++j) {
        const VoFPoint2d d(static_cast<float>(points[j].x - points[j - 1].x),
                           static_cast<float>(points[j].y - points[j - 1].y));
        const float length = d.Length();
        if (length > 0.0f && std::isfinite(length)) return VoFPoint2d(d.x / length, d.y / length);
    }
    return VoFPoint2d(1.0f, 0.0f);
}

PxRgba64 Jittered(const PxRgba64& base, float cv, int64_t item, uint32_t column, int64_t seedBase) {
    PxHsba hsb;
    hsb.FromRgbaBytes(PxRgbaBytes(base.r >> 8, base.g >> 8, base.b >> 8, 255));
    auto whole = [](float v) { return std::trunc(std::clamp(v, -1e6f, 1e6f)); };
    float hue = whole(hsb.hue + Random(item, column, seedBase, 10) * 360.0f * cv);
    if (hue > 360.0f) hue -= 360.0f;
    hsb.hue = static_cast<int16_t>(std::clamp(hue, 0.0f, 720.0f));
    hsb.saturation = static_cast<uint8_t>(
        std::clamp(whole(hsb.saturation + Random(item, column, seedBase, 11) * 100.0f * cv), 0.0f, 100.0f));
    hsb.brightness = static_cast<uint8_t>(
        std::clamp(whole(hsb.brightness + Random(item, column, seedBase, 12) * 100.0f * cv), 0.0f, 100.0f));
    hsb.alpha = 255;
    PxRgbaBytes out;
    hsb.ToRgbaBytes(out);
    return PxRgba64(out.r * 257, out.g * 257, out.b * 257, 65535);
}

}  // namespace

// A shape set loaded, resized to a family's side and softened, kept for the later curves and renders
// that ask for the same; `whole` when its file was read whole, `idle` the renders since one took it.
struct VoEffectFairyDust::PreparedShapes {
    int32_t number, side;
    float radius;
    bool whole;
    int32_t idle;
    VoPixieShapes set;
};

namespace {

using PreparedShapes = VoEffectFairyDust::PreparedShapes;
using ShapeCache = std::vector<std::shared_ptr<PreparedShapes>>;

// The renders a set stays after its last use: a drag of a size slider down and back up again finds the
// larger set (and the tips kept of it) as it left it.
constexpr int32_t kIdleShapeRenders = 8;

// The shapes of a set this small (in pixels each) are made side by side.
constexpr int64_t kBandedShapePixels = int64_t(1) << 18;

// Before a render: the sets idle too long, and those whose file did not read whole (it may read now), go.
void SweepShapes(ShapeCache& cache) {
    std::erase_if(cache, [](const std::shared_ptr<PreparedShapes>& c) {
        return c->idle >= kIdleShapeRenders || !c->whole;
    });
    for (const auto& c : cache)
        ++c->idle;
}

// The family's prepared set (a set that did not load, or holds nothing, is empty); null for plain dots.
std::shared_ptr<PreparedShapes> FamilyShapes(const Family& f, ShapeCache& cache) {
    if (f.shapeNumber == 0) return nullptr;
    const int32_t side = std::max(1, TruncToInt32(f.size + f.size * f.variation * 2.0f));
    const float q = (f.variation * f.shapeSoftenBase * 2.0f + f.shapeSoftenBase) * 0.5f * f.softness;
    for (const auto& c : cache)
        if (c->number == f.shapeNumber && c->side == side &&
            static_cast<float>(c->set.GetSoftness()) * 0.01f * q * 0.5f == c->radius) {
            c->idle = 0;
            return c;
        }
    auto made = std::make_shared<PreparedShapes>();
    made->number = f.shapeNumber;
    made->side = side;
    made->idle = 0;
    made->whole = made->set.Load(f.shapeNumber);
    const float r = static_cast<float>(made->set.GetSoftness()) * 0.01f * q * 0.5f;
    made->radius = r;
    const PxRgba64 fill(65535, 65535, 65535, 0);
    auto make = [&](int32_t i) {
        CheckRenderAbort();
        VoSmartPtr<VoImage> shape = made->set.GetShape(static_cast<uint32_t>(i));
        shape->Resize(side, side, true, 7, &fill);
        if (r >= 1.0f) BevelMaskGray8(*shape, *shape, r, r, 127);
    };
    // Small shapes a shape a band, on all cores: each is made within some tens of milliseconds, and alone
    // they would leave most cores idle. Larger ones one after another, each pass of each on all cores in a
    // loop of its own: the calling thread runs bands of every pass and so hears a cancel on their rows.
    // As bands, it was kept, once its own shape was done, in bands of the other threads' shapes, where no
    // check looks for one (seconds at 16000 x 12000), and a cancel then waited for every shape begun.
    if (int64_t(side) * side <= kBandedShapePixels) {
        ParallelBands(0, made->set.GetCount(), 1, [&](int32_t i0, int32_t i1) {
            for (int32_t i = i0; i < i1; ++i)
                make(i);
        });
    } else {
        for (int32_t i = 0; i < made->set.GetCount(); ++i)
            make(i);
    }
    cache.push_back(made);
    return made;
}

// One family of one curve as its items are drawn.
struct FamilyRun {
    const Family& f;
    const VoDPoint2dList& points;
    int64_t seedBase;
    std::vector<float> density;
    std::vector<PxRgba64> ramp;
    std::vector<VoImage*> shapes;              // empty for plain dots
    std::shared_ptr<PreparedShapes> prepared;  // the set the shapes are of
    float softness, alpha;
    int64_t items;

    FamilyRun(const Family& family, const std::shared_ptr<PreparedShapes>& set, const VoDPoint2dList& curve,
              int64_t seed)
        : f(family),
          points(curve),
          seedBase(seed),
          density(ResponseCurve256((1.0f - family.density) * -0.4f)),
          prepared(set) {
        if (set)
            for (int32_t i = 0; i < set->set.GetCount(); ++i)
                shapes.push_back(set->set.GetShape(static_cast<uint32_t>(i)).Get());
        softness = !shapes.empty() ? f.softness : std::clamp(f.softness + 0.25f, 0.0f, 1.0f);
        if (!f.singleColour && f.colours) {
            f.colours->BuildRamp(256, 1.0f);
            ramp = f.colours->Ramp;
        }
        alpha = static_cast<float>(f.colour.a) * 100.0f / 65535.0f;
        // Items i with float(i) < count (past 2^24 the rounding of i decides); a table colour without
        // entries paints none.
        items = 0;
        if (f.count > 0.0f && (f.singleColour || !ramp.empty())) {
            items = static_cast<int64_t>(std::ceil(std::min(f.count, 1e15f)));
            while (items > 0 && !(static_cast<float>(items - 1) < f.count))
                --items;
            while (static_cast<float>(items) < f.count)
                ++items;
        }
    }
};

// Where item i lies and how large, which shape it takes and how strongly it is painted.
struct ItemPlan {
    VoFPoint2d at;
    float diameter, opacity;
    uint32_t shape;
    bool last;
};

ItemPlan PlanItem(const FamilyRun& run, int64_t i) {
    const Family& f = run.f;
    const VoDPoint2dList& points = run.points;
    const size_t n = points.size();
    const int64_t seedBase = run.seedBase;
    const float along = run.density[static_cast<size_t>(
        std::clamp(TruncToInt32(Random(i, f.column, seedBase, 80) * 256.0f), 0, 255))];
    // Within the polyline's segments whatever the table holds (NaN counts as the start).
    const float kf = along * static_cast<float>(n - 1);
    const size_t k = kf > 0.0f ? std::min(static_cast<size_t>(kf), n - 2) : 0;
    const VoFPoint2d p = VoFPoint2d::ConstructFromDPoint2d(points[k]);
    const float fade = 1.0f - static_cast<float>(k) / static_cast<float>(n - 1);
    const float u = (Random(i, f.column, seedBase, 2) - 0.5f) * 2.0f;
    VoFPoint2d normal;
    Tangent(points, k).Perpendicular(normal, true);
    normal.Rotate((Random(i, f.column, seedBase, 3) - 0.5f) * 2.0f * 1.5f);
    const float offset = (fade + f.startSpread) * u * f.spread;
    ItemPlan plan;
    plan.at = VoFPoint2d(p.x + normal.x * offset, p.y + normal.y * offset);
    plan.diameter = AtLeastZero(Random(i, f.column, seedBase, 4) * 2.0f * (f.size * f.variation) +
                                (f.size - f.variation));
    const int32_t count = static_cast<int32_t>(run.shapes.size());
    plan.shape =
        count <= 1
            ? 0
            : static_cast<uint32_t>(std::clamp(
                  TruncToInt32(Random(i, f.column, seedBase, 13) * static_cast<float>(count)), 0, count - 1));
    plan.opacity =
        std::clamp((Random(i, f.column, seedBase, 5) - 0.5f) * (run.alpha * f.opacityVariation) + run.alpha,
                   0.0f, 100.0f);
    plan.last = k == n - 2;
    return plan;
}

// The rectangle the family's items paint on a w x h picture, as the dirty rectangle of painting them;
// each item's own is added to `reached`.
VoRect FamilyBounds(const FamilyRun& run, int32_t w, int32_t h, std::vector<VoRect>& reached) {
    VoRect bounds = VoRect::kEmpty;
    // The items planned on all cores, in pieces that bound the bands' count.
    constexpr int64_t kPiece = int64_t(1) << 20;
    for (int64_t first = 0; first < run.items; first += kPiece) {
        const auto count = static_cast<int32_t>(std::min(run.items - first, kPiece));
        const size_t base = reached.size();
        reached.resize(base + static_cast<size_t>(count));
        ParallelBands(0, count, 64, [&](int32_t b0, int32_t b1) {
            // Views of the shapes, the band's own: the reference counts are not shared across threads.
            std::vector<VoSmartPtr<VoImage>> shapes;
            for (VoImage* shape : run.shapes)
                shapes.emplace_back(shape->CreateView());
            VoBrush brush(10.0f, run.softness, 1.0f, 0.25f, nullptr);
            for (int32_t b = b0; b < b1; ++b) {
                const ItemPlan plan = PlanItem(run, first + b);
                brush.SetDiameter(plan.diameter);
                if (!shapes.empty()) brush.SetShapeImage(shapes[plan.shape].Get());
                int32_t tw, th;
                brush.GetTipSides(tw, th);
                reached[base + static_cast<size_t>(b)] = BrushDabDirtyRect(plan.at, tw, th, w, h);
            }
        });
        for (size_t r = base; r < reached.size(); ++r)
            bounds.Union(reached[r]);
    }
    return bounds;
}

// Tip pixels per band of the tip building (a band holds one item at least), and the tip pixels made
// before they are painted and let go.
constexpr int64_t kBandTipPixels = int64_t(1) << 16;
constexpr int64_t kChunkTipPixels = int64_t(1) << 23;

// The pixels a tip of that diameter covers, near enough to share out the work.
int64_t TipPixels(float diameter) {
    const float side = std::min(diameter + 1.0f, 8192.0f);
    return static_cast<int64_t>(side * side) + 1;
}

// The spacing of the items' brushes, which sets a dab's strength.
constexpr float kItemSpacing = 0.25f;

}  // namespace

// Tips kept for the later curves and renders: a tip is the same for every item of its shape (null for
// dots), softness and diameter, so a step that paints the same items (a size slider's release after its
// drag, a colour or the glow changed, a drag back to an earlier size) builds none of them again. Each
// holds its shape's set, so no later set takes the shape's address. Up to kKeptTipBytes in all, the
// tips the present render takes first and the others by the render that last took them.
struct VoEffectFairyDust::KeptTips {
    using Key = std::tuple<const VoImage*, float, float>;
    // The tips one chunk of items built to keep, one after another.
    using Memory = std::vector<uint8_t, VoUninitialisedAllocator<uint8_t>>;
    struct Tip {
        VoSmartPtr<VoImage> tip;  // a view of its memory
        std::shared_ptr<Memory> memory;
        std::shared_ptr<PreparedShapes> set;
        uint64_t render;
        int64_t bytes;
    };
    // Hashed: each chunk of items looks up and adds its tips on the calling thread, where a tree's walk
    // over thousands of scattered nodes took longer than some of the passes on all cores.
    struct KeyHash {
        size_t operator()(const Key& k) const {
            const size_t a = std::hash<const VoImage*>()(std::get<0>(k));
            const size_t b = std::hash<float>()(std::get<1>(k)), c = std::hash<float>()(std::get<2>(k));
            return ((a * 0x9E3779B97F4A7C15ull) ^ b) * 0x9E3779B97F4A7C15ull ^ c;
        }
    };
    using TipMap = std::unordered_map<Key, Tip, KeyHash>;
    TipMap tips;
    uint64_t render = 0;
    // All the tips' bytes, and those the present render took or made.
    int64_t bytes = 0, rendered = 0;
};

namespace {

using KeptTips = VoEffectFairyDust::KeptTips;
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

// Before a render: the tips of sets no longer kept go (no later render takes those sets again).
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

// Shapes sampled at a tip's sides (VoBrush::ShapeAtTipSides) by shape and tip width, for the render: the
// items of one shape take a few dozen widths, and a tip built of its sampled shape samples nothing.
// Up to kSampledShapePixels pixels in all; past that, tips sample their shape themselves.
using SampledShapes = std::map<std::pair<const VoImage*, int32_t>, VoSmartPtr<VoImage>>;
constexpr int64_t kSampledShapePixels = int64_t(1) << 24;

struct TipCaches {
    KeptTips* tips = nullptr;
    SampledShapes sampled;
    int64_t sampledPixels = 0;
    // The memory a chunk's tips are built in, one after another: thousands of small blocks allocated,
    // zeroed and freed a chunk would cost more than building the tips.
    std::vector<uint8_t, VoUninitialisedAllocator<uint8_t>> tipMemory;
};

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

// The family's items painted in order into part, which holds the w x h picture's pixels from origin.
// The tips are built on all cores, a chunk at a time, and each chunk is painted in bands of the part's
// rows, every band taking the dabs in order, so the pixels are those of painting one dab after another.
// Items of one shape, softness and diameter share one tip (it depends on nothing else), taken from the
// kept tips or built once and kept while there is room. rowsDone(y0, y1), when given, is called for each band
// of the part's rows once the family's last item is painted there. Returns whether it was called (the family
// has items).
template <class RowsDone>
bool PaintFamily(const FamilyRun& run, VoImage& part, const VoPoint& origin, int32_t w, int32_t h,
                 TipCaches& caches, RowsDone&& rowsDone) {
    KeptTips& kept = *caches.tips;
    const Family& f = run.f;
    const bool plain = typeid(part) == typeid(VoTypedImageRgbaBytes);
    const std::span<const PxRgba64> table =
        f.singleColour ? std::span<const PxRgba64>() : std::span<const PxRgba64>(run.ramp);
    std::vector<VoBrushDab> dabs;
    std::vector<ItemPlan> plans;
    // Per item: -1 when it builds its own tip, else the item whose tip it shares, or kKept.
    constexpr int32_t kKept = -2;
    std::vector<int32_t> tipOf;
    std::vector<const VoSmartPtr<VoImage>*> keptTip;
    std::vector<PxRgba64> colours;
    for (int64_t first = 0; first < run.items;) {
        // A chunk of items whose tips together stay near kChunkTipPixels.
        int64_t end = first, pixels = 0;
        plans.clear();
        while (end < run.items && pixels < kChunkTipPixels && end - first < (int64_t(1) << 20)) {
            plans.push_back(PlanItem(run, end));
            pixels += TipPixels(plans.back().diameter);
            ++end;
        }
        const int32_t count = static_cast<int32_t>(end - first);
        auto keyOfTip = [&](const ItemPlan& p) {
            return KeptTips::Key(run.shapes.empty() ? nullptr : run.shapes[p.shape], run.softness,
                                 p.diameter);
        };
        tipOf.assign(static_cast<size_t>(count), -1);
        keptTip.assign(static_cast<size_t>(count), nullptr);
        // The kept tips looked up on all cores (the map is only read there), then taken in order.
        std::vector<KeptTips::TipMap::iterator> keptAt(static_cast<size_t>(count));
        ParallelBands(0, count, 32, [&](int32_t b0, int32_t b1) {
            for (int32_t b = b0; b < b1; ++b)
                keptAt[static_cast<size_t>(b)] = kept.tips.find(keyOfTip(plans[static_cast<size_t>(b)]));
        });
        std::unordered_map<KeptTips::Key, int32_t, KeptTips::KeyHash> firstOfKey;
        firstOfKey.reserve(static_cast<size_t>(count));
        for (int32_t b = 0; b < count; ++b) {
            if (keptAt[static_cast<size_t>(b)] != kept.tips.end()) {
                tipOf[static_cast<size_t>(b)] = kKept;
                keptTip[static_cast<size_t>(b)] = &TakeKeptTip(kept, keptAt[static_cast<size_t>(b)]);
                continue;
            }
            const auto [at, fresh] = firstOfKey.emplace(keyOfTip(plans[static_cast<size_t>(b)]), b);
            if (!fresh) tipOf[static_cast<size_t>(b)] = at->second;
        }
        // The shapes of the tips to build, sampled at their sides once for the render, on all cores:
        // at the sides two tips of the chunk or more take (or an earlier chunk sampled). A tip alone at
        // its sides samples its shape as cheaply itself, and only within its disc.
        std::vector<const VoImage*> sampledOf(static_cast<size_t>(count), nullptr);
        if (!run.shapes.empty()) {
            using Key = std::pair<const VoImage*, int32_t>;
            std::vector<Key> keyOf(static_cast<size_t>(count));
            std::vector<int32_t> heightOf(static_cast<size_t>(count), 0);
            std::map<Key, int32_t> uses;
            VoBrush sides(10.0f, run.softness, 1.0f, kItemSpacing, nullptr);
            for (int32_t b = 0; b < count; ++b) {
                if (tipOf[static_cast<size_t>(b)] != -1) continue;
                const ItemPlan& p = plans[static_cast<size_t>(b)];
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
                if (tipOf[static_cast<size_t>(b)] != -1) continue;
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
                if (tipOf[static_cast<size_t>(b)] != -1) continue;
                const auto found = caches.sampled.find(keyOf[static_cast<size_t>(b)]);
                if (found != caches.sampled.end()) sampledOf[static_cast<size_t>(b)] = found->second.Get();
            }
        }
        // The tips built are kept in memory of the chunk's own while the present render's take no more
        // than kKeptTipBytes; the others are built in the memory each chunk builds over.
        std::vector<TipPlace> places(static_cast<size_t>(count));
        std::vector<char> keep(static_cast<size_t>(count), 0);
        int64_t keptBytes = 0;
        std::shared_ptr<KeptTips::Memory> keptMemory;
        {
            size_t keptAt = 0;
            VoBrush sides(10.0f, run.softness, 1.0f, kItemSpacing, nullptr);
            size_t bytes = 0;
            for (int32_t b = 0; b < count; ++b) {
                if (tipOf[static_cast<size_t>(b)] != -1) continue;
                const ItemPlan& p = plans[static_cast<size_t>(b)];
                sides.SetDiameter(p.diameter);
                if (!run.shapes.empty()) sides.SetShapeImage(run.shapes[p.shape]);
                TipPlace& place = places[static_cast<size_t>(b)];
                sides.GetTipSides(place.w, place.h);
                // Each tip starts on 16 bytes, as an allocated image's pixels do.
                const size_t tipBytes = static_cast<size_t>(TipBytes(place.w, place.h) + 15) & ~size_t(15);
                if (kept.rendered + static_cast<int64_t>(tipBytes) <= kKeptTipBytes) {
                    kept.rendered += static_cast<int64_t>(tipBytes);
                    keptBytes += static_cast<int64_t>(tipBytes);
                    keep[static_cast<size_t>(b)] = 1;
                    place.at = keptAt;
                    keptAt += tipBytes;
                    continue;
                }
                place.at = bytes;
                bytes += tipBytes;
            }
            if (keptAt > 0) keptMemory = std::make_shared<KeptTips::Memory>(keptAt);
            if (caches.tipMemory.size() < bytes) {
                caches.tipMemory.clear();
                caches.tipMemory.shrink_to_fit();
                caches.tipMemory.resize(bytes);
            }
        }
        uint8_t* const tipMemory = caches.tipMemory.data();
        const int32_t bandItems = static_cast<int32_t>(
            std::clamp<int64_t>(kBandTipPixels * count / std::max<int64_t>(pixels, 1), 1, 64));
        dabs.assign(static_cast<size_t>(count), VoBrushDab());
        colours.assign(static_cast<size_t>(count), PxRgba64());
        std::vector<char> made(dabs.size(), 0);
        ParallelBands(0, count, bandItems, [&](int32_t b0, int32_t b1) {
            // Views of the shapes, the band's own: the reference counts are not shared across threads.
            std::vector<VoSmartPtr<VoImage>> shapes;
            for (VoImage* shape : run.shapes)
                shapes.emplace_back(shape->CreateView());
            for (int32_t b = b0; b < b1; ++b) {
                CheckRenderAbort();
                const int64_t i = first + b;
                const ItemPlan& plan = plans[static_cast<size_t>(b)];
                const PxRgba64 colour = f.singleColour
                                            ? Jittered(f.colour, f.colourVariation, i, f.column, run.seedBase)
                                            : PxRgba64();
                colours[static_cast<size_t>(b)] = colour;
                if (tipOf[static_cast<size_t>(b)] != -1) {
                    // Its dab takes a shared tip below, on this thread's caller.
                    FillBrushDab(kItemSpacing, plan.at, colour, table, plan.last, plan.opacity * 0.01f,
                                 dabs[static_cast<size_t>(b)]);
                    ProgressStep();
                    continue;
                }
                VoBrush brush(10.0f, run.softness, 1.0f, kItemSpacing, nullptr);
                brush.SetDiameter(plan.diameter);
                VoSmartPtr<VoImage> sampled;
                if (const VoImage* at = sampledOf[static_cast<size_t>(b)]) {
                    sampled = VoSmartPtr<VoImage>(at->CreateView());
                    brush.SetShapeImage(sampled.Get());
                } else if (!shapes.empty()) {
                    brush.SetShapeImage(shapes[plan.shape].Get());
                }
                // The tip BuildTip would make, which the dab takes as it is (its scale for painting is 1).
                const TipPlace& place = places[static_cast<size_t>(b)];
                int32_t tw, th;
                brush.GetTipSides(tw, th);
                uint8_t* const memory = keep[static_cast<size_t>(b)] ? keptMemory->data() : tipMemory;
                const VoSmartPtr<VoImage> tip = tw == place.w && th == place.h
                                                    ? TipInMemory(memory, place)
                                                    : VoSmartPtr<VoImage>(new VoTypedImageAlphaByte(tw, th));
                brush.FillTip(*tip);
                ProgressStep();
                made[static_cast<size_t>(b)] =
                    MakeBrushDabOfTip(tip, kItemSpacing, plan.at, colour, table, plan.last,
                                      plan.opacity * 0.01f, dabs[static_cast<size_t>(b)]);
            }
        });
        for (int32_t b = 0; b < count; ++b) {
            const int32_t from = tipOf[static_cast<size_t>(b)];
            if (from == -1) continue;
            const VoSmartPtr<VoImage>& tip =
                from == kKept ? *keptTip[static_cast<size_t>(b)] : dabs[static_cast<size_t>(from)].tip;
            dabs[static_cast<size_t>(b)].tip = tip;
            made[static_cast<size_t>(b)] = tip ? 1 : 0;
        }
        MakeTipRoom(kept, keptBytes);
        for (int32_t b = 0; b < count; ++b)
            if (keep[static_cast<size_t>(b)] && made[static_cast<size_t>(b)]) {
                const VoSmartPtr<VoImage>& tip = dabs[static_cast<size_t>(b)].tip;
                const int64_t tipBytes =
                    TipBytes(places[static_cast<size_t>(b)].w, places[static_cast<size_t>(b)].h);
                if (kept.tips
                        .emplace(keyOfTip(plans[static_cast<size_t>(b)]),
                                 KeptTips::Tip{tip, keptMemory, run.prepared, kept.render, tipBytes})
                        .second)
                    kept.bytes += tipBytes;
            }
        const bool last = end == run.items;
        // The picture rows each dab reaches (none for a dab not made or off the picture), so that a band
        // of rows passes over the others at once.
        std::vector<VoRect> reach(dabs.size(), VoRect::kEmpty);
        for (size_t d = 0; d < dabs.size(); ++d)
            if (made[d])
                reach[d] =
                    BrushDabDirtyRect(dabs[d].at, dabs[d].tip->GetWidth(), dabs[d].tip->GetHeight(), w, h);
        auto paint = [&](int32_t y0, int32_t y1) {
            const int32_t top = origin.y + y0, bottom = origin.y + y1 - 1;
            for (size_t d = 0; d < dabs.size(); ++d)
                if (!reach[d].IsEmpty() && reach[d].top <= bottom && reach[d].bottom > top - 1)
                    PaintBrushDabRows(part, origin, w, h, dabs[d], top, bottom);
            if (last) rowsDone(y0, y1);
        };
        if (plain)
            ParallelRows(0, part.GetHeight(), part.GetWidth(), paint);
        else
            paint(0, part.GetHeight());
        first = end;
    }
    return run.items > 0;
}

// The mean of each pixel's three colour bytes.
__attribute__((optimize("vect-cost-model=dynamic"))) void GreyOfPixels(uint8_t* __restrict out,
                                                                       const uint8_t* __restrict in,
                                                                       int32_t n) {
    for (int32_t x = 0; x < n; ++x) {
        const uint8_t* p = in + static_cast<size_t>(x) * 4;
        out[x] = static_cast<uint8_t>((p[0] + p[1] + p[2]) / 3);
    }
}

// Which pieces of kSide pixels of each row of the cut-out its items' rectangles reach: the others hold 0
// throughout (the items are scattered, and most of their rectangle's pixels are never painted).
class ReachedPieces {
public:
    static constexpr int32_t kSide = 64;

    // rects in picture pixels; the cut-out is w x h from origin.
    ReachedPieces(const std::vector<VoRect>& rects, const VoPoint& origin, int32_t w, int32_t h)
        : pieces_((w + kSide - 1) / kSide), w_(w), marks_(static_cast<size_t>(pieces_) * h, 0) {
        // Bands of rows on all cores, each marking its rows of every rectangle.
        ParallelBands(0, h, kSide, [&](int32_t y0, int32_t y1) {
            const VoRect band(0, y0, w - 1, y1 - 1);
            for (VoRect r : rects) {
                if (r.IsEmpty()) continue;
                r -= origin;
                r.IntersectWith(band);
                if (r.IsEmpty()) continue;
                for (int32_t y = r.top; y <= r.bottom; ++y)
                    std::memset(&marks_[static_cast<size_t>(y) * pieces_ + r.left / kSide], 1,
                                static_cast<size_t>(r.right / kSide - r.left / kSide + 1));
            }
        });
    }
    // Calls each(x0, x1, reached) for the runs of row y's pieces alike, left to right.
    template <class Each>
    void Runs(int32_t y, Each&& each) const {
        const uint8_t* row = &marks_[static_cast<size_t>(y) * pieces_];
        for (int32_t p = 0; p < pieces_;) {
            int32_t q = p + 1;
            while (q < pieces_ && row[q] == row[p])
                ++q;
            each(p * kSide, std::min(q * kSide, w_), row[p] != 0);
            p = q;
        }
    }

    // Whether row y's piece p is reached.
    bool At(int32_t y, int32_t p) const { return marks_[static_cast<size_t>(y) * pieces_ + p] != 0; }

private:
    int32_t pieces_, w_;
    std::vector<uint8_t> marks_;
};

// The grey levels of the part's rows y0..y1 - 1 into the glow mask, as ConvertToMask makes them; the
// part is 0 outside the pieces its items reach, and so is the grey there.
void GreyRows(const VoTypedImageRgbaBytes& part, VoTypedImageAlphaByte& glow, const ReachedPieces& reached,
              int32_t y0, int32_t y1) {
    for (int32_t y = y0; y < y1; ++y) {
        uint8_t* out = glow.Row(y);
        const uint8_t* in = part.Row(y);
        reached.Runs(y, [&](int32_t x0, int32_t x1, bool painted) {
            if (painted)
                GreyOfPixels(out + x0, in + static_cast<size_t>(x0) * 4, x1 - x0);
            else
                std::memset(out + x0, 0, static_cast<size_t>(x1 - x0));
        });
    }
}

// The glow colour at each glow level, as FillThroughMask lays it over a transparent pixel.
using GlowPixels = std::array<uint32_t, 256>;
GlowPixels GlowPixelsOf(const PxRgba64& colour) {
    PxRgbaBytes col;
    col.FromRgba64(colour);
    const double inv = 0.003921569f;
    PxRgbaBytes glowOf[256];
    for (uint32_t v = 0; v < 256; ++v) {
        glowOf[v] = col;
        glowOf[v].a = static_cast<uint8_t>(PxTruncInt(double(v) * inv * col.a));
    }
    GlowPixels out;
    std::memcpy(out.data(), glowOf, sizeof glowOf);
    return out;
}

// each(y, levels, glowBytes, out, row) for each row y of the part on all cores, with the row's glow
// levels, its glow colour pixels, the work image's pixels at its start (null without one) and its own.
template <class Each>
void EachGlowRow(VoTypedImageRgbaBytes* work, const VoPoint& at, VoTypedImageRgbaBytes& part,
                 const VoTypedImageAlphaByte& glow, const GlowPixels& glowPixel, Each&& each) {
    const int32_t w = part.GetWidth();
    ParallelRows(0, part.GetHeight(), w, [&](int32_t y0, int32_t y1) {
        std::vector<uint32_t> glowRow(static_cast<size_t>(w));
        auto* glowBytes = reinterpret_cast<const uint8_t*>(glowRow.data());
        for (int32_t y = y0; y < y1; ++y) {
            const uint8_t* g = glow.Row(y);
            for (int32_t x = 0; x < w; ++x)
                glowRow[static_cast<size_t>(x)] = glowPixel[g[x]];
            each(y, g, glowBytes, work ? work->Row(y + at.y) + static_cast<size_t>(at.x) * 4 : nullptr,
                 part.Row(y));
        }
    });
}

// The glow colour laid through the glow over the part's items, and the result over the work image, in
// one pass: FillThroughMask and then CompositeRectFrom at full opacity, on plain RGBA images (without a
// work image, nothing is laid). Outside the pieces its items reach the part is 0, and there the glow
// alone is laid. With `keep` the part is left holding what was laid, to be laid again from there;
// without, its pixels are set back to 0 once read, so it is left clear. Over a transparent pixel the
// byte blend gives the source itself, and that is taken as it is, as the vector blend gives it.
void LayGlowOver(VoTypedImageRgbaBytes* work, const VoPoint& at, VoTypedImageRgbaBytes& part,
                 const VoTypedImageAlphaByte& glow, const PxRgba64& colour, const ReachedPieces& reached,
                 bool keep) {
    EachGlowRow(work, at, part, glow, GlowPixelsOf(colour),
                [&](int32_t y, const uint8_t*, const uint8_t* glowBytes, uint8_t* out, uint8_t* row) {
                    reached.Runs(y, [&](int32_t x0, int32_t x1, bool painted) {
                        const size_t at4 = static_cast<size_t>(x0) * 4;
                        if (!keep) {
                            if (painted) {
                                BlendBytesOver(row + at4, glowBytes + at4, x1 - x0);
                                BlendBytesOver(out + at4, row + at4, x1 - x0);
                                std::memset(row + at4, 0, static_cast<size_t>(x1 - x0) * 4);
                            } else {
                                BlendBytesOver(out + at4, glowBytes + at4, x1 - x0);
                            }
                            return;
                        }
                        if (painted)
                            BlendBytesOver(row + at4, glowBytes + at4, x1 - x0);
                        else
                            std::memcpy(row + at4, glowBytes + at4, static_cast<size_t>(x1 - x0) * 4);
                        if (out) BlendBytesOver(out + at4, row + at4, x1 - x0);
                    });
                });
}

// Rows of a plain image's pixels set to 0 within rect, on all cores.
void ZeroRect(VoTypedImageRgbaBytes& image, const VoRect& rect) {
    if (rect.IsEmpty()) return;
    const int32_t w = rect.right - rect.left + 1;
    ParallelRows(rect.top, rect.bottom + 1, w, [&](int32_t y0, int32_t y1) {
        for (int32_t y = y0; y < y1; ++y)
            std::memset(image.Row(y) + static_cast<size_t>(rect.left) * 4, 0, static_cast<size_t>(w) * 4);
    });
}

// The painted rectangle grown by the reach of the two blurs of the radius, within the picture: where a
// curve's glow can differ from transparent. The blurs extend edges by replication, and there the
// rectangle's edge is 0 as the whole frame is, so a cut-out of it gives the frame's bytes.
VoRect CurveReach(VoRect painted, float radius, const VoRect& whole) {
    painted.IntersectWith(whole);
    if (painted.IsEmpty()) return VoRect::kEmpty;
    const int32_t reach = 2 * std::clamp(TruncToInt32(radius), 0, 1 << 20) + 1;
    return VoRect(static_cast<int32_t>(std::max<int64_t>(int64_t(painted.left) - reach, 0)),
                  static_cast<int32_t>(std::max<int64_t>(int64_t(painted.top) - reach, 0)),
                  static_cast<int32_t>(std::min<int64_t>(int64_t(painted.right) + reach, whole.right)),
                  static_cast<int32_t>(std::min<int64_t>(int64_t(painted.bottom) + reach, whole.bottom)));
}

}  // namespace

// What a curve laid at the last render: its items with their glow as they are laid over the stack of
// curves over `area` (picture pixels, empty when the curve lays nothing), made from `settings` with the
// families' shape sets (held, so a set made later never passes for a freed one at the same address);
// `made` once laid whole, `kept` when the pixels are held too, in tiles of the area from its top-left:
// a tile whose every pixel is transparent (laying it changes nothing) is left out, one no item reaches
// is held as its glow levels (its pixels are the glow colour at those), the others as their pixels.
// The spare curve holds the area's pixels whole instead, row after row.
struct VoEffectFairyDust::KeptCurve {
    std::vector<double> settings;
    std::shared_ptr<PreparedShapes> shapes[2];
    bool made = false, kept = false;
    VoRect painted = VoRect::kEmpty, area = VoRect::kEmpty;
    // Per tile, row by row: its kind, and where it starts in `tiles`.
    std::vector<uint8_t> tileKinds;
    std::vector<size_t> tileAt;
    std::array<uint32_t, 256> glowPixels{};
    std::vector<uint8_t, VoUninitialisedAllocator<uint8_t>> tiles, pixels;
    // How many of the spare's first bytes of memory are 0.
    size_t clearBytes = 0;
};

namespace {

using KeptCurve = VoEffectFairyDust::KeptCurve;

// The kept curves' tiles may take this many times the layer image's own bytes; the curves past that are
// painted again where a later render needs their pixels.
constexpr int64_t kKeptCurveFrames = 4;

// The side of a kept curve's tiles: a reached piece's, so a tile no item reaches is told by the pieces.
constexpr int32_t kKeptTile = ReachedPieces::kSide;
enum KeptTileKind : uint8_t { kTileClear, kTileGlow, kTilePixels };

size_t KeptTileBytes(uint8_t kind) {
    return kind == kTilePixels ? size_t(kKeptTile) * kKeptTile * 4
           : kind == kTileGlow ? size_t(kKeptTile) * kKeptTile
                               : 0;
}

// Makes a buffer of the picture allocator hold n bytes (whatever they were), in the memory it has when
// that is enough.
void ResizeKeptBytes(std::vector<uint8_t, VoUninitialisedAllocator<uint8_t>>& bytes, size_t n) {
    if (bytes.capacity() < n) {
        bytes.clear();
        bytes.shrink_to_fit();
    }
    bytes.resize(n);
}

// The kinds of the tiles of a curve's w x h area, kindOf(x0, x1, y0, y1, u) that of the tile of pixels
// x0..x1 - 1 and rows y0..y1 - 1 in column u, on all cores.
template <class KindOf>
void TellTileKinds(KeptCurve& curve, int32_t w, int32_t h, KindOf&& kindOf) {
    const int32_t across = (w + kKeptTile - 1) / kKeptTile, down = (h + kKeptTile - 1) / kKeptTile;
    curve.tileKinds.assign(static_cast<size_t>(across) * down, kTileClear);
    ParallelBands(0, down, 1, [&](int32_t t0, int32_t t1) {
        for (int32_t t = t0; t < t1; ++t)
            for (int32_t u = 0; u < across; ++u) {
                const int32_t x0 = u * kKeptTile, y0 = t * kKeptTile;
                curve.tileKinds[static_cast<size_t>(t) * across + u] =
                    kindOf(x0, std::min(x0 + kKeptTile, w), y0, std::min(y0 + kKeptTile, h), u);
            }
    });
}

// Where each of the curve's tiles starts in its memory, by their kinds, and that memory, when the tiles
// take at most `room` bytes (else its tiles' memory goes). Returns whether they fit.
bool PlaceCurveTiles(KeptCurve& curve, int64_t room) {
    curve.tileAt.resize(curve.tileKinds.size());
    size_t at = 0;
    for (size_t i = 0; i < curve.tileKinds.size(); ++i) {
        curve.tileAt[i] = at;
        at += KeptTileBytes(curve.tileKinds[i]);
    }
    if (static_cast<int64_t>(at) > room) {
        curve.tiles.clear();
        curve.tiles.shrink_to_fit();
        return false;
    }
    ResizeKeptBytes(curve.tiles, at);
    return true;
}

// The kinds of the curve's tiles told before its glow is laid, from what its items reach and its glow
// levels (glow, its area's size): a tile an item reaches holds its pixels (transparent ones too), one no
// item reaches its glow levels where one of them shows, on all cores; then placed as PlaceCurveTiles.
bool PlanCurveTiles(KeptCurve& curve, const VoTypedImageAlphaByte& glow, const ReachedPieces& pieces,
                    const GlowPixels& glowPixel, int64_t room) {
    std::array<bool, 256> shows{};
    for (size_t v = 0; v < 256; ++v)
        shows[v] = reinterpret_cast<const uint8_t*>(&glowPixel[v])[3] != 0;
    TellTileKinds(curve, glow.GetWidth(), glow.GetHeight(),
                  [&](int32_t x0, int32_t x1, int32_t y0, int32_t y1, int32_t u) {
                      for (int32_t y = y0; y < y1; ++y)
                          if (pieces.At(y, u)) return kTilePixels;
                      for (int32_t y = y0; y < y1; ++y) {
                          const uint8_t* levels = glow.Row(y);
                          for (int32_t x = x0; x < x1; ++x)
                              if (shows[levels[x]]) return kTileGlow;
                      }
                      return kTileClear;
                  });
    return PlaceCurveTiles(curve, room);
}

// The glow colour laid through the glow over the part's items into the curve's tiles as PlanCurveTiles
// placed them, and from there over the work image when there is one, in one pass on all cores: the
// bytes LayGlowOver lays and keeps, and the part left clear.
void LayGlowIntoTiles(VoTypedImageRgbaBytes* work, const VoPoint& at, VoTypedImageRgbaBytes& part,
                      const VoTypedImageAlphaByte& glow, const GlowPixels& glowPixel,
                      const ReachedPieces& reached, KeptCurve& curve) {
    const int32_t w = part.GetWidth();
    const int32_t across = (w + kKeptTile - 1) / kKeptTile;
    EachGlowRow(work, at, part, glow, glowPixel,
                [&](int32_t y, const uint8_t* g, const uint8_t* glowBytes, uint8_t* out, uint8_t* row) {
                    const int32_t t = y / kKeptTile, ty = y % kKeptTile;
                    for (int32_t u = 0; u < across; ++u) {
                        const size_t i = static_cast<size_t>(t) * across + u;
                        const uint8_t kind = curve.tileKinds[i];
                        if (kind == kTileClear) continue;
                        const int32_t x0 = u * kKeptTile, n = std::min(x0 + kKeptTile, w) - x0;
                        const size_t at4 = static_cast<size_t>(x0) * 4;
                        uint8_t* tile = curve.tiles.data() + curve.tileAt[i];
                        if (kind == kTileGlow) {
                            std::memcpy(tile + static_cast<size_t>(ty) * kKeptTile, g + x0,
                                        static_cast<size_t>(n));
                            if (out) BlendBytesOver(out + at4, glowBytes + at4, n);
                            continue;
                        }
                        uint8_t* into = tile + static_cast<size_t>(ty) * kKeptTile * 4;
                        if (reached.At(y, u)) {
                            BlendBytesOverInto(into, row + at4, glowBytes + at4, n);
                            std::memset(row + at4, 0, static_cast<size_t>(n) * 4);
                        } else {
                            std::memcpy(into, glowBytes + at4, static_cast<size_t>(n) * 4);
                        }
                        if (out) BlendBytesOver(out + at4, into, n);
                    }
                });
}

// The curve's laid pixels (the part, its area's size) into its tiles, on all cores, when they take at
// most `room` bytes (else its tiles' memory goes); glow holds the levels the pixels no item reaches took
// their colour from. Returns whether they were kept.
bool KeepCurveTiles(KeptCurve& curve, const VoTypedImageRgbaBytes& part, const VoTypedImageAlphaByte& glow,
                    const ReachedPieces& pieces, const PxRgba64& colour, int64_t room) {
    const int32_t w = part.GetWidth(), h = part.GetHeight();
    const int32_t across = (w + kKeptTile - 1) / kKeptTile, down = (h + kKeptTile - 1) / kKeptTile;
    TellTileKinds(curve, w, h, [&](int32_t x0, int32_t x1, int32_t y0, int32_t y1, int32_t u) {
        bool reached = false, shown = false;
        for (int32_t y = y0; y < y1; ++y) {
            reached = reached || pieces.At(y, u);
            const uint8_t* row = part.Row(y);
            for (int32_t x = x0; x < x1 && !shown; ++x)
                shown = row[static_cast<size_t>(x) * 4 + 3] != 0;
        }
        return !shown ? kTileClear : reached ? kTilePixels : kTileGlow;
    });
    if (!PlaceCurveTiles(curve, room)) return false;
    ParallelBands(0, down, 1, [&](int32_t t0, int32_t t1) {
        for (int32_t t = t0; t < t1; ++t)
            for (int32_t u = 0; u < across; ++u) {
                const size_t i = static_cast<size_t>(t) * across + u;
                const uint8_t kind = curve.tileKinds[i];
                if (kind == kTileClear) continue;
                const int32_t x0 = u * kKeptTile, n = std::min(x0 + kKeptTile, w) - x0;
                const size_t pixel = kind == kTilePixels ? 4 : 1;
                for (int32_t y = t * kKeptTile; y < std::min((t + 1) * kKeptTile, h); ++y) {
                    const uint8_t* from =
                        kind == kTilePixels ? part.Row(y) + static_cast<size_t>(x0) * 4 : glow.Row(y) + x0;
                    std::memcpy(curve.tiles.data() + curve.tileAt[i] +
                                    static_cast<size_t>(y - t * kKeptTile) * kKeptTile * pixel,
                                from, static_cast<size_t>(n) * pixel);
                }
            }
    });
    curve.glowPixels = GlowPixelsOf(colour);
    return true;
}

// Rows of a kept curve's tiles laid over the work image within rect (inside the curve's area), on all
// cores: the bytes its painting laid there.
void LayKeptTiles(VoTypedImageRgbaBytes& work, const KeptCurve& curve, const VoRect& rect) {
    const VoRect& area = curve.area;
    const int32_t across = (area.Width() + kKeptTile - 1) / kKeptTile;
    ParallelRows(rect.top, rect.bottom + 1, rect.Width(), [&](int32_t y0, int32_t y1) {
        uint32_t glowRow[kKeptTile];
        for (int32_t y = y0; y < y1; ++y) {
            const int32_t ly = y - area.top, t = ly / kKeptTile, ty = ly % kKeptTile;
            for (int32_t u = (rect.left - area.left) / kKeptTile; u <= (rect.right - area.left) / kKeptTile;
                 ++u) {
                const size_t i = static_cast<size_t>(t) * across + u;
                const uint8_t kind = curve.tileKinds[i];
                if (kind == kTileClear) continue;
                const int32_t tileLeft = area.left + u * kKeptTile;
                const int32_t x0 = std::max(tileLeft, rect.left);
                const int32_t n = std::min({tileLeft + kKeptTile, area.right + 1, rect.right + 1}) - x0;
                const uint8_t* tile = curve.tiles.data() + curve.tileAt[i];
                uint8_t* out = work.Row(y) + static_cast<size_t>(x0) * 4;
                if (kind == kTilePixels) {
                    BlendBytesOver(out, tile + (static_cast<size_t>(ty) * kKeptTile + (x0 - tileLeft)) * 4,
                                   n);
                } else {
                    const uint8_t* levels = tile + static_cast<size_t>(ty) * kKeptTile + (x0 - tileLeft);
                    for (int32_t x = 0; x < n; ++x)
                        glowRow[x] = curve.glowPixels[levels[x]];
                    BlendBytesOver(out, reinterpret_cast<const uint8_t*>(glowRow), n);
                }
            }
        }
    });
}

// Rows of the spare curve's pixels laid over the work image within rect (inside the curve's area), on
// all cores.
void LayKeptCurve(VoTypedImageRgbaBytes& work, const KeptCurve& curve, const VoRect& rect) {
    const size_t areaWidth = static_cast<size_t>(curve.area.Width());
    const int32_t n = rect.Width();
    ParallelRows(rect.top, rect.bottom + 1, n, [&](int32_t y0, int32_t y1) {
        for (int32_t y = y0; y < y1; ++y)
            BlendBytesOver(work.Row(y) + static_cast<size_t>(rect.left) * 4,
                           curve.pixels.data() + (static_cast<size_t>(y - curve.area.top) * areaWidth +
                                                  static_cast<size_t>(rect.left - curve.area.left)) *
                                                     4,
                           n);
    });
}

// The curve's items with their glow, laid over the work image over the curve's reach. Plain images
// paint the cut-out in the spare curve's memory and take their glows from the kept buffers; with room
// for tiles (and when `lay` is false, when it is not laid) it is kept in the tiles of keepIn when they take
// at most `room` bytes: laid straight into them where they fit as told before the laying, else left
// holding what was laid and kept from there; otherwise it is left clear for the next curve. A cut-out
// laid into the tiles is left clear too. `reached` holds each item's rectangle, of which `painted` is
// the union. Returns the curve's reach.
VoRect LayCurve(const FamilyRun* runs, VoImage& layer, VoImage& work, VoRect painted,
                const std::vector<VoRect>& reached, float radius, const PxRgba64& colour,
                VoEffectFairyDust::RenderBuffers& kept, TipCaches& tips, KeptCurve* keepIn, int64_t room,
                bool lay) {
    const VoRect whole(0, 0, layer.GetWidth() - 1, layer.GetHeight() - 1);
    const VoRect area = CurveReach(painted, radius, whole);
    if (area.IsEmpty()) {
        // The steps and checks of the two blurs, which have nothing to do.
        for (int i = 0; i < 2; ++i) {
            ProgressStep();
            CheckRenderAbort();
        }
        return VoRect::kEmpty;
    }
    const int32_t w = area.right - area.left + 1, h = area.bottom - area.top + 1;
    const bool plain = typeid(layer) == typeid(VoTypedImageRgbaBytes) && typeid(work) == typeid(layer);
    if (!plain) {
        VoSmartPtr<VoImage> part(layer.Clone(false, w, h));
        part->Clear();
        for (int i = 0; i < 2; ++i)
            PaintFamily(runs[i], *part, area.TopLeft(), layer.GetWidth(), layer.GetHeight(), tips,
                        [](int32_t, int32_t) {});
        VoSmartPtr<VoImage> glow;
        MakeMaskImage(part, glow);
        VoSmartPtr<VoImage> blurred(new VoTypedImageAlphaByte(w, h));
        ProgressStep();
        CheckRenderAbort();
        BoxBlurGray8Into(glow.Get(), blurred.Get(), radius);
        ProgressStep();
        CheckRenderAbort();
        BoxBlurGray8Into(blurred.Get(), glow.Get(), radius);
        const VoRect local(0, 0, w - 1, h - 1);
        part->FillThroughMask(colour, glow.Get(), local, VoPoint(0, 0), 1.0f);
        work.CompositeRectFrom(part.Get(), local, area.TopLeft(), 1.0f);
        return area;
    }
    // The cut-out is 0 before its items are painted: the memory holds what an earlier curve left, or a
    // block freed a moment ago, and is cleared past what is known to be 0.
    if (!kept.spare) kept.spare = std::make_shared<KeptCurve>();
    KeptCurve& into = *kept.spare;
    const size_t bytes = static_cast<size_t>(w) * h * 4;
    if (into.pixels.capacity() < bytes) into.clearBytes = 0;
    ResizeKeptBytes(into.pixels, bytes);
    if (into.clearBytes < bytes) {
        const size_t from = into.clearBytes, n = bytes - from, piece = size_t(1) << 16;
        // A piece at a time, each after a check: memory just taken (a curve's area grown by a step to a
        // larger dust size, hundreds of megabytes at 16000 x 12000) is first touched here. Cut anywhere,
        // the bytes before clearBytes are still 0.
        ParallelRows(0, static_cast<int32_t>((n + piece - 1) / piece), static_cast<int32_t>(piece / 4),
                     [&](int32_t p0, int32_t p1) {
                         for (int32_t p = p0; p < p1; ++p) {
                             CheckRenderAbort();
                             const size_t at = from + size_t(p) * piece;
                             std::memset(into.pixels.data() + at, 0, std::min(n + from, at + piece) - at);
                         }
                     });
    }
    // Unknown until its painting ends.
    const size_t clearAfter = std::max(into.clearBytes, bytes);
    into.clearBytes = 0;
    auto& glowBuffer = static_cast<VoTypedImageAlphaByte&>(kept.glow.Of(layer.GetWidth(), layer.GetHeight()));
    auto& blurredBuffer =
        static_cast<VoTypedImageAlphaByte&>(kept.blurred.Of(layer.GetWidth(), layer.GetHeight()));
    VoTypedImageRgbaBytes part(w, h, w * 4, into.pixels.data());
    VoTypedImageAlphaByte glow(w, h, w, glowBuffer.Row(0));
    VoTypedImageAlphaByte blurred(w, h, w, blurredBuffer.Row(0));
    const ReachedPieces pieces(reached, area.TopLeft(), w, h);
    auto grey = [&](int32_t y0, int32_t y1) { GreyRows(part, glow, pieces, y0, y1); };
    PaintFamily(runs[0], part, area.TopLeft(), layer.GetWidth(), layer.GetHeight(), tips,
                [](int32_t, int32_t) {});
    if (!PaintFamily(runs[1], part, area.TopLeft(), layer.GetWidth(), layer.GetHeight(), tips, grey))
        ParallelRows(0, h, w, grey);
    // Blurred twice through the second buffer, as two blurs in place would be.
    ProgressStep();
    CheckRenderAbort();
    BoxBlurGray8Into(&glow, &blurred, radius);
    ProgressStep();
    CheckRenderAbort();
    BoxBlurGray8Into(&blurred, &glow, radius);
    const bool keep = !lay || (keepIn && room > 0);
    if (keepIn && keep) {
        // Laid straight into the tiles where they fit as planned, which leaves the cut-out clear.
        const GlowPixels glowPixel = GlowPixelsOf(colour);
        if (PlanCurveTiles(*keepIn, glow, pieces, glowPixel, room)) {
            LayGlowIntoTiles(lay ? static_cast<VoTypedImageRgbaBytes*>(&work) : nullptr, area.TopLeft(), part,
                             glow, glowPixel, pieces, *keepIn);
            keepIn->glowPixels = glowPixel;
            keepIn->kept = true;
            into.area = area;
            into.clearBytes = clearAfter;
            return area;
        }
    }
    LayGlowOver(lay ? static_cast<VoTypedImageRgbaBytes*>(&work) : nullptr, area.TopLeft(), part, glow,
                colour, pieces, keep);
    into.area = area;
    if (!keep) into.clearBytes = clearAfter;
    if (keepIn && keep) {
        keepIn->kept = KeepCurveTiles(*keepIn, part, glow, pieces, colour, room);
    } else if (keepIn) {
        // What its tiles held is of its last painting.
        keepIn->kept = false;
        keepIn->tiles.clear();
        keepIn->tiles.shrink_to_fit();
    }
    return area;
}

// One curve as a render takes it: its families, flattened points and seed, what its pixels are made
// from, and whether they are made anew (else the kept ones are laid).
struct CurvePlan {
    Family families[2];  // brush 2, brush 1
    VoDPoint2dList points;
    int64_t seedBase = 0;
    std::shared_ptr<PreparedShapes> shapes[2];
    // Empty for a curve that lays nothing (no record, or fewer than two points).
    std::vector<FamilyRun> runs;
    float radius = 0.0f;
    PxRgba64 glowColour;
    std::vector<double> settings;
    bool changed = true;
    // Of a curve made anew: each item's rectangle, their union and the reach of its glow.
    std::vector<VoRect> reached;
    VoRect painted = VoRect::kEmpty, area = VoRect::kEmpty;
};

void AppendFamilySettings(std::vector<double>& out, const Family& f, const FamilyRun& run) {
    out.insert(out.end(),
               {f.size, f.variation, f.spread, f.startSpread, f.count, f.opacityVariation, f.colourVariation,
                f.density, f.softness, static_cast<double>(f.shapeNumber), f.singleColour ? 1.0 : 0.0,
                static_cast<double>(f.colour.r), static_cast<double>(f.colour.g),
                static_cast<double>(f.colour.b), static_cast<double>(f.colour.a),
                static_cast<double>(f.column), f.shapeSoftenBase, static_cast<double>(run.ramp.size())});
    for (const PxRgba64& c : run.ramp)
        out.insert(out.end(), {static_cast<double>(c.r), static_cast<double>(c.g), static_cast<double>(c.b),
                               static_cast<double>(c.a)});
}

// What the curve's pixels are made from besides its shape sets: the picture's size, the tag of the
// curve's kind (0 no record, 1 too short, 2 painted), and the families, seed, glow and points.
std::vector<double> CurveSettings(const CurvePlan& plan, int32_t tag, int32_t w, int32_t h) {
    std::vector<double> out = {static_cast<double>(tag), static_cast<double>(w), static_cast<double>(h)};
    if (tag != 2) return out;
    out.insert(out.end(),
               {static_cast<double>(plan.seedBase), plan.radius, static_cast<double>(plan.glowColour.r),
                static_cast<double>(plan.glowColour.g), static_cast<double>(plan.glowColour.b),
                static_cast<double>(plan.glowColour.a), static_cast<double>(plan.points.size())});
    for (int i = 0; i < 2; ++i)
        AppendFamilySettings(out, plan.families[i], plan.runs[static_cast<size_t>(i)]);
    for (const VoDPoint2d& p : plan.points)
        out.insert(out.end(), {p.x, p.y});
    return out;
}

// A view of rect of a plain image (rect within it).
VoTypedImageRgbaBytes ViewOfRect(const VoTypedImageRgbaBytes& image, const VoRect& rect) {
    return VoTypedImageRgbaBytes(
        rect.Width(), rect.Height(), image.GetRowBytes(),
        const_cast<uint8_t*>(image.Row(rect.top)) + static_cast<size_t>(rect.left) * 4);
}

}  // namespace

// The work images are counted references, so an abort releases them on the way out. The shared passes
// may look for a cancel on every row: what is kept for the next render is trusted only once made (the
// layer's flag is down until its last pass, a curve's until its pixels are laid or kept), so the passes
// that make the layer from the picture and the laid curves hear a click or an Escape too.
void VoEffectFairyDust::RenderImage(VoRenderRequest& request) {
    const VoRenderAbortScope rowChecks;
    ProgressStep();
    request.EnsureImage();
    if (!RenderedImageRef())
        AddDirtyRect(VoRect(0, 0, request.image->GetWidth() - 1, request.image->GetHeight() - 1));
    request.PrepareOutputImage(RenderedImageRef(), true, false);
    VoImage& layer = *RenderedImageRef();
    const VoImage& picture = *request.image;
    const int32_t w = layer.GetWidth(), h = layer.GetHeight();
    const VoRect whole(0, 0, w - 1, h - 1);
    if (request.dirtyPending) AddDirtyRect(request.dirtyRect);
    VoRect area;
    if (GetDirtyRect(area)) {
        area.IntersectWith(whole);
        SetDirtyRect(area, true);
    }
    CheckRenderAbort();
    ProgressStep();
    const bool plain = typeid(layer) == typeid(VoTypedImageRgbaBytes);
    RenderBuffers& kept = buffers_;
    // The layer image holds the last render where it was made from the same picture, mask and layer
    // settings, and no render since was cut short: then it is made anew only where curves changed and
    // where the request says the picture (or the mask) below changed.
    const bool keepsLayer = plain && kept.layerMade && kept.layer == RenderedImageRef() && kept.width == w &&
                            kept.height == h && kept.picture == request.image &&
                            kept.mask == request.maskImage && kept.maskArea == MaskArea.Get() &&
                            kept.opacity == GetOpacity() && typeid(picture) == typeid(layer) &&
                            picture.GetWidth() == w && picture.GetHeight() == h;
    kept.layerMade = false;
    // A plain work image is the kept one, transparent but where the last render laid curves (the whole
    // of it after an abort); a fresh one is transparent.
    VoImagePtr fresh;
    if (!plain) {
        fresh = VoImagePtr(layer.Clone(false));
        fresh->Clear();
    } else {
        const VoImage* before = kept.work.Get();
        auto& work = static_cast<VoTypedImageRgbaBytes&>(kept.work.Like(layer));
        if (&work != before) kept.workUsed = VoRect::kEmpty;
        kept.workUsed.IntersectWith(whole);
        ZeroRect(work, kept.workUsed);
        kept.workUsed = whole;
    }
    VoImage* work = plain ? kept.work.Get() : fresh.Get();

    // Each curve's families and settings, and whether its kept pixels serve.
    const float s = static_cast<float>(request.resolution / 480.0);
    VoRect dirty = VoRect::kEmpty;
    ShapeCache& shapeCache = kept.shapes;
    SweepShapes(shapeCache);
    const VoBezierCurveList& curves = Curves.Get();
    std::vector<std::unique_ptr<CurvePlan>> plans;
    for (size_t c = 0; c < curves.size(); ++c) {
        CheckRenderAbort();
        ProgressStep();
        plans.push_back(std::make_unique<CurvePlan>());
        CurvePlan& plan = *plans.back();
        const KeptCurve* before = plain && c < kept.curves.size() ? kept.curves[c].get() : nullptr;
        VoDustData* dust = VoDustData::Of(curves[c].GetAuxData().Get());
        if (dust) {
            curves[c].Flatten(plan.points, 80.0f);
            plan.points.RemoveClosePoints(1.0);
        }
        // Fewer than two points give no direction and no segment to anchor items on.
        if (!dust || plan.points.size() < 2) {
            plan.settings = CurveSettings(plan, dust ? 1 : 0, w, h);
            plan.changed = !before || !before->made || before->settings != plan.settings;
            continue;
        }
        plan.seedBase = static_cast<int64_t>(std::trunc(
            std::clamp(static_cast<double>(dust->Seed.Get()) + static_cast<double>(c), -1e15, 1e15)));
        plan.families[0] = Family{AtLeastZero(dust->Brush2Size.Get()) * s,
                                  AtLeastZero(dust->Size2.Get()) * 0.01f,
                                  dust->Fade2.Get() * s,
                                  dust->StartFade2.Get() * 0.01f,
                                  dust->MaxItems2.Get(),
                                  dust->Opacity2.Get() * 0.01f,
                                  dust->ColorVariation2.Get() * 0.01f,
                                  dust->StartDensity2.Get() * 0.01f,
                                  AtLeastZero(dust->Softness.Get()) * 0.01f,
                                  static_cast<int32_t>(dust->Shape2.Get()),
                                  dust->ColorStyle2.Get() == VoDustData::kSingleColour2,
                                  dust->Color2.Get(),
                                  &dust->Colors2.Get(),
                                  500,
                                  AtLeastZero(dust->Brush2Size.Get())};
        plan.families[1] = Family{AtLeastZero(dust->Brush1Size1.Get()) * s,
                                  AtLeastZero(dust->SizeVariation1.Get()) * 0.01f,
                                  dust->Fade1.Get() * s,
                                  dust->StartFade1.Get() * 0.01f,
                                  dust->MaxItems1.Get(),
                                  dust->OpacityVarition1.Get() * 0.01f,
                                  dust->ColorVariation1.Get() * 0.01f,
                                  dust->StartDensity1.Get() * 0.01f,
                                  AtLeastZero(dust->Softness1.Get()) * 0.01f,
                                  static_cast<int32_t>(dust->Shape.Get()),
                                  dust->ColorStyle1.Get() == VoDustData::kSingleColour1,
                                  dust->Color1.Get(),
                                  &dust->Colors1.Get(),
                                  1,
                                  AtLeastZero(dust->Brush1Size1.Get()) * s};
        plan.shapes[1] = FamilyShapes(plan.families[1], shapeCache);
        if (plan.shapes[1]) shapes_.Assign(plan.shapes[1]->set);
        plan.shapes[0] = FamilyShapes(plan.families[0], shapeCache);
        plan.runs.reserve(2);
        for (int i = 0; i < 2; ++i)
            plan.runs.emplace_back(plan.families[i], plan.shapes[i], plan.points, plan.seedBase);
        plan.radius = AtLeastZero((dust->GlowSoftness.Get() * 0.5f + 3.0f) * s);
        const PxRgba64 gc = dust->GlowColor.Get();
        plan.glowColour =
            PxRgba64((gc.r >> 8) * 257, (gc.g >> 8) * 257, (gc.b >> 8) * 257, (gc.a >> 8) * 257);
        plan.settings = CurveSettings(plan, 2, w, h);
        plan.changed = !before || !before->made || before->settings != plan.settings ||
                       before->shapes[0] != plan.shapes[0] || before->shapes[1] != plan.shapes[1];
        if (plan.changed) {
            plan.painted = FamilyBounds(plan.runs[0], w, h, plan.reached);
            plan.painted.Union(FamilyBounds(plan.runs[1], w, h, plan.reached));
            plan.area = CurveReach(plan.painted, plan.radius, whole);
            dirty.Union(plan.painted);
        } else {
            dirty.Union(before->painted);
        }
    }
    if (!dirty.IsEmpty()) {
        dirty.IntersectWith(whole);
        if (!dirty.IsEmpty()) AddDirtyRect(dirty);
    }

    // Where the layer is made anew: all of it, or where changed curves lay or laid. A pending request
    // means a layer below rendered, and a layer may render without naming what it changed (its rectangle
    // empty, or lost in the union with another's): only all of it is safe then.
    VoRect redo = whole;
    if (keepsLayer && !request.dirtyPending) {
        redo = VoRect::kEmpty;
        for (size_t c = 0; c < kept.curves.size(); ++c)
            if (c >= plans.size() || plans[c]->changed) redo.Union(kept.curves[c]->area);
        for (const auto& plan : plans)
            if (plan->changed) redo.Union(plan->area);
        redo.IntersectWith(whole);
    }
    if (plain) {
        kept.curves.resize(plans.size());
        for (auto& entry : kept.curves)
            if (!entry) entry = std::make_shared<KeptCurve>();
    }

    // The curves stacked in order over the part made anew: the changed ones painted, the others' kept
    // pixels laid (with the steps their painting takes, so that the steps keep their count).
    // A curve painted in a render that keeps the layer (a step after an edit) keeps its pixels in tiles
    // that may take what the other kept curves leave; past that, and in a layer's first render, whose
    // curves may never change, it is painted again where a later render needs its pixels.
    auto roomFor = [&](const KeptCurve& entry) {
        if (!keepsLayer) return int64_t(0);
        int64_t room = kKeptCurveFrames * int64_t(w) * h * 4;
        for (const auto& other : kept.curves)
            if (other.get() != &entry) room -= static_cast<int64_t>(other->tiles.capacity());
        return room;
    };
    if (!kept.tips) kept.tips = std::make_shared<KeptTips>();
    StartTipRender(*kept.tips, shapeCache);
    TipCaches tipCache;
    tipCache.tips = kept.tips.get();
    VoRect laid = VoRect::kEmpty;
    for (size_t c = 0; c < plans.size(); ++c) {
        CurvePlan& plan = *plans[c];
        KeptCurve* entry = plain ? kept.curves[c].get() : nullptr;
        if (!plan.changed) {
            VoRect part = entry->area;
            part.IntersectWith(redo);
            if (!entry->kept && !part.IsEmpty()) {
                // Laid as at the last render but not kept: painted again into the spare memory (and kept
                // when there is room), and laid where the layer is made anew.
                plan.painted = FamilyBounds(plan.runs[0], w, h, plan.reached);
                plan.painted.Union(FamilyBounds(plan.runs[1], w, h, plan.reached));
                LayCurve(plan.runs.data(), layer, *work, plan.painted, plan.reached, plan.radius,
                         plan.glowColour, kept, tipCache, entry, roomFor(*entry), false);
                CheckRenderAbort();
                if (entry->kept)
                    LayKeptTiles(static_cast<VoTypedImageRgbaBytes&>(*work), *entry, part);
                else
                    LayKeptCurve(static_cast<VoTypedImageRgbaBytes&>(*work), *kept.spare, part);
                laid.Union(part);
                continue;
            }
            for (const FamilyRun& run : plan.runs)
                for (int64_t i = 0; i < run.items; ++i)
                    ProgressStep();
            if (!plan.runs.empty())
                for (int i = 0; i < 2; ++i)
                    ProgressStep();
            if (part.IsEmpty()) continue;
            CheckRenderAbort();
            LayKeptTiles(static_cast<VoTypedImageRgbaBytes&>(*work), *entry, part);
            laid.Union(part);
            continue;
        }
        if (plan.runs.empty()) {
            if (entry) {
                *entry = KeptCurve();
                entry->settings = std::move(plan.settings);
                entry->made = entry->kept = true;
            }
            continue;
        }
        int64_t room = 0;
        if (entry) {
            room = roomFor(*entry);
            entry->made = entry->kept = false;
            entry->area = plan.area;
            entry->painted = plan.painted;
        }
        const VoRect a = LayCurve(plan.runs.data(), layer, *work, plan.painted, plan.reached, plan.radius,
                                  plan.glowColour, kept, tipCache, entry, room, true);
        laid.Union(a);
        if (entry) {
            entry->area = a;
            entry->settings = std::move(plan.settings);
            entry->shapes[0] = plan.shapes[0];
            entry->shapes[1] = plan.shapes[1];
            entry->made = true;
        }
    }

    const bool outside = MaskArea.Get() == kMaskOutside;
    laid.IntersectWith(whole);
    if (plain) kept.workUsed = laid;
    if (!plain) {
        layer.CopyFrom(&picture);
        VoImagePtr mask;
        if (request.maskImage) {
            mask = VoImagePtr(request.maskImage->Clone(true));
        } else {
            mask = VoImagePtr(new VoTypedImageAlphaByte(w, h));
            mask->Clear();
        }
        if (outside) mask->Invert();
        layer.CompositeRectWithMask(work, mask.Get(), whole, VoPoint(0, 0), 1.0f);
        layer.MixWith(&picture, 1.0f - GetOpacity());
        return;
    }
    auto& plainLayer = static_cast<VoTypedImageRgbaBytes&>(layer);
    auto& plainWork = static_cast<VoTypedImageRgbaBytes&>(*work);
    if (keepsLayer) {
        if (!redo.IsEmpty()) layer.CopyRectFrom(&picture, redo, redo.TopLeft());
    } else {
        layer.CopyFrom(&picture);
    }
    if (!laid.IsEmpty()) {
        // Where no curve laid anything the work image is transparent, and laying it over a plain image
        // changes nothing; through a mask of 255 it is laid over as it is, through one of 0 not at all.
        const VoImage* selection = request.maskImage.Get();
        if (selection && selection->GetWidth() == w && selection->GetHeight() == h) {
            // The mask's part under the curves: each pixel is laid through its own mask byte.
            VoSmartPtr<VoImage> mask(selection->Clone(false, laid.Width(), laid.Height()));
            mask->CopyRectFrom(selection, laid, VoPoint(0, 0));
            if (outside) mask->Invert();
            const VoTypedImageRgbaBytes source = ViewOfRect(plainWork, laid);
            layer.CompositeRectWithMask(
                &source, mask.Get(), VoRect(0, 0, laid.Width() - 1, laid.Height() - 1), laid.TopLeft(), 1.0f);
        } else if (selection) {
            VoImagePtr mask(selection->Clone(true));
            if (outside) mask->Invert();
            layer.CompositeRectWithMask(work, mask.Get(), laid, laid.TopLeft(), 1.0f);
        } else if (outside) {
            // The work image is 0 wherever its alpha is, and is left clear for the next render.
            LayBytesOverAndClear(plainLayer, plainWork, laid);
            kept.workUsed = VoRect::kEmpty;
        }
    }
    if (!keepsLayer) {
        layer.MixWith(&picture, 1.0f - GetOpacity());
    } else if (!redo.IsEmpty()) {
        VoTypedImageRgbaBytes part = ViewOfRect(plainLayer, redo);
        const VoTypedImageRgbaBytes below =
            ViewOfRect(static_cast<const VoTypedImageRgbaBytes&>(picture), redo);
        part.MixWith(&below, 1.0f - GetOpacity());
    }
    kept.layer = RenderedImageRef();
    kept.picture = request.image;
    kept.mask = request.maskImage;
    kept.width = w;
    kept.height = h;
    kept.maskArea = MaskArea.Get();
    kept.opacity = GetOpacity();
    kept.layerMade = true;
}
