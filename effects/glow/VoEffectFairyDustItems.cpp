// The items of a curve's two families: the shape sets they take, where each item lies, how large and
// how strongly it is painted, all from the fixed random table, and the rectangles they reach.
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "core/numeric/VoTruncate.h"
#include "core/parallel/VoParallel.h"
#include "core/progress/RenderProgress.h"
#include "effects/glow/FairyDustRenderSteps.h"
#include "effects/shared/RenderValues.h"
#include "image/numeric/VoCurveFunctions.h"
#include "image/pixels/PxHsba.h"
#include "render/brush/BrushPainting.h"
#include "render/brush/VoBrush.h"
#include "render/mask/BevelMask.h"
#include "render/noise/VoNoiseGenerator.h"

namespace dust_steps {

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

// The renders a set stays after its last use: a drag of a size slider down and back up again finds the
// larger set (and the tips kept of it) as it left it.
constexpr int32_t kIdleShapeRenders = 8;

// The shapes of a set this small (in pixels each) are made side by side.
constexpr int64_t kBandedShapePixels = int64_t(1) << 18;

void SweepShapes(ShapeCache& cache) {
    std::erase_if(cache, [](const std::shared_ptr<PreparedShapes>& c) {
        return c->idle >= kIdleShapeRenders || !c->whole;
    });
    for (const auto& c : cache)
        ++c->idle;
}

std::shared_ptr<PreparedShapes> FamilyShapes(const Family& f, ShapeCache& cache) {
    if (f.shapeNumber == 0) return nullptr;
    const int32_t side = std::max(1, TruncToInt32(f.size + f.size * f.variation * 2.0f));
    const float q = (f.variation * f.shapeSoftenBase * 2.0f + f.shapeSoftenBase) * 0.5f * f.softness;
    for (const auto& c : cache)
        if (c->number == f.shapeNumber && c->side == side &&
            static_cast<float>(c->set.GetSoftness()) * kPercent * q * 0.5f == c->radius) {
            c->idle = 0;
            return c;
        }
    auto made = std::make_shared<PreparedShapes>();
    made->number = f.shapeNumber;
    made->side = side;
    made->idle = 0;
    made->whole = made->set.Load(f.shapeNumber);
    const float r = static_cast<float>(made->set.GetSoftness()) * kPercent * q * 0.5f;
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

FamilyRun::FamilyRun(const Family& family, const std::shared_ptr<PreparedShapes>& set,
                     const VoDPoint2dList& curve, int64_t seed)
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

}  // namespace dust_steps
