/*
 * Instantiates the alpha byte image once and registers its stream name.
 */
#include "core/registry/ClassRegistry.h"
#include "image/core/VoTypedImageImpl.h"

template class VoTypedImage<PxAlphaByte>;

VO_REGISTER_CLASS_AS(VoTypedImage<PxAlphaByte>, "VoImageAlphaByte")
