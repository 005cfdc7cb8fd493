/*
 * Composes each spot in its own record's colour through the shared light mask routine, onto a
 * picture that is darkened beforehand only for the reveal choice.
 */
#include "effects/surfacelight/VoEffectSurfaceLight.h"

#include "core/init/ModuleInit.h"
#include "core/registry/ClassRegistry.h"
#include "document/catalog/VoEffectCatalog.h"
#include "effects/surfacelight/SpotComposition.h"

VO_REGISTER_CLASS(VoEffectSurfaceLight)

namespace {

void RegisterSurfaceLightPrototype(bool start) {
    if (!start) return;
    VoSmartPtr<VoEffectLayer> prototype(new VoEffectSurfaceLight());
    AddOfferedPrototype(EffectPrototypes(), prototype.Get());
}

const ModuleInit::AddToLate kSurfaceLightPrototype(&RegisterSurfaceLightPrototype);

}  // namespace

VoEffectSurfaceLight::VoEffectSurfaceLight()
    : VoSpotLightLayer(new VoSurfaceLightVectorData(), surface_light::kComposeType, false) {
    SetKindCode(kKindCode);
    SetGroupCode(kGroupCode);
    SetPanelFileName("SpotLight.iqu");
    SetActivationAction(activation_msg::kSpotLights);
}

void VoEffectSurfaceLight::ComposeSpot(VoImage& layerImage, VoSmartPtr<VoImage>& light,
                                       const VoRenderRequest& request, const VoSpotLightVectorData& record,
                                       const VoRect& lit) {
    // False makes 501 scale the colour's alpha by the mask instead of filling through it. The lit
    // rectangle limits 506 and 507, so it must take in all of the mask above 0. For 506 the light
    // comes back doubled.
    ComposeLightMask(static_cast<int32_t>(ComposeType.Get()), layerImage, *light, request.image.Get(),
                     record.Color.Get(), GetSourcePicture(), false, composeWork_, &lit);
}
