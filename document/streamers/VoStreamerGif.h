// GIF files as image layers: every image of a file drawn into one picture, none for a file that lost data
// (cut short, damaged); written as a single image of at most 256 colours, an RGBA picture put over white.
#pragma once

#include "document/streamers/VoImageFileStreamer.h"

class VoStreamerGif : public VoImageFileStreamer {
public:
    VoID TypeCode() const override { return FourCC("GIF "); }
    VoID ExtensionCode() const override { return VoExtensionCode("GIF"); }

protected:
    // "GIF" at offset 0, 128 or 2780.
    bool IsOwnStream(VoStream& stream) override;
    VoImage* ReadImage(VoStream& stream) override;
    bool WriteImage(VoStream& stream, const VoImage& image) override;
};
