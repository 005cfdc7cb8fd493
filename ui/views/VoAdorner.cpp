/*
 * Streams an adorner's id and visible flag in two layouts, split at version 1.0.
 */
#include "ui/views/VoAdorner.h"

#include "core/registry/ClassRegistry.h"
#include "core/streaming/VoStream.h"

VO_REGISTER_CLASS(VoAdorner)

void VoAdorner::WriteTo(VoStream& stream) {
    VoSleekStreaming::WriteTo(stream);
    if (stream.GetVersion() < 1.0f) {
        stream.WriteID(id_.Get(), "ID");
        stream.WriteBool(visible_.Get(), "Visible");
    }
}

void VoAdorner::ReadFrom(VoStream& stream) {
    VoSleekStreaming::ReadFrom(stream);
    if (stream.GetVersion() < 1.0f) {
        // Read after the base part, in WriteTo's order, so in old streams these values have the
        // last word.
        id_ = stream.ReadID();
        visible_ = stream.ReadBool();
    }
}
