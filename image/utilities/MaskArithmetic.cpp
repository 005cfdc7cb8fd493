/*
 * Extends a mask's canvas to cover another image, continuing a full mask as full.
 */
#include "image/utilities/MaskArithmetic.h"

#include <algorithm>

#include "image/core/VoImage.h"
#include "image/utilities/MasksFromImages.h"

void GrowImageToCover(VoImage* image, const VoImage* other) {
    if (!image || !other) return;
    const int32_t w = image->GetWidth(), h = image->GetHeight();
    if (w >= other->GetWidth() && h >= other->GetHeight()) return;
    const PxRgba64 fill =
        IsMaskFull(*image, nullptr) ? PxRgba64(65535, 65535, 65535, 65535) : PxRgba64(0, 0, 0, 0);
    // The larger size is taken per axis, so neither shrinks: 100x50 against 80x70 gives 100x70.
    image->Resize(std::max(w, other->GetWidth()), std::max(h, other->GetHeight()), true, 0, &fill);
}
