// TSY thumbnail files as image layers: a 1,024-byte header, then a JPEG stream.
#pragma once

#include "core/streamers/VoStreamer.h"

class VoStreamerTsy : public VoStreamer {
public:
    VoID TypeCode() const override { return FourCC("TSY "); }
    VoID ExtensionCode() const override { return VoExtensionCode("TSY"); }
    // By the eight-byte signature alone.
    bool CanRead(VoStream& stream, VoString& kind) override;
    bool DeliversKind(const VoString& kind) const override { return kind == "VoImage"; }
    // An RGBA picture from the JPEG stream; nothing is delivered when no image could be made.
    void Read(VoStream& stream, VoSmartPtr<VoStreamable>& result, const VoSmartPtr<VoStreamingInfo>& info,
              int32_t spare) override;
    // The object must be an image; it is written at quality 100 without flattening (alpha is lost).
    bool Write(VoStream& stream, VoStreamable* object, const VoSmartPtr<VoStreamingInfo>& info,
               int32_t spare) override;
};
