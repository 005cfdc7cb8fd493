// Layered PSD files: a file opens as a root image layer holding one image sub-layer per file layer, and
// a layer saves with its direct sub-layers (a picture alone as one layer).
#pragma once

#include "core/streamers/VoStreamer.h"

class VoStreamerPsd : public VoStreamer {
public:
    VoID TypeCode() const override { return FourCC("PSD "); }
    VoID ExtensionCode() const override { return VoExtensionCode("PSD"); }
    bool CanRead(VoStream& stream, VoString& kind) override;
    bool DeliversKind(const VoString& kind) const override { return kind == "VoImage"; }
    // The root holds the merged image as its rendered image when the file has layers, else as its
    // picture. A file that is no PSD or whose merged image cannot be made leaves result untouched.
    void Read(VoStream& stream, VoSmartPtr<VoStreamable>& result, const VoSmartPtr<VoStreamingInfo>& info,
              int32_t spare) override;
    // The object is an image or a layer. The info's name (default "TSY") names a bare picture; a
    // VoPsdImageStreamInfo with flatten set leaves the layers out. A layer without sub-layers and
    // without a name gets the default layer name.
    bool Write(VoStream& stream, VoStreamable* object, const VoSmartPtr<VoStreamingInfo>& info,
               int32_t spare) override;
};
