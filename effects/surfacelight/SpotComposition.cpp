#include "effects/surfacelight/SpotComposition.h"

#include "core/geometry/VoPoint.h"
#include "core/geometry/VoRect.h"
#include "image/core/VoImage.h"
#include "image/utilities/MaskBounds.h"

VoSmartPtr<VoImage> ColourFilledThroughMask(const VoImage& like, const PxRgba64& colour,
                                            const VoImage& mask) {
    VoSmartPtr<VoImage> layer(like.Clone(false));
    layer->Clear();
    layer->FillThroughMask(colour, &mask, VoRect(0, 0, like.GetWidth() - 1, like.GetHeight() - 1),
                           VoPoint(0, 0), 1.0f);
    return layer;
}

VoSmartPtr<VoImage> ColourThroughMaskAlpha(const VoImage& like, const PxRgba64& colour, const VoImage& mask) {
    VoSmartPtr<VoImage> layer(like.Clone(false));
    layer->Fill(colour);
    MultiplyAlphaByMask(*layer, mask, VoPoint(0, 0));
    return layer;
}
