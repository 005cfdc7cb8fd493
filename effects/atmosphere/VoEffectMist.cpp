#include "effects/atmosphere/VoEffectMist.h"

#include "core/numeric/VoTruncate.h"
#include "core/progress/RenderProgress.h"
#include "core/registry/ClassRegistry.h"
#include "document/catalog/VoEffectCatalog.h"
#include "effects/atmosphere/AtmosphereNoise.h"
#include "effects/atmosphere/MottleParameters.h"
#include "effects/atmosphere/MottleRows.h"
#include "effects/shared/ProgressBands.h"
#include "effects/shared/RenderValues.h"
#include "image/core/VoTypedImage.h"
#include "render/blur/BoxBlur.h"
#include "render/noise/VoNoiseGenerator.h"

namespace {

using namespace mottle_rows;

constexpr std::array<VoPanelLink, 9> kMistOwnRows = {
    Colour(mist::kBackgroundColor), Float(mist::kMottleOpacity),
    Float(mist::kAreaZoom),         Opacity(mist::kColor1Alpha, kLinkOpacityDivided),
    Float(mist::kSoftness),         Float(mist::kMaskEdgeSoftness),
    Colour(mist::kColor1),          Float(mist::kCoverage),
    Float(mist::kVariation),
};
constexpr auto kMistRows =
    Join(kMistOwnRows, EllipseAndStrokeRows(mist::kEllipseColor, mist::kEllipseColorAlpha),
         std::array{Text(panel_msg::kBrowserLastItem, "PaperLastItem")});

void RegisterMistPrototype(bool start) {
    if (start) AddOfferedPrototype(EffectPrototypes(), VoSmartPtr<VoEffectLayer>(new VoEffectMist()).Get());
}

const ModuleInit::AddToLate kMistPrototype(&RegisterMistPrototype);

// The mist's noise at the base resolution: the size of its features and its octaves.
constexpr float kMistNoiseScale = 144.0f;
constexpr int32_t kMistNoiseOctaves = 5;
// The coverage curve's threshold at a Coverage of 100 %: the noise below it is clear (MistCoverage).
constexpr float kMistFullCoverage = 0.8f;
// The density's softening at the base resolution: Softness x kMistSoftnessShare + kMistSoftnessBase pixels.
constexpr float kMistSoftnessShare = 0.8f;
constexpr float kMistSoftnessBase = 15.0f;

}  // namespace

VO_REGISTER_CLASS(VoEffectMist);

VoEffectMist::VoEffectMist() : VoAtmosphereEffect(kMistRows) {
    SetKindCode(FourCC("EMis"));
    SetActivationAction(activation_msg::kEllipses);
    SetPanelFileName("Mist.iqu");
    SetGroupCode(FourCC("GMis"));
    Ellipses.SetAlwaysWrite(true);
}

VoLayer* VoEffectMist::Clone() const {
    auto* copy = new VoEffectMist();
    copy->AssignFrame(*this);
    copy->strokeMask_ = strokeMask_;
    copy->protectMask_ = protectMask_;
    return copy;
}

int32_t VoEffectMist::CountRenderSteps(VoRenderRequest& request) {
    const int32_t base = VoLayer::CountRenderSteps(request);
    request.EnsureImage();
    return base + WholeBands(request.image->GetHeight()) + 6;
}

void VoEffectMist::PaintStrokeMasks() {
    strokeMask_.Repaint(Strokes.Get());
    protectMask_.Repaint(ProtectStrokes.Get());
}

// The work images are counted references, so an abort releases them on the way out; the layer, the
// stroke masks and the density are made anew at each render, so the shared passes may look for a cancel
// on every row.
void VoEffectMist::RenderImage(VoRenderRequest& request) {
    const VoRenderAbortScope rowChecks;
    const float s = ResolutionScale(request.resolution);
    BeginRender(request, false);
    VoImage& layer = *RenderedImageRef();
    const VoImage& below = *request.image;
    const int32_t w = layer.GetWidth();
    const int32_t h = layer.GetHeight();
    CheckRenderAbort();
    ProgressStep();

    VoImagePtr mask = SelectionOf(request);
    SetLastRenderSize(static_cast<float>(w), static_cast<float>(h));
    layer.CopyFrom(&below);
    EnsureStrokeMasks(w, h);
    CheckRenderAbort();
    ProgressStep();

    PaintStrokeMasks();
    // Masks repainted from empty stroke lists are all 0 and change nothing they go through.
    if (!Strokes.Get().empty()) mask->CompositeFrom(strokeMask_.Get());

    const float variation = Variation.Get();
    VoNoiseGenerator noise(static_cast<uint32_t>(TruncToInt32(variation)));
    noise.SetSeed(NoiseSeed(variation, kFirstNoiseLayer));
    noise.SetScale(kMistNoiseScale * s);
    noise.SetOctaves(kMistNoiseOctaves);
    const float offset = kNoiseOffset * s;
    const double threshold = static_cast<double>(Coverage.Get()) * static_cast<double>(kPercent) *
                             static_cast<double>(kMistFullCoverage);
    float soft = (Softness.Get() * kMistSoftnessShare + kMistSoftnessBase) * s;
    if (!(soft > 0.0f)) soft = 0.0f;

    // Every byte of the density is written, so the last render's memory serves as it is.
    VoImage& density = density_.Of(w, h);
    DrawMistDensity(density, *mask, noise, offset, threshold);
    CheckRenderAbort();
    ProgressStep();

    SoftenImageGray8(&density, soft);
    CheckRenderAbort();
    ProgressStep();

    layer.FillThroughMask(Color1.Get(), &density, VoRect(0, 0, w - 1, h - 1), VoPoint(0, 0), 1.0f);
    CheckRenderAbort();
    ProgressStep();

    if (!ProtectStrokes.Get().empty())
        layer.CompositeRectWithMask(&below, protectMask_.Get(), VoRect(0, 0, w - 1, h - 1), VoPoint(0, 0),
                                    1.0f);
    CheckRenderAbort();
    ProgressStep();

    const float opacity = GetOpacity();
    if (opacity != 1.0f) layer.MixWith(&below, 1.0f - opacity);
}
