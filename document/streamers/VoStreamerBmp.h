// BMP files as image layers; written as uncompressed 24-bit files, an RGBA picture put over white.
#pragma once

#include "document/streamers/VoImageFileStreamer.h"

class VoStreamerBmp : public VoImageFileStreamer {
public:
    VoID TypeCode() const override { return FourCC("BMP "); }
    VoID ExtensionCode() const override { return VoExtensionCode("BMP"); }

protected:
    bool IsOwnStream(VoStream& stream) override;
    VoImage* ReadImage(VoStream& stream) override;
    bool WriteImage(VoStream& stream, const VoImage& image) override;
};
