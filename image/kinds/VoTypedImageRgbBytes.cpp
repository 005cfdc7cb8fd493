#include "core/registry/ClassRegistry.h"
#include "image/core/VoTypedImageImpl.h"

template class VoTypedImage<PxRgbBytes>;

VO_REGISTER_CLASS_AS(VoTypedImage<PxRgbBytes>, "VoImageRgbBytes")
