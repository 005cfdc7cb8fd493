/*
 * Picks a composite's pixel depth from its input images, then allocates the image for the chosen
 * tag, cleared on request.
 */
#include "image/utilities/CompositeImages.h"

#include "image/core/VoImage.h"
#include "image/core/VoTypedImage.h"

namespace {
// A null image counts as not deep, so absent inputs never raise the depth.
bool IsDeep(const VoImage* image) {
    return image && image->GetBitsPerChannel() > 8;
}
}  // namespace

VoID PickCompositeTag(const VoImage*, const VoImage* second, const VoImage* third, const VoImage* fourth) {
    return IsDeep(second) || IsDeep(third) || IsDeep(fourth) ? FourCC("Rg64") : FourCC("Rgba");
}

VoImage* NewCompositeImage(VoID tag, int32_t width, int32_t height, bool clear) {
    VoImage* image = nullptr;
    if (tag == FourCC("Rg64"))
        image = new VoTypedImageRgba64(width, height);
    else
        image = new VoTypedImageRgbaBytes(width, height);
    if (clear) image->Clear();
    return image;
}
