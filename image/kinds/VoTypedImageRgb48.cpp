/*
 * Instantiates the typed image for PxRgb48 and registers it as VoImageRgb48.
 */
#include "core/registry/ClassRegistry.h"
#include "image/core/VoTypedImageImpl.h"

template class VoTypedImage<PxRgb48>;

VO_REGISTER_CLASS_AS(VoTypedImage<PxRgb48>, "VoImageRgb48")
