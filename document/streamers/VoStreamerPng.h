// PNG files as image layers.
#pragma once

#include "document/streamers/VoImageFileStreamer.h"

class VoStreamerPng : public VoImageFileStreamer {
public:
    VoID TypeCode() const override { return FourCC("PiNG"); }
    VoID ExtensionCode() const override { return VoExtensionCode("PNG"); }

protected:
    bool IsOwnStream(VoStream& stream) override;
    // Null (result untouched) for a broken file.
    VoImage* ReadImage(VoStream& stream) override;
    bool WriteImage(VoStream& stream, const VoImage& image) override;
};
