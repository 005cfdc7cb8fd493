/*
 * Streams the four brush settings as floats; reading passes no names, so both methods must keep
 * the same order.
 */
#include "render/brush/VoBrushSetting.h"

#include "core/streaming/VoStream.h"

void VoBrushSetting::WriteTo(VoStream& stream) {
    stream.WriteFloat(Diameter, "Diameter", true);
    stream.WriteFloat(Softness, "Softness", true);
    stream.WriteFloat(Opacity, "Opacity", true);
    stream.WriteFloat(Spacing, "Spacing", true);
}

void VoBrushSetting::ReadFrom(VoStream& stream) {
    Diameter = stream.ReadFloat();
    Softness = stream.ReadFloat();
    Opacity = stream.ReadFloat();
    Spacing = stream.ReadFloat();
}
