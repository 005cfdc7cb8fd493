/*
 * Holds the CMYK byte image's single explicit instantiation, declared extern in its header.
 */
#include "image/kinds/VoTypedImageCmykBytes.h"

#include "image/core/VoTypedImageImpl.h"

template class VoTypedImage<PxCmykBytes>;
