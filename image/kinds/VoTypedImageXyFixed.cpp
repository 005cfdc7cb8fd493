/*
 * Compiles the fixed-point vector image once, for the header's extern template declaration.
 */
#include "image/kinds/VoTypedImageXyFixed.h"

#include "image/core/VoTypedImageImpl.h"

template class VoTypedImage<PxXyFixed>;
