#include "effects/shared/TextureMask.h"

#include "image/core/VoTypedImage.h"
#include "image/utilities/MaskConversion.h"
#include "image/utilities/ValueCurves.h"

VoSmartPtr<VoImage> MakeTextureMask(const VoSmartPtr<VoImage>& texture) {
    VoSmartPtr<VoImage> mask;
    if (texture) MakeMaskImage(texture, mask);
    if (!mask) {
        mask = VoSmartPtr<VoImage>(new VoTypedImage<PxAlphaByte>(1, 1));
        mask->Fill(PxRgba64(65535, 65535, 65535, 65535));
        return mask;
    }
    // A texture that is a mask already comes back as itself: scale a copy.
    if (mask.Get() == texture.Get()) mask = VoSmartPtr<VoImage>(texture->Clone(true));
    ScaleImageValues(*mask, 2.0, nullptr);
    return mask;
}
