#include "render/brush/VoBrushSetting.h"

#include "core/streaming/VoStream.h"

void VoBrushSetting::WriteTo(VoStream& stream) {
    VoStream::WriteNamedFloat(stream, Diameter, "Diameter", true);
    VoStream::WriteNamedFloat(stream, Softness, "Softness", true);
    VoStream::WriteNamedFloat(stream, Opacity, "Opacity", true);
    VoStream::WriteNamedFloat(stream, Spacing, "Spacing", true);
}

void VoBrushSetting::ReadFrom(VoStream& stream) {
    Diameter = stream.ReadFloat();
    Softness = stream.ReadFloat();
    Opacity = stream.ReadFloat();
    Spacing = stream.ReadFloat();
}
