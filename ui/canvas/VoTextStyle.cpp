/*
 * Streams a text style field by field and compares two styles. The stream carries no field names,
 * so ReadFrom recovers each value by its position alone, and a change of order or type in WriteTo
 * needs the same change there.
 */
#include "ui/canvas/VoTextStyle.h"

#include "core/streaming/VoStream.h"

void VoTextStyle::WriteTo(VoStream& stream) const {
    stream.WriteString(face, nullptr, true);
    stream.WriteInt32(faceFlags, nullptr, true);
    stream.WriteFloat(size, nullptr, true);
    stream.WriteInt32(second, nullptr, true);
    stream.WriteInt32(tracking, nullptr, true);
    stream.WriteInt32(baseline, nullptr, true);
    for (uint16_t c : {color.r, color.g, color.b, color.a})
        stream.WriteInt32(c, nullptr, true);
    stream.WriteInt32(orientation, nullptr, true);
    stream.WriteFloat(horizontalScale, nullptr, true);
    stream.WriteFloat(verticalScale, nullptr, true);
    stream.WriteFloat(lastFloat, nullptr, true);
}

void VoTextStyle::ReadFrom(VoStream& stream) {
    face = stream.ReadString();
    faceFlags = stream.ReadInt32();
    size = stream.ReadFloat();
    second = stream.ReadInt32();
    tracking = stream.ReadInt32();
    baseline = stream.ReadInt32();
    // The loop runs over addresses so that it fills the colour's own fields. The cast keeps the
    // low 16 bits: 65535 comes back whole, while 65536 would become 0.
    for (uint16_t* c : {&color.r, &color.g, &color.b, &color.a})
        *c = static_cast<uint16_t>(stream.ReadInt32());
    orientation = static_cast<uint8_t>(stream.ReadInt32());
    horizontalScale = stream.ReadFloat();
    verticalScale = stream.ReadFloat();
    lastFloat = stream.ReadFloat();
}

// Floats are compared exactly, so a NaN in any of them makes a style unequal even to itself. The
// fields that are only carried count too.
bool VoTextStyle::operator==(const VoTextStyle& o) const {
    return face == o.face && faceFlags == o.faceFlags && size == o.size && second == o.second &&
           tracking == o.tracking && baseline == o.baseline && color == o.color &&
           orientation == o.orientation && horizontalScale == o.horizontalScale &&
           verticalScale == o.verticalScale && lastFloat == o.lastFloat;
}
