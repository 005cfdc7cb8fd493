// The reverie caster's render: per ellipse the bright tones inside it become light of its colour, spread
// softly or smeared along its angle; the light of all ellipses gathers in one accumulator, cut-out
// ellipses take it away again, and the accumulator goes over the picture through the selection mask.
#include <algorithm>
#include <cmath>
#include <limits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "core/parallel/VoParallel.h"
#include "core/progress/RenderProgress.h"
#include "document/render/VoRenderRequest.h"
#include "effects/reverie/VoEffectReverieCaster.h"
#include "effects/shared/ProgressBands.h"
#include "effects/shared/RenderValues.h"
#include "image/core/VoTypedImage.h"
#include "image/pixels/PxHsba.h"
#include "render/blend/ByteOver.h"
#include "render/blur/BoxBlur.h"
#include "render/blur/StreakBlur.h"

namespace {

constexpr int32_t kMaxPasses = 100;
// Blur radii are truncated to whole pixels; far beyond any picture a larger one changes nothing.
constexpr float kMaxRadius = 1.0e5f;

// Stored values that are not numbers count as 0 in the render (the record keeps them).
float ReverieFinite(float v) {
    return std::isfinite(v) ? v : 0.0f;
}

float Radius(float r) {
    return std::clamp(std::isfinite(r) ? r : 0.0f, 0.0f, kMaxRadius);
}

// source laid over image at full opacity, both of the image's size.
void LayOver(VoImage& image, const VoImage& source) {
    auto* plain = dynamic_cast<VoTypedImageRgbaBytes*>(&image);
    const auto* from = dynamic_cast<const VoTypedImageRgbaBytes*>(&source);
    if (plain && from && typeid(*plain) == typeid(VoTypedImageRgbaBytes) &&
        typeid(*from) == typeid(VoTypedImageRgbaBytes) && plain != from)
        LayBytesOver(*plain, *from, VoRect(0, 0, image.GetWidth() - 1, image.GetHeight() - 1));
    else
        image.CompositeFrom(&source);
}

// The cast's values as the render reads them, all made finite.
struct Cast {
    VoID type;
    PxRgba64 colour;
    float blur, ghosting, softness, tonalRange, angle;
    int32_t passes;

    explicit Cast(const VoReverieCastData& d)
        : type(d.CastType.Get()),
          colour(d.CastColor.Get()),
          blur(ReverieFinite(d.BlurAmount.Get())),
          ghosting(ReverieFinite(d.Ghosting.Get())),
          softness(ReverieFinite(d.DirectionalSoftness.Get())),
          tonalRange(ReverieFinite(d.TonalRange.Get())),
          angle(ReverieFinite(d.Angle.Get())),
          passes(VoEffectReverieCaster::SpreadPasses(d.Ghosting.Get())) {}
};

// The cast image: the picture's tones near full brightness in the cast colour, thinned by the falloff.
// The tone weight depends on the brightest channel only, and each truncated step of the alpha on one
// byte and one whole number below 256, so the steps are tables made by the same arithmetic.
void PaintCast(VoImage& cast, const VoImage& picture, const VoImage& falloff, const Cast& c) {
    const int32_t w = cast.GetWidth(), h = cast.GetHeight();
    const double threshold = static_cast<double>(1.0f - c.tonalRange * kPercent);
    const float castAlpha = static_cast<float>(c.colour.a >> 8);
    const auto* source = dynamic_cast<const VoTypedImageRgbaBytes*>(&picture);
    const auto* mask = dynamic_cast<const VoTypedImageAlphaByte*>(&falloff);
    auto* out = dynamic_cast<VoTypedImageRgbaBytes*>(&cast);
    std::vector<uint8_t> byAlpha(256), byWeight(256 * 256), byFalloff(256 * 256);
    float weight[256];
    for (uint32_t v = 0; v < 256; ++v) {
        const uint8_t b = static_cast<uint8_t>(v);
        weight[v] = static_cast<float>(
            VoEffectReverieCaster::CastToneWeight(PxRgbaBytes(b, b, b, 255), threshold, 0.1));
        byAlpha[v] = static_cast<uint8_t>(
            std::clamp(std::trunc(static_cast<float>(v) / 255.0f * castAlpha), 0.0f, 255.0f));
    }
    // Whole numbers of at most 255 as a float; the clamp below keeps what is stored to a byte.
    auto step = [](float a) { return static_cast<uint8_t>(std::clamp(a, 0.0f, 255.0f)); };
    ParallelBands(0, 256, 16, [&](int32_t a0, int32_t a1) {
        for (uint32_t a = static_cast<uint32_t>(a0); a < static_cast<uint32_t>(a1); ++a)
            for (uint32_t v = 0; v < 256; ++v) {
                byWeight[a * 256 + v] = step(std::trunc(static_cast<float>(a) * weight[v]));
                byFalloff[a * 256 + v] =
                    step(std::trunc(static_cast<float>(a) * (1.0f - static_cast<float>(v) / 255.0f)));
            }
    });
    const uint8_t r = static_cast<uint8_t>(c.colour.r >> 8), g = static_cast<uint8_t>(c.colour.g >> 8),
                  b = static_cast<uint8_t>(c.colour.b >> 8);
    ParallelRows(0, h, w, [&](int32_t y0, int32_t y1) {
        for (int32_t y = y0; y < y1; ++y) {
            CheckRenderAbort();
            for (int32_t x = 0; x < w; ++x) {
                PxRgbaBytes p;
                if (source)
                    p = source->PixelAt(x, y);
                else
                    picture.GetPixelRgbaBytes(&p, x, y);
                PxAlphaByte m;
                if (mask)
                    m = mask->PixelAt(x, y);
                else
                    falloff.GetPixelByte(&m, x, y);
                const uint32_t top = std::max({p.r, p.g, p.b});
                const uint8_t a = byFalloff[byWeight[byAlpha[p.a] * 256u + top] * 256u + m.value];
                const PxRgbaBytes light(r, g, b, a);
                if (out)
                    out->StorePixel(x, y, light);
                else
                    cast.SetPixelRgbaBytes(&light, x, y);
            }
        }
    });
}

// Spreads the cast image by its kind: a soft glow, a smear along the angle, or nothing.
void Spread(VoImage& cast, const Cast& c, float s, const VoRect& area) {
    if (c.type == VoReverieCastData::kFeedingSmear || c.type == VoReverieCastData::kSmearUnderLight) {
        const float length = (c.blur * 2.5f + 5.0f) * s;
        const double theta = static_cast<double>(c.angle) * 2.0 * 3.14159265358979323846;
        const VoFPoint2d offset(static_cast<float>(std::cos(theta)) * length,
                                static_cast<float>(std::sin(theta)) * length);
        VoImagePtr spread(cast.Clone(true));
        for (int32_t k = 0; k < c.passes; ++k) {
            CheckRenderAbort();
            StreakBlurRgba8(spread.Get(), &cast, offset, &area);
            if (c.type == VoReverieCastData::kFeedingSmear) {
                LayOver(*spread, cast);
            } else {
                LayOver(cast, *spread);
                spread->MixWith(&cast, 0.25f);
            }
        }
        spread = nullptr;
        BoxBlurRgba8(&cast, &cast, Radius(c.softness * s));
        return;
    }
    if (c.type != VoReverieCastData::kSoftSpread) return;
    const float radius = (c.blur * 0.5f + c.ghosting * 10.0f + 5.0f) * s;
    // Ghosting at or below -1 leaves no pass to divide among: the whole radius is one step.
    const float divisor = c.ghosting + 1.0f > 0.0f ? c.ghosting + 1.0f : 1.0f;
    const float step = Radius(radius / divisor);
    VoImagePtr spread(cast.Clone(true));
    BoxBlurRgba8(spread.Get(), &cast, step);
    for (int32_t k = 0; k < c.passes; ++k) {
        CheckRenderAbort();
        LayOver(*spread, cast);
        BoxBlurRgba8(spread.Get(), &cast, step);
    }
}

// The accumulator's alpha scaled by the cut-out's falloff.
void CutOut(VoImage& accumulator, const VoImage& falloff) {
    const int32_t w = accumulator.GetWidth(), h = accumulator.GetHeight();
    auto* acc = dynamic_cast<VoTypedImageRgbaBytes*>(&accumulator);
    ParallelRows(0, h, w, [&](int32_t y0, int32_t y1) {
        for (int32_t y = y0; y < y1; ++y) {
            CheckRenderAbort();
            for (int32_t x = 0; x < w; ++x) {
                PxRgbaBytes p;
                if (acc)
                    p = acc->PixelAt(x, y);
                else
                    accumulator.GetPixelRgbaBytes(&p, x, y);
                PxAlphaByte m;
                falloff.GetPixelByte(&m, x, y);
                p.a = static_cast<uint8_t>(
                    std::trunc(static_cast<float>(m.value) / 255.0f * static_cast<float>(p.a)));
                if (acc)
                    acc->StorePixel(x, y, p);
                else
                    accumulator.SetPixelRgbaBytes(&p, x, y);
            }
        }
    });
}

}  // namespace

double VoEffectReverieCaster::CastToneWeight(const PxRgbaBytes& pixel, double threshold, double width) {
    PxHsba hsb;
    hsb.FromRgbaBytes(pixel);
    const double b = static_cast<double>(hsb.brightness) * kDoublePercent;
    if (b >= threshold) return 1.0;
    if (b <= threshold - width) return 0.0;
    const double u = (threshold - b) / width;
    return 1.0 - u * u * (3.0 - 2.0 * u);
}

int32_t VoEffectReverieCaster::SpreadPasses(float ghosting) {
    const float g = ReverieFinite(ghosting);
    if (!(g + 1.0f > 0.0f)) return 0;
    if (g + 1.0f >= static_cast<float>(kMaxPasses)) return kMaxPasses;
    return static_cast<int32_t>(std::ceil(g + 1.0f));
}

void VoEffectReverieCaster::PaintEllipseMask(size_t index, const VoRect& rect) {
    VoEllipseList& list = Ellipses.Get();
    if (list.empty() || index >= list.size() || !castMask) return;
    VoEllipse2d& e = list[index];
    e.UpdateGeometry();
    VoRect area = rect;
    area.IntersectWith(VoRect(0, 0, castMask->GetWidth() - 1, castMask->GetHeight() - 1));
    if (area.IsEmpty()) return;
    const double inner = e.Inner.Get();
    const bool flat = !e.HasArea();
    auto* mask = dynamic_cast<VoTypedImageAlphaByte*>(castMask.Get());
    ParallelRows(area.top, area.bottom + 1, area.right - area.left + 1, [&](int32_t y0, int32_t y1) {
        for (int32_t y = y0; y < y1; ++y)
            for (int32_t x = area.left; x <= area.right; ++x) {
                const double d =
                    flat ? std::numeric_limits<double>::infinity() : e.NormalizedDistance(VoDPoint2d(x, y));
                double t = (d - inner) / (1.0 - inner);
                // "Inner" 1 gives 0/0 on the outline (counted as 1) and infinities by sign elsewhere.
                if (std::isnan(t)) t = 1.0;
                if (t < 0.0) t = 0.0;
                const float capped = std::min(static_cast<float>(t), 1.0f);
                const PxAlphaByte v{
                    static_cast<uint8_t>(std::clamp(std::trunc(capped * 255.0f), 0.0f, 255.0f))};
                if (mask)
                    mask->StorePixel(x, y, v);
                else
                    castMask->SetPixelByte(&v, x, y);
            }
    });
}

int32_t VoEffectReverieCaster::CountRenderSteps(VoRenderRequest& request) {
    const int32_t base = VoLayer::CountRenderSteps(request);
    request.EnsureImage();
    const float rows = Bands(static_cast<float>(request.image->GetHeight()));
    int64_t acc = 0;
    for (const VoEllipse2d& e : Ellipses.Get()) {
        auto* cast = dynamic_cast<const VoReverieCastData*>(e.GetAuxData());
        if (!cast || !cast->IsDirectional()) {
            acc += 3;
            continue;
        }
        const float repeats =
            std::clamp(ReverieFinite(cast->Ghosting.Get()) + 1.0f, 0.0f, static_cast<float>(kMaxPasses));
        acc = static_cast<int64_t>(static_cast<float>(acc) + repeats * rows * 18.0f);
        acc = static_cast<int64_t>(static_cast<float>(acc) + rows * 4.0f);
    }
    return static_cast<int32_t>(std::min<int64_t>(base + 7 + acc, INT32_MAX));
}

void VoEffectReverieCaster::RenderImage(VoRenderRequest& request) {
    CheckRenderAbort();
    ProgressStep();
    const double resolution = std::isfinite(request.resolution) ? request.resolution : kBaseResolution;
    const float s = ResolutionScale(resolution);

    request.EnsureImage();
    VoImagePtr& output = RenderedImageRef();
    // A fresh output is cloned from the picture; a kept one holds the last render.
    const bool kept = output.Get() != nullptr;
    request.PrepareOutputImage(output, true, true);
    request.PrepareMaskImage(castMask, true);
    const int32_t w = output->GetWidth(), h = output->GetHeight();
    const VoRect whole(0, 0, w - 1, h - 1);
    // The output is the picture below grown to the document, so it may be larger than the document:
    // the cast walks every output pixel and reads the mask at each.
    if (castMask->GetWidth() != w || castMask->GetHeight() != h) castMask->Resize(w, h, true, 0, nullptr);
    if (request.dirtyPending) AddDirtyRect(request.dirtyRect);
    // A plain output of the picture's size without a selection is made in one pass at the end, the
    // gathered light laid over the picture's rows into it: the casts read the picture itself.
    const VoImage& picture = *request.image;
    const bool laysOver = !request.maskImage && typeid(*output) == typeid(VoTypedImageRgbaBytes) &&
                          typeid(picture) == typeid(VoTypedImageRgbaBytes) && picture.GetWidth() == w &&
                          picture.GetHeight() == h;
    // Else the cast feeds on the output and every pass covers the whole image, so the whole picture is
    // put back first: light left from the previous render outside a smaller dirty area would be cast
    // again.
    if (kept && !laysOver) output->CopyRectFrom(request.image.Get(), whole, VoPoint(0, 0));
    CheckRenderAbort();
    ProgressStep();

    VoEllipseList& list = Ellipses.Get();
    if (list.empty() && !DefaultEllipseAdded.Get()) {
        const double pw = request.image->GetWidth(), ph = request.image->GetHeight();
        VoEllipse2d e;
        e.Center.Set(VoDPoint2d(pw * 0.5, ph * 0.5));
        e.Radii.Set(VoDPoint2d(pw * 0.5, ph * 0.5));
        e.Inner.Set(0.3);
        VoSmartPtr<VoAuxiliaryData> record(new VoReverieCastData());
        e.SetAuxData(record.Get());
        list.push_back(std::move(e));
        DefaultEllipseAdded.Set(true);
    }

    // Without a selection every pixel is selected, and over a plain image a mask of 255 lays the light
    // over as it is.
    VoImagePtr selection;
    if (request.maskImage || typeid(*output) != typeid(VoTypedImageRgbaBytes)) {
        selection = VoImagePtr(new VoTypedImageAlphaByte(w, h));
        if (request.maskImage)
            selection->CopyRectFrom(request.maskImage.Get(), whole, VoPoint(0, 0));
        else
            selection->Fill(PxRgba64(65535, 65535, 65535, 65535));
    }
    CheckRenderAbort();
    ProgressStep();
    // Every pixel of a cast is painted before it is read, and the first cast is taken whole as the
    // gathered light (laid over a transparent one it would lay itself: every pixel of some alpha as it
    // is, and those of none leave it transparent, keeping the cast colour here, but a pixel of no alpha
    // adds nothing to any later lay-over, cut-out or the final one). So neither is cleared but the
    // gathered light when no ellipse casts.
    VoSmartPtr<VoImage> accumulator = gatheredMemory_.Take(w, h);
    VoSmartPtr<VoImage> cast = castMemory_.Take(w, h);
    bool gathered = false;
    const VoImage& castFrom = laysOver ? picture : *output;

    for (size_t i = 0; i < list.size(); ++i) {
        ProgressStep();
        auto* record = dynamic_cast<VoReverieCastData*>(list[i].GetAuxData());
        if (!record || record->CastType.Get() == VoReverieCastData::kCutOut) continue;
        const Cast c(*record);
        // Painted whole: no byte of the last falloff is left.
        PaintEllipseMask(i, whole);
        PaintCast(*cast, castFrom, *castMask, c);
        Spread(*cast, c, s, whole);
        if (gathered)
            LayOver(*accumulator, *cast);
        else
            std::swap(accumulator, cast);
        gathered = true;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        ProgressStep();
        auto* record = dynamic_cast<VoReverieCastData*>(list[i].GetAuxData());
        if (!record || record->CastType.Get() != VoReverieCastData::kCutOut) continue;
        PaintEllipseMask(i, whole);
        CutOut(*accumulator, *castMask);
    }
    cast = nullptr;
    if (!gathered) accumulator->Clear();

    CheckRenderAbort();
    ProgressStep();
    if (laysOver)
        LayBytesOverInto(static_cast<VoTypedImageRgbaBytes&>(*output),
                         static_cast<const VoTypedImageRgbaBytes&>(picture),
                         static_cast<const VoTypedImageRgbaBytes&>(*accumulator), whole);
    else if (selection)
        output->CompositeRectWithMask(accumulator.Get(), selection.Get(), whole, VoPoint(0, 0), 1.0f);
    else
        LayOver(*output, *accumulator);
    const float opacity = std::isfinite(GetOpacity()) ? GetOpacity() : 1.0f;
    if (opacity != 1.0f) output->MixWith(request.image.Get(), 1.0f - opacity);
    CheckRenderAbort();
    ProgressStep();
    SetDirty(false, true);
}
