#include "document/layers/VoEffectLayer.h"

#include "core/registry/ClassRegistry.h"

VO_REGISTER_CLASS(VoEffectLayer)
