// The radial light caster's render: per ellipse, rays patterned by the texture's first row by angle and
// weighted by the fall-off from the inner ellipse to the outline are weakened where they cross fade
// segments, coloured from the ramp, softened, thinned by smoke, the protect strokes and the selection,
// and composed into the output.
#include <algorithm>
#include <array>
#include <cmath>
#include <typeinfo>
#include <vector>

#include "core/parallel/VoParallel.h"
#include "core/progress/RenderProgress.h"
#include "document/render/VoRenderRequest.h"
#include "effects/radialcaster/RadialFalloff.h"
#include "effects/radialcaster/RadialLightCasterParameters.h"
#include "effects/radialcaster/VoEffectRadialLightCaster.h"
#include "effects/shared/ComposeLight.h"
#include "effects/shared/LightCastSteps.h"
#include "effects/shared/ProgressBands.h"
#include "effects/shared/RenderValues.h"
#include "effects/shared/SmokeMask.h"
#include "image/core/VoTypedImage.h"
#include "image/utilities/MaskBounds.h"
#include "render/blur/BoxBlur.h"
#include "render/geometry/IntersectFSegments.h"
#include "render/mask/SpreadMask.h"
#include "render/mask/VoBevelCallback.h"

namespace {

using Mask = VoTypedImage<PxAlphaByte>;
constexpr float kTwoPi = 6.28318530717958647692f;
constexpr PxRgba64 kRadialWhite{65535, 65535, 65535, 65535};

// The cast record's values the render reads, made finite.
struct CastSettings {
    VoID colorMix, smokeStyle;
    float blur, opacity, smokeStrength, smokeDensity, smokeVariation;

    explicit CastSettings(const VoRadialLightCastData& d)
        : colorMix(d.ColorMixType.Get()),
          smokeStyle(d.SmokeStyle.Get()),
          blur(FiniteOr(d.BlurAmount.Get(), radial::kBlurAmount.value)),
          opacity(FiniteOr(d.ColorOpacity.Get(), radial::kColorOpacity.value)),
          smokeStrength(FiniteOr(d.SmokeStrength.Get(), radial::kSmokeStrength.value)),
          smokeDensity(FiniteOr(d.SmokeDensity.Get(), radial::kSmokeDensity.value)),
          smokeVariation(FiniteOr(d.SmokeVariation.Get(), radial::kSmokeVariation.value)) {}
};

VoSmokeKind SmokeKindOf(VoID style) {
    switch (style) {
        case VoRadialLightCastData::kPowerSmoke:
            return VoSmokeKind::kPower;
        case VoRadialLightCastData::kContrastSmoke:
            return VoSmokeKind::kContrast;
        case VoRadialLightCastData::kStreakSmoke:
            return VoSmokeKind::kStreak;
        default:
            return VoSmokeKind::kNone;
    }
}

VoLightCompose ComposeOf(VoID choice) {
    if (choice == VoEffectRadialLightCaster::kSourceCompose) return VoLightCompose::kSource;
    // The source mode is 507, not the seventh of the row.
    if (choice == VoEffectRadialLightCaster::kFirstCompose + 6) return VoLightCompose::kNone;
    return LightComposeFromChoice(static_cast<int32_t>(choice), VoEffectRadialLightCaster::kFirstCompose);
}

// The columns and rows whose pixels may lie inside the outline, with a margin against rounding, within
// the picture; empty (left > right) when none.
VoRect RayBounds(const VoEllipse2d& e, int32_t w, int32_t h) {
    const VoDPoint2d c = e.Center.Get(), r = e.Radii.Get();
    const double co = std::cos(e.Rotation.Get()), si = std::sin(e.Rotation.Get());
    const double ex = std::sqrt(r.x * co * r.x * co + r.y * si * r.y * si);
    const double ey = std::sqrt(r.x * si * r.x * si + r.y * co * r.y * co);
    auto clampTo = [](double v, int32_t lo, int32_t hi) {
        if (!(v > lo)) return lo;
        if (!(v < hi)) return hi;
        return static_cast<int32_t>(v);
    };
    VoRect box(clampTo(std::floor(c.x - ex) - 2, 0, w), clampTo(std::floor(c.y - ey) - 2, 0, h),
               clampTo(std::ceil(c.x + ex) + 2, -1, w - 1), clampTo(std::ceil(c.y + ey) + 2, -1, h - 1));
    if (!std::isfinite(ex) || !std::isfinite(ey)) box = VoRect(0, 0, w - 1, h - 1);
    return box;
}

// The columns of row y within box whose pixels may lie inside the outline: the row's chord, solved from
// the ellipse's own mapping (the local point moves linearly along a row) a hair outside the outline and
// widened by a pixel against rounding. The whole box row where the solution is not finite.
void RowSpan(const VoEllipse2d& e, int32_t y, const VoRect& box, int32_t& left, int32_t& right) {
    left = box.left;
    right = box.right;
    const double cx = e.Center.Get().x;
    VoDPoint2d q(cx, y), step(cx + 1.0, y);
    e.DocumentToLocal(q, true);
    e.DocumentToLocal(step, true);
    step = VoDPoint2d(step.x - q.x, step.y - q.y);
    const double a = step.x * step.x + step.y * step.y;
    const double mid = -(q.x * step.x + q.y * step.y) / a;
    const double nx = q.x + mid * step.x, ny = q.y + mid * step.y;
    const double room = (1.0001 - (nx * nx + ny * ny)) / a;
    if (!std::isfinite(mid) || !std::isfinite(room)) return;
    if (room < 0.0) {
        right = left - 1;
        return;
    }
    const double half = std::sqrt(room);
    const double from = std::floor(cx + mid - half) - 1.0, to = std::ceil(cx + mid + half) + 1.0;
    if (from > left) left = from <= right ? static_cast<int32_t>(from) : right + 1;
    if (to < right) right = to >= left ? static_cast<int32_t>(to) : left - 1;
}

// The cast pixels of one ellipse's rays. Each pixel gets at most one sample per ellipse, so the ray
// sum and the colour pass are worked out together, pixel by pixel, in the order of operations of the two
// passes. What the colour pass makes of a texel, of a ray value and of a colour is worked out once: the
// texel's and the ray value's shares of 255 (the ray value's as the colour pass rounds it) and each
// colour's bytes with its alpha at the opacity.
class RayPixels {
public:
    RayPixels(const VoEllipse2d& shape, const VoImage& textureMask, const std::vector<VoFadeCrossing>& faders,
              const std::vector<PxRgba64>& table, const PxRgba64& first, const CastSettings& v)
        : shape_(shape),
          textureMask_(textureMask),
          texelRow_(dynamic_cast<const Mask*>(&textureMask) ? static_cast<const Mask&>(textureMask).Row(0)
                                                            : nullptr),
          textureWidth_(textureMask.GetWidth()),
          faders_(faders),
          byAngle_(v.colorMix == VoRadialLightCastData::kMixByAngle),
          mixes_(!table.empty() && (byAngle_ || v.colorMix == VoRadialLightCastData::kMixByDistance)) {
        for (int32_t i = 0; i < 256; ++i) {
            texelShare_[static_cast<size_t>(i)] = static_cast<float>(i) / 255.0f;
            const float sum = static_cast<float>(i) / 255.0f;
            const uint8_t q = LowByte(static_cast<double>(sum / 1.0f * 255.0f));
            rayShare_[static_cast<size_t>(i)] = static_cast<float>(q) / 255.0f;
        }
        auto colourBytes = [&](const PxRgba64& c) {
            return PxRgbaBytes(
                static_cast<uint8_t>(c.r >> 8), static_cast<uint8_t>(c.g >> 8),
                static_cast<uint8_t>(c.b >> 8),
                LowByte(static_cast<double>(static_cast<float>(c.a >> 8) * v.opacity * kPercent)));
        };
        if (mixes_)
            for (const PxRgba64& c : table)
                colours_.push_back(colourBytes(c));
        firstColour_ = colourBytes(first);
    }

    // The pixels left..right of row y, those the rays reach, each stored at x - at of the row's bytes
    // (null: of the cast's row castY).
    void Row(int32_t y, int32_t left, int32_t right, int32_t at, uint8_t* row, VoImage* cast,
             int32_t castY) const {
        using Rgba = VoPixelTraits<PxRgbaBytes>;
        // Held here: the pixel stores could otherwise stand for any value the loop reads through the
        // members, which would be read again at every pixel.
        const double innerAt = shape_.Inner.Get(), fromX = shape_.Center.Get().x,
                     fromY = shape_.Center.Get().y;
        const VoFPoint2d centre(static_cast<float>(fromX), static_cast<float>(fromY));
        const int32_t columns = textureWidth_;
        const uint8_t* const texelRow = texelRow_;
        for (int32_t x = left; x <= right; ++x) {
            const double d = shape_.NormalizedDistance(VoDPoint2d(x, y));
            const float w = RayWeight(FalloffU(d, innerAt));
            if (!(w > 0.0f)) continue;
            float a = std::atan2(static_cast<float>(x - fromX), static_cast<float>(y - fromY));
            if (a < 0.0f) a += kTwoPi;
            a /= kTwoPi;
            const int32_t column = static_cast<int32_t>(static_cast<float>(columns) * a);
            uint8_t texel = 0;
            if (column >= 0 && column < columns)
                texel = texelRow ? texelRow[column] : [&] {
                    PxAlphaByte p;
                    textureMask_.GetPixelByte(&p, column, 0);
                    return p.value;
                }();
            const float raw = texelShare_[texel] * w * 255.0f;
            uint8_t ray = static_cast<uint8_t>(std::clamp(static_cast<int32_t>(raw), 0, 255));
            if (!faders_.empty()) {
                const VoFPoint2d here(static_cast<float>(x), static_cast<float>(y));
                VoFPoint2d crossing;
                for (const VoFadeCrossing& f : faders_)
                    if (IntersectFSegments(here, centre, f.start, f.end, crossing))
                        ray = LowByte(static_cast<double>(static_cast<float>(ray) * f.keep));
            }
            const PxRgbaBytes* c = &firstColour_;
            if (mixes_) {
                const float position = byAngle_ ? a : static_cast<float>(std::clamp(d, 0.0, 1.0));
                const int32_t i = std::clamp(static_cast<int32_t>(position / 1.0f * 255.0f), 0,
                                             static_cast<int32_t>(colours_.size()) - 1);
                c = &colours_[static_cast<size_t>(i)];
            }
            const PxRgbaBytes pixel(c->r, c->g, c->b,
                                    static_cast<uint8_t>(rayShare_[ray] * static_cast<float>(c->a)));
            if (row)
                Rgba::Store(row, x - at, pixel);
            else
                cast->SetPixelRgbaBytes(&pixel, x - at, castY);
        }
    }

private:
    const VoEllipse2d& shape_;
    const VoImage& textureMask_;
    const uint8_t* const texelRow_;
    const int32_t textureWidth_;
    const std::vector<VoFadeCrossing>& faders_;
    const bool byAngle_, mixes_;
    std::array<float, 256> texelShare_, rayShare_;
    std::vector<PxRgbaBytes> colours_;
    PxRgbaBytes firstColour_;
};

}  // namespace

int32_t VoEffectRadialLightCaster::CountRenderSteps(VoRenderRequest& request) {
    int32_t steps = VoLayer::CountRenderSteps(request) + 2;
    request.EnsureImage();
    const float w = static_cast<float>(request.image->GetWidth());
    const float h = static_cast<float>(request.image->GetHeight());
    for (const VoEllipse2d& ellipse : Ellipses.Get()) {
        auto* data = dynamic_cast<const VoRadialLightCastData*>(ellipse.GetAuxData());
        if (data && data->SmokeStrength.Get() != 0.0f)
            steps = static_cast<int32_t>(Bands(w) + static_cast<float>(steps));
        steps = static_cast<int32_t>(Bands(h) + static_cast<float>(steps)) + 7;
    }
    return steps;
}

void VoEffectRadialLightCaster::RenderImage(VoRenderRequest& request) {
    if (!IsVisible()) return;
    // The set-up before the first loop hides the threads' waking.
    ParallelWake();
    if (VoLayerPtr layer = SourceLayer.ResolveLayer(this))
        if (SourceType.Get() == VoImageSourceType::kLayer && layer->GetRenderedImage())
            sourceImage = VoSmartPtr<VoImage>(layer->RenderedImageRef());
    CheckRenderAbort();
    const double resolution =
        std::isfinite(request.resolution) && request.resolution > 0 ? request.resolution : kBaseResolution;
    const float scale = ResolutionScale(resolution);
    lastDocumentSize = request.documentSize;
    lastResolution = resolution;

    const bool reveals = ComposeType.Get() == kRevealCompose;
    // A lone ellipse (the default one included) takes the picture into the output inside its rays'
    // pass, beside their arithmetic, rather than after a whole clone before it.
    VoRect untaken = VoRect::kEmpty;
    const bool lone = Ellipses.Get().size() <= 1 && !reveals;
    VoImage* output = &PrepareLightOutput(*this, request, backdrop_, lone ? &untaken : nullptr);
    // No pass of the render reads the ellipse mask: it is made when first drawn into, and one made
    // follows the picture's size.
    if (ellipseMask) request.PrepareMaskImage(ellipseMask, true);
    const int32_t width = output->GetWidth(), height = output->GetHeight();
    lastOutputSize = VoPoint(width, height);
    CheckRenderAbort();
    ProgressStep();

    // Every ellipse's mask copy is the same: the effect mask, inverted for 1119. Without a selection
    // that is 255 everywhere, and multiplying by it changes nothing (nor need the mask be inverted, nor
    // made but for the reveal mode's darkening).
    const bool fullMask = !request.maskImage && DarkenType.Get() == kInvertMask;
    Mask* effectMask = nullptr;
    const float soften = FiniteOr(SoftenMask.Get(), radial::kSoftenMask.value);
    if (!fullMask || reveals) {
        effectMask = &static_cast<Mask&>(effectMask_.Zeroed(width, height));
        CopySelectionMask(*effectMask, request);
        // Without a selection nor its spreading the mask stays 0 (it is inverted only with a
        // selection): the next render need not clear it.
        if (!request.maskImage && !(soften >= scale)) effectMask_.Written(VoRect::kEmpty);
        if (soften >= scale) {
            const float r = soften * 0.5f * scale;
            VoSmartPtr<VoBevelCallback> profile(new VoBevelCCurve());
            SpreadMaskGray8(effectMask, r, r, true, profile.Get(), 1);
        }
    }

    // A mask no stroke paints and no pass reads is not made: two picture-sized masks cleared at a first
    // render for nothing. Once made (a stroke begun makes it) it is kept and repainted as before.
    const bool protects = protectMask_ || !ProtectStrokes.Get().empty();
    const bool lightens = lightenMask_ || reveals || !LightenProtectStrokes.Get().empty();
    if (protects) PrepareProtectMask(width, height);
    if (lightens) PrepareLightenProtectMask(width, height);
    CheckRenderAbort();
    ProgressStep();
    if (protects) PaintProtectStrokes();
    if (lightens) PaintLightenProtectStrokes();

    VoEllipseList& ellipses = Ellipses.Get();
    if (ellipses.empty() && !DefaultEllipseAdded.Get()) {
        VoEllipse2d ellipse;
        ellipse.Center.Set(VoDPoint2d(width * 0.5, height * 0.5));
        ellipse.Radii.Set(VoDPoint2d(width * 0.125, height * 0.125));
        ellipse.Inner.Set(0.3);
        VoSmartPtr<VoAuxiliaryData> record(new VoRadialLightCastData());
        ellipse.SetAuxData(record.Get());
        ellipses.push_back(std::move(ellipse));
        DefaultEllipseAdded.Set(true);
    }
    CheckRenderAbort();
    ProgressStep();

    if (reveals) {
        const double amount = FiniteOr(DarkenAmount.Get(), radial::kDarkenAmount.value) * kPercent;
        backdrop_.Drawn(VoRect(0, 0, width - 1, height - 1));
        DarkenThroughMask(*output, *effectMask, DarkenType.Get() == kInvertMask, *lightenMask_.Get(),
                          LowByte(amount * 255.0));
    }

    if (!ellipses.empty() && DarkenType.Get() == kInvertMask && !fullMask) effectMask->Invert();
    for (VoEllipse2d& ellipse : ellipses)
        CastEllipse(request, ellipse, fullMask ? nullptr : effectMask, scale, lone ? &untaken : nullptr);
    // What no ellipse took (one without its record casts nothing) is taken here.
    if (!untaken.IsEmpty()) TakePictureOutside(*output, *request.image, untaken, VoRect::kEmpty);

    const float opacity = FiniteOr(GetOpacity(), kDefaultOpacity);
    if (opacity != 1.0f) {
        backdrop_.Drawn(VoRect(0, 0, width - 1, height - 1));
        output->MixWith(request.image.Get(), 1.0f - opacity);
    }
    SetDirty(false, true);
}

void VoEffectRadialLightCaster::CastEllipse(VoRenderRequest& request, VoEllipse2d& ellipse,
                                            const VoImage* ellipseMaskCopy, float scale, VoRect* untaken) {
    CheckRenderAbort();
    ProgressStep();
    // An ellipse without its record (drawn by a tool and never selected, or of another effect) casts
    // nothing.
    auto* data = dynamic_cast<VoRadialLightCastData*>(ellipse.GetAuxData());
    if (!data) return;
    const CastSettings v(*data);
    VoImage& output = *RenderedImageRef();
    const int32_t width = output.GetWidth(), height = output.GetHeight();

    const VoSmartPtr<VoImage> textureMask = rayTextures_.Of(data->texture, data->LCTexturePath.Get());

    VoColorPosList& ramp = data->Colors.Get();
    ramp.BuildRamp(256, 1.0f);
    const std::vector<PxRgba64>& table = ramp.Ramp;
    const PxRgba64 first = table.empty() ? kRadialWhite : table[0];

    const std::vector<VoFadeCrossing> faders = FadeCrossings<VoRadialLightCastVectorFadeData>(FadeList.Get());

    VoEllipse2d shape;
    RenderableEllipse(ellipse, shape);
    const double inner = shape.Inner.Get();
    // Pixels on or beyond the outline weigh nothing, and so the bounded loop need only cover the
    // outline's box, each row its chord; not so for an inner beyond 1, which lights the outside of the
    // outline, from the outline on out to the picture's edges.
    const bool spans = boundedRays && inner <= 1.0;
    VoRect box = spans ? RayBounds(shape, width, height) : VoRect(0, 0, width - 1, height - 1);
    // A flat ellipse casts no ray.
    if (!shape.HasArea()) box = VoRect::kEmpty;

    // The cast image, over the part of the picture the softened rays can reach: pixels without a ray
    // sample keep the first colour at alpha 0 (the softening blurs colour and alpha apart, so their
    // colour counts).
    const float soften = std::max(0.0f, (v.blur * 0.5f + 3.0f) * scale);
    const VoRect part = SoftenedLightPart(box, soften, width, height);
    const int32_t pw = part.right - part.left + 1, ph = part.bottom - part.top + 1;
    // The smoke only thins the cast image's alpha, and the cast image is this part alone: smoke beyond
    // it would touch nothing.
    VoSmartPtr<VoImage> smoke;
    if (v.smokeStrength != 0.0f) {
        smoke = smokeMemory_.Take(pw, ph);
        VoSmokeSettings settings;
        settings.kind = SmokeKindOf(v.smokeStyle);
        settings.strength = v.smokeStrength;
        settings.density = v.smokeDensity;
        settings.variation = v.smokeVariation;
        PaintSmokeMask(static_cast<Mask&>(*smoke), part, width, height, settings, scale,
                       VoSmokePace::kColumns);
    }
    // The plain kind is filled row by row in the rays' pass, so its kept memory is never cleared (nor is
    // its softening's, which the first pass writes whole); another is filled first.
    const bool fillsInPass = typeid(output) == typeid(VoTypedImageRgbaBytes);
    const VoSmartPtr<VoImage> plainCast = fillsInPass ? castMemory_.Take(pw, ph) : nullptr;
    VoImage* const cast = fillsInPass ? plainCast.Get() : &castImage_.Like(output, pw, ph);
    auto* castRgba = dynamic_cast<VoTypedImage<PxRgbaBytes>*>(cast);
    const PxRgba64 clear(first.r, first.g, first.b, 0);
    PxRgbaBytes clearPixel;
    clearPixel.FromRgba64(clear);
    if (!fillsInPass) cast->Fill(clear);

    const RayPixels rays(shape, *textureMask, faders, table, first, v);
    using Rgba = VoPixelTraits<PxRgbaBytes>;

    // The rows beyond the part hold nothing of the ellipse: only their progress steps are made, here. The
    // part's rows go in bands of a few, as a pixel's ray costs tens of copied ones.
    for (int32_t y = 0; y < height; y += 15)
        if (y < part.top || y > part.bottom) ProgressStep();
    // The picture still to be taken into the output is copied by the same bands, each a share of its
    // rows: the copy is bound by memory, the rays by arithmetic, and side by side on all cores they take
    // less than one after the other. The compose reads the output over the part: all of it is taken.
    const VoRect taking = untaken ? *untaken : VoRect::kEmpty;
    const int64_t takeRows = taking.IsEmpty() ? 0 : int64_t{taking.bottom} - taking.top + 1;
    ParallelBands(part.top, part.bottom + 1, 4, [&](int32_t y0, int32_t y1) {
        if (takeRows > 0) {
            VoRect share(taking.left, static_cast<int32_t>(taking.top + takeRows * (y0 - part.top) / ph),
                         taking.right,
                         static_cast<int32_t>(taking.top + takeRows * (y1 - part.top) / ph - 1));
            TakePictureOutside(output, *request.image, share, VoRect::kEmpty);
        }
        for (int32_t y = y0; y < y1; ++y) {
            CheckRenderAbort();
            if (y % kBandLines == 0) ProgressStep();
            uint8_t* const row = castRgba ? castRgba->Row(y - part.top) : nullptr;
            if (fillsInPass)
                for (int32_t x = 0; x < pw; ++x)
                    Rgba::Store(row, x, clearPixel);
            if (y < box.top || y > box.bottom) continue;
            int32_t left = box.left, right = box.right;
            if (spans) RowSpan(shape, y, box, left, right);
            rays.Row(y, left, right, part.left, row, cast, y - part.top);
        }
    });

    if (untaken) *untaken = VoRect::kEmpty;
    CheckRenderAbort();
    ProgressStep();
    const VoSmartPtr<VoImage> plainWork = fillsInPass ? softenMemory_.Take(pw, ph) : nullptr;
    SoftenImageRgba8(cast, soften, fillsInPass ? *plainWork : softenWork_.Like(*cast));
    const VoPoint back(-part.left, -part.top);
    if (smoke) MultiplyAlphaByMask(*cast, *smoke, VoPoint(0, 0));
    // Without strokes the protect mask is 0 everywhere: nothing to take away.
    if (!ProtectStrokes.Get().empty()) MultiplyAlphaByInverseMask(*cast, *protectMask_.Get(), back);
    if (ellipseMaskCopy) MultiplyAlphaByMask(*cast, *ellipseMaskCopy, back);
    CheckRenderAbort();
    ProgressStep();

    backdrop_.Drawn(part);
    ComposeLightPart(ComposeOf(ComposeType.Get()), output, *cast, part.TopLeft(), request.image.Get(),
                     sourceImage.Get());
}
