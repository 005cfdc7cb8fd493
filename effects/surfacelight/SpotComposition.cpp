#include "effects/surfacelight/SpotComposition.h"

#include "core/geometry/VoPoint.h"
#include "core/geometry/VoRect.h"
#include "effects/shared/ComposeLight.h"
#include "image/core/VoImage.h"
#include "image/utilities/MaskBounds.h"
#include "image/utilities/ValueCurves.h"

VoImage& ColourFilledThroughMask(VoWorkImage& work, const VoImage& like, const PxRgba64& colour,
                                 const VoImage& mask) {
    VoImage& layer = work.Like(like);
    layer.Clear();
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
    MultiplyAlphaByMask(layer, mask, VoPoint(0, 0));
    return layer;
}

void ComposeLightMask(int32_t choice, VoImage& layerImage, VoImage& light, const VoImage* picture,
                      const PxRgba64& colour, const VoImage* source, bool fillFor501, VoWorkImage& work) {
    switch (choice) {
        case 501: {
            VoImage& spot = fillFor501 ? ColourFilledThroughMask(work, layerImage, colour, light)
                                       : ColourThroughMaskAlpha(work, layerImage, colour, light);
            ComposeLight(VoLightCompose::kOver, layerImage, spot, nullptr, nullptr);
            break;
        }
        case 502:
        case 503:
        case 504:
        case 505: {
            VoImage& spot = ColourFilledThroughMask(work, layerImage, colour, light);
            ComposeLight(LightComposeFromChoice(choice, 501), layerImage, spot, nullptr, nullptr);
            break;
        }
        case 506:
            ScaleImageValues(light, 2.0, nullptr);
            ComposeLight(VoLightCompose::kReveal, layerImage, light, picture, nullptr);
            break;
        case 507:
            if (source) {
                ComposeLight(VoLightCompose::kSource, layerImage, light, nullptr, source);
            } else {
                VoImage& spot = ColourFilledThroughMask(work, layerImage, colour, light);
                ComposeLight(VoLightCompose::kOver, layerImage, spot, nullptr, nullptr);
            }
            break;
        default:
            break;
    }
}
