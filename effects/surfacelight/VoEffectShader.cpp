/*
 * Shades the picture under each spot mask by one of four blends. The plain one lays black over,
 * weighted by the mask's alpha, while the contrast and overlay blends use a dark grey. The request
 * and the record go unused, so a record's own colour has no effect on the shade.
 */
#include "effects/surfacelight/VoEffectShader.h"

#include "core/init/ModuleInit.h"
#include "core/registry/ClassRegistry.h"
#include "document/catalog/VoEffectCatalog.h"
#include "effects/shared/ComposeLight.h"
#include "effects/surfacelight/LightMaskParameters.h"
#include "effects/surfacelight/SpotComposition.h"
#include "render/blend/BlendModes.h"

VO_REGISTER_CLASS(VoEffectShader)

namespace {

void RegisterShaderPrototype(bool start) {
    if (!start) return;
    VoSmartPtr<VoEffectLayer> prototype(new VoEffectShader());
    AddOfferedPrototype(EffectPrototypes(), prototype.Get());
}

const ModuleInit::AddToLate kShaderPrototype(&RegisterShaderPrototype);

}  // namespace

// The group code has the same value as the surface light's; the kind code is what tells the two
// apart.
VoEffectShader::VoEffectShader() : VoSpotLightLayer(new VoShaderVectorData(), shader::kComposeType, true) {
    SetKindCode(kKindCode);
    SetGroupCode(kGroupCode);
    SetPanelFileName("Shader.iqu");
    SetActivationAction(activation_msg::kSpotLights);
}

void VoEffectShader::ComposeSpot(VoImage& layerImage, VoSmartPtr<VoImage>& light, const VoRenderRequest&,
                                 const VoSpotLightVectorData&, const VoRect& lit) {
    switch (ComposeType.Get()) {
        case light_mask::kComposeTypeNormal.id: {
            // The layer is black everywhere and only its alpha follows the mask, so a mask value
            // of 0 leaves the picture as it was.
            VoImage& shade = ColourThroughMaskAlpha(composeWork_, layerImage, kBlack, *light);
            ComposeLight(VoLightCompose::kOver, layerImage, shade, nullptr, nullptr);
            break;
        }
        // Two contrast passes, and the soft light's three, of the dark grey filled through the light.
        case light_mask::kComposeTypeHardLight.id:
            // Works on the layer image directly, without composeWork_, and is given the lit
            // rectangle as its limit. That rectangle must therefore cover every point where the
            // mask is above 0, or part of the shade would be lost.
            ContrastBlendThroughMask(layerImage, kDarkGrey, *light, 2, &lit);
            break;
        case light_mask::kComposeTypeSoftLight.id:
            ContrastBlendThroughMask(layerImage, kDarkGrey, *light, 3, &lit);
            break;
        case light_mask::kComposeTypeOverlay.id: {
            VoImage& shade = ColourFilledThroughMask(composeWork_, layerImage, kDarkGrey, *light);
            ComposeLight(VoLightCompose::kOverlay, layerImage, shade, nullptr, nullptr);
            break;
        }
        // 505 brightens by a black shade, which leaves every pixel as it was; 506, 507 and others compose
        // nothing.
        default:
            break;
    }
}
