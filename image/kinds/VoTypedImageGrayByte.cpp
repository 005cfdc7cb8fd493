/*
 * Instantiates the typed image for PxGrayByte and registers it as VoImageGrayByte.
 */
#include "core/registry/ClassRegistry.h"
#include "image/core/VoTypedImageImpl.h"

template class VoTypedImage<PxGrayByte>;

VO_REGISTER_CLASS_AS(VoTypedImage<PxGrayByte>, "VoImageGrayByte")
