/*
 * Compiles the float vector image once, for the header's extern template declaration.
 */
#include "image/kinds/VoTypedImageXyFloats.h"

#include "image/core/VoTypedImageImpl.h"

template class VoTypedImage<PxXyFloats>;
