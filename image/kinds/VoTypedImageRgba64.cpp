/*
 * Instantiates the typed image for PxRgba64 and registers it as VoImageRgba64.
 */
#include "core/registry/ClassRegistry.h"
#include "image/core/VoTypedImageImpl.h"

template class VoTypedImage<PxRgba64>;

VO_REGISTER_CLASS_AS(VoTypedImage<PxRgba64>, "VoImageRgba64")
