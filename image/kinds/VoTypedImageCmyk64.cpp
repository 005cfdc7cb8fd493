/*
 * Provides the instantiation that the header's extern template declaration refers to.
 */
#include "image/kinds/VoTypedImageCmyk64.h"

#include "image/core/VoTypedImageImpl.h"

template class VoTypedImage<PxCmyk64>;
