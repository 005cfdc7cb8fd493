// The fairy dust's render: per curve, brush 2's items and then brush 1's scattered along the flattened
// curve from the fixed random table, each item one dab (a soft dot or a sprite from a shape set) with
// jittered size, opacity and colour; a glow from the items' grey levels; the curves stacked in order and
// laid over the picture through the mask.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <span>
#include <typeinfo>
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
// that ask for the same; `whole` when its file was read whole, `used` when a render since the last
// clearing of the marks took it.
struct VoEffectFairyDust::PreparedShapes {
    int32_t number, side;
    float radius;
    bool whole, used;
    VoPixieShapes set;
};

namespace {

using PreparedShapes = VoEffectFairyDust::PreparedShapes;
using ShapeCache = std::vector<std::shared_ptr<PreparedShapes>>;

// Before a render: the sets the last render did not take, and those whose file did not read whole (it
// may read now), go; the others are marked unused.
void SweepShapes(ShapeCache& cache) {
    std::erase_if(cache, [](const std::shared_ptr<PreparedShapes>& c) { return !c->used || !c->whole; });
    for (const auto& c : cache)
        c->used = false;
}

// The family's shapes (a set that did not load, or holds nothing, is empty); null for plain dots.
const VoPixieShapes* FamilyShapes(const Family& f, ShapeCache& cache) {
    if (f.shapeNumber == 0) return nullptr;
    const int32_t side = std::max(1, TruncToInt32(f.size + f.size * f.variation * 2.0f));
    const float q = (f.variation * f.shapeSoftenBase * 2.0f + f.shapeSoftenBase) * 0.5f * f.softness;
    for (const auto& c : cache)
        if (c->number == f.shapeNumber && c->side == side &&
            static_cast<float>(c->set.GetSoftness()) * 0.01f * q * 0.5f == c->radius) {
            c->used = true;
            return &c->set;
        }
    auto made = std::make_shared<PreparedShapes>();
    made->number = f.shapeNumber;
    made->side = side;
    made->used = true;
    made->whole = made->set.Load(f.shapeNumber);
    const float r = static_cast<float>(made->set.GetSoftness()) * 0.01f * q * 0.5f;
    made->radius = r;
    const PxRgba64 fill(65535, 65535, 65535, 0);
    for (int32_t i = 0; i < made->set.GetCount(); ++i) {
        VoSmartPtr<VoImage> shape = made->set.GetShape(static_cast<uint32_t>(i));
        shape->Resize(side, side, true, 7, &fill);
        if (r >= 1.0f) BevelMaskGray8(*shape, *shape, r, r, 127);
    }
    cache.push_back(std::move(made));
    return &cache.back()->set;
}

// One family of one curve as its items are drawn.
struct FamilyRun {
    const Family& f;
    const VoDPoint2dList& points;
    int64_t seedBase;
    std::vector<float> density;
    std::vector<PxRgba64> ramp;
    std::vector<VoImage*> shapes;  // empty for plain dots
    float softness, alpha;
    int64_t items;

    FamilyRun(const Family& family, const VoPixieShapes* set, const VoDPoint2dList& curve, int64_t seed)
        : f(family),
          points(curve),
          seedBase(seed),
          density(ResponseCurve256((1.0f - family.density) * -0.4f)) {
        if (set)
            for (int32_t i = 0; i < set->GetCount(); ++i)
                shapes.push_back(set->GetShape(static_cast<uint32_t>(i)).Get());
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
    VoBrush brush(10.0f, run.softness, 1.0f, 0.25f, nullptr);
    for (int64_t i = 0; i < run.items; ++i) {
        const ItemPlan plan = PlanItem(run, i);
        brush.SetDiameter(plan.diameter);
        if (!run.shapes.empty()) brush.SetShapeImage(run.shapes[plan.shape]);
        int32_t tw, th;
        brush.GetTipSides(tw, th);
        reached.push_back(BrushDabDirtyRect(plan.at, tw, th, w, h));
        bounds.Union(reached.back());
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

// A tip kept for the render's later curves: those of a family whose items take one diameter, which are
// the same for every item of that shape (null for dots), softness and diameter.
struct KeptTip {
    const VoImage* shape;
    float softness, diameter;
    VoSmartPtr<VoImage> tip;
};
using TipCache = std::vector<KeptTip>;

// Shapes sampled at a tip's sides (VoBrush::ShapeAtTipSides) by shape and tip width, for the render: the
// items of one shape take a few dozen widths, and a tip built of its sampled shape samples nothing.
// Up to kSampledShapePixels pixels in all; past that, tips sample their shape themselves.
using SampledShapes = std::map<std::pair<const VoImage*, int32_t>, VoSmartPtr<VoImage>>;
constexpr int64_t kSampledShapePixels = int64_t(1) << 24;

struct TipCaches {
    TipCache tips;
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
// Where the items take one diameter, each shape's tip is built once and shared (the tip depends on
// nothing else), and kept for later curves. rowsDone(y0, y1), when given, is called for each band of
// the part's rows once the family's last item is painted there. Returns whether it was called (the
// family has items).
template <class RowsDone>
bool PaintFamily(const FamilyRun& run, VoImage& part, const VoPoint& origin, int32_t w, int32_t h,
                 TipCaches& caches, RowsDone&& rowsDone) {
    TipCache& kept = caches.tips;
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
        const bool oneDiameter = std::all_of(plans.begin(), plans.end(), [&](const ItemPlan& p) {
            return p.diameter == plans.front().diameter;
        });
        auto shapeOf = [&](const ItemPlan& p) { return run.shapes.empty() ? nullptr : run.shapes[p.shape]; };
        tipOf.assign(static_cast<size_t>(count), -1);
        keptTip.assign(static_cast<size_t>(count), nullptr);
        if (oneDiameter) {
            std::vector<int32_t> firstOfShape(std::max<size_t>(run.shapes.size(), 1), -1);
            for (int32_t b = 0; b < count; ++b) {
                const ItemPlan& p = plans[static_cast<size_t>(b)];
                for (const KeptTip& k : kept)
                    if (k.shape == shapeOf(p) && k.softness == run.softness && k.diameter == p.diameter) {
                        tipOf[static_cast<size_t>(b)] = kKept;
                        keptTip[static_cast<size_t>(b)] = &k.tip;
                    }
                if (tipOf[static_cast<size_t>(b)] == kKept) continue;
                int32_t& firstOne = firstOfShape[p.shape];
                if (firstOne >= 0)
                    tipOf[static_cast<size_t>(b)] = firstOne;
                else
                    firstOne = b;
            }
        }
        // The shapes of the tips to build, sampled at their sides once for the render, on all cores.
        std::vector<const VoImage*> sampledOf(static_cast<size_t>(count), nullptr);
        if (!run.shapes.empty()) {
            std::vector<std::pair<const std::pair<const VoImage*, int32_t>, VoSmartPtr<VoImage>>*> fresh;
            std::vector<int32_t> freshHeight;
            VoBrush sides(10.0f, run.softness, 1.0f, kItemSpacing, nullptr);
            for (int32_t b = 0; b < count; ++b) {
                if (tipOf[static_cast<size_t>(b)] != -1) continue;
                const ItemPlan& p = plans[static_cast<size_t>(b)];
                VoImage* shape = run.shapes[p.shape];
                sides.SetDiameter(p.diameter);
                sides.SetShapeImage(shape);
                int32_t tw, th;
                sides.GetTipSides(tw, th);
                auto found = caches.sampled.find({shape, tw});
                if (found == caches.sampled.end()) {
                    if (caches.sampledPixels + int64_t(tw) * th > kSampledShapePixels) continue;
                    caches.sampledPixels += int64_t(tw) * th;
                    found = caches.sampled.emplace(std::make_pair(shape, tw), nullptr).first;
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
                const ItemPlan& p = plans[static_cast<size_t>(b)];
                sides.SetDiameter(p.diameter);
                sides.SetShapeImage(run.shapes[p.shape]);
                int32_t tw, th;
                sides.GetTipSides(tw, th);
                const auto found = caches.sampled.find({run.shapes[p.shape], tw});
                if (found != caches.sampled.end()) sampledOf[static_cast<size_t>(b)] = found->second.Get();
            }
        }
        std::vector<TipPlace> places(static_cast<size_t>(count));
        {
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
                place.at = bytes;
                bytes +=
                    (VoImage::DefaultRowBytes(place.w, 8) * static_cast<size_t>(place.h) + 15) & ~size_t(15);
            }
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
                const VoSmartPtr<VoImage> tip = tw == place.w && th == place.h
                                                    ? TipInMemory(tipMemory, place)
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
            const ItemPlan& plan = plans[static_cast<size_t>(b)];
            const VoSmartPtr<VoImage>& tip =
                from == kKept ? *keptTip[static_cast<size_t>(b)] : dabs[static_cast<size_t>(from)].tip;
            made[static_cast<size_t>(b)] =
                MakeBrushDabOfTip(tip, kItemSpacing, plan.at, colours[static_cast<size_t>(b)], table,
                                  plan.last, plan.opacity * 0.01f, dabs[static_cast<size_t>(b)]);
        }
        if (oneDiameter)
            for (int32_t b = 0; b < count; ++b)
                if (tipOf[static_cast<size_t>(b)] == -1 && made[static_cast<size_t>(b)])
                    // A copy of its own: the chunk's memory is built over by the next chunk.
                    kept.push_back(
                        KeptTip{shapeOf(plans[static_cast<size_t>(b)]), run.softness,
                                plans[static_cast<size_t>(b)].diameter,
                                VoSmartPtr<VoImage>(dabs[static_cast<size_t>(b)].tip->Clone(true))});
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
        const VoRect local(0, 0, w - 1, h - 1);
        for (VoRect r : rects) {
            if (r.IsEmpty()) continue;
            r -= origin;
            r.IntersectWith(local);
            if (r.IsEmpty()) continue;
            for (int32_t y = r.top; y <= r.bottom; ++y)
                std::memset(&marks_[static_cast<size_t>(y) * pieces_ + r.left / kSide], 1,
                            static_cast<size_t>(r.right / kSide - r.left / kSide + 1));
        }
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

// The glow colour laid through the glow over the part's items, and the result over the work image, in
// one pass: FillThroughMask and then CompositeRectFrom at full opacity, on plain RGBA images. Outside
// the pieces its items reach the part is 0; inside, its pixels are set back to 0 once read, so the part
// is left clear. Over a transparent pixel the byte blend gives the source itself, and that is taken as
// it is, as the vector blend gives it; where the part is transparent the glow alone is laid.
void LayGlowOver(VoTypedImageRgbaBytes& work, const VoPoint& at, VoTypedImageRgbaBytes& part,
                 const VoTypedImageAlphaByte& glow, const PxRgba64& colour, const ReachedPieces& reached) {
    PxRgbaBytes col;
    col.FromRgba64(colour);
    const double inv = 0.003921569f;
    // The glow colour at each glow level.
    PxRgbaBytes glowOf[256];
    for (uint32_t v = 0; v < 256; ++v) {
        glowOf[v] = col;
        glowOf[v].a = static_cast<uint8_t>(PxTruncInt(double(v) * inv * col.a));
    }
    uint32_t glowPixel[256];
    std::memcpy(glowPixel, glowOf, sizeof glowPixel);
    const int32_t w = part.GetWidth();
    ParallelRows(0, part.GetHeight(), w, [&](int32_t y0, int32_t y1) {
        // The row's glow colour pixels.
        std::vector<uint32_t> glowRow(static_cast<size_t>(w));
        auto* glowBytes = reinterpret_cast<const uint8_t*>(glowRow.data());
        for (int32_t y = y0; y < y1; ++y) {
            const uint8_t* g = glow.Row(y);
            for (int32_t x = 0; x < w; ++x)
                glowRow[static_cast<size_t>(x)] = glowPixel[g[x]];
            uint8_t* out = work.Row(y + at.y) + static_cast<size_t>(at.x) * 4;
            uint8_t* row = part.Row(y);
            reached.Runs(y, [&](int32_t x0, int32_t x1, bool painted) {
                const size_t at4 = static_cast<size_t>(x0) * 4;
                if (painted) {
                    BlendBytesOver(row + at4, glowBytes + at4, x1 - x0);
                    BlendBytesOver(out + at4, row + at4, x1 - x0);
                    std::memset(row + at4, 0, static_cast<size_t>(x1 - x0) * 4);
                } else {
                    BlendBytesOver(out + at4, glowBytes + at4, x1 - x0);
                }
            });
        }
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

// The curve's items with their glow, laid over the work image. Only the painted rectangle grown by the
// reach of the two blurs can differ from transparent: the blurs extend edges by replication, and there
// the rectangle's edge is 0 as the whole frame is, so the cut-out gives the frame's bytes. Plain images
// take their cut-out and glows from the kept buffers. `reached` holds each item's rectangle, of which
// `painted` is the union. Returns the rectangle of the work image laid over.
VoRect LayCurve(const FamilyRun* runs, VoImage& layer, VoImage& work, VoRect painted,
                const std::vector<VoRect>& reached, float radius, const PxRgba64& colour,
                VoEffectFairyDust::RenderBuffers& kept, TipCaches& tips) {
    const VoRect whole(0, 0, layer.GetWidth() - 1, layer.GetHeight() - 1);
    painted.IntersectWith(whole);
    if (painted.IsEmpty()) {
        // The steps and checks of the two blurs, which have nothing to do.
        for (int i = 0; i < 2; ++i) {
            ProgressStep();
            CheckRenderAbort();
        }
        return VoRect::kEmpty;
    }
    const int32_t reach = 2 * std::clamp(TruncToInt32(radius), 0, 1 << 20) + 1;
    VoRect area(static_cast<int32_t>(std::max<int64_t>(int64_t(painted.left) - reach, 0)),
                static_cast<int32_t>(std::max<int64_t>(int64_t(painted.top) - reach, 0)),
                static_cast<int32_t>(std::min<int64_t>(int64_t(painted.right) + reach, whole.right)),
                static_cast<int32_t>(std::min<int64_t>(int64_t(painted.bottom) + reach, whole.bottom)));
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
    // The cut-out and glows take the front of the kept frame-sized buffers; a fresh part buffer is 0,
    // and one left unclear by an aborted render is cleared whole.
    const VoImage* before = kept.part.Get();
    auto& partBuffer = static_cast<VoTypedImageRgbaBytes&>(kept.part.Like(layer));
    if (&partBuffer != before) kept.partClear = true;
    if (!kept.partClear) ZeroRect(partBuffer, whole);
    kept.partClear = false;
    auto& glowBuffer = static_cast<VoTypedImageAlphaByte&>(kept.glow.Of(layer.GetWidth(), layer.GetHeight()));
    auto& blurredBuffer =
        static_cast<VoTypedImageAlphaByte&>(kept.blurred.Of(layer.GetWidth(), layer.GetHeight()));
    VoTypedImageRgbaBytes part(w, h, w * 4, partBuffer.Row(0));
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
    LayGlowOver(static_cast<VoTypedImageRgbaBytes&>(work), area.TopLeft(), part, glow, colour, pieces);
    kept.partClear = true;
    return area;
}

}  // namespace

// The work images are counted references, so an abort releases them on the way out.
void VoEffectFairyDust::RenderImage(VoRenderRequest& request) {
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
    // A plain work image is the kept one, transparent but where the last render laid curves (the whole
    // of it after an abort); a fresh one is transparent.
    VoImagePtr fresh;
    if (!plain) {
        fresh = VoImagePtr(layer.Clone(false));
        fresh->Clear();
    } else {
        const VoImage* before = buffers_.work.Get();
        auto& kept = static_cast<VoTypedImageRgbaBytes&>(buffers_.work.Like(layer));
        if (&kept != before) buffers_.workUsed = VoRect::kEmpty;
        buffers_.workUsed.IntersectWith(whole);
        ZeroRect(kept, buffers_.workUsed);
        buffers_.workUsed = whole;
    }
    VoImage* work = plain ? buffers_.work.Get() : fresh.Get();
    layer.CopyFrom(&picture);

    const float s = static_cast<float>(request.resolution / 480.0);
    VoRect dirty = VoRect::kEmpty;
    VoRect laid = VoRect::kEmpty;
    ShapeCache& shapeCache = buffers_.shapes;
    SweepShapes(shapeCache);
    TipCaches tipCache;
    std::vector<VoRect> reached;
    const VoBezierCurveList& curves = Curves.Get();
    for (size_t c = 0; c < curves.size(); ++c) {
        CheckRenderAbort();
        ProgressStep();
        VoDustData* dust = VoDustData::Of(curves[c].GetAuxData().Get());
        if (!dust) continue;
        VoDPoint2dList points;
        curves[c].Flatten(points, 80.0f);
        points.RemoveClosePoints(1.0);
        // Fewer than two points give no direction and no segment to anchor items on.
        if (points.size() < 2) continue;
        const int64_t seedBase = static_cast<int64_t>(std::trunc(
            std::clamp(static_cast<double>(dust->Seed.Get()) + static_cast<double>(c), -1e15, 1e15)));

        const Family brush2{AtLeastZero(dust->Brush2Size.Get()) * s,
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
        const Family brush1{AtLeastZero(dust->Brush1Size1.Get()) * s,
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
        const VoPixieShapes* shapes1 = FamilyShapes(brush1, shapeCache);
        if (shapes1) shapes_.Assign(*shapes1);
        const FamilyRun runs[2] = {FamilyRun(brush2, FamilyShapes(brush2, shapeCache), points, seedBase),
                                   FamilyRun(brush1, shapes1, points, seedBase)};
        reached.clear();
        VoRect painted = FamilyBounds(runs[0], w, h, reached);
        painted.Union(FamilyBounds(runs[1], w, h, reached));
        dirty.Union(painted);

        const float g = AtLeastZero((dust->GlowSoftness.Get() * 0.5f + 3.0f) * s);
        const PxRgba64 gc = dust->GlowColor.Get();
        const PxRgba64 glowColour((gc.r >> 8) * 257, (gc.g >> 8) * 257, (gc.b >> 8) * 257, (gc.a >> 8) * 257);
        laid.Union(LayCurve(runs, layer, *work, painted, reached, g, glowColour, buffers_, tipCache));
    }
    if (!dirty.IsEmpty()) {
        dirty.IntersectWith(whole);
        if (!dirty.IsEmpty()) AddDirtyRect(dirty);
    }

    const bool outside = MaskArea.Get() == kMaskOutside;
    laid.IntersectWith(whole);
    if (plain) buffers_.workUsed = laid;
    if (!plain) {
        VoImagePtr mask;
        if (request.maskImage) {
            mask = VoImagePtr(request.maskImage->Clone(true));
        } else {
            mask = VoImagePtr(new VoTypedImageAlphaByte(w, h));
            mask->Clear();
        }
        if (outside) mask->Invert();
        layer.CompositeRectWithMask(work, mask.Get(), whole, VoPoint(0, 0), 1.0f);
    } else if (!laid.IsEmpty()) {
        // Where no curve laid anything the work image is transparent, and laying it over a plain image
        // changes nothing; through a mask of 255 it is laid over as it is, through one of 0 not at all.
        if (request.maskImage) {
            VoImagePtr mask(request.maskImage->Clone(true));
            if (outside) mask->Invert();
            layer.CompositeRectWithMask(work, mask.Get(), laid, laid.TopLeft(), 1.0f);
        } else if (outside) {
            // The work image is 0 wherever its alpha is, and is left clear for the next render.
            LayBytesOverAndClear(static_cast<VoTypedImageRgbaBytes&>(layer),
                                 static_cast<VoTypedImageRgbaBytes&>(*work), laid);
            buffers_.workUsed = VoRect::kEmpty;
        }
    }
    layer.MixWith(&picture, 1.0f - GetOpacity());
}
