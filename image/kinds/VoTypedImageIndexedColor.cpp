/*
 * Emits the single instantiation that the header's extern template declaration leaves out
 * elsewhere.
 */
#include "image/kinds/VoTypedImageIndexedColor.h"

#include "image/core/VoTypedImageImpl.h"

template class VoTypedImage<PxIndexedColor>;
