// TIFF files as image layers (the first directory, as an RGBA picture); written as LZW strips of RGB
// plus an extra sample, or of inks for a CMYK picture.
#pragma once

#include "document/streamers/VoImageFileStreamer.h"

class VoStreamerTiff : public VoImageFileStreamer {
public:
    // The registered handler puts RGBA pictures over white before writing them.
    explicit VoStreamerTiff(bool flattenAlpha = true) : flattenAlpha_(flattenAlpha) {}

    VoID TypeCode() const override { return FourCC("TIFF"); }
    VoID ExtensionCode() const override { return VoExtensionCode("TIF"); }
    bool GetFlattenAlpha() const { return flattenAlpha_; }

protected:
    // The first two bytes "II" or "MM".
    bool IsOwnStream(VoStream& stream) override;
    // Null (result untouched) for no byte-order mark, an unknown compression or no size.
    VoImage* ReadImage(VoStream& stream) override;
    bool WriteImage(VoStream& stream, const VoImage& image) override;

private:
    bool flattenAlpha_;
};
