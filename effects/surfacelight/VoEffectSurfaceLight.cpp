#include "effects/surfacelight/VoEffectSurfaceLight.h"

#include "core/init/ModuleInit.h"
#include "core/registry/ClassRegistry.h"
#include "document/catalog/VoEffectCatalog.h"
#include "effects/shared/ComposeLight.h"
#include "effects/surfacelight/SpotComposition.h"
#include "image/utilities/ValueCurves.h"

VO_REGISTER_CLASS(VoEffectSurfaceLight)

namespace {

void RegisterSurfaceLightPrototype(bool start) {
    if (!start) return;
    VoSmartPtr<VoEffectLayer> prototype(new VoEffectSurfaceLight());
    AddPrototype(EffectPrototypes(), prototype.Get());
}

const ModuleInit::AddToLate kSurfaceLightPrototype(&RegisterSurfaceLightPrototype);

}  // namespace

VoEffectSurfaceLight::VoEffectSurfaceLight()
    : VoSpotLightLayer(new VoSurfaceLightVectorData(), kComposeReveal, false) {
    SetKindCode(kKindCode);
    SetGroupCode(kGroupCode);
    SetPanelFileName("SpotLight.iqu");
    SetActivationAction(kPanelType, 678);
}

void VoEffectSurfaceLight::ComposeSpot(VoImage& layerImage, VoSmartPtr<VoImage>& light,
                                       const VoRenderRequest& request, const VoSpotLightVectorData& record) {
    const int32_t type = static_cast<int32_t>(ComposeType.Get());
    const PxRgba64 colour = record.Color.Get();
    switch (type) {
        case 501: {
            VoSmartPtr<VoImage> spot = ColourThroughMaskAlpha(layerImage, colour, *light);
            ComposeLight(VoLightCompose::kOver, layerImage, *spot, nullptr, nullptr);
            break;
        }
        case 502:
        case 503:
        case 504:
        case 505: {
            VoSmartPtr<VoImage> spot = ColourFilledThroughMask(layerImage, colour, *light);
            ComposeLight(LightComposeFromChoice(type, kComposeFirst), layerImage, *spot, nullptr, nullptr);
            break;
        }
        case 506:
            ScaleImageValues(*light, 2.0, nullptr);
            ComposeLight(VoLightCompose::kReveal, layerImage, *light, request.image.Get(), nullptr);
            break;
        case 507:
            if (GetSourcePicture()) {
                ComposeLight(VoLightCompose::kSource, layerImage, *light, nullptr, GetSourcePicture());
            } else {
                VoSmartPtr<VoImage> spot = ColourFilledThroughMask(layerImage, colour, *light);
                ComposeLight(VoLightCompose::kOver, layerImage, *spot, nullptr, nullptr);
            }
            break;
        default:
            break;
    }
}
