#include "effects/surfacelight/VoEffectPersLight.h"

#include <algorithm>

#include "core/init/ModuleInit.h"
#include "core/progress/RenderProgress.h"
#include "core/registry/ClassRegistry.h"
#include "document/catalog/VoEffectCatalog.h"
#include "effects/shared/QuadTextureMask.h"
#include "effects/shared/RenderValues.h"
#include "effects/shared/ResolveResourcePath.h"
#include "effects/shared/WarpLightMask.h"
#include "effects/surfacelight/SpotComposition.h"
#include "effects/surfacelight/SpotTextureMask.h"
#include "image/core/VoTypedImage.h"
#include "image/utilities/MaskBounds.h"
#include "render/blur/BoxBlur.h"
#include "render/mask/SpreadMask.h"
#include "render/mask/VoBevelCallback.h"
#include "render/numeric/VoTruncate.h"
#include "render/transform/QuadBoundingRect.h"

VO_REGISTER_CLASS(VoEffectPersLight)

namespace {

void RegisterPersLightPrototype(bool start) {
    if (!start) return;
    VoSmartPtr<VoEffectLayer> prototype(new VoEffectPersLight());
    AddPrototype(EffectPrototypes(), prototype.Get());
}

const ModuleInit::AddToLate kPersLightPrototype(&RegisterPersLightPrototype);

constexpr VoID kComposeDefault = 504;
constexpr VoID kTitleText = FourCC("B171");

}  // namespace

VoEffectPersLight::VoEffectPersLight()
    : VoLightMaskLayer(kComposeDefault, false, kTextureFolder, kTitleText),
      settings_(new VoSurfaceLightPersData()) {
    SetKindCode(kKindCode);
    SetGroupCode(kGroupCode);
    SetPanelFileName("SurfaceLight.iqu");
    SetActivationAction(kPlacementType, 401);
}

VoEffectPersLight::~VoEffectPersLight() = default;

VoSurfaceLightPersData* VoEffectPersLight::RecordOf(size_t i) {
    VoPlacements& list = Placements.Get();
    if (i >= list.size()) return nullptr;
    return dynamic_cast<VoSurfaceLightPersData*>(list[i].auxData.Get());
}

VoSurfaceLightPersData* VoEffectPersLight::SelectedRecord() {
    VoPlacements& list = Placements.Get();
    if (list.empty()) return nullptr;
    return RecordOf(static_cast<size_t>(list.SelectedIndex()));
}

// ---- copying, streaming, rescaling

VoLayer* VoEffectPersLight::Clone() const {
    auto* copy = new VoEffectPersLight();
    copy->AssignLightMask(*this);
    copy->settings_->CopySettings(*settings_);
    copy->currentPlacement_ = currentPlacement_;
    copy->currentPlacement_.Selected = currentPlacement_.Selected;
    copy->Init.Set(Init.Get());
    copy->Placements.Get() = Placements.Get();
    copy->LightenProtectStrokes.Assign(LightenProtectStrokes);
    copy->ProtectStrokes.Assign(ProtectStrokes);
    return copy;
}

void VoEffectPersLight::ReadFrom(VoStream& stream) {
    VoEffectLayer::ReadFrom(stream);
    // A first placement without a record of this class leaves the current settings alone.
    if (VoSurfaceLightPersData* first = RecordOf(0)) settings_->CopySettings(*first);
    FinishReading();
}

void VoEffectPersLight::ApplyResolutionChange(const VoDPoint2d& newSize) {
    VoDPoint2d oldSize;
    GetResolution(oldSize);
    Placements.Get().RescaleAll(newSize, oldSize, kScaleStretch, true);
    RescaleStrokes(newSize, oldSize, kScaleStretch);
}

int32_t VoEffectPersLight::CountRenderSteps(VoRenderRequest& request) {
    const int32_t base = VoLayer::CountRenderSteps(request);
    request.EnsureImage();
    const float n = static_cast<float>(Placements.Get().size());
    const float w = static_cast<float>(request.image->GetWidth());
    return TruncToInt32((n + static_cast<float>(base) + 4.0f) + n * (w / 20.0f * 2.0f));
}

// ---- render

void VoEffectPersLight::MakeFirstPlacement(const VoRenderRequest& request) {
    VoRect b;
    if (request.maskImage) {
        FindMaskBounds(request.maskImage.Get(), b, 10, false);
    } else {
        FindOpaqueBounds(request.image.Get(), b, 10, false);
    }
    const VoPoint size = request.documentSize;
    if (b.IsEmpty()) b = VoRect(0, 0, size.x - 1, size.y - 1);
    VoSimpleTransform& frame = currentPlacement_.transform;
    frame.Center = VoDPoint2d((b.left + b.right) * 0.5, (b.top + b.bottom) * 0.5);
    const float d = std::min({static_cast<float>(b.right - b.left), static_cast<float>(b.bottom - b.top),
                              0.85f * static_cast<float>(size.x), 0.85f * static_cast<float>(size.y)});
    frame.Scale = VoDPoint2d(d, d);
    VoPerspectivePoints& corners = settings_->Perspective.Get();
    corners.SetTopLeft(VoDPoint2d(0, 0));
    corners.SetTopRight(VoDPoint2d(1, 0));
    corners.SetBottomLeft(VoDPoint2d(0, 1));
    corners.SetBottomRight(VoDPoint2d(1, 1));
    settings_->LCTexturePath.Set(kDoorTexture);
    settings_->Clone(currentPlacement_.auxData);
    Placements.Get().push_back(currentPlacement_);
    Init.Set(true);
}

void VoEffectPersLight::RenderPlacement(size_t index, VoRenderRequest& request, const VoImage& baseMask) {
    CheckRenderAbort();
    ProgressStep();
    VoSurfaceLightPersData* record = RecordOf(index);
    // A placement without a record of this class throws no light.
    if (!record) return;
    VoImage& layerImage = *renderedImage_;
    const int32_t w = layerImage.GetWidth(), h = layerImage.GetHeight();
    const float s = static_cast<float>(request.resolution / 480.0);

    if (!record->TextureImage && !record->LCTexturePath.Get().empty())
        record->TextureImage = LoadResourceImage(record->LCTexturePath.Get());
    // Inverted on the render's own copy: the kept texture stays as read.
    VoSmartPtr<VoImage> texture = PrivateMaskOf(record->TextureImage);
    if (texture && record->Invert.Get()) texture->Invert();

    VoSmartPtr<VoImage> light(new VoTypedImageAlphaByte(2 * w, 2 * h));
    light->Clear();
    VoSimpleTransform frame = Placements.Get()[index].transform;
    VoRect bounds;
    QuadBoundingRect(bounds, nullptr, frame);
    frame.Update();
    const float opacity = FiniteOr(record->Opacity.Get(), 0.4f);
    // A frame without an inverse lights nothing.
    // Without a perspective the warp reads only the picture's own area (and a pixel around it), so a
    // frame far larger than the picture costs no more than one that fits.
    const bool plain = record->Perspective.Get() == VoPerspectivePoints();
    const VoRect picture(-1, -1, w + 1, h + 1);
    if (frame.IsRenderable() && !bounds.IsEmpty())
        DrawTextureThroughQuad(*light, texture.Get(), frame, bounds, opacity, w, h,
                               plain ? &picture : nullptr);
    texture = nullptr;

    const VoRect area(0, 0, bounds.right - bounds.left, bounds.bottom - bounds.top);
    WarpLightMask(light, record->Perspective.Get(), area, w, h);
    SubtractMask(*light, *protectMask_.Get());
    if (DarkenType.Get() == kDarkenOutside)
        MultiplyMask(*light, baseMask);
    else
        SubtractMask(*light, baseMask);
    CheckRenderAbort();
    ProgressStep();
    const float softness = std::max(FiniteOr(record->Softness.Get(), 12.0f), 0.0f);
    if (softness != 0.0f) SoftenImageGray8(light.Get(), softness * 0.5f * s);
    CheckRenderAbort();
    ProgressStep();

    PxRgba64 colour = record->Color.Get();
    colour.a = 65535;
    record->Color.Set(colour);
    ComposeLightMask(static_cast<int32_t>(ComposeType.Get()), layerImage, *light, request.image.Get(), colour,
                     GetSourcePicture(), true);
}

void VoEffectPersLight::RenderImage(VoRenderRequest& request) {
    if (!IsVisible()) return;
    PrepareLayerImage(request);
    VoImage& layerImage = *renderedImage_;
    const int32_t w = layerImage.GetWidth(), h = layerImage.GetHeight();

    // The base mask is where light may fall: the inverse of the request's mask, or everywhere.
    VoSmartPtr<VoImage> baseMask;
    if (request.maskImage) {
        baseMask = VoSmartPtr<VoImage>(request.maskImage->Clone(true));
        baseMask->Invert();
    } else {
        baseMask = VoSmartPtr<VoImage>(new VoTypedImageAlphaByte(w, h));
        baseMask->Fill(PxRgba64(65535, 65535, 65535, 65535));
    }
    const float s = static_cast<float>(request.resolution / 480.0);
    if (MaskSoftness.Get() >= s) {
        const float r = MaskSoftness.Get() * 0.5f * s;
        VoSmartPtr<VoBevelCallback> profile(new VoBevelCCurve());
        SpreadMaskGray8(baseMask.Get(), r, r, false, profile.Get(), 1);
    }
    EnsureProtectMask(w, h);
    EnsureLightenProtectMask(w, h);
    CheckRenderAbort();
    ProgressStep();

    if (Placements.Get().empty() && !Init.Get()) MakeFirstPlacement(request);
    PaintProtectStrokes();
    PaintLightenProtectStrokes();
    if (static_cast<int32_t>(ComposeType.Get()) == kComposeReveal) {
        VoSmartPtr<VoImage> darkening(baseMask->Clone(true));
        if (DarkenType.Get() != kDarkenOutside) darkening->Invert();
        DarkenThrough(*darkening);
    }
    CheckRenderAbort();
    ProgressStep();

    const size_t count = std::min(Placements.Get().size(), VoPlacements::kMaxPlacements);
    for (size_t i = 0; i < count; ++i)
        RenderPlacement(i, request, *baseMask);
    baseMask = nullptr;
    CheckRenderAbort();
    ProgressStep();
    renderedImage_->MixWith(request.image, 1.0f - GetOpacity());
    SetDirty(false, true);
}
