/*
 * Registers the perspective light's placement record with the class registry.
 */
#include "effects/surfacelight/VoSurfaceLightPersData.h"

#include "core/registry/ClassRegistry.h"

VO_REGISTER_CLASS(VoSurfaceLightPersData)
