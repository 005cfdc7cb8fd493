#include "app/docview/VoGlobalTransparency.h"

#include "core/registry/ClassRegistry.h"
#include "core/streaming/VoStream.h"

VO_REGISTER_CLASS(VoGlobalTransparency)

namespace {

bool HasBackMode(VoStream& stream) {
    return static_cast<double>(stream.GetVersion()) > 1.3;
}

}  // namespace

void VoGlobalTransparency::WriteTo(VoStream& stream) {
    stream.WriteBool(checker, "Checker");
    stream.WriteInt16(static_cast<int16_t>(checkSize), "CheckSize");
    color1.Write(stream, "Color1");
    color2.Write(stream, "Color2");
    color3.Write(stream, "Color3");
    stream.WriteChar(static_cast<int8_t>(maskDisplay), "MaskDisplay");
    stream.WriteChar(static_cast<int8_t>(lastMode), "LastMode");
    maskColor.Write(stream, "MaskColor");
    overlay.Write(stream, "Overlay");
    if (HasBackMode(stream)) stream.WriteChar(static_cast<int8_t>(backMode), "BackMode");
}

void VoGlobalTransparency::ReadFrom(VoStream& stream) {
    checker = stream.ReadBool();
    checkSize = static_cast<uint16_t>(stream.ReadInt16());
    color1.Read(stream, "Color1");
    color2.Read(stream, "Color2");
    color3.Read(stream, "Color3");
    maskDisplay = static_cast<char>(stream.ReadChar());
    lastMode = static_cast<char>(stream.ReadChar());
    maskColor.Read(stream, "MaskColor");
    overlay.Read(stream, "Overlay");
    if (HasBackMode(stream)) backMode = static_cast<char>(stream.ReadChar());
    maskDisplay = 'A';
}
