/*
 * Instantiates the PxGrayBit image and registers it under its stream name.
 */
#include "core/registry/ClassRegistry.h"
#include "image/core/VoTypedImageImpl.h"

template class VoTypedImage<PxGrayBit>;

VO_REGISTER_CLASS_AS(VoTypedImage<PxGrayBit>, "VoImageGrayBit")
