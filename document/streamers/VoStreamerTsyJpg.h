// JVO thumbnail files as image layers: the bytes 'T', 'J', then a JPEG stream. Preset previews are
// written in this form by handlers of their own.
#pragma once

#include <cstdint>

#include "document/streamers/VoImageFileStreamer.h"

class VoStreamerTsyJpg : public VoImageFileStreamer {
public:
    VoID TypeCode() const override { return FourCC("JVO "); }
    VoID ExtensionCode() const override { return VoExtensionCode("JVO"); }
    // The current string table's text under 'JVO ' (empty when it has none or there are no settings).
    VoString GetDescription() const override;

    // The encoder takes the low 16 bits, limited to 1..100.
    void SetQuality(int32_t quality) { quality_ = quality; }
    int32_t GetQuality() const { return quality_; }

protected:
    bool IsOwnStream(VoStream& stream) override;
    // An RGBA picture from the JPEG stream; null when no image could be made.
    VoImage* ReadImage(VoStream& stream) override;
    // At the quality without flattening (alpha is lost).
    bool WriteImage(VoStream& stream, const VoImage& image) override;

private:
    int32_t quality_ = 100;
};
