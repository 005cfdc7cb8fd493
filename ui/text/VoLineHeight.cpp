/*
 * Saves and restores a line's six metrics as consecutive unnamed 32-bit values.
 */
#include "ui/text/VoLineHeight.h"

#include "core/streaming/VoStream.h"

void VoLineHeight::WriteTo(VoStream& stream) const {
    stream.WriteInt32(raise);
    stream.WriteInt32(drop);
    stream.WriteUInt32(ascent);
    stream.WriteUInt32(descent);
    stream.WriteUInt32(leading);
    stream.WriteUInt32(fourth);
}

void VoLineHeight::ReadFrom(VoStream& stream) {
    // Same order as WriteTo, which puts raise and drop first although the class declares them
    // last.
    raise = stream.ReadInt32();
    drop = stream.ReadInt32();
    ascent = stream.ReadUInt32();
    descent = stream.ReadUInt32();
    leading = stream.ReadUInt32();
    fourth = stream.ReadUInt32();
}
