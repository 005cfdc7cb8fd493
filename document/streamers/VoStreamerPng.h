// PNG files as image layers.
#pragma once

#include "core/streamers/VoStreamer.h"

class VoStreamerPng : public VoStreamer {
public:
    VoID TypeCode() const override { return FourCC("PiNG"); }
    VoID ExtensionCode() const override { return VoExtensionCode("PNG"); }
    bool CanRead(VoStream& stream, VoString& kind) override;
    bool DeliversKind(const VoString& kind) const override { return kind == "VoImage"; }
    // A broken file leaves result untouched.
    void Read(VoStream& stream, VoSmartPtr<VoStreamable>& result, const VoSmartPtr<VoStreamingInfo>& info,
              int32_t spare) override;
    // The object must be an image.
    bool Write(VoStream& stream, VoStreamable* object, const VoSmartPtr<VoStreamingInfo>& info,
               int32_t spare) override;
};
