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
#include "effects/glow/VoEffectFairyDust.h"
#include "image/core/VoTypedImage.h"
#include "image/numeric/VoCurveFunctions.h"
#include "image/pixels/PxHsba.h"
#include "image/utilities/MaskConversion.h"
#include "render/blur/BoxBlur.h"
#include "render/brush/BrushPainting.h"
#include "render/brush/VoBrush.h"
#include "render/mask/BevelMask.h"
#include "render/noise/VoNoiseGenerator.h"
#include "render/numeric/VoTruncate.h"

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

void DrawFamily(VoImage& items, const Family& f, VoPixieShapes& shapes, const VoDPoint2dList& points,
                int64_t seedBase, VoRect& dirty) {
    const size_t n = points.size();
    bool useShapes = f.shapeNumber != 0;
    if (useShapes) {
        shapes.Load(f.shapeNumber);
        // A set that did not load (or holds nothing) draws plain dots.
        useShapes = shapes.GetCount() > 0;
    }
    const float softness = useShapes ? f.softness : std::clamp(f.softness + 0.25f, 0.0f, 1.0f);
    if (useShapes) {
        const int32_t side = std::max(1, TruncToInt32(f.size + f.size * f.variation * 2.0f));
        const PxRgba64 fill(65535, 65535, 65535, 0);
        const float q = (f.variation * f.shapeSoftenBase * 2.0f + f.shapeSoftenBase) * 0.5f * f.softness;
        const float r = static_cast<float>(shapes.GetSoftness()) * 0.01f * q * 0.5f;
        for (int32_t i = 0; i < shapes.GetCount(); ++i) {
            VoSmartPtr<VoImage> shape = shapes.GetShape(static_cast<uint32_t>(i));
            shape->Resize(side, side, true, 7, &fill);
            if (r >= 1.0f) BevelMaskGray8(*shape, *shape, r, r, 127);
        }
    }
    const std::vector<float> density = ResponseCurve256((1.0f - f.density) * -0.4f);
    std::vector<PxRgba64> ramp;
    if (!f.singleColour && f.colours) {
        f.colours->BuildRamp(256, 1.0f);
        ramp = f.colours->Ramp;
    }
    const float alpha = static_cast<float>(f.colour.a) * 100.0f / 65535.0f;
    for (int64_t i = 0; static_cast<float>(i) < f.count; ++i) {
        CheckRenderAbort();
        VoBrush brush(10.0f, softness, 1.0f, 0.25f, nullptr);
        const float along = density[static_cast<size_t>(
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
        const VoFPoint2d at(p.x + normal.x * offset, p.y + normal.y * offset);
        brush.SetDiameter(AtLeastZero(Random(i, f.column, seedBase, 4) * 2.0f * (f.size * f.variation) +
                                      (f.size - f.variation)));
        if (useShapes) {
            const int32_t count = shapes.GetCount();
            const uint32_t index =
                count == 1 ? 0
                           : static_cast<uint32_t>(std::clamp(
                                 TruncToInt32(Random(i, f.column, seedBase, 13) * static_cast<float>(count)),
                                 0, count - 1));
            brush.SetShapeImage(shapes.GetShape(index).Get());
        }
        brush.BuildTip();
        const float o = std::clamp(
            (Random(i, f.column, seedBase, 5) - 0.5f) * (alpha * f.opacityVariation) + alpha, 0.0f, 100.0f);
        const bool last = k == n - 2;
        if (f.singleColour) {
            const PxRgba64 colour = Jittered(f.colour, f.colourVariation, i, f.column, seedBase);
            PaintBrushSegment(items, at, at, colour, brush, last, o * 0.01f, dirty, 0.0f, 0.0f, nullptr,
                              0.0f);
        } else {
            PaintBrushSegmentRamp(items, at, at, ramp, brush, last, o * 0.01f, dirty, 0.0f, 0.0f, nullptr,
                                  0.0f);
        }
    }
}

// Pixels for the cut-outs of every curve of one render: each curve's part and glow take the front of
// buffers of the frame's size, made once (untouched pages cost nothing until a curve reaches them).
struct GlowScratch {
    explicit GlowScratch(const VoImage& frame)
        : pixels(static_cast<size_t>(frame.GetWidth()) * static_cast<size_t>(frame.GetHeight())) {}
    uint8_t* Part() {
        if (!part) part.reset(new uint8_t[pixels * 4]);
        return part.get();
    }
    uint8_t* Glow(int i) {
        if (!glow[i]) glow[i].reset(new uint8_t[pixels]);
        return glow[i].get();
    }
    size_t pixels;
    std::unique_ptr<uint8_t[]> part, glow[2];
};

// The curve's items with their glow, laid over the work image. Only the painted rectangle grown by the
// reach of the two blurs can differ from transparent: the blurs extend edges by replication, and there
// the rectangle's edge is 0 as the whole frame is, so the cut-out gives the frame's bytes. The item
// image is left cleared.
void LayGlow(VoImage& items, VoImage& work, VoRect painted, float radius, const PxRgba64& colour,
             GlowScratch& scratch) {
    const VoRect whole(0, 0, items.GetWidth() - 1, items.GetHeight() - 1);
    painted.IntersectWith(whole);
    if (painted.IsEmpty()) {
        // The steps and checks of the two blurs, which have nothing to do.
        for (int i = 0; i < 2; ++i) {
            ProgressStep();
            CheckRenderAbort();
        }
        return;
    }
    const int32_t reach = 2 * std::clamp(TruncToInt32(radius), 0, 1 << 20) + 1;
    VoRect area(static_cast<int32_t>(std::max<int64_t>(int64_t(painted.left) - reach, 0)),
                static_cast<int32_t>(std::max<int64_t>(int64_t(painted.top) - reach, 0)),
                static_cast<int32_t>(std::min<int64_t>(int64_t(painted.right) + reach, whole.right)),
                static_cast<int32_t>(std::min<int64_t>(int64_t(painted.bottom) + reach, whole.bottom)));
    const int32_t w = area.right - area.left + 1, h = area.bottom - area.top + 1;
    VoSmartPtr<VoImage> part;
    if (typeid(items) == typeid(VoTypedImageRgbaBytes))
        part = VoSmartPtr<VoImage>(new VoTypedImageRgbaBytes(w, h, w * 4, scratch.Part()));
    else
        part = VoSmartPtr<VoImage>(items.Clone(false, w, h));
    part->CopyRectFrom(&items, area, VoPoint(0, 0));
    items.ClearRect(painted);
    VoSmartPtr<VoImage> glow;
    if (part->GetPixelTag() == FourCC("Rgba")) {
        glow = VoSmartPtr<VoImage>(new VoTypedImageAlphaByte(w, h, w, scratch.Glow(0)));
        ConvertToMask(*glow, *part);
    } else {
        MakeMaskImage(part, glow);
    }
    // Blurred twice through a second buffer, as two blurs in place would be.
    VoSmartPtr<VoImage> blurred(new VoTypedImageAlphaByte(w, h, w, scratch.Glow(1)));
    ProgressStep();
    CheckRenderAbort();
    BoxBlurGray8Into(glow.Get(), blurred.Get(), radius);
    ProgressStep();
    CheckRenderAbort();
    BoxBlurGray8Into(blurred.Get(), glow.Get(), radius);
    const VoRect local(0, 0, w - 1, h - 1);
    part->FillThroughMask(colour, glow.Get(), local, VoPoint(0, 0), 1.0f);
    work.CompositeRectFrom(part.Get(), local, area.TopLeft(), 1.0f);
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
    VoImagePtr mask;
    if (request.maskImage) {
        mask = VoImagePtr(request.maskImage->Clone(true));
    } else {
        mask = VoImagePtr(new VoTypedImageAlphaByte(w, h));
        mask->Clear();
    }
    if (request.dirtyPending) AddDirtyRect(request.dirtyRect);
    VoRect area;
    if (GetDirtyRect(area)) {
        area.IntersectWith(whole);
        SetDirtyRect(area, true);
    }
    CheckRenderAbort();
    ProgressStep();
    VoImagePtr work(layer.Clone(false));
    work->Clear();
    layer.CopyFrom(&picture);
    // One item image for every curve: a curve paints only its dabs' rectangle, which is cleared again
    // once its glow is laid, so no curve pays for the frame.
    VoImagePtr items(work->Clone(false));
    items->Clear();

    const float s = static_cast<float>(request.resolution / 480.0);
    VoRect dirty = VoRect::kEmpty;
    GlowScratch scratch(*items);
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
        VoPixieShapes second;
        VoRect painted = VoRect::kEmpty;
        DrawFamily(*items, brush2, second, points, seedBase, painted);
        DrawFamily(*items, brush1, shapes_, points, seedBase, painted);
        dirty.Union(painted);

        const float g = AtLeastZero((dust->GlowSoftness.Get() * 0.5f + 3.0f) * s);
        const PxRgba64 gc = dust->GlowColor.Get();
        const PxRgba64 glowColour((gc.r >> 8) * 257, (gc.g >> 8) * 257, (gc.b >> 8) * 257, (gc.a >> 8) * 257);
        LayGlow(*items, *work, painted, g, glowColour, scratch);
    }
    if (!dirty.IsEmpty()) {
        dirty.IntersectWith(whole);
        if (!dirty.IsEmpty()) AddDirtyRect(dirty);
    }

    if (MaskArea.Get() == kMaskOutside) mask->Invert();
    layer.CompositeRectWithMask(work.Get(), mask.Get(), whole, VoPoint(0, 0), 1.0f);
    layer.MixWith(&picture, 1.0f - GetOpacity());
}
