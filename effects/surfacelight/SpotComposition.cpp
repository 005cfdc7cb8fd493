/*
 * Turns a finished light mask and a colour into a change of the layer image. Two helpers build a
 * colour layer in the caller's work image, and the compose switch uses one of them, a direct blend
 * through the mask, or a picture shown through it. The layer image is changed in place, and for
 * 506 the mask is too.
 */
#include "effects/surfacelight/SpotComposition.h"

#include "core/geometry/VoPoint.h"
#include "core/geometry/VoRect.h"
#include "effects/shared/ComposeLight.h"
#include "effects/surfacelight/LightMaskParameters.h"
#include "image/core/VoImage.h"
#include "image/utilities/MaskBounds.h"
#include "image/utilities/ValueCurves.h"

VoImage& ColourFilledThroughMask(VoWorkImage& work, const VoImage& like, const PxRgba64& colour,
                                 const VoImage& mask) {
    VoImage& layer = work.Like(like);
    layer.Clear();
    // The rectangle names the last pixels, not one past them: a 640 x 480 image is filled over
    // 0..639 and 0..479.
    layer.FillThroughMask(colour, &mask, VoRect(0, 0, like.GetWidth() - 1, like.GetHeight() - 1),
                          VoPoint(0, 0), 1.0f);
    return layer;
}

VoSmartPtr<VoImage> ColourFilledThroughMask(const VoImage& like, const PxRgba64& colour,
                                            const VoImage& mask) {
    VoWorkImage work;
    ColourFilledThroughMask(work, like, colour, mask);
    return work.Image();
}

VoImage& ColourThroughMaskAlpha(VoWorkImage& work, const VoImage& like, const PxRgba64& colour,
                                const VoImage& mask) {
    VoImage& layer = work.Like(like);
    layer.Fill(colour);
    // Must follow the fill, which would otherwise overwrite the scaled alpha.
    MultiplyAlphaByMask(layer, mask, VoPoint(0, 0));
    return layer;
}

void ComposeLightMask(int32_t choice, VoImage& layerImage, VoImage& light, const VoImage* picture,
                      const PxRgba64& colour, const VoImage* source, bool fillFor501, VoWorkImage& work,
                      const VoRect* lit) {
    switch (choice) {
        case light_mask::kComposeTypeNormal.id: {
            VoImage& spot = fillFor501 ? ColourFilledThroughMask(work, layerImage, colour, light)
                                       : ColourThroughMaskAlpha(work, layerImage, colour, light);
            ComposeLight(VoLightCompose::kOver, layerImage, spot, nullptr, nullptr);
            break;
        }
        case light_mask::kComposeTypeHardLight.id:
        case light_mask::kComposeTypeSoftLight.id:
        case light_mask::kComposeTypeOverlay.id:
        case light_mask::kComposeTypeBrighten.id: {
            const VoLightCompose mode = LightComposeFromChoice(choice, light_mask::kComposeTypeNormal.id);
            // True means the layer image already has the blend; going on would apply it a second
            // time through the colour layer.
            if (ComposeLightThroughMask(mode, layerImage, colour, light)) break;
            VoImage& spot = ColourFilledThroughMask(work, layerImage, colour, light);
            ComposeLight(mode, layerImage, spot, nullptr, nullptr);
            break;
        }
        case light_mask::kComposeTypeDarkenReveal.id:
            // Doubles the mask in place, so a value of 60 counts as 120 in the reveal. The caller
            // can't use the light afterwards as it was drawn.
            ScaleImageValues(light, 2.0, lit);
            ComposeLight(VoLightCompose::kReveal, layerImage, light, picture, nullptr, lit);
            break;
        case light_mask::kComposeTypeRevealSource.id:
            if (source) {
                ComposeLight(VoLightCompose::kSource, layerImage, light, nullptr, source, lit);
            } else {
                // Without a source the colour is filled through the mask, whatever fillFor501
                // says.
                VoImage& spot = ColourFilledThroughMask(work, layerImage, colour, light);
                ComposeLight(VoLightCompose::kOver, layerImage, spot, nullptr, nullptr);
            }
            break;
        default:
            break;
    }
}
