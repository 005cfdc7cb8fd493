/*
 * Enters the shadow record's class in the class registry.
 */
#include "effects/shadowplay/VoShadowPlayPersData.h"

#include "core/registry/ClassRegistry.h"

VO_REGISTER_CLASS(VoShadowPlayPersData)
