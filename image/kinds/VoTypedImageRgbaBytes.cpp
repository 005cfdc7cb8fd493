#include "core/registry/ClassRegistry.h"
#include "image/core/VoTypedImageImpl.h"

template class VoTypedImage<PxRgbaBytes>;

VO_REGISTER_CLASS_AS(VoTypedImage<PxRgbaBytes>, "VoImageRgbaBytes")
// Older documents name the same class so; it is read, never written.
VO_REGISTER_CLASS_AS(VoTypedImage<PxRgbaBytes>, "VoRowImageRgbaBytes")
