// JPEG files as image layers; other parts make their own handlers to encode at a quality of theirs.
#pragma once

#include <cstdint>

#include "document/streamers/VoImageFileStreamer.h"

class VoStreamerJpeg : public VoImageFileStreamer {
public:
    VoID TypeCode() const override { return FourCC("JPEG"); }
    VoID ExtensionCode() const override { return VoExtensionCode("JPG"); }
    // Decodes into an image already in result, else into a new one; a broken header delivers nothing.
    void Read(VoStream& stream, VoSmartPtr<VoStreamable>& result, const VoSmartPtr<VoStreamingInfo>& info,
              int32_t spare) override;

    void SetQuality(int16_t quality) { quality_ = quality; }
    int16_t GetQuality() const { return quality_; }
    // Kept for callers that set them; they do not change the output.
    void SetOptionA(int16_t value) { optionA_ = value; }
    void SetOptionB(int16_t value) { optionB_ = value; }

protected:
    // A JPEG stream at offset 0, 128 or 2780.
    bool IsOwnStream(VoStream& stream) override;
    VoImage* ReadImage(VoStream& stream) override;
    // An RGBA image is put over white.
    bool WriteImage(VoStream& stream, const VoImage& image) override;

private:
    int16_t quality_ = 100;
    int16_t optionA_ = 0;
    int16_t optionB_ = 0;
};
