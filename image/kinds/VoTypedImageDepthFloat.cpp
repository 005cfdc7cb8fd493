/*
 * Instantiates the float-depth image, which its header only declares extern.
 */
#include "image/kinds/VoTypedImageDepthFloat.h"

#include "image/core/VoTypedImageImpl.h"

template class VoTypedImage<PxDepthFloat>;
