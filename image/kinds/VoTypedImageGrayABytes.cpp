#include "core/registry/ClassRegistry.h"
#include "image/core/VoTypedImageImpl.h"

template class VoTypedImage<PxGrayABytes>;

VO_REGISTER_CLASS_AS(VoTypedImage<PxGrayABytes>, "VoImageGrayABytes")
// Older documents name the same class so; it is read, never written.
VO_REGISTER_CLASS_AS(VoTypedImage<PxGrayABytes>, "VoRowImageGrayABytes")
