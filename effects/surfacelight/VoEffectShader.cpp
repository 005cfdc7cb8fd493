#include "effects/surfacelight/VoEffectShader.h"

#include "core/init/ModuleInit.h"
#include "core/registry/ClassRegistry.h"
#include "document/catalog/VoEffectCatalog.h"
#include "effects/shared/ComposeLight.h"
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

VoEffectShader::VoEffectShader() : VoSpotLightLayer(new VoShaderVectorData(), shader::kComposeType, true) {
    SetKindCode(kKindCode);
    SetGroupCode(kGroupCode);
    SetPanelFileName("Shader.iqu");
    SetActivationAction(kPanelType, 678);
}

void VoEffectShader::ComposeSpot(VoImage& layerImage, VoSmartPtr<VoImage>& light, const VoRenderRequest&,
                                 const VoSpotLightVectorData&) {
    switch (ComposeType.Get()) {
        case 501: {
            VoSmartPtr<VoImage> shade = ColourThroughMaskAlpha(layerImage, kBlack, *light);
            ComposeLight(VoLightCompose::kOver, layerImage, *shade, nullptr, nullptr);
            break;
        }
        case 502: {
            VoSmartPtr<VoImage> shade = ColourFilledThroughMask(layerImage, kDarkGrey, *light);
            for (int pass = 0; pass < 2; ++pass)
                ContrastBlend(&layerImage, &layerImage, shade.Get());
            break;
        }
        case 503: {
            VoSmartPtr<VoImage> shade = ColourFilledThroughMask(layerImage, kDarkGrey, *light);
            ComposeLight(VoLightCompose::kSoftLight, layerImage, *shade, nullptr, nullptr);
            break;
        }
        case 504: {
            VoSmartPtr<VoImage> shade = ColourFilledThroughMask(layerImage, kDarkGrey, *light);
            ComposeLight(VoLightCompose::kOverlay, layerImage, *shade, nullptr, nullptr);
            break;
        }
        // 505 brightens by a black shade, which leaves every pixel as it was; 506, 507 and others compose
        // nothing.
        default:
            break;
    }
}
