#include "core/registry/ClassRegistry.h"
#include "image/core/VoTypedImageImpl.h"

template class VoTypedImage<PxRgbaBytes>;

VO_REGISTER_CLASS_AS(VoTypedImage<PxRgbaBytes>, "VoImageRgbaBytes")
