#include "effects/shadowplay/VoEffectShadowPlay.h"

#include <algorithm>

#include "core/init/ModuleInit.h"
#include "core/progress/RenderProgress.h"
#include "core/registry/ClassRegistry.h"
#include "document/catalog/VoEffectCatalog.h"
#include "effects/shadowplay/ShadowComposition.h"
#include "effects/shadowplay/ShadowSoftness.h"
#include "effects/shared/RenderValues.h"

VO_REGISTER_CLASS(VoEffectShadowPlay)

namespace {

void RegisterShadowPlayPrototype(bool start) {
    if (!start) return;
    VoSmartPtr<VoEffectLayer> prototype(new VoEffectShadowPlay());
    AddOfferedPrototype(EffectPrototypes(), prototype.Get());
}

const ModuleInit::AddToLate kShadowPlayPrototype(&RegisterShadowPlayPrototype);

constexpr VoID kTitleText = FourCC("B171");

}  // namespace

VoEffectShadowPlay::VoEffectShadowPlay() : VoPlacementLightLayer(shadow_play::kComposeType, kTitleText) {
    SetKindCode(kKindCode);
    SetGroupCode(kGroupCode);
    SetPanelFileName("ShadowPlay.iqu");
}

VoEffectShadowPlay::~VoEffectShadowPlay() = default;

VoLayer* VoEffectShadowPlay::Clone() const {
    auto* copy = new VoEffectShadowPlay();
    copy->AssignPlacementLight(*this);
    return copy;
}

// ---- render

void VoEffectShadowPlay::RenderPlacements(VoRenderRequest& request, const VoImage& baseMask) {
    for (size_t i = 0; i < std::min(Placements.Get().size(), VoPlacements::kMaxPlacements); ++i)
        RenderPlacement(i, request, baseMask);
}

void VoEffectShadowPlay::RenderPlacement(size_t index, VoRenderRequest& request, const VoImage& baseMask) {
    CheckRenderAbort();
    ProgressStep();
    VoShadowPlayPersData* record = RecordOf(index);
    // A placement without a record of this class casts nothing.
    if (!record) return;
    VoImage& layerImage = *renderedImage_;
    const int32_t w = layerImage.GetWidth(), h = layerImage.GetHeight();
    const float s = static_cast<float>(request.resolution / 480.0);

    PxRgba64 colour = record->Color.Get();
    colour.a = 65535;
    // Without a texture there is no shape, so no shadow.
    VoSmartPtr<VoImage> texture = RenderTexture(*record);
    if (!texture) {
        record->Color.Set(colour);
        return;
    }

    VoRect bounds, nonZero;
    VoImage& shadow =
        DrawShape(index, *record, texture.Get(), VoMaskWarp::kOutOfCorners, false, bounds, nonZero);
    texture = nullptr;

    KeepToSelection(shadow, baseMask, nonZero);
    CheckRenderAbort();
    ProgressStep();

    VoShadowSoftness soft;
    soft.softness = std::max(FiniteOr(record->Softness.Get(), shadow_play::kSoftness.value), 0.0f) * s;
    soft.endSoftness =
        std::max(FiniteOr(record->EndSoftness.Get(), shadow_play::kEndSoftness.value), 0.0f) * s;
    soft.fadeTurns = FiniteOr(record->FadeAngle.Get(), shadow_play::kFadeAngle.value);
    ShapeWritten(VoRect(0, 0, w - 1, h - 1));
    nonZero = SoftenShadow(shadow, bounds, soft, nonZero, softWork_);
    ShapeWritten(nonZero);
    CheckRenderAbort();
    ProgressStep();

    record->Color.Set(colour);
    ComposeShadow(static_cast<int32_t>(ComposeType.Get()), layerImage, shadow, nonZero);
}
