// The one registration of the further image kinds under their stream class names; each factory makes a
// 1 x 1 image with its own buffer, which a stream then sizes and fills.
#include "core/registry/ClassRegistry.h"
#include "image/kinds/VoTypedImageCmyk64.h"
#include "image/kinds/VoTypedImageCmykBytes.h"
#include "image/kinds/VoTypedImageCmykaBytes.h"
#include "image/kinds/VoTypedImageDepthFloat.h"
#include "image/kinds/VoTypedImageXyFixed.h"
#include "image/kinds/VoTypedImageXyFloats.h"

VO_REGISTER_CLASS_AS(VoTypedImageDepthFloat, "VoImageDepthFloat")
VO_REGISTER_CLASS_AS(VoTypedImageXyFixed, "VoImageXyFixed")
VO_REGISTER_CLASS_AS(VoTypedImageXyFloats, "VoImageXyFloats")
VO_REGISTER_CLASS_AS(VoTypedImageCmykBytes, "VoImageCmykBytes")
VO_REGISTER_CLASS_AS(VoTypedImageCmykaBytes, "VoImageCmykaBytes")
VO_REGISTER_CLASS_AS(VoTypedImageCmyk64, "VoImageCmyk64")
