/*
 * Renders the placements one after another onto the same layer image, so a later light composes
 * over the result of the earlier ones. Each light is drawn from its texture, kept to the
 * selection, softened and then composed, with a cancel poll and a progress step between the main
 * stages.
 */
#include "effects/surfacelight/VoEffectPersLight.h"

#include <algorithm>

#include "core/init/ModuleInit.h"
#include "core/progress/RenderProgress.h"
#include "core/registry/ClassRegistry.h"
#include "document/catalog/VoEffectCatalog.h"
#include "effects/shared/RenderValues.h"
#include "effects/surfacelight/SpotComposition.h"
#include "render/blur/BoxBlur.h"

VO_REGISTER_CLASS(VoEffectPersLight)

namespace {

void RegisterPersLightPrototype(bool start) {
    if (!start) return;
    VoSmartPtr<VoEffectLayer> prototype(new VoEffectPersLight());
    AddOfferedPrototype(EffectPrototypes(), prototype.Get());
}

// Only hands the function over at static initialisation; the prototype is built when the function
// is later called with start true.
const ModuleInit::AddToLate kPersLightPrototype(&RegisterPersLightPrototype);

constexpr VoID kTitleText = FourCC("B171");

}  // namespace

VoEffectPersLight::VoEffectPersLight() : VoPlacementLightLayer(pers_light::kComposeType, kTitleText) {
    SetKindCode(kKindCode);
    SetGroupCode(kGroupCode);
    SetPanelFileName("SurfaceLight.iqu");
}

VoEffectPersLight::~VoEffectPersLight() = default;

VoLayer* VoEffectPersLight::Clone() const {
    auto* copy = new VoEffectPersLight();
    copy->AssignPlacementLight(*this);
    return copy;
}

// ---- render

void VoEffectPersLight::RenderPlacements(VoRenderRequest& request, const VoImage& baseMask) {
    CheckRenderAbort();
    ProgressStep();
    const size_t count = std::min(Placements.Get().size(), VoPlacements::kMaxPlacements);
    for (size_t i = 0; i < count; ++i)
        RenderPlacement(i, request, baseMask);
}

// The poll and step come before the record is looked up, so a skipped placement still counts one
// step here, against three for one that is drawn.
void VoEffectPersLight::RenderPlacement(size_t index, VoRenderRequest& request, const VoImage& baseMask) {
    CheckRenderAbort();
    ProgressStep();
    VoSurfaceLightPersData* record = RecordOf(index);
    // A placement without a record of this class throws no light.
    if (!record) return;
    VoImage& layerImage = *renderedImage_;
    const int32_t w = layerImage.GetWidth(), h = layerImage.GetHeight();
    const float s = ResolutionScale(request.resolution);

    VoSmartPtr<VoImage> texture = RenderTexture(*record);
    VoRect bounds, nonZero;
    VoImage& light =
        DrawShape(index, *record, texture.Get(), VoMaskWarp::kIntoCorners, true, bounds, nonZero);
    // DrawShape had only a raw pointer to the texture, so it can be let go no earlier than here.
    texture = nullptr;

    KeepToSelection(light, baseMask, nonZero);
    CheckRenderAbort();
    ProgressStep();
    // FiniteOr has to come first: std::max would pass a NaN through, and NaN differs from 0, so it
    // would reach the blur. Softness 10 at scale 0.5 blurs by 10 * 0.5 * 0.5 = 2.5.
    const float softness = std::max(FiniteOr(record->Softness.Get(), pers_light::kSoftness.value), 0.0f);
    // The blur may reach anywhere.
    if (softness != 0.0f) {
        ShapeWritten(VoRect(0, 0, w - 1, h - 1));
        SoftenImageGray8(&light, softness * 0.5f * s, *softWork_.Take(light.GetWidth(), light.GetHeight()));
    }
    CheckRenderAbort();
    ProgressStep();

    PxRgba64 colour = record->Color.Get();
    colour.a = 65535;
    // The opaque colour is written back, so rendering changes the record itself.
    record->Color.Set(colour);
    ComposeLightMask(static_cast<int32_t>(ComposeType.Get()), layerImage, light, request.image.Get(), colour,
                     GetSourcePicture(), true, composeWork_);
}
