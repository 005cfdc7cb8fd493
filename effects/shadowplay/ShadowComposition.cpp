/*
 * Lays a shadow mask on a layer image in black or dark grey. The compose type picks one of two
 * routes: the grey one blends straight through the mask, while the black one first makes a filled
 * picture and hands it to ComposeLight. An unknown type leaves before either.
 */
#include "effects/shadowplay/ShadowComposition.h"

#include "effects/shared/ComposeLight.h"
#include "effects/surfacelight/LightMaskParameters.h"
#include "effects/surfacelight/SpotComposition.h"
#include "image/core/VoImage.h"
#include "render/blend/BlendModes.h"

namespace {

constexpr PxRgba64 kBlack(0, 0, 0, 65535);
constexpr PxRgba64 kDarkGrey(16383, 16383, 16383, 65535);

}  // namespace

void ComposeShadow(int32_t choice, VoImage& layerImage, const VoImage& shadow, const VoRect& nonZero) {
    VoLightCompose mode = VoLightCompose::kNone;
    int greyPasses = 0;
    switch (choice) {
        case light_mask::kComposeTypeNormal.id:
            mode = VoLightCompose::kOver;
            break;
        case light_mask::kComposeTypeHardLight.id:
            greyPasses = 2;
            break;
        case light_mask::kComposeTypeSoftLight.id:
            greyPasses = 3;
            break;
        case light_mask::kComposeTypeOverlay.id:
            mode = VoLightCompose::kOverlay;
            break;
        case light_mask::kComposeTypeBrighten.id:
            mode = VoLightCompose::kBrighten;
            break;
        default:
            return;
    }
    if (greyPasses) {
        ContrastBlendThroughMask(layerImage, kDarkGrey, shadow, greyPasses, &nonZero);
        return;
    }
    // The overlay mode lowers the alpha of the light it is given, so it works on this filled
    // picture and the const mask stays as it was.
    VoSmartPtr<VoImage> colour = ColourFilledThroughMask(layerImage, kBlack, shadow);
    ComposeLight(mode, layerImage, *colour, nullptr, nullptr);
}
