// JVO thumbnail files as image layers: the bytes 'T', 'J', then a JPEG stream. Preset previews are
// written in this form by handlers of their own.
#pragma once

#include <cstdint>

#include "core/streamers/VoStreamer.h"

class VoStreamerTsyJpg : public VoStreamer {
public:
    VoID TypeCode() const override { return FourCC("JVO "); }
    VoID ExtensionCode() const override { return VoExtensionCode("JVO"); }
    bool CanRead(VoStream& stream, VoString& kind) override;
    bool DeliversKind(const VoString& kind) const override { return kind == "VoImage"; }
    // An RGBA picture from the JPEG stream; nothing is delivered when no image could be made.
    void Read(VoStream& stream, VoSmartPtr<VoStreamable>& result, const VoSmartPtr<VoStreamingInfo>& info,
              int32_t spare) override;
    // The object must be an image; it is written at the quality without flattening (alpha is lost).
    bool Write(VoStream& stream, VoStreamable* object, const VoSmartPtr<VoStreamingInfo>& info,
               int32_t spare) override;

    // The encoder takes the low 16 bits, limited to 1..100.
    void SetQuality(int32_t quality) { quality_ = quality; }
    int32_t GetQuality() const { return quality_; }

private:
    int32_t quality_ = 100;
};
