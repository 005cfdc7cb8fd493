/*
 * Compiles the five-byte CMYK image's members here for the header's users.
 */
#include "image/kinds/VoTypedImageCmykaBytes.h"

#include "image/core/VoTypedImageImpl.h"

template class VoTypedImage<PxCmykaBytes>;
