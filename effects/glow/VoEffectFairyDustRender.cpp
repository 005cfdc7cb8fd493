// The fairy dust's render: per curve, brush 2's items and then brush 1's scattered along the flattened
// curve from the fixed random table, each item one dab (a soft dot or a sprite from a shape set) with
// jittered size, opacity and colour; a glow from the items' grey levels; the curves stacked in order and
// laid over the picture through the mask.
#include <algorithm>
#include <cmath>
#include <memory>
#include <typeinfo>
#include <vector>

#include "core/progress/RenderProgress.h"
#include "effects/glow/FairyDustRenderSteps.h"
#include "effects/shared/RenderValues.h"
#include "image/core/VoTypedImage.h"
#include "render/blend/ByteOver.h"

namespace dust_steps {

// The steps each segment of a curve is flattened into before its items are spread along it.
constexpr float kCurveFlattenSteps = 80.0f;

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

// The two families of a curve's record at the scale s of the resolution: brush 2's, then brush 1's.
void FamiliesOf(VoDustData& dust, float s, Family (&families)[2]) {
    families[0] = Family{AtLeastZero(dust.Brush2Size.Get()) * s,
                         AtLeastZero(dust.Size2.Get()) * kPercent,
                         dust.Fade2.Get() * s,
                         dust.StartFade2.Get() * kPercent,
                         dust.MaxItems2.Get(),
                         dust.Opacity2.Get() * kPercent,
                         dust.ColorVariation2.Get() * kPercent,
                         dust.StartDensity2.Get() * kPercent,
                         AtLeastZero(dust.Softness.Get()) * kPercent,
                         static_cast<int32_t>(dust.Shape2.Get()),
                         dust.ColorStyle2.Get() == VoDustData::kSingleColour2,
                         dust.Color2.Get(),
                         &dust.Colors2.Get(),
                         500,
                         AtLeastZero(dust.Brush2Size.Get())};
    families[1] = Family{AtLeastZero(dust.Brush1Size1.Get()) * s,
                         AtLeastZero(dust.SizeVariation1.Get()) * kPercent,
                         dust.Fade1.Get() * s,
                         dust.StartFade1.Get() * kPercent,
                         dust.MaxItems1.Get(),
                         dust.OpacityVarition1.Get() * kPercent,
                         dust.ColorVariation1.Get() * kPercent,
                         dust.StartDensity1.Get() * kPercent,
                         AtLeastZero(dust.Softness1.Get()) * kPercent,
                         static_cast<int32_t>(dust.Shape.Get()),
                         dust.ColorStyle1.Get() == VoDustData::kSingleColour1,
                         dust.Color1.Get(),
                         &dust.Colors1.Get(),
                         1,
                         AtLeastZero(dust.Brush1Size1.Get()) * s};
}

// What a render works over: the layer image of w x h pixels (whole), made from the picture; the work
// image the curves are stacked in; whether both are plain images, and whether the layer holds the last
// render where nothing changed.
struct RenderFrame {
    VoImage& layer;
    const VoImage& picture;
    int32_t w, h;
    VoRect whole;
    bool plain, keepsLayer;
    VoImage* work = nullptr;
    VoImagePtr fresh;
};

// Curve c's plan at the scale s, with the shape sets of the cache (brush 1's loaded into brush1), and
// whether the pixels kept of it (before, null when none) serve; a curve made anew has its items'
// rectangles. Returns where it lays (or, when its kept pixels serve, laid) items.
VoRect PlanCurve(CurvePlan& plan, const VoBezierCurve& curve, size_t c, const KeptCurve* before, float s,
                 const RenderFrame& frame, ShapeCache& shapeCache, VoPixieShapes& brush1) {
    const int32_t w = frame.w, h = frame.h;
    VoDustData* dust = VoDustData::Of(curve.GetAuxData().Get());
    if (dust) {
        curve.Flatten(plan.points, kCurveFlattenSteps);
        plan.points.RemoveClosePoints(1.0);
    }
    // Fewer than two points give no direction and no segment to anchor items on.
    if (!dust || plan.points.size() < 2) {
        plan.settings = CurveSettings(plan, dust ? 1 : 0, w, h);
        plan.changed = !before || !before->made || before->settings != plan.settings;
        return VoRect::kEmpty;
    }
    plan.seedBase = static_cast<int64_t>(
        std::trunc(std::clamp(static_cast<double>(dust->Seed.Get()) + static_cast<double>(c), -1e15, 1e15)));
    FamiliesOf(*dust, s, plan.families);
    plan.shapes[1] = FamilyShapes(plan.families[1], shapeCache);
    if (plan.shapes[1]) brush1.Assign(plan.shapes[1]->set);
    plan.shapes[0] = FamilyShapes(plan.families[0], shapeCache);
    plan.runs.reserve(2);
    for (int i = 0; i < 2; ++i)
        plan.runs.emplace_back(plan.families[i], plan.shapes[i], plan.points, plan.seedBase);
    plan.radius = AtLeastZero((dust->GlowSoftness.Get() * 0.5f + 3.0f) * s);
    const PxRgba64 gc = dust->GlowColor.Get();
    plan.glowColour = PxRgba64((gc.r >> 8) * 257, (gc.g >> 8) * 257, (gc.b >> 8) * 257, (gc.a >> 8) * 257);
    plan.settings = CurveSettings(plan, 2, w, h);
    plan.changed = !before || !before->made || before->settings != plan.settings ||
                   before->shapes[0] != plan.shapes[0] || before->shapes[1] != plan.shapes[1];
    if (!plan.changed) return before->painted;
    plan.painted = FamilyBounds(plan.runs[0], w, h, plan.reached);
    plan.painted.Union(FamilyBounds(plan.runs[1], w, h, plan.reached));
    plan.area = CurveReach(plan.painted, plan.radius, frame.whole);
    return plan.painted;
}

// Each curve's plan at the request's resolution, after the shape sets idle too long went; dirty gets
// where the curves lay or laid items.
std::vector<std::unique_ptr<CurvePlan>> PlanCurves(const VoBezierCurveList& curves, const RenderFrame& frame,
                                                   VoEffectFairyDust::RenderBuffers& kept, double resolution,
                                                   VoPixieShapes& brush1, VoRect& dirty) {
    const float s = ResolutionScale(resolution);
    SweepShapes(kept.shapes);
    std::vector<std::unique_ptr<CurvePlan>> plans;
    for (size_t c = 0; c < curves.size(); ++c) {
        CheckRenderAbort();
        ProgressStep();
        plans.push_back(std::make_unique<CurvePlan>());
        const KeptCurve* before = frame.plain && c < kept.curves.size() ? kept.curves[c].get() : nullptr;
        dirty.Union(PlanCurve(*plans.back(), curves[c], c, before, s, frame, kept.shapes, brush1));
    }
    return plans;
}

// Where the layer is made anew: all of it, or where changed curves lay or laid. A pending request means
// a layer below rendered, and a layer may render without naming what it changed (its rectangle empty,
// or lost in the union with another's): only all of it is safe then.
VoRect RedoArea(const RenderFrame& frame, const VoEffectFairyDust::RenderBuffers& kept,
                const std::vector<std::unique_ptr<CurvePlan>>& plans, bool dirtyPending) {
    if (!frame.keepsLayer || dirtyPending) return frame.whole;
    VoRect redo = VoRect::kEmpty;
    for (size_t c = 0; c < kept.curves.size(); ++c)
        if (c >= plans.size() || plans[c]->changed) redo.Union(kept.curves[c]->area);
    for (const auto& plan : plans)
        if (plan->changed) redo.Union(plan->area);
    redo.IntersectWith(frame.whole);
    return redo;
}

// What the curves are stacked with: the frame, the kept buffers and tips, and where the layer is made
// anew.
struct CurveStack {
    const RenderFrame& frame;
    VoEffectFairyDust::RenderBuffers& kept;
    TipCaches& tips;
    VoRect redo;
};

// The bytes a curve painted in a render that keeps the layer (a step after an edit) may keep in tiles:
// what the other kept curves leave. In a layer's first render, whose curves may never change, none.
int64_t RoomFor(const CurveStack& stack, const KeptCurve& entry) {
    if (!stack.frame.keepsLayer) return int64_t(0);
    int64_t room = kKeptCurveFrames * int64_t(stack.frame.w) * stack.frame.h * 4;
    for (const auto& other : stack.kept.curves)
        if (other.get() != &entry) room -= static_cast<int64_t>(other->tiles.capacity());
    return room;
}

// An unchanged curve's kept pixels laid where the layer is made anew, with the steps its painting takes
// (so that the steps keep their count); laid as at the last render but not kept, it is painted again
// into the spare memory (and kept when there is room). Returns where it laid pixels.
VoRect LayUnchangedCurve(CurvePlan& plan, KeptCurve& entry, const CurveStack& stack) {
    VoImage& work = *stack.frame.work;
    auto& plainWork = static_cast<VoTypedImageRgbaBytes&>(work);
    VoRect part = entry.area;
    part.IntersectWith(stack.redo);
    if (!entry.kept && !part.IsEmpty()) {
        plan.painted = FamilyBounds(plan.runs[0], stack.frame.w, stack.frame.h, plan.reached);
        plan.painted.Union(FamilyBounds(plan.runs[1], stack.frame.w, stack.frame.h, plan.reached));
        LayCurve(plan.runs.data(), stack.frame.layer, work, plan.painted, plan.reached, plan.radius,
                 plan.glowColour, stack.kept, stack.tips, &entry, RoomFor(stack, entry), false);
        CheckRenderAbort();
        if (entry.kept)
            LayKeptTiles(plainWork, entry, part);
        else
            LayKeptCurve(plainWork, *stack.kept.spare, part);
        return part;
    }
    for (const FamilyRun& run : plan.runs)
        for (int64_t i = 0; i < run.items; ++i)
            ProgressStep();
    if (!plan.runs.empty())
        for (int i = 0; i < 2; ++i)
            ProgressStep();
    if (part.IsEmpty()) return VoRect::kEmpty;
    CheckRenderAbort();
    LayKeptTiles(plainWork, entry, part);
    return part;
}

// A changed curve painted over the work image, and what it laid recorded in entry (null when nothing is
// kept). Returns where it laid pixels.
VoRect PaintChangedCurve(CurvePlan& plan, KeptCurve* entry, const CurveStack& stack) {
    if (plan.runs.empty()) {
        if (entry) {
            *entry = KeptCurve();
            entry->settings = std::move(plan.settings);
            entry->made = entry->kept = true;
        }
        return VoRect::kEmpty;
    }
    int64_t room = 0;
    if (entry) {
        room = RoomFor(stack, *entry);
        entry->made = entry->kept = false;
        entry->area = plan.area;
        entry->painted = plan.painted;
    }
    const VoRect a =
        LayCurve(plan.runs.data(), stack.frame.layer, *stack.frame.work, plan.painted, plan.reached,
                 plan.radius, plan.glowColour, stack.kept, stack.tips, entry, room, true);
    if (entry) {
        entry->area = a;
        entry->settings = std::move(plan.settings);
        entry->shapes[0] = plan.shapes[0];
        entry->shapes[1] = plan.shapes[1];
        entry->made = true;
    }
    return a;
}

// The spare memory made large enough, before the stacking, for the largest curve the render paints in
// it: grown curve by curve, each smaller block it left would stay with the block keeper for nothing.
void SizeSpareForCurves(const std::vector<std::unique_ptr<CurvePlan>>& plans, const CurveStack& stack) {
    size_t largest = 0;
    for (size_t c = 0; c < plans.size(); ++c) {
        const CurvePlan& plan = *plans[c];
        VoRect area = VoRect::kEmpty;
        if (plan.changed) {
            if (!plan.runs.empty()) area = plan.area;
        } else if (const KeptCurve& entry = *stack.kept.curves[c]; !entry.kept) {
            VoRect part = entry.area;
            part.IntersectWith(stack.redo);
            if (!part.IsEmpty()) area = entry.area;
        }
        if (!area.IsEmpty())
            largest = std::max(largest, static_cast<size_t>(area.Width()) * area.Height() * 4);
    }
    if (!stack.kept.spare) stack.kept.spare = std::make_shared<KeptCurve>();
    KeptCurve& spare = *stack.kept.spare;
    if (spare.pixels.capacity() >= largest) return;
    spare.clearBytes = 0;
    ResizeKeptBytes(spare.pixels, largest);
}

// The curves stacked in order over the part of the layer made anew: the changed ones painted, the
// others' kept pixels laid. Returns where pixels were laid.
VoRect StackCurves(std::vector<std::unique_ptr<CurvePlan>>& plans, const CurveStack& stack) {
    VoRect laid = VoRect::kEmpty;
    for (size_t c = 0; c < plans.size(); ++c) {
        CurvePlan& plan = *plans[c];
        KeptCurve* entry = stack.frame.plain ? stack.kept.curves[c].get() : nullptr;
        laid.Union(plan.changed ? PaintChangedCurve(plan, entry, stack)
                                : LayUnchangedCurve(plan, *entry, stack));
    }
    return laid;
}

// The work image laid over a picture of any kind through the mask (all of it when there is none) and
// mixed with the picture at the opacity.
void LayOverAnyPicture(const RenderFrame& frame, const VoRenderRequest& request, bool outside,
                       float opacity) {
    frame.layer.CopyFrom(&frame.picture);
    VoImagePtr mask;
    if (request.maskImage) {
        mask = VoImagePtr(request.maskImage->Clone(true));
    } else {
        mask = VoImagePtr(new VoTypedImageAlphaByte(frame.w, frame.h));
        mask->Clear();
    }
    if (outside) mask->Invert();
    frame.layer.CompositeRectWithMask(frame.work, mask.Get(), frame.whole, VoPoint(0, 0), 1.0f);
    frame.layer.MixWith(&frame.picture, 1.0f - opacity);
}

// The work image's laid part laid over the plain picture (where the layer is made anew when it keeps the
// last render) through the mask, and mixed with the picture at the opacity.
void LayOverPlainPicture(const RenderFrame& frame, const VoRenderRequest& request, VoRect redo, VoRect laid,
                         bool outside, float opacity, VoEffectFairyDust::RenderBuffers& kept) {
    VoImage& layer = frame.layer;
    const VoImage& picture = frame.picture;
    auto& plainLayer = static_cast<VoTypedImageRgbaBytes&>(layer);
    auto& plainWork = static_cast<VoTypedImageRgbaBytes&>(*frame.work);
    if (frame.keepsLayer) {
        if (!redo.IsEmpty()) layer.CopyRectFrom(&picture, redo, redo.TopLeft());
    } else {
        layer.CopyFrom(&picture);
    }
    if (!laid.IsEmpty()) {
        // Where no curve laid anything the work image is transparent, and laying it over a plain image
        // changes nothing; through a mask of 255 it is laid over as it is, through one of 0 not at all.
        const VoImage* selection = request.maskImage.Get();
        if (selection && selection->GetWidth() == frame.w && selection->GetHeight() == frame.h) {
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
            layer.CompositeRectWithMask(frame.work, mask.Get(), laid, laid.TopLeft(), 1.0f);
        } else if (outside) {
            // The work image is 0 wherever its alpha is, and is left clear for the next render.
            LayBytesOverAndClear(plainLayer, plainWork, laid);
            kept.workUsed = VoRect::kEmpty;
        }
    }
    if (!frame.keepsLayer) {
        layer.MixWith(&picture, 1.0f - opacity);
    } else if (!redo.IsEmpty()) {
        VoTypedImageRgbaBytes part = ViewOfRect(plainLayer, redo);
        const VoTypedImageRgbaBytes below =
            ViewOfRect(static_cast<const VoTypedImageRgbaBytes&>(picture), redo);
        part.MixWith(&below, 1.0f - opacity);
    }
}

// The work image the curves are stacked in: a plain one is the kept one, transparent but where the last
// render laid curves (the whole of it after an abort); a fresh one is transparent.
void PrepareWork(RenderFrame& frame, VoEffectFairyDust::RenderBuffers& kept) {
    if (!frame.plain) {
        frame.fresh = VoImagePtr(frame.layer.Clone(false));
        frame.fresh->Clear();
        frame.work = frame.fresh.Get();
        return;
    }
    const VoImage* before = kept.work.Get();
    auto& work = static_cast<VoTypedImageRgbaBytes&>(kept.work.Like(frame.layer));
    if (&work != before) kept.workUsed = VoRect::kEmpty;
    kept.workUsed.IntersectWith(frame.whole);
    ZeroRect(work, kept.workUsed);
    kept.workUsed = frame.whole;
    frame.work = kept.work.Get();
}

}  // namespace dust_steps

// The work images are counted references, so an abort releases them on the way out. The shared passes
// may look for a cancel on every row: what is kept for the next render is trusted only once made (the
// layer's flag is down until its last pass, a curve's until its pixels are laid or kept), so the passes
// that make the layer from the picture and the laid curves hear a click or an Escape too.
void VoEffectFairyDust::RenderImage(VoRenderRequest& request) {
    using namespace dust_steps;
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
    RenderFrame frame{layer, picture, w, h, whole, plain, keepsLayer, nullptr, VoImagePtr()};
    PrepareWork(frame, kept);

    VoRect dirty = VoRect::kEmpty;
    std::vector<std::unique_ptr<CurvePlan>> plans =
        PlanCurves(Curves.Get(), frame, kept, request.resolution, shapes_, dirty);
    if (!dirty.IsEmpty()) {
        dirty.IntersectWith(whole);
        if (!dirty.IsEmpty()) AddDirtyRect(dirty);
    }
    const VoRect redo = RedoArea(frame, kept, plans, request.dirtyPending);
    if (plain) {
        kept.curves.resize(plans.size());
        for (auto& entry : kept.curves)
            if (!entry) entry = std::make_shared<KeptCurve>();
    }

    if (!kept.tips) kept.tips = std::make_shared<KeptTips>();
    StartTipRender(*kept.tips, kept.shapes);
    TipCaches tipCache;
    tipCache.tips = kept.tips.get();
    const CurveStack stack{frame, kept, tipCache, redo};
    if (plain) SizeSpareForCurves(plans, stack);
    VoRect laid = StackCurves(plans, stack);

    const bool outside = MaskArea.Get() == kMaskOutside;
    laid.IntersectWith(whole);
    if (!plain) {
        LayOverAnyPicture(frame, request, outside, GetOpacity());
        return;
    }
    kept.workUsed = laid;
    LayOverPlainPicture(frame, request, redo, laid, outside, GetOpacity(), kept);
    kept.layer = RenderedImageRef();
    kept.picture = request.image;
    kept.mask = request.maskImage;
    kept.width = w;
    kept.height = h;
    kept.maskArea = MaskArea.Get();
    kept.opacity = GetOpacity();
    kept.layerMade = true;
    // Each curve writes its glow levels afresh: the two buffers go back for the layers below to take at
    // the next render (a surface light's spot), and come back from them, rather than each layer holding
    // picture-sized masks of its own between renders.
    kept.glow.Image() = nullptr;
    kept.blurred.Image() = nullptr;
}
