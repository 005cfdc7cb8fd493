// What the image file kinds share: they deliver "VoImage" as an image layer from one codec's reader and
// write images through its writer; each kind names its codes and calls its codec.
#pragma once

#include "core/streamers/VoStreamer.h"

class VoImage;

class VoImageFileStreamer : public VoStreamer {
public:
    // Sets kind to "VoImage" when the stream is this kind's.
    bool CanRead(VoStream& stream, VoString& kind) override;
    bool DeliversKind(const VoString& kind) const override { return kind == "VoImage"; }
    // A new image layer; a file the codec refuses leaves result untouched.
    void Read(VoStream& stream, VoSmartPtr<VoStreamable>& result, const VoSmartPtr<VoStreamingInfo>& info,
              int32_t spare) override;
    // False for an object that is not an image and when the codec fails.
    bool Write(VoStream& stream, VoStreamable* object, const VoSmartPtr<VoStreamingInfo>& info,
               int32_t spare) override;

protected:
    virtual bool IsOwnStream(VoStream& stream) = 0;
    // A new image (the caller's reference) or null.
    virtual VoImage* ReadImage(VoStream& stream) = 0;
    virtual bool WriteImage(VoStream& stream, const VoImage& image) = 0;
};
