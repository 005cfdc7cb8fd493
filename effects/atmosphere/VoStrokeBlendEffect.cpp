#include "effects/atmosphere/VoStrokeBlendEffect.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <typeinfo>

#include "core/actions/TakePayload.h"
#include "core/actions/VoActionIDActionData.h"
#include "core/geometry/VoScalingMode.h"
#include "core/numeric/VoTruncate.h"
#include "core/parallel/VoParallel.h"
#include "core/progress/RenderProgress.h"
#include "document/render/VoRenderRequest.h"
#include "effects/atmosphere/MottleParameters.h"
#include "effects/atmosphere/MottleRows.h"
#include "effects/shared/ComposeByBlendCode.h"
#include "effects/shared/ProgressBands.h"
#include "effects/shared/RenderValues.h"
#include "effects/shared/RequestRender.h"
#include "image/core/VoTypedImage.h"
#include "image/utilities/MaskBounds.h"
#include "render/blend/ByteOver.h"
#include "render/blur/BoxBlur.h"
#include "render/color/VoColorPosListActionData.h"
#include "render/raster/VoChannelBuffer.h"

namespace {

using namespace mottle_rows;

// The hilite's 18 links in the order they are made; the shade brush's are the same without the first.
// Its "DreamySoftness" and "Tonal" have the hilite's pairs and keys, with defaults of its own.
constexpr std::array kStrokeBlendOwnRows = {
    Colour(hilite::kBackgroundColor),
    Float(stroke_blend::kGhosting),
    Float(hilite::kDreamySoftness),
    Float(stroke_blend::kSoftness),
    Float(stroke_blend::kMaskEdgeSoftness),
    LinkOnly(mottled::kColor1),
    Float(hilite::kTonal),
    Float(stroke_blend::kVariation),
};
constexpr auto kStrokeBlendRows = Join(
    kStrokeBlendOwnRows, EllipseAndStrokeRows(stroke_blend::kEllipseColor, stroke_blend::kEllipseColorAlpha));

constexpr PxRgba64 kShadeBlack{0, 0, 0, 65535};
constexpr PxRgba64 kShadeGrey{16383, 16383, 16383, 65535};

// The ramp the colour step reads: 256 entries, those below the first stop holding the first stop's
// colour (the sampling does not write them).
void SampleRamp(VoColorPosList& ramp) {
    if (ramp.empty()) {
        ramp.Ramp.assign(256, PxRgba64(0, 0, 0, 0));
        return;
    }
    ramp.Ramp.assign(256, ramp.front().GetColor());
    ramp.BuildRamp(256, 1.0f);
}

}  // namespace

VoStrokeBlendEffect::VoStrokeBlendEffect(const VoStrokeBlendKind& kind)
    : VoAtmosphereEffect(std::span<const VoPanelLink>(kStrokeBlendRows).subspan(kind.hilite ? 0 : 1)),
      Opacity(this, "Opacity", kind.opacity),
      DreamySoftness(this, hilite::kDreamySoftness.key, kind.dreamySoftness),
      ComposeType(this, "ComposeType", kind.composeType),
      BackgroundColor(kind.hilite ? this : nullptr, hilite::kBackgroundColor.key,
                      hilite::kBackgroundColor.value),
      Color2(kind.hilite ? this : nullptr, "Color2", PxRgba64(9830, 29490, 49151, 32767)),
      Color3(kind.hilite ? this : nullptr, "Color3", PxRgba64(32767, 39321, 40631, 26214)),
      Tonal(this, hilite::kTonal.key, kind.tonal) {
    SetPanelFileName(kind.panelFile);
    SetKindCode(kind.kindCode);
    SetGroupCode(FourCC("GOrv"));
    SetActivationAction(activation_msg::kEllipses);
    Ellipses.SetAlwaysWrite(true);
}

float TonalBrightness(const PxRgbaBytes& p) {
    const uint32_t top = std::max({p.r, p.g, p.b});
    return static_cast<float>(100 * top / 255) * kPercent;
}

VoStrokeBlurPlan VoStrokeBlendEffect::BlurPlan(float dreamySoftness, float ghosting, float s) {
    const float big = (dreamySoftness * 0.5f + ghosting * 10.0f + 5.0f) * s;
    const float radius = static_cast<float>(big / (ghosting + 1.0));
    int32_t passes = 1;
    for (int32_t i = 0; i < ghosting + 1.0; ++i)
        ++passes;
    return {passes, radius > 0.0f ? radius : 0.0f};
}

uint8_t VoStrokeBlendEffect::LayerAlpha(float opacity, float f, uint32_t alpha8) {
    const double a =
        static_cast<double>(opacity) * kDoublePercent * static_cast<double>(f) * static_cast<double>(alpha8);
    // Opacities above 100 would overflow the byte; negative ones give nothing.
    if (!(a > 0.0)) return 0;
    return a >= 255.0 ? 255 : static_cast<uint8_t>(a);
}

void VoStrokeBlendEffect::ShareMasks(const VoStrokeBlendEffect& other) {
    strokeMask_ = other.strokeMask_;
    protectMask_ = other.protectMask_;
}

int32_t VoStrokeBlendEffect::CountRenderSteps(VoRenderRequest& request) {
    const int32_t base = VoLayer::CountRenderSteps(request);
    request.EnsureImage();
    const double n = static_cast<double>(Strokes.Get().size());
    return TruncToInt32(static_cast<double>(base) + 2.0 * WholeBands(request.image->GetHeight()) * n);
}

// ---- actions no link reaches

bool VoStrokeBlendEffect::ReceiveAction(VoID type, int32_t id, VoActionData* data) {
    bool handled = false;
    if (id == kUseTonalID) {
        handled = TakeLink(stroke_blend_msg::kUseTonal, data,
                           [&](VoBoolActionData& b) { UseTonal.Set(b.GetBool()); });
    } else if (id == kOpacityID) {
        TakeLink(stroke_blend_msg::kOpacity, data, [&](VoFloatActionData& f) { Opacity.Set(f.GetValue()); });
        handled = true;
    } else if (id == kLightColorsID) {
        handled = TakePayload<VoColorPosListActionData>(type, id, data, [&](VoColorPosListActionData& ramp) {
            LightColors.Get() = ramp.GetColorPosList();
        });
    } else if (id >= kFirstBlendCode && id <= kLastBlendCode) {
        ComposeType.Set(static_cast<VoID>(id));
        handled = true;
    } else if (id != kComposeQueryID) {
        return VoAtmosphereEffect::ReceiveAction(type, id, data);
    }
    if (!handled) return VoShading::ReceiveAction(type, id, data);
    if (!data || data->GetUpdate()) RequestRender(*this);
    return true;
}

VoSmartPtr<VoActionData> VoStrokeBlendEffect::MakeActionData(void* requester, VoID type, int32_t id) {
    switch (id) {
        case kUseTonalID:
            return VoSmartPtr<VoActionData>(new VoBoolActionData(UseTonal.Get()));
        case kOpacityID:
            return VoSmartPtr<VoActionData>(new VoFloatActionData(Opacity.Get()));
        case kLightColorsID:
            return VoSmartPtr<VoActionData>(new VoColorPosListActionData(LightColors.Get()));
        case kComposeQueryID:
            return VoSmartPtr<VoActionData>(
                new VoActionIDActionData(kPanelActionType, static_cast<int32_t>(ComposeType.Get())));
        default:
            return VoAtmosphereEffect::MakeActionData(requester, type, id);
    }
}

// ---- render

void VoStrokeBlendEffect::PaintStrokeMasks() {
    strokeMask_.RepaintWhole(Strokes.Get());
    protectMask_.RepaintWhole(ProtectStrokes.Get());
}

namespace {

// The rectangle grown by `by` on every side, within the w x h picture (whole).
VoRect GrownWithin(const VoRect& r, int64_t by, const VoRect& whole) {
    const int32_t w = whole.Width(), h = whole.Height();
    const auto widen = [&](int32_t v, int64_t d) {
        return static_cast<int32_t>(std::clamp<int64_t>(v + d, 0, std::max(w, h)));
    };
    VoRect out(widen(r.left, -by), widen(r.top, -by), widen(r.right, by), widen(r.bottom, by));
    out.IntersectWith(whole);
    return out;
}

VoTypedImageRgbaBytes* PlainOf(VoImage* image) {
    return typeid(*image) == typeid(VoTypedImageRgbaBytes) ? static_cast<VoTypedImageRgbaBytes*>(image)
                                                           : nullptr;
}

// The colour layer over area softened by the plan's passes: each pass blurs the layer laid over the
// last one's (its ghost). With a plain output and layer only the part a pass can change is worked: beyond
// the strokes' bounds the layer is one colour without alpha, which a blur keeps and which laid over
// itself stays, so pass k changes nothing beyond the bounds grown by k + 1 box radii (its edges,
// replicated, are that colour too).
void SoftenColourLayer(VoImage& colour, bool plainOutput, const VoStrokeBlurPlan& plan,
                       const VoRect& strokeBounds, const VoRect& area, const VoRect& whole) {
    VoImagePtr ghost(colour.Clone(true));
    auto* plainColour = PlainOf(&colour);
    auto* plainGhost = PlainOf(ghost.Get());
    if (!plainOutput || !plainColour || !plainGhost) {
        BoxBlurRgba8(ghost.Get(), &colour, plan.radius);
        for (int32_t pass = 1; pass < plan.passes; ++pass) {
            ghost->CompositeFrom(&colour);
            BoxBlurRgba8(ghost.Get(), &colour, plan.radius);
        }
        return;
    }
    // The next pass's layer (this one's blur laid over its ghost) goes into the other of the two layers
    // as each blurred row comes, within this pass's part: beyond it the blur left the layer without alpha,
    // so the laid ghost is the one before, which both still hold there (each part holds the last). The
    // colour layer itself is the second, read again only by the last pass's blur, which writes it: so the
    // first pass starts from whichever of the two leaves the ghost as the last pass's source.
    const int64_t boxRadius = TruncToInt32(plan.radius);
    const bool fromColour = (plan.passes - 1) % 2 == 1;
    VoTypedImageRgbaBytes* source = fromColour ? plainColour : plainGhost;
    VoTypedImageRgbaBytes* next = fromColour ? plainGhost : plainColour;
    for (int32_t pass = 0; pass < plan.passes; ++pass) {
        VoRect part = GrownWithin(strokeBounds, (pass + 1) * boxRadius, whole);
        part.IntersectWith(area);
        part -= area.TopLeft();
        const int32_t pw = part.right - part.left + 1, ph = part.bottom - part.top + 1;
        const auto at = [&](VoTypedImageRgbaBytes& image) {
            return image.Row(part.top) + size_t{4} * part.left;
        };
        VoTypedImageRgbaBytes from(pw, ph, source->GetRowBytes(), at(*source));
        VoTypedImageRgbaBytes to(pw, ph, plainColour->GetRowBytes(), at(*plainColour));
        if (pass + 1 == plan.passes) {
            BoxBlurRgba8(&from, &to, plan.radius);
            break;
        }
        // Only the last pass's blur is kept: the others go straight from the band's rows into the next
        // layer.
        VoTypedImageRgbaBytes onto(pw, ph, next->GetRowBytes(), at(*next));
        BoxBlurRgba8Rows(&from, plan.radius, [&](int32_t y, const uint8_t* row) {
            BlendBytesOverInto(onto.Row(y), from.Row(y), row, pw);
        });
        std::swap(source, next);
    }
}

}  // namespace

// The colour step: each stroke-mask value m gives a colour and the alpha opacity x m / 255 x the tonal
// weight of the picture's pixel.
VoImagePtr VoStrokeBlendEffect::ColourLayer(const VoImage& output, const VoImage& strokes, const VoRect& area,
                                            const VoColorPosList& ramp) const {
    const int32_t aw = area.right - area.left + 1, ah = area.bottom - area.top + 1;
    VoImagePtr colour(output.Clone(false, aw, ah));
    const bool shade = IsShade();
    const float opacity = Opacity.Get();
    const bool useTonal = UseTonal.Get();
    const float t = shade ? static_cast<float>(Tonal.Get() * kDoublePercent)
                          : static_cast<float>(1.0 - Tonal.Get() * kDoublePercent);
    const PxRgba64 shadeColour = ComposeType.Get() == kFirstBlendCode ? kShadeBlack : kShadeGrey;
    constexpr float kInverse255 = 1.0f / 255.0f;
    const auto colourOf = [&](uint8_t m, float weight) {
        const float f = static_cast<float>(m) * kInverse255 * weight;
        const PxRgba64& k = shade ? shadeColour : ramp.Ramp[m];
        return PxRgbaBytes(static_cast<uint8_t>(k.r >> 8), static_cast<uint8_t>(k.g >> 8),
                           static_cast<uint8_t>(k.b >> 8), LayerAlpha(opacity, f, k.a >> 8));
    };
    const VoPlainRows rs = PlainRows(strokes, 1), ro = PlainRows(output, 4), rc = PlainRows(*colour, 4);
    if (!rs.base || !ro.base || !rc.base) {
        ParallelRows(0, ah, aw, [&](int32_t y0, int32_t y1) {
            for (int32_t y = y0; y < y1; ++y) {
                CheckRenderAbort();
                for (int32_t x = 0; x < aw; ++x) {
                    PxAlphaByte mv;
                    strokes.GetPixelByte(&mv, x + area.left, y + area.top);
                    PxRgbaBytes p;
                    output.GetPixelRgbaBytes(&p, x + area.left, y + area.top);
                    const PxRgbaBytes c = colourOf(mv.value, useTonal ? Weight(p, t) : 1.0f);
                    colour->SetPixelRgbaBytes(&c, x, y);
                }
            }
        });
        return colour;
    }
    // Plain rows read and written in place; without the tonal weight a pixel's colour is its mask
    // value's alone, one of 256 made once.
    std::array<PxRgbaBytes, 256> ofMask{};
    if (!useTonal)
        for (int32_t m = 0; m < 256; ++m)
            ofMask[static_cast<size_t>(m)] = colourOf(static_cast<uint8_t>(m), 1.0f);
    ParallelRows(0, ah, aw, [&](int32_t y0, int32_t y1) {
        for (int32_t y = y0; y < y1; ++y) {
            CheckRenderAbort();
            const uint8_t* m = rs.Row(y + area.top) + area.left;
            const uint8_t* pixels = ro.Row(y + area.top) + size_t{4} * area.left;
            uint8_t* out = rc.Row(y);
            for (int32_t x = 0; x < aw; ++x) {
                PxRgbaBytes c;
                if (useTonal) {
                    PxRgbaBytes p;
                    std::memcpy(&p, pixels + size_t{4} * x, 4);
                    c = colourOf(m[x], Weight(p, t));
                } else {
                    c = ofMask[m[x]];
                }
                std::memcpy(out + size_t{4} * x, &c, 4);
            }
        }
    });
    return colour;
}

// The work images are counted references, so an abort releases them on the way out; the layer is the
// picture anew and the stroke masks are painted anew at each render, so the shared passes may look for a
// cancel on every row.
void VoStrokeBlendEffect::RenderImage(VoRenderRequest& request) {
    const VoRenderAbortScope rowChecks;
    const float s = ResolutionScale(request.resolution);
    const VoRect whole = BeginRender(request);
    VoImage& output = *RenderedImageRef();
    const VoImage& picture = *request.image;
    const int32_t w = output.GetWidth();
    const int32_t h = output.GetHeight();
    CheckRenderAbort();

    SetLastRenderSize(static_cast<float>(w), static_cast<float>(h));
    output.CopyFrom(&picture);

    EnsureStrokeMasks(w, h);
    PaintStrokeMasks();
    VoColorPosList& ramp = LightColors.Get();
    SampleRamp(ramp);

    // Where the stroke mask is 0 the colour layer is one colour without alpha, which every blend code
    // leaves the picture by; softened, it stays so beyond the strokes' bounds widened by the passes'
    // reach. So a plain picture takes the layer over that area alone, laid into a view of the output.
    const VoImage& strokes = *strokeMask_.Get();
    const VoStrokeBlurPlan plan = BlurPlan(DreamySoftness.Get(), Ghosting.Get(), s);
    auto* plainOutput = PlainOf(&output);
    VoRect area = whole;
    VoRect strokeBounds = whole;
    if (plainOutput) {
        FindMaskBounds(&strokes, strokeBounds, 0, false, &whole);
        area = strokeBounds;
        if (!area.IsEmpty())
            area = GrownWithin(strokeBounds, int64_t{plan.passes} * TruncToInt32(plan.radius) + 1, whole);
    }
    if (!area.IsEmpty()) {
        VoImagePtr colour = ColourLayer(output, strokes, area, ramp);
        CheckRenderAbort();
        ProgressStep();
        SoftenColourLayer(*colour, plainOutput != nullptr, plan, strokeBounds, area, whole);
        CheckRenderAbort();
        ProgressStep();

        VoImagePtr view;
        if (area != whole)
            view =
                VoImagePtr(new VoTypedImageRgbaBytes(area.Width(), area.Height(), plainOutput->GetRowBytes(),
                                                     plainOutput->Row(area.top) + size_t{4} * area.left));
        ComposeByBlendCode(static_cast<int32_t>(ComposeType.Get()), view ? *view : output, *colour,
                           IsShade() ? VoBlendCode1002::kBurnBrightenTwice : VoBlendCode1002::kOverlay);
        CheckRenderAbort();
        ProgressStep();
    }

    // Without a selection nothing of the picture comes back.
    if (request.maskImage)
        output.CompositeRectWithMask(&picture, request.maskImage.Get(), whole, VoPoint(0, 0), 1.0f);
    const float layerOpacity = GetOpacity();
    if (layerOpacity != 1.0f) output.MixWith(&picture, 1.0f - layerOpacity);
}
