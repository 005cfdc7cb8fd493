// TSY thumbnail files as image layers: a 1,024-byte header, then a JPEG stream.
#pragma once

#include "document/streamers/VoImageFileStreamer.h"

class VoStreamerTsy : public VoImageFileStreamer {
public:
    VoID TypeCode() const override { return FourCC("TSY "); }
    VoID ExtensionCode() const override { return VoExtensionCode("TSY"); }

protected:
    // By the eight-byte signature alone.
    bool IsOwnStream(VoStream& stream) override;
    // An RGBA picture from the JPEG stream; null when no image could be made.
    VoImage* ReadImage(VoStream& stream) override;
    // At quality 100 without flattening (alpha is lost).
    bool WriteImage(VoStream& stream, const VoImage& image) override;
};
