/*
 * Registers the streamed polygon class and clones it through its copy constructor.
 */
#include "document/paths/VoStreamingPolygon.h"

#include "core/registry/ClassRegistry.h"

VO_REGISTER_CLASS(VoStreamingPolygon)

void VoStreamingPolygon::Clone(VoSmartPtr<VoStreamingPolygon>& out) const {
    out = VoSmartPtr<VoStreamingPolygon>(new VoStreamingPolygon(*this));
}
