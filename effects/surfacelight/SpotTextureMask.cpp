/*
 * Makes the texture a mask of the render's own before fading it, with a missing or unreadable
 * picture passing through as null.
 */
#include "effects/surfacelight/SpotTextureMask.h"

#include "effects/shared/RenderValues.h"
#include "effects/shared/ResolveResourcePath.h"
#include "effects/surfacelight/VoSpotLightVectorData.h"
#include "image/core/VoImage.h"
#include "image/utilities/MaskConversion.h"
#include "image/utilities/ValueCurves.h"

VoSmartPtr<VoImage> PrivateMaskOf(const VoSmartPtr<VoImage>& picture) {
    VoSmartPtr<VoImage> mask;
    if (!picture) return mask;
    MakeMaskImage(picture, mask);
    // MakeMaskImage can hand back the picture itself; without this copy the fade in
    // SpotTextureMask would write into the record's kept texture.
    if (mask.Get() == picture.Get()) mask = VoSmartPtr<VoImage>(picture->Clone(true));
    return mask;
}

VoSmartPtr<VoImage> SpotTextureMask(const VoSpotLightVectorData& record) {
    VoSmartPtr<VoImage> mask;
    if (record.TextureImage)
        mask = PrivateMaskOf(record.TextureImage);
    else if (!record.LCTexturePath.Get().empty())
        mask = PrivateMaskOf(LoadResourceImage(record.LCTexturePath.Get()));
    // Strength 0 gives a fade of 1, the full one.
    if (mask) FadeMaskToFull(*mask, 1.0f - record.TextureStrength.Get() * kPercent);
    return mask;
}
